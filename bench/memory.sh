#!/usr/bin/env bash
# Peak memory (maximum resident set) of Pelnor's unattended scan with its window,
# on the offscreen platform, for mailboxes of the given sizes.
#   bash bench/memory.sh [MESSAGES ...]        (default: 32767 100000)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bench_build
if [ ! -x /usr/bin/time ]; then
    # GNU time reports the peak; the shell's keyword does not.
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y time > /dev/null; else sudo apt-get install -y time > /dev/null; fi
fi
[ "$#" -gt 0 ] || set -- 32767 100000

for count in "$@"; do
    read -r port dir < <(bench_start_dovecot "$count")
    [ -n "${port:-}" ] || { echo "Dovecot with $count messages did not start" >&2; exit 1; }
    home="$(bench_prepare_home "$port")"
    report="$(mktemp)"
    PELNOR_HOME="$home" QT_QPA_PLATFORM=offscreen PELNOR_TEST_AUTO_OK=1 \
        /usr/bin/time -v -o "$report" "$(bench_pelnor)" "/CAlice/Z" > /dev/null 2>&1 || true
    peak="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")"
    wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$report")"
    ended="$(tail -n 1 "$home/LOGKILL.TXT" 2>/dev/null | tr -d '\r')"
    awk -v n="$count" -v kb="$peak" -v wall="$wall" -v ended="${ended#*	}" 'BEGIN {
        printf "%7d messages: peak %6.1f MB (%.2f KB a message), wall %s  [%s]\n", n, kb / 1024, kb / n, wall, ended }'
    rm -f "$report"
    rm -rf "$home"
    bench_stop_dovecot "$dir"
done
