#!/bin/bash
# Keys typed while the game is busy act as typed slowly, in the real window:
# the replay of the previous October relay (sdl_live_view vtr: the game's
# replay loop on the SDL2 backend, paused at its start) is stopped, xdotool
# types q 1 0 Return into it, and it goes on. Q opens the step box, the
# digits and ENTER go into it, so nothing of the view changes: the window's
# pixels after the burst are those before it, and the replay still runs.
# Then a key tapped while P is held (0), and while the left button is held
# on the info panel's switch (4), acts as typed apart: both act, so the same
# two typed apart bring the view back as it was.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/x_tools.sh"
prog="$KORI_BINARY_DIR/sdl_live_view"
[ -x "$prog" ] || { echo "missing $prog"; exit 1; }
work="$KORI_BINARY_DIR/e2e_sdl_vtr_burst"
shot="$KORI_SOURCE_DIR/tests/e2e/x_window_shot.py"

if [ "${1:-}" = inside ]; then
    start_paused_replay "$work/before.png"
    kill -STOP "$replay"
    xdotool key --window "$window" q 1 0 Return
    sleep 0.5
    kill -CONT "$replay"
    sleep 3
    if ! kill -0 "$replay" 2>/dev/null; then
        echo "FAIL: the burst ended the replay"
        cat "$work/replay.out"
        exit 1
    fi
    python3 "$shot" "$window" png "$work/after.png"
    cmp -s "$work/before.png" "$work/after.png" || {
        echo "FAIL: the burst changed the view (see $work/before.png and $work/after.png)"
        kill "$replay"
        exit 1
    }
    # nested NAME DOWN UP TAP KEY: KEY tapped while something is held (the
    # xdotool commands DOWN and UP press and release it); the view must
    # change. Then the held one's own tap (TAP) and KEY typed apart must
    # bring the view back as it was: both acted.
    nested() {
        local name=$1 down=$2 up=$3 tap=$4 key=$5
        $down
        sleep 0.3
        xdotool key --window "$window" "$key"
        sleep 0.3
        $up
        if ! wait_until 20 differs "$window" "$work/before.png" "$work/$name.png"; then
            echo "FAIL: $name: nothing changed (see $work/$name.png)"
            kill "$replay"
            exit 1
        fi
        $tap
        sleep 1
        xdotool key --window "$window" "$key"
        sleep 1.5
        python3 "$shot" "$window" png "$work/${name}_back.png"
        cmp -s "$work/before.png" "$work/${name}_back.png" || {
            echo "FAIL: $name: a key tapped while another was held did not act as typed apart"
            echo "  (see $work/before.png, $work/$name.png and $work/${name}_back.png)"
            kill "$replay"
            exit 1
        }
    }
    # P (top view) held, 0 (zoom) tapped; the left button held on the info
    # panel's switch, 4 (camera direction) tapped.
    nested p_held "xdotool keydown --window $window p" "xdotool keyup --window $window p" \
        "xdotool key --window $window p" 0
    xdotool mousemove --window "$window" 60 148
    nested button_held "xdotool mousedown 1" "xdotool mouseup 1" "xdotool click 1" 4
    kill -TERM "$replay"
    wait "$replay"
    exit 0
fi

x_inside
