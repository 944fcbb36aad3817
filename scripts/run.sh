#!/usr/bin/env bash
# Starts the sidebar from the build's program folder. With no X display it starts a virtual one (Xvfb),
# says so, saves screenshots of the running program and closes it again.
set -euo pipefail
build=${1:-build}
program="$build/lumatrel/lumatrel"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$program"
fi

echo "run: no X display found; starting a virtual one (Xvfb) and saving screenshots to $build/"
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 20 number <&3
export DISPLAY=":$number"
export QTWEBENGINE_DISABLE_SANDBOX=1
"$program" &
app_pid=$!
cleanup() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

sleep 1.5
import -window root "$build/screenshot-start.png" && echo "run: saved $build/screenshot-start.png (start-up)"
sleep 3.5
# Touch the left screen edge so the docked sidebar comes out.
xdotool mousemove 1 300
sleep 0.5
xdotool mousemove 60 300
sleep 1
import -window root "$build/screenshot.png" && echo "run: saved $build/screenshot.png"
echo "run: closing the program"
kill -TERM "$app_pid"
wait "$app_pid" && echo "run: the program ended normally" || echo "run: the program ended with status $?"
