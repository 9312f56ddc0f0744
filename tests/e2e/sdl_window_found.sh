#!/bin/bash
# The tests that drive the real window find the game's window by its name.
# SDL may open a window as it starts and close it for the one it keeps, under
# the same name; under load the first can stay up for a while. Here another
# client does the same (a window shown 0.7 s, then a second one kept): the
# window found must be the one that stays.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/x_tools.sh"
work="$KORI_BINARY_DIR/e2e_sdl_window_found"

if [ "${1:-}" = inside ]; then
    python3 "$KORI_SOURCE_DIR/tests/e2e/lib/x_cover.py" 0 0 320 240 0.7 KORIMARU2 8 &
    maker=$!
    found=$(game_window 6)
    sleep 1
    status=0
    if [ -z "$found" ]; then
        echo "FAIL: no window found"; status=1
    elif ! xdotool getwindowname "$found" >/dev/null 2>&1; then
        echo "FAIL: the window found ($found) is the one that went away"; status=1
    fi
    kill "$maker" 2>/dev/null
    wait "$maker" 2>/dev/null
    exit $status
fi

x_inside
