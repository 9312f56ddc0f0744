#!/bin/bash
# The real game on the SDL2 backend under a virtual X server with no window
# manager and no compositor: whatever covered its window and went away, the
# window shows the game's picture again at once, while the game waits for a
# key. Covered whole and in part at the title, unmapped and mapped again, and
# by a second copy of the game whose own message ("already running", waiting
# for a key) is covered and uncovered too before it is dismissed.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/x_tools.sh"
work="$KORI_BINARY_DIR/e2e_sdl_uncover"
cover() { python3 "$KORI_SOURCE_DIR/tests/e2e/lib/x_cover.py" "$@"; }

if [ "${1:-}" = inside ]; then
    fail=0
    cd "$work/game"
    ./"$(basename "$KORI_GAME")" >"$work/first.out" 2>&1 &
    first=$!
    window=$(game_window 60)
    [ -n "$window" ] || { echo "FAIL: no game window"; kill "$first"; exit 1; }
    # same NAME: the window shows again, within a few seconds on a loaded
    # machine, what it showed in NAME_before.png (nothing makes the waiting
    # game draw but the uncovering).
    same() {
        wait_until 5 shows "$window" "$work/$1_before.png" "$work/$1_after.png" ||
            { echo "FAIL: $1: the window does not show its picture again (see $work/$1_after.png)"; fail=1; }
    }
    read -r x y < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')

    still_shot "$window" "$work/title_before.png" 60 ||
        { echo "FAIL: the title does not stand still (see $work/title_before.png*)"; kill "$first"; exit 1; }
    cover 0 0 1280 1024 1
    same title
    cp "$work/title_before.png" "$work/part_before.png"
    cover $((x + 300)) $((y + 200)) 400 300 1
    same part
    cp "$work/title_before.png" "$work/mapped_before.png"
    xdotool windowunmap --sync "$window"
    sleep 0.5
    xdotool windowmap --sync "$window"
    same mapped

    # A second copy on the same folder: its window opens over the first and
    # waits for a key.
    ./"$(basename "$KORI_GAME")" >"$work/second.out" 2>&1 &
    second=$!
    other=$(game_window 150 "$window")
    if [ -z "$other" ]; then
        echo "FAIL: the second copy showed no window"; fail=1
    else
        saved=$window
        window=$other
        if still_shot "$window" "$work/second_before.png" 60; then
            cover 0 0 1280 1024 1
            same second
        else
            echo "FAIL: the second copy's message does not stand still (see $work/second_before.png*)"; fail=1
        fi
        window=$saved
        xdotool mousemove --window "$other" 500 400 key space
    fi
    if ! wait_until 20 ended "$second"; then
        echo "FAIL: the second copy did not end at a key"; kill "$second"; fail=1
    fi
    wait "$second"
    cp "$work/title_before.png" "$work/after_second_before.png"
    same after_second
    kill "$first"
    wait "$first"
    exit $fail
fi

x_inside game
