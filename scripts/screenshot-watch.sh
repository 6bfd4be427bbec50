#!/usr/bin/env bash
# Takes screenshots of Pelnor watching a small mailbox in the background: its own
# Xvfb with a system tray (trayer) in its lower right corner, its own Dovecot on
# a free loopback port with a few messages for "alice", pelnor checking every 3
# seconds; after the first check two messages are delivered, and after the check
# that finds them `import -window root` (the grid with the new rows marked);
# then the tray icon is right-clicked and its menu taken in a second picture.
#   bash scripts/screenshot-watch.sh grid.png [tray-menu.png]
# PELNOR_BUILD_DIR names the build folder (default build). Everything started is
# stopped by its pid; the temporary folder is removed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/screenshot-setup.sh
out="$(realpath -m "${1:?usage: screenshot-watch.sh grid.png [tray-menu.png]}")"
menu_out="$(realpath -m "${2:-${out%.png}-tray-menu.png}")"
need=()
command -v trayer >/dev/null || need+=(trayer)
command -v xdotool >/dev/null || need+=(xdotool)
shot_prepare "${need[@]}"

subjects=("Minutes of Tuesday's meeting" "Lunch on Friday?" "Your invoice 2025-031" "Re: holiday photos"
          "Weekly newsletter")
senders=("Bob Baker <bob@example.org>" "Carol <carol@example.org>" "Accounts <billing@shop.example>"
         "Dave <dave@example.net>" "News <news@lists.example>")
shot_dovecot subjects senders

# The account is checked in the background, every 3 seconds here.
export PELNOR_TEST_CHECK_SECONDS=3
globals=("OptLoggingLevel=1" "OptCheckMinutes=1")
shot_ini globals "TabCheckInBackground=True"

checks() { local n; n="$(grep -c "Background check of Account 'Alice':" "$PELNOR_HOME/LOG.TXT" 2>/dev/null)"; echo "${n:-0}"; }

# The display with its tray, the program, the mail delivered between two checks, the pictures.
shot_display
trayer --edge bottom --align right --widthtype pixel --width 48 --height 32 --SetDockType false \
  --transparent false --tint 0xd0d0d0 >"$base/trayer.out" 2>&1 &
trayer_pid=$!
trap 'kill "$trayer_pid" 2>/dev/null || true; shot_cleanup' EXIT
for _ in $(seq 50); do xdotool search --class trayer >/dev/null 2>&1 && break; sleep 0.1; done
# No D-Bus session: the icon goes to the X tray, not to a StatusNotifierItem host.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$base/no-bus"
"$build/src/mainwindow/pelnor" >"$base/pelnor.out" 2>&1 &
pelnor_pid=$!
for _ in $(seq 200); do [ "$(checks)" -ge 1 ] && break; sleep 0.1; done
for n in 6 7; do
  printf 'From: %s\r\nTo: alice@example.org\r\nSubject: %s\r\nDate: Mon, 3 Mar 2025 18:0%d:00 +0000\r\n\r\nNew.\r\n' \
    "=?UTF-8?Q?Zo=C3=AB?= <zoe@example.org>" "=?UTF-8?Q?Caf=C3=A9_at_six_#$n?=" "$n" >"$base/mail/alice/Maildir/new/$n.msg"
done
chown -R mail:mail "$base/mail"
for _ in $(seq 200); do [ "$(checks)" -ge 2 ] && break; sleep 0.1; done
sleep 1
import -display "$display" -window root "$out"
echo "wrote $out"

# The icon sits at the right of the tray; its menu opens on a right click.
xdotool mousemove 1012 624 click 3
sleep 1
import -display "$display" -window root "$menu_out"
echo "wrote $menu_out"
grep "Background check" "$PELNOR_HOME/LOG.TXT" || true
