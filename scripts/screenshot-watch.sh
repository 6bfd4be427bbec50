#!/usr/bin/env bash
# Takes a screenshot of Pelnor watching a small mailbox in the background: its own
# Xvfb, its own Dovecot on a free loopback port with a few messages for "alice",
# pelnor checking every 3 seconds; after the first check two messages are
# delivered, and after the check that finds them `import -window root`.
#   bash scripts/screenshot-watch.sh output.png
# PELNOR_BUILD_DIR names the build folder (default build). Everything started is
# stopped by its pid; the temporary folder is removed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/screenshot-setup.sh
out="$(realpath -m "${1:?usage: screenshot-watch.sh output.png}")"
shot_prepare

subjects=("Minutes of Tuesday's meeting" "Lunch on Friday?" "Your invoice 2025-031" "Re: holiday photos"
          "Weekly newsletter")
senders=("Bob Baker <bob@example.org>" "Carol <carol@example.org>" "Accounts <billing@shop.example>"
         "Dave <dave@example.net>" "News <news@lists.example>")
shot_dovecot subjects senders

# The account is checked in the background, every 3 seconds here.
export PELNOR_TEST_CHECK_SECONDS=3
globals=("OptLoggingLevel=1" "OptCheckMinutes=1")
shot_ini globals "TabCheckInBackground=True"

checks() { grep -c "Background check of Account 'Alice':" "$PELNOR_HOME/LOG.TXT" 2>/dev/null || true; }

# The display, the program, the mail delivered between two checks, the picture.
shot_display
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
grep "Background check" "$PELNOR_HOME/LOG.TXT" || true
