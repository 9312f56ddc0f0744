#!/bin/bash
# The SDL2 backend for real, under a virtual X server: once whole, twice with
# the X connection breaking under it (in play, and as the full-screen window
# goes), and once in full screen on a screen of another shape, clicked with
# xdotool.
set -u
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: SDL smoke test skipped"
    exit 0
fi
smoke="$KORI_BINARY_DIR/sdl_smoke"
[ -x "$smoke" ] || { echo "missing $smoke"; exit 1; }
# The desktop libraries SDL loads (D-Bus, X) keep a few blocks until exit; the
# leak check of our own code is the headless tests'.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 1280x1024x24" "$smoke" || exit 1
if command -v xdotool >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$smoke" letterbox || exit 1
else
    echo "xdotool is not installed: the letterboxed screen is not tried"
fi
# The window taken down as the connection breaks: the process ends (it used to spin for ever).
timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" "$smoke" display-lost-at-end || {
    echo "FAIL: a display lost while the window was taken down did not let the process end"
    pkill -KILL -f "$smoke display-lost-at-end"
    exit 1
}
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$smoke" display-lost
