#!/usr/bin/env bash
# Renders the main window's artwork (mail list and tab pictures, the toolbar in
# several states, every toolbar face) into one PNG, to look at it.
#   bash scripts/render-pictures.sh [output.png]    (default /tmp/pelnor-pictures.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-/tmp/pelnor-pictures.png}"
build="${PELNOR_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target pelnor_picture_sheet
QT_QPA_PLATFORM=offscreen "$build/src/mainwindow/toolbar/pelnor_picture_sheet" "$out"
echo "wrote $out"
