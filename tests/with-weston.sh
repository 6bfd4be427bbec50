#!/bin/sh
# Runs a command in a private headless Weston: its own runtime folder and socket,
# so tests run side by side; the compositor is stopped by its pid at the end.
set -u
export XDG_RUNTIME_DIR="$(mktemp -d)" WAYLAND_DISPLAY="wl-test-$$"
chmod 700 "$XDG_RUNTIME_DIR"
log="$XDG_RUNTIME_DIR/weston.log"
weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
  --no-config --idle-time=0 --log="$log" >/dev/null 2>&1 &
weston_pid=$!
trap 'kill $weston_pid; wait $weston_pid; rm -rf "$XDG_RUNTIME_DIR"' EXIT
# Ready once the desktop shell's global is listed.
ready=""
for _ in $(seq 300); do
  if wayland-info 2>/dev/null | grep -q xdg_wm_base; then ready=1; break; fi
  kill -0 $weston_pid 2>/dev/null || break
  sleep 0.1
done
[ -n "$ready" ] || { echo "weston did not start" >&2; cat "$log" >&2; exit 1; }
unset DISPLAY
"$@"
