#!/bin/bash
# What the game costs while it waits for the player, in its real window under
# a virtual X server: the user and system time the process spends over a
# stretch in which nothing happens, as a share of one core. Prints figures;
# fails only when the game cannot be driven.
#
# usage: KORI_GAME=BUILD/game/korimaru2 KORI_RUNTIME_DIR=BUILD/game \
#        [SDL_LIVE_VIEW=BUILD/sdl_live_view] [IDLE_SECONDS=10] [IDLE_SHOTS=FOLDER] \
#        bash bench/idle_cpu.sh
# IDLE_SHOTS keeps a picture of each screen measured.
set -u
: "${KORI_SOURCE_DIR:=$(cd "$(dirname "$0")/.." && pwd)}"
. "$KORI_SOURCE_DIR/tests/e2e/lib/x_tools.sh"
export IDLE_WORK="${IDLE_WORK:-${TMPDIR:-/tmp}/bench_idle_cpu.$$}"
work="$IDLE_WORK"
seconds="${IDLE_SECONDS:-10}"

# measure WHAT [PID]: the game's share of one core over $seconds idle seconds.
measure() {
    local t0 t1 hz pid=${2:-$game}
    hz=$(getconf CLK_TCK)
    sleep 2
    t0=$(cpu_ticks "$pid")
    sleep "$seconds"
    t1=$(cpu_ticks "$pid")
    if [ -n "${IDLE_SHOTS:-}" ]; then
        mkdir -p "$IDLE_SHOTS"
        python3 "$KORI_SOURCE_DIR/tests/e2e/x_window_shot.py" "$window" png "$IDLE_SHOTS/$(echo "$1" | tr ' ' _).png"
    fi
    awk -v w="$1" -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%-32s %6.2f %% of one core (%d ticks in %d s)\n", w, 100 * d / hz / s, d, s }'
}

# play FILE: the lines of a headless script (wait, tap, click, text) sent to
# the window.
play() {
    local verb a b
    while read -r verb a b; do
        case "$verb" in
        wait) sleep "$(awk -v ms="$a" 'BEGIN { print ms / 1000 }')" ;;
        tap)
            case "$a" in
            SPACE) a=space ;; ENTER) a=Return ;; ESC) a=Escape ;; *) a=$(echo "$a" | tr 'A-Z' 'a-z') ;;
            esac
            xdotool key --window "$window" "$a" ;;
        click) xdotool mousemove --window "$window" "$a" "$b" click 1 ;;
        text) xdotool type --window "$window" "$a" ;;
        esac
    done <"$1"
}

if [ "${1:-}" = inside ]; then
    start_game
    settle "$game"
    measure "title"
    xdotool mousemove --window "$window" 512 600 key space
    measure "start menu"
    # The MENU's "年間スケジュール", a page waiting for a key.
    xdotool mousemove --window "$window" 600 608 click 1
    measure "schedule page"
    xdotool key space
    sleep 1
    # A new game on the easy start: the news, the first header screen.
    grep -v '^#' "$KORI_SOURCE_DIR/tests/e2e/lib/easy_start.txt" | sed 1,2d >"$work/start.txt"
    play "$work/start.txt"
    settle "$game"
    measure "news screen of a game"
    # The header's MENU, then "ルンルン休暇": an input box asks the years.
    xdotool mousemove --window "$window" 10 8 click 1
    sleep 1
    xdotool mousemove --window "$window" 250 505 click 1
    measure "input box"
    kill "$game"
    wait "$game" 2>/dev/null
    # A replay of a relay, paused, in the race view.
    if [ -x "${SDL_LIVE_VIEW:-}" ]; then
        "$SDL_LIVE_VIEW" vtr >"$work/replay.out" 2>&1 &
        game=$!
        window=$(game_window 60)
        [ -n "$window" ] && settle "$game" && measure "paused replay"
        kill "$game"
        wait "$game" 2>/dev/null
    fi
    exit 0
fi

x_inside game
