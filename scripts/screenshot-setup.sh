# What the screenshot scripts share: the packages they need, the program built,
# a temporary folder removed at exit with everything started in it stopped by
# its pid, Dovecot with a mailbox for "alice", pelnor.ini for her account and an
# Xvfb display. Source it from the repository's top folder, then call in order:
#   shot_prepare [PACKAGE...]          packages missing beyond xvfb, imagemagick, dovecot
#   shot_dovecot SUBJECTS SENDERS      names of two arrays; the messages 01.msg, 02.msg ...
#   shot_ini GLOBALS [ACCOUNT LINE...] GLOBALS names an array of [Global Options] lines
#   shot_display
# after which pelnor may start; set pelnor_pid to have it stopped too.
source scripts/dovecot-conf.sh
build="${PELNOR_BUILD_DIR:-build}"

shot_prepare() {
  local need=("$@")
  command -v Xvfb >/dev/null || need+=(xvfb)
  [ -x /usr/bin/import ] || need+=(imagemagick)
  command -v dovecot >/dev/null || need+=(dovecot-pop3d)
  if [ ${#need[@]} -gt 0 ]; then
    local sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}"
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$build" --target pelnor -j2 >/dev/null

  base="$(mktemp -d)"
  chmod 755 "$base"
  xvfb_pid="" dovecot_pid="" pelnor_pid=""
  trap shot_cleanup EXIT
}

shot_cleanup() {
  [ -n "$pelnor_pid" ] && kill "$pelnor_pid" 2>/dev/null || true
  [ -n "$dovecot_pid" ] && kill "$dovecot_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  sleep 0.5
  rm -rf "$base"
}

shot_dovecot() {
  local -n subjects_="$1" senders_="$2"
  port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
  mkdir -p "$base/run" "$base/state" "$base/mail/alice/Maildir/"{new,cur,tmp}
  printf 'alice:{PLAIN}wonderland\n' >"$base/passwd"
  local k n
  for k in "${!subjects_[@]}"; do
    n=$((k + 1))
    printf 'From: %s\r\nTo: alice@example.org\r\nSubject: %s\r\nDate: Mon, 3 Mar 2025 1%d:0%d:00 +0000\r\n\r\nText %d.\r\n' \
      "${senders_[$k]}" "${subjects_[$k]}" "$((k % 10))" "$k" "$n" >"$base/mail/alice/Maildir/new/$(printf '%02d' "$n").msg"
  done
  chown -R mail:mail "$base/mail"
  dovecot_conf "$base" "$port" >"$base/dovecot.conf"
  dovecot -c "$base/dovecot.conf"
  for _ in $(seq 50); do [ -s "$base/run/master.pid" ] && break; sleep 0.1; done
  dovecot_pid="$(cat "$base/run/master.pid")"
  for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done
}

# The password is scrambled with a key of this run.
shot_ini() {
  local -n globals_="$1"
  shift
  export PELNOR_HOME="$base/home" PELNOR_SCRAMBLER_KEY="Shot4Pelnor9"
  mkdir -p "$PELNOR_HOME"
  local scrambled
  scrambled="$(python3 -c 'import sys; k=sys.argv[2]; print("".join("%02X" % (ord(c) ^ ord(k[i % len(k)])) for i, c in enumerate(sys.argv[1])))' wonderland "$PELNOR_SCRAMBLER_KEY")"
  local head=("[Main window attributes]" "Ftop=900" "Left=900" "Width=12600" "Height=6900" "")
  [ ${#globals_[@]} -eq 0 ] || head+=("[Global Options]" "${globals_[@]}" "")
  printf '%s\r\n' "${head[@]}" \
    "[Active Account]" "AcAccount=Alice" "" "[Account 1]" "Account=Alice" "Server=127.0.0.1" "Login=alice" \
    "EPassword=$scrambled" "TabServerPort=$port" "TabDisplayDateField=True" "TabDisplayTimeField=True" \
    "$@" >"$PELNOR_HOME/pelnor.ini"
}

shot_display() {
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1024x640x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY="$display" QT_QPA_PLATFORM=xcb PELNOR_TEST_AUTO_OK=1
}
