#!/usr/bin/env bash
# Runs every test of a build: unit and gui tests need no display (gui tests use Qt's offscreen platform);
# x11 tests start their own Xvfb and helper programs.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$build"
unset DISPLAY WAYLAND_DISPLAY
export QTWEBENGINE_DISABLE_SANDBOX=1
# For the sanitizer build: what system libraries leak is not ours to mend.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
