#!/usr/bin/env bash
# Builds and runs every test: the whole suite, then the core tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
jobs=$(nproc)
# No display here (nor in CI): Qt programs, also those run to list their tests
# at build time, draw offscreen. Tests that need X start their own Xvfb.
export QT_QPA_PLATFORM=offscreen

# Every tracked C++ file as .clang-format lays it out.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELNOR_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELNOR_SANITIZE=ON -DPELNOR_CORE_ONLY=ON -DPELNOR_WERROR=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure
[ -f scripts/fuzz.sh ] && bash scripts/fuzz.sh
