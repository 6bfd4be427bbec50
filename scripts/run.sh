#!/usr/bin/env bash
# Builds Pelnor and starts it. Settings and logs go to PELNOR_HOME
# (default ~/.local/share/pelnor). Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELNOR_BUILD_TESTS=OFF
cmake --build build-release -j "$(nproc)"
export PELNOR_HOME="${PELNOR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/pelnor}"
mkdir -p "$PELNOR_HOME"
exec ./build-release/src/mainwindow/pelnor "$@"
