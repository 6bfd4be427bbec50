#!/usr/bin/env bash
# Builds and runs every test: the whole program and the whole suite (windows,
# integration and end-to-end tests included) under AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer; then the hardened Release build
# of the program and the check of its hardening; then the fuzzing step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
jobs=$(nproc)
# No display here (nor in CI): Qt programs, also those run to list their tests
# at build time, draw offscreen. Tests that need X start their own Xvfb.
export QT_QPA_PLATFORM=offscreen

# Says how long each stage took, so a slow one shows in the CI log.
stage_started=$SECONDS
stage() {
  echo "=== test.sh: $1 ($((SECONDS - stage_started)) s since the start)"
}

# Every tracked C++ file as .clang-format lays it out.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
stage "layout checked"

# The whole suite once, on a build with the sanitizers and warnings as errors.
# A report stops the program with a failure: the in-process tests fail at once,
# and the end-to-end fixture fails a test whose pelnor printed one. The
# suppressions name leaks inside system libraries only, each with its reason.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELNOR_SANITIZE=ON -DPELNOR_CORE_ONLY=OFF \
  -DPELNOR_WERROR=ON
cmake --build build-sanitize -j "$jobs"
stage "sanitizer build done"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize -j "$jobs" --output-on-failure
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
stage "whole suite passed under the sanitizers"

# The program as it is installed and packaged: an optimised, hardened build,
# checked for each of its protections.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELNOR_BUILD_TESTS=OFF
cmake --build build-release --target pelnor -j "$jobs"
find build-release/src -name '*.o' -print0 | xargs -0 bash scripts/check-hardening.sh build-release/src/mainwindow/pelnor
stage "hardened Release build checked"

# Fuzzing of the parsers that read what servers and files send.
if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
  stage "fuzzing done"
fi
