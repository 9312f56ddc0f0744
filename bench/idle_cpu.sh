#!/bin/bash
# What the game costs while it waits for the player, in its real window under
# a virtual X server: the user and system time the process spends over a
# stretch in which nothing happens, as a share of one core. Prints figures;
# fails only when the game cannot be driven.
#
# usage: KORI_GAME=BUILD/game/korimaru2 KORI_RUNTIME_DIR=BUILD/game \
#        KORI_SOURCE_DIR=. [IDLE_SECONDS=10] bash bench/idle_cpu.sh
set -u
: "${KORI_SOURCE_DIR:=$(cd "$(dirname "$0")/.." && pwd)}"
. "$KORI_SOURCE_DIR/tests/e2e/lib/x_tools.sh"
export IDLE_WORK="${IDLE_WORK:-${TMPDIR:-/tmp}/bench_idle_cpu.$$}"
work="$IDLE_WORK"
seconds="${IDLE_SECONDS:-10}"

# cpu_ticks PID: user plus system clock ticks of the process so far.
cpu_ticks() {
    # Fields 14 and 15, counted after the ")" that ends the command name.
    sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# measure WHAT: the game's share of one core over $seconds idle seconds.
measure() {
    local t0 t1 hz
    hz=$(getconf CLK_TCK)
    sleep 2
    t0=$(cpu_ticks "$game")
    sleep "$seconds"
    t1=$(cpu_ticks "$game")
    awk -v w="$1" -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%-32s %6.2f %% of one core (%d ticks in %d s)\n", w, 100 * d / hz / s, d, s }'
}

if [ "${1:-}" = inside ]; then
    cd "$work/game"
    ./"$(basename "$KORI_GAME")" >"$work/game.out" 2>&1 &
    game=$!
    window=$(game_window 60)
    [ -n "$window" ] || { echo "no game window"; kill "$game"; exit 1; }
    key() { xdotool mousemove --window "$window" "$1" "$2" key "$3"; }
    click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
    measure "title"
    key 512 600 space
    measure "start menu"
    # The menu's "年間スケジュール": a header screen that waits for a key.
    click 600 608
    measure "schedule page"
    kill "$game"
    wait "$game" 2>/dev/null
    exit 0
fi

x_inside game
