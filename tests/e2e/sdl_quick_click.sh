#!/bin/bash
# The real game on the SDL2 backend under a virtual X server, driven by
# xdotool while the game is stopped, so that each press reaches it together
# with its release (as a touchpad's tap-to-click or a remote desktop sends
# them): SPACE at the title, a click on the MENU's "終了" and one on "本当に
# 終了" must each act, and the game then ends by itself with exit value 0.
# A click counts where it was made, wherever the pointer went after it in the
# same moment: one on an empty spot of the MENU, the pointer then moving onto
# "年間スケジュール", opens nothing; one on "年間スケジュール", the pointer
# then moving away, opens the schedule (its green bands are read off the
# window through x_window_shot.py).
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/x_tools.sh"
work="$KORI_BINARY_DIR/e2e_sdl_quick_click"

# Inside the virtual X server: start the game, wait for its title, then send
# the three inputs, each while the game is stopped.
if [ "${1:-}" = inside ]; then
    cd "$work/game"
    ./"$(basename "$KORI_GAME")" >"$work/game.out" 2>&1 &
    game=$!
    # Start-up writes the missing settings files just before the title.
    for _ in $(seq 1 1200); do
        [ -e settei/seichouryokusettei.dat ] && break
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    window=$(game_window 30)
    [ -n "$window" ] || { echo "FAIL: no game window"; kill "$game"; exit 1; }
    sleep 2
    # together ARGS...: the xdotool commands ARGS reach the game in one go.
    together() {
        kill -STOP "$game"
        xdotool mousemove --window "$window" "$@"
        sleep 0.5
        kill -CONT "$game"
        sleep 1.5
    }
    # shown WHAT NAME: the window's pixel in the schedule's top band is
    # black on the MENU and green on the schedule; NAME.png keeps the screen.
    shown() {
        python3 "$KORI_SOURCE_DIR/tests/e2e/x_window_shot.py" "$window" png "$work/$2.png"
        local pixel
        pixel=$(python3 "$KORI_SOURCE_DIR/tests/e2e/x_window_shot.py" "$window" pixel 1000 47)
        case "$1:$pixel" in
        menu:"0 0 0" | schedule:"0 50 0") return 0 ;;
        esac
        echo "FAIL: $2: the $1 was expected, the pixel reads \"$pixel\" (see $work/$2.png)"
        kill "$game"
        exit 1
    }
    together 512 600 key space
    shown menu menu
    together 20 60 click 1 mousemove --window "$window" 600 608
    shown menu click_off_then_onto_item
    together 600 608 click 1 mousemove --window "$window" 20 60
    shown schedule click_on_then_off_item
    together 20 60 key space
    shown menu back_to_menu
    together 250 25 click 1
    together 20 375 click 1
    for _ in $(seq 1 100); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
        echo "FAIL: the game is still running: a press released together with it was lost"
        kill "$game"
        wait "$game"
        exit 1
    fi
    wait "$game"
    got=$?
    [ "$got" = 0 ] || { echo "FAIL: the game exited $got"; cat "$work/game.out"; exit 1; }
    exit 0
fi

x_inside game
