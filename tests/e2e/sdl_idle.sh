#!/bin/bash
# The real game on the SDL2 backend under a virtual X server: while it only
# waits for the player, at the title and at the MENU, its thread sleeps on
# the window's events instead of waking every millisecond to look at the
# input (a thousand wake-ups a second; waiting on events, a few dozen at
# most). The count is the kernel's (voluntary and forced context switches),
# not a time, so it holds on a slow or busy machine. A click made after such
# a wait still acts: "終了" and "本当に終了" end the game.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/x_tools.sh"
work="$KORI_BINARY_DIR/e2e_sdl_idle"
LIMIT=150  # wake-ups a second

if [ "${1:-}" = inside ]; then
    start_game
    fail=0
    # switches: the game thread's context switches so far.
    switches() {
        awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$game/task/$game/status"
    }
    # quiet WHAT: the game thread wakes at most LIMIT times a second over 3 s.
    quiet() {
        sleep 3
        local s0 s1
        s0=$(switches)
        sleep 3
        s1=$(switches)
        local rate=$(((s1 - s0) / 3))
        echo "$1: $rate wake-ups a second"
        [ "$rate" -le "$LIMIT" ] || { echo "FAIL: $1: the waiting game woke $rate times a second"; fail=1; }
    }
    # The world tables are mapped in the background at the title first.
    settle "$game"
    quiet title
    xdotool mousemove --window "$window" 512 600 key space
    quiet "start menu"
    window_png "$window" "$work/menu.png"
    xdotool mousemove --window "$window" 250 25 click 1
    # The question "本当に終了" over the MENU (when it never shows, the game
    # does not end below), answered once the game has waited on its own
    # again (quiet for over a second).
    wait_until 20 differs "$window" "$work/menu.png" "$work/exit_asked.png"
    sleep 2
    xdotool mousemove --window "$window" 20 375 click 1
    if ! wait_until 20 ended "$game"; then
        echo "FAIL: the clicks after the wait did not end the game"
        kill "$game"
        fail=1
    fi
    wait "$game"
    exit $fail
fi

x_inside game
