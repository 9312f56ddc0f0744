#!/bin/bash
# A university live view on the SDL2 backend under a virtual X server.
set -u
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: SDL live-view test skipped"
    exit 0
fi
prog="$KORI_BINARY_DIR/sdl_live_view"
[ -x "$prog" ] || { echo "missing $prog"; exit 1; }
# The desktop libraries SDL loads keep a few blocks until exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$prog"
