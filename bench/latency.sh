#!/usr/bin/env bash
# How soon the window answers input during a scan: Pelnor's unattended scan with
# its window on its own Xvfb, while bench/input_probe.py clicks the menu bar
# every 100 ms and times until the menu opens, and presses Escape and times until
# it closes. Prints the scan's wall time and the median and largest answer times.
#   bash bench/latency.sh [MESSAGES=10000] [RUNS=3]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
count="${1:-10000}"
runs="${2:-3}"
command -v Xvfb > /dev/null && command -v xdotool > /dev/null ||
    { echo "needs Xvfb and xdotool (Debian packages xvfb, xdotool)" >&2; exit 1; }
bench_build

read -r port dir < <(bench_start_dovecot "$count")
[ -n "${port:-}" ] || { echo "Dovecot with $count messages did not start" >&2; exit 1; }
home="$(bench_prepare_home "$port")"
results="$(mktemp)"
xvfb_pid=""
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2> /dev/null || true
    bench_stop_dovecot "$dir"
    rm -rf "$home" "$results"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the given descriptor.
exec {display_fd}< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2> /dev/null & echo "pid $!")
# Two lines in either order: "pid N" and the display number once the server is ready.
for _ in 1 2; do
    read -r first second <&"$display_fd"
    if [ "$first" = pid ]; then xvfb_pid="$second"; else number="$first"; fi
done
export DISPLAY=":$number"

for run in $(seq 1 "$runs"); do
    rm -f "$home/LOGKILL.TXT"
    start="$(date +%s.%N)"
    PELNOR_HOME="$home" QT_QPA_PLATFORM=xcb PELNOR_TEST_AUTO_OK=1 "$(bench_pelnor)" "/CAlice/Z" \
        > /dev/null 2>&1 &
    pelnor_pid=$!
    python3 "$BENCH_DIR/input_probe.py" --pid "$pelnor_pid" >> "$results" || true
    wait "$pelnor_pid" || true
    end="$(date +%s.%N)"
    ended="$(tail -n 1 "$home/LOGKILL.TXT" 2> /dev/null | tr -d '\r')"
    case "$ended" in *"Disconnected from"*) ;; *) echo "run $run: the scan did not end with a disconnection" >&2; exit 1 ;; esac
    echo "wall $(echo "$end - $start" | bc)" >> "$results"
    echo "run $run of $runs done" >&2
done

python3 - "$results" "$count" <<'PY'
import math, statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
def figures(kind):
    values = sorted(float(r[1]) * 1000 for r in rows if r[0] == kind)
    if not values:
        return "no answers"
    return "median %6.1f ms   90%% %6.1f ms   largest %6.1f ms   (%d answers)" % (
        statistics.median(values), values[math.ceil(0.9 * len(values)) - 1], values[-1], len(values))
walls = [float(r[1]) for r in rows if r[0] == "wall"]
print("%s messages, %d runs, scan wall median %.2f s (with the probe)" % (sys.argv[2], len(walls), statistics.median(walls)))
print("  click to menu shown  " + figures("open"))
print("  Escape to menu gone  " + figures("close"))
PY
