#!/usr/bin/env bash
# Pelnor's unattended scan against a plain lock-step POP3 client, side by side on
# one Dovecot on loopback: alternating runs, medians and the ratio.
#   bash bench/lockstep.sh [MESSAGES=10000] [RUNS=5]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
count="${1:-10000}"
runs="${2:-5}"
bench_build

read -r port dir < <(bench_start_dovecot "$count")
[ -n "${port:-}" ] || { echo "Dovecot with $count messages did not start" >&2; exit 1; }
home="$(bench_prepare_home "$port")"
trap 'bench_stop_dovecot "$dir"; rm -rf "$home"' EXIT

results="$(mktemp)"
for run in $(seq 1 "$runs"); do
    echo "pelnor $(bench_time_pelnor "$home")" >> "$results"
    echo "client $(bench_time_lockstep "$port")" >> "$results"
    echo "run $run of $runs done" >&2
done
python3 - "$results" "$count" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
def median(who, column):
    return statistics.median(float(r[column]) for r in rows if r[0] == who)
pw, pc, cw, cc = median("pelnor", 1), median("pelnor", 2), median("client", 1), median("client", 2)
print("%s messages, %d runs each (medians)" % (sys.argv[2], len(rows) // 2))
print("  pelnor           wall %7.3f s   cpu %7.3f s" % (pw, pc))
print("  lock-step client wall %7.3f s   cpu %7.3f s" % (cw, cc))
print("  ratio (wall)     %.2f" % (pw / cw))
PY
rm -f "$results"
