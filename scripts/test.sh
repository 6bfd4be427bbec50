#!/usr/bin/env bash
# Builds and runs every test: the whole suite on a Debug build, then again
# under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer,
# then the hardened Release build of the program and the check of its
# hardening, then the fuzzing step.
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

# The whole suite, window, integration and end-to-end tests included, on a
# Debug build with warnings as errors.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELNOR_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
stage "whole suite passed"

# The whole suite again under the sanitizers: the parsers of the server's
# bytes, the dialogue engine, the settings, the kill rules, the Qt transport,
# the windows and the hostile-server and end-to-end tests (the program they
# start is the sanitized one too). A report stops the program with a failure.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELNOR_SANITIZE=ON -DPELNOR_CORE_ONLY=OFF \
  -DPELNOR_WERROR=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure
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
