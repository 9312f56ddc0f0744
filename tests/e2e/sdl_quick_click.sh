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
    still_shot "$window" "$work/title.png" 60 ||
        { echo "FAIL: the title does not stand still (see $work/title.png*)"; kill "$game"; exit 1; }
    # together ARGS...: the xdotool commands ARGS reach the game in one go.
    together() {
        kill -STOP "$game"
        xdotool mousemove --window "$window" "$@"
        sleep 0.5
        kill -CONT "$game"
    }
    # shown WHAT NAME: the window's pixel in the schedule's top band comes to
    # be black on the MENU and green on the schedule (the title's is light);
    # NAME.png keeps the screen.
    shown() {
        local want pixel
        case "$1" in
        menu) want="0 0 0" ;;
        schedule) want="0 50 0" ;;
        esac
        wait_until 20 pixel_is "$window" 1000 47 "$want"
        window_png "$window" "$work/$2.png"
        pixel=$(python3 "$KORI_SOURCE_DIR/tests/e2e/x_window_shot.py" "$window" pixel 1000 47)
        [ "$pixel" = "$want" ] && return 0
        echo "FAIL: $2: the $1 was expected, the pixel reads \"$pixel\" (see $work/$2.png)"
        kill "$game"
        exit 1
    }
    together 512 600 key space
    shown menu menu
    together 20 60 click 1 mousemove --window "$window" 600 608
    # The MENU stays as it was: the click is given time to open something.
    sleep 1.5
    shown menu click_off_then_onto_item
    together 600 608 click 1 mousemove --window "$window" 20 60
    shown schedule click_on_then_off_item
    together 20 60 key space
    shown menu back_to_menu
    together 250 25 click 1
    # The question "本当に終了" over the MENU (when it never shows, the game
    # does not end below).
    wait_until 20 differs "$window" "$work/back_to_menu.png" "$work/exit_asked.png"
    together 20 375 click 1
    if ! wait_until 20 ended "$game"; then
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
