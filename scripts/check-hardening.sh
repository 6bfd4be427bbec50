#!/usr/bin/env bash
# Checks that a built program carries the hardening of the optimised builds, so
# that a change to the build that drops one of them fails:
#   - a position-independent executable (ELF type DYN),
#   - full RELRO: a GNU_RELRO segment and immediate binding (BIND_NOW / FLAGS_1 NOW),
#   - the stack protector (__stack_chk_fail is called),
#   - fortified libc calls (some __*_chk other than __stack_chk_fail),
#   - on x86-64, control-flow protection (IBT and SHSTK) in every object given.
# The CET property is read from the program's own objects: the linker keeps it in
# the executable only when every input has it, and Debian's start files do not.
#
# Usage: check-hardening.sh EXECUTABLE [OBJECT...]
set -euo pipefail
if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 EXECUTABLE [OBJECT...]" >&2
  exit 2
fi
program=$1
shift
failed=0

fail() {
  echo "check-hardening: $program: $*" >&2
  failed=1
}

header=$(readelf -W --file-header "$program")
segments=$(readelf -W --program-headers "$program")
dynamic=$(readelf -W --dynamic "$program")
symbols=$(readelf -W --dyn-syms "$program")

grep -Eq 'Type:[[:space:]]+DYN' <<<"$header" || fail "not a position-independent executable (ELF type is not DYN)"
grep -q 'GNU_RELRO' <<<"$segments" || fail "no GNU_RELRO segment (link with -z relro)"
grep -Eq '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*[[:space:]]NOW' <<<"$dynamic" ||
  fail "symbols are bound lazily (link with -z now)"
grep -Eq '[[:space:]]__stack_chk_fail(@|$)' <<<"$symbols" || fail "no stack protector (__stack_chk_fail is never called)"
grep -E '[[:space:]]__[A-Za-z0-9_]+_chk(@|$)' <<<"$symbols" | grep -vq '__stack_chk_fail' ||
  fail "no fortified call (no __*_chk symbol: compile with -D_FORTIFY_SOURCE and optimisation)"

if [ "$(uname -m)" = x86_64 ]; then
  for object in "$@"; do
    readelf -W --notes "$object" | grep -Eq 'x86 feature:.*IBT.*SHSTK' ||
      fail "$object has no IBT and SHSTK property (compile with -fcf-protection)"
  done
fi

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "check-hardening: $program: PIE, full RELRO, BIND_NOW, stack protector, fortified calls$([ $# -gt 0 ] && [ "$(uname -m)" = x86_64 ] && echo ", CET in $# objects")"
