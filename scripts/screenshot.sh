#!/usr/bin/env bash
# Takes a screenshot of Pelnor connected to a small mailbox: its own Xvfb, its own
# Dovecot on a free loopback port with a few messages for "alice", pelnor started
# with "/CAlice/S" so it connects and stays connected, then `import -window root`.
#   bash scripts/screenshot.sh output.png
# PELNOR_BUILD_DIR names the build folder (default build). PELNOR_SHOT_SORT sorts
# the grid by a column ("Subject", or "Size:down"); PELNOR_SHOT_FILTER types words
# into the filter field (Ctrl+F, with xdotool), and the status row then says how
# many of the messages are shown. Everything started is stopped by
# its pid; the temporary folder is removed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/dovecot-conf.sh
out="$(realpath -m "${1:?usage: screenshot.sh output.png}")"
build="${PELNOR_BUILD_DIR:-build}"

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
[ -x /usr/bin/import ] || need+=(imagemagick)
command -v dovecot >/dev/null || need+=(dovecot-pop3d)
[ -z "${PELNOR_SHOT_FILTER:-}" ] || command -v xdotool >/dev/null || need+=(xdotool)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target pelnor -j2 >/dev/null

base="$(mktemp -d)"
chmod 755 "$base"
xvfb_pid="" dovecot_pid="" pelnor_pid=""
cleanup() {
  [ -n "$pelnor_pid" ] && kill "$pelnor_pid" 2>/dev/null || true
  [ -n "$dovecot_pid" ] && kill "$dovecot_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  sleep 0.5
  rm -rf "$base"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# Dovecot with alice's mailbox.
port="$(free_port)"
mkdir -p "$base/run" "$base/state" "$base/mail/alice/Maildir/"{new,cur,tmp}
printf 'alice:{PLAIN}wonderland\n' >"$base/passwd"
subjects=("Minutes of Tuesday's meeting" "Cheap pills today" "Lunch on Friday?" "Your invoice 2025-031"
          "Re: holiday photos" "Weekly newsletter" "Build failed on main")
senders=("Bob Baker <bob@example.org>" "Seller <sales@junk.example>" "Carol <carol@example.org>"
         "Accounts <billing@shop.example>" "Dave <dave@example.net>" "News <news@lists.example>"
         "CI <ci@build.example>")
for k in "${!subjects[@]}"; do
  n=$((k + 1))
  printf 'From: %s\r\nTo: alice@example.org\r\nSubject: %s\r\nDate: Mon, 3 Mar 2025 1%d:0%d:00 +0000\r\n\r\nText %d.\r\n' \
    "${senders[$k]}" "${subjects[$k]}" "$((k % 10))" "$k" "$n" >"$base/mail/alice/Maildir/new/$(printf '%02d' "$n").msg"
done
chown -R mail:mail "$base/mail"
dovecot_conf "$base" "$port" >"$base/dovecot.conf"
dovecot -c "$base/dovecot.conf"
for _ in $(seq 50); do [ -s "$base/run/master.pid" ] && break; sleep 0.1; done
dovecot_pid="$(cat "$base/run/master.pid")"
for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done

# pelnor.ini with the account; the password is scrambled with a key of this run.
export PELNOR_HOME="$base/home" PELNOR_SCRAMBLER_KEY="Shot4Pelnor9"
mkdir -p "$PELNOR_HOME"
scrambled="$(python3 -c 'import sys; k=sys.argv[2]; print("".join("%02X" % (ord(c) ^ ord(k[i % len(k)])) for i, c in enumerate(sys.argv[1])))' wonderland "$PELNOR_SCRAMBLER_KEY")"
printf '%s\r\n' "[Main window attributes]" "Ftop=900" "Left=900" "Width=12600" "Height=6900" "" \
  "[Active Account]" "AcAccount=Alice" "" "[Account 1]" "Account=Alice" "Server=127.0.0.1" "Login=alice" \
  "EPassword=$scrambled" "TabServerPort=$port" "TabDisplayDateField=True" "TabDisplayTimeField=True" >"$PELNOR_HOME/pelnor.ini"
if [ -n "${PELNOR_SHOT_SORT:-}" ]; then
  descending=False
  [ "${PELNOR_SHOT_SORT#*:}" = down ] && descending=True
  printf '%s\r\n' "TabSortColumn=${PELNOR_SHOT_SORT%%:*}" "TabSortDescending=$descending" >>"$PELNOR_HOME/pelnor.ini"
fi

# The display, the program, the picture.
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x640x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY="$display" QT_QPA_PLATFORM=xcb PELNOR_TEST_AUTO_OK=1
"$build/src/mainwindow/pelnor" "/CAlice/S" >"$base/pelnor.out" 2>&1 &
pelnor_pid=$!
for _ in $(seq 100); do grep -q "Connected to\|There w" "$PELNOR_HOME/LOG.TXT" 2>/dev/null && break; sleep 0.1; done
sleep 2
if [ -n "${PELNOR_SHOT_FILTER:-}" ]; then
  # No window manager gives the window the focus: give it by hand first.
  window_id="$(xdotool search --onlyvisible --name "POP3 Pelnor" | head -n 1)"
  xdotool windowfocus --sync "$window_id"
  xdotool key --clearmodifiers ctrl+f
  xdotool type --delay 20 "$PELNOR_SHOT_FILTER"
  sleep 1
fi
import -display "$display" -window root "$out"
echo "wrote $out"
