#!/usr/bin/env bash
# Round trips: Pelnor's unattended scan (pelnor "/CAlice/Z", offscreen) lock-step
# against pipelined (TabServerPipelining=True), through bench/delay_proxy.py with
# DELAY_MS each way, runs alternating; then pipelined scans of BIG messages on
# loopback directly. Prints each run, the medians and the ratio.
#
#   bash bench/roundtrip.sh            # build/ must hold a built pelnor
#
# Knobs (environment): BUILD (build), N (1000), DELAY_MS (5), RUNS (3), BIG (10000).
# Needs dovecot (Debian dovecot-pop3d) and python3; run as root, like the tests,
# so that the Maildir can belong to the mail user.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
BUILD=${BUILD:-$root/build}
N=${N:-1000}
DELAY_MS=${DELAY_MS:-5}
RUNS=${RUNS:-3}
BIG=${BIG:-10000}
pelnor=$BUILD/src/mainwindow/pelnor
[ -x "$pelnor" ] || { echo "no pelnor at $pelnor: cmake --build build --target pelnor" >&2; exit 1; }

work=$(mktemp -d /tmp/pelnor-roundtrip.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [ -f "$work/dovecot-dirs" ]; then
        while read -r dir; do bench_stop_dovecot "$dir"; done < "$work/dovecot-dirs"
    fi
    sleep 0.5
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Dovecot with $2 messages (bench/common.sh); prints its port and notes its folder for the clean-up.
start_dovecot() {
    local port dir
    read -r port dir < <(bench_start_dovecot "$2")
    [ -n "${port:-}" ] || { echo "Dovecot with $2 messages did not start" >&2; exit 1; }
    echo "$dir" >> "$work/dovecot-dirs"
    echo "$port"
}

# A program folder whose one account reads alice's mailbox on port $2.
prepare_home() {
    local home=$1 port=$2 pipelining=$3
    rm -rf "$home"
    mkdir -p "$home"
    {
        printf '[Global Options]\r\nOptLoggingLevel=1\r\n\r\n[Active Account]\r\nAcAccount=Alice\r\n\r\n'
        printf '[Account 1]\r\nAccount=Alice\r\nServer=127.0.0.1\r\nLogin=%s\r\nPassword=%s\r\n' "$BENCH_USER" "$BENCH_PASSWORD"
        printf 'TabServerPort=%s\r\n' "$port"
        if [ "$pipelining" = yes ]; then printf 'TabServerPipelining=True\r\n'; fi
    } > "$home/pelnor.ini"
}

# One unattended scan, checked to have read every message; prints its wall time and
# the CPU time (user + system) of the pelnor process, in seconds. On a machine whose
# cores other work shares, the CPU time is the steadier figure.
scan() {
    local port=$1 pipelining=$2 count=$3 home="$work/home" start end cpu
    prepare_home "$home" "$port" "$pipelining"
    start=$(date +%s.%N)
    PELNOR_HOME=$home QT_QPA_PLATFORM=offscreen PELNOR_TEST_AUTO_OK=1 \
        /usr/bin/time -f "%U %S" -o "$work/cpu" "$pelnor" "/CAlice/Z" >/dev/null 2>&1
    end=$(date +%s.%N)
    grep -q "User 'alice' has $count messages" "$home/LOG.TXT" ||
        { echo "the scan did not finish: $(cat "$home/LOG.TXT")" >&2; exit 1; }
    cpu=$(tail -1 "$work/cpu")
    python3 -c "print(f'{$end - $start:.3f} {${cpu% *} + ${cpu#* }:.2f}')"
}

ratio() { python3 -c "print(f'{$1 / $2:.1f}x' if $2 > 0 else 'n/a')"; }

median() { python3 -c 'import statistics,sys; print(f"{statistics.median(float(a) for a in sys.argv[1:]):.3f}")' "$@"; }

# A delay proxy in front of Dovecot port $1; its own port goes to $work/proxy-$2.port.
start_proxy() {
    local portfile="$work/proxy-$2.port"
    python3 "$here/delay_proxy.py" --target-port "$1" --delay-ms "$DELAY_MS" --port-file "$portfile" >/dev/null &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$portfile" ] && return; sleep 0.1; done
    echo "the delay proxy did not start" >&2
    exit 1
}

echo "== $N messages, ${DELAY_MS} ms each way, $RUNS runs each, alternating"
start_proxy "$(start_dovecot small "$N")" small
proxy=$(cat "$work/proxy-small.port")
# The same through a one-message mailbox: the program's start and end, the log in
# and the few round trips every scan has, which the scan of N messages also pays.
start_proxy "$(start_dovecot one 1)" one
one=$(cat "$work/proxy-one.port")
lock=() pipe=() lock1=() pipe1=() lockc=() pipec=()
for run in $(seq "$RUNS"); do
    read -r t c < <(scan "$proxy" no "$N"); lock+=("$t"); lockc+=("$c"); echo "run $run lock-step  $t s (CPU $c s)"
    read -r t c < <(scan "$proxy" yes "$N"); pipe+=("$t"); pipec+=("$c"); echo "run $run pipelined  $t s (CPU $c s)"
    read -r t c < <(scan "$one" no 1); lock1+=("$t"); echo "run $run lock-step, 1 message  $t s"
    read -r t c < <(scan "$one" yes 1); pipe1+=("$t"); echo "run $run pipelined, 1 message  $t s"
done
ml=$(median "${lock[@]}") mp=$(median "${pipe[@]}") ml1=$(median "${lock1[@]}") mp1=$(median "${pipe1[@]}")
echo "median lock-step $ml s, pipelined $mp s: pipelined is $(ratio "$ml" "$mp") faster"
nl=$(python3 -c "print(f'{$ml - $ml1:.3f}')") np=$(python3 -c "print(f'{$mp - $mp1:.3f}')")
echo "without the one-message runs ($ml1 s, $mp1 s): $nl s against $np s, $(ratio "$nl" "$np")"
echo "median CPU: lock-step $(median "${lockc[@]}") s, pipelined $(median "${pipec[@]}") s"

echo "== $BIG messages on loopback, no proxy, $RUNS runs each, alternating"
big=$(start_dovecot big "$BIG")
lock=() pipe=() lockc=() pipec=()
for run in $(seq "$RUNS"); do
    read -r t c < <(scan "$big" no "$BIG"); lock+=("$t"); lockc+=("$c"); echo "run $run lock-step  $t s (CPU $c s)"
    read -r t c < <(scan "$big" yes "$BIG"); pipe+=("$t"); pipec+=("$c"); echo "run $run pipelined  $t s (CPU $c s)"
done
ml=$(median "${lock[@]}") mp=$(median "${pipe[@]}")
echo "median lock-step $ml s, pipelined $mp s (goal for pipelined: under 1 s), $(ratio "$ml" "$mp")"
echo "median CPU: lock-step $(median "${lockc[@]}") s, pipelined $(median "${pipec[@]}") s"
