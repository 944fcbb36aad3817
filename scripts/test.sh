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
# The browser engine frees some of its objects through a base class of another size (new-delete-type-mismatch
# inside libQt6WebEngineCore); that check is off so the browser windows' tests can run sanitized at all.
export ASAN_OPTIONS="new_delete_type_mismatch=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
