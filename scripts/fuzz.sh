#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (build-fuzz/), replays each
# target's seed corpus and kept faults, then fuzzes each for a bounded time.
# A crash or a broken rule fails the script and prints the input.
# Usage: fuzz.sh [seconds per target, default 20] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
seconds=${1:-20}
shift || true

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELNOR_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < build-fuzz/fuzz-targets.txt
fi
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# Prints the input that failed, as text and as bytes.
show_input() {
  echo "---- failing input $1 ($(stat -c %s "$1") bytes):"
  od -A d -c "$1" | head -n 60
}

status=0
for t in "${targets[@]}"; do
  seeds=tests/fuzz/corpus/$t
  kept=tests/fuzz/regressions/$t
  work=build-fuzz/fuzz-work/$t
  crashes=build-fuzz/fuzz-crashes/$t
  mkdir -p "$work" "$crashes" "$kept"
  rm -f "$crashes"/crash-* "$crashes"/timeout-* "$crashes"/oom-* "$crashes"/leak-*
  echo "== $t: replaying $seeds and $kept"
  for input in "$seeds"/* "$kept"/*; do
    [ -f "$input" ] || continue
    if ! "build-fuzz/tests/fuzz/$t" -runs=0 "$input" >"$crashes/replay.log" 2>&1; then
      cat "$crashes/replay.log"
      show_input "$input"
      status=1
    fi
  done
  # A target with a finding not mended yet (its input waits in tests/fuzz/open/) is
  # replayed but not fuzzed, or every run would stop at the same known fault.
  if [ -d "tests/fuzz/open/$t" ] && [ $# -eq 0 ] && [ -z "${FUZZ_OPEN:-}" ]; then
    echo "== $t: not fuzzed: a finding waits in tests/fuzz/open/$t (FUZZ_OPEN=1 fuzzes it anyway)"
    continue
  fi
  echo "== $t: fuzzing for $seconds s"
  # New inputs go to the work folder (the first one given), never into the repository.
  # A session whose STAT names 32767 messages lists them all, which takes well over
  # ten seconds in this instrumented build on a busy machine: only a unit that runs
  # for a minute counts as a hang.
  if ! "build-fuzz/tests/fuzz/$t" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "$seeds" "$kept" >"$crashes/run.log" 2>&1; then
    tail -n 60 "$crashes/run.log"
    for input in "$crashes"/crash-* "$crashes"/timeout-* "$crashes"/oom-* "$crashes"/leak-*; do
      [ -f "$input" ] && show_input "$input"
    done
    echo "$t failed: keep the input in $kept/ once the fault is mended"
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$crashes/run.log" | tail -n 2 || true
  fi
done
exit $status
