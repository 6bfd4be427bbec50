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
source scripts/screenshot-setup.sh
out="$(realpath -m "${1:?usage: screenshot.sh output.png}")"

extra=()
[ -z "${PELNOR_SHOT_FILTER:-}" ] || command -v xdotool >/dev/null || extra+=(xdotool)
shot_prepare "${extra[@]}"

subjects=("Minutes of Tuesday's meeting" "Cheap pills today" "Lunch on Friday?" "Your invoice 2025-031"
          "Re: holiday photos" "Weekly newsletter" "Build failed on main")
senders=("Bob Baker <bob@example.org>" "Seller <sales@junk.example>" "Carol <carol@example.org>"
         "Accounts <billing@shop.example>" "Dave <dave@example.net>" "News <news@lists.example>"
         "CI <ci@build.example>")
shot_dovecot subjects senders

globals=()
sort_lines=()
if [ -n "${PELNOR_SHOT_SORT:-}" ]; then
  descending=False
  [ "${PELNOR_SHOT_SORT#*:}" = down ] && descending=True
  sort_lines=("TabSortColumn=${PELNOR_SHOT_SORT%%:*}" "TabSortDescending=$descending")
fi
shot_ini globals "${sort_lines[@]}"

# The display, the program, the picture.
shot_display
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
