#!/bin/bash
# A replay keeps its pace in the real window whatever its picture does: the
# replay of the previous October relay (sdl_live_view vtr) started with SPACE
# at 0.01 s a pass (Q, 1, ENTER) moves its clock once a pass, and none of its
# sleeps waits for the player, in the 2-D map (BackSpace), where the marks
# barely move and the clock shown changes once in 100 passes, as in the 3-D
# view, where the runners move every pass. Judged by what the game decided
# for each sleep (the counts the replay prints at each frame), not by how
# often the picture changed: a busy machine slows the passes, never those
# decisions. How often the clock shown changed is printed.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/x_tools.sh"
prog="$KORI_BINARY_DIR/sdl_live_view"
[ -x "$prog" ] || { echo "missing $prog"; exit 1; }
work="$KORI_BINARY_DIR/e2e_sdl_vtr_pace"
shot="$KORI_SOURCE_DIR/tests/e2e/x_window_shot.py"
SECONDS_EACH=10
# The clock "経過時間：00時間00分00秒" at (300,30), the same in both views.
CLOCK="300 30 220 16"

# The replay's last counts: "SLEEPS FOR_PLAYER CLOCK".
counts() { grep '^waits ' "$work/replay.out" | tail -1 | cut -d' ' -f2-; }
# span NAME: the counts at the start of a span, in $work/NAME.from.
span() { counts >"$work/$1.from"; }
# judge NAME WHAT: over the span, the clock moved and no sleep waited for
# the player.
judge() {
    local s0 p0 c0 s1 p1 c1
    read -r s0 p0 c0 <"$work/$1.from"
    read -r s1 p1 c1 < <(counts)
    echo "$2: $((s1 - s0)) sleeps, $((p1 - p0)) of them waited for the player; the race clock went from $c0 to $c1 s"
    [ "$((s1 - s0))" -gt 0 ] && awk -v a="$c0" -v b="$c1" 'BEGIN { exit !(b > a) }' ||
        { echo "FAIL: $2: the replay's clock did not move (see $work/$1.png)"; fail=1; }
    [ "$((p1 - p0))" = 0 ] || { echo "FAIL: $2: a moving replay's sleeps waited for the player"; fail=1; }
}

# stepping: the replay's last two frames moved its clock 0.01 s.
stepping() {
    grep '^waits ' "$work/replay.out" | tail -2 | awk '{ c[NR] = $4 } END {
        d = c[2] - c[1]; exit !(NR == 2 && d > 0.005 && d < 0.015) }'
}

if [ "${1:-}" = inside ]; then
    fail=0
    start_paused_replay "$work/paused.png"
    xdotool key --window "$window" space
    sleep 0.5
    xdotool key --window "$window" q
    sleep 0.5
    xdotool key --window "$window" 1 Return
    # The step box closed and the clock running at 0.01 s a pass.
    wait_until 30 stepping || { echo "FAIL: the replay never ran at 0.01 s a pass"; kill "$replay"; exit 1; }
    sleep 1
    span 3d
    in_3d=$(python3 "$shot" "$window" changes $CLOCK "$SECONDS_EACH")
    judge 3d "the 3-D view"
    window_png "$window" "$work/3d.png"
    xdotool key --window "$window" BackSpace
    # Past the quiet second after which a wait for the player sleeps longer.
    sleep 2
    span 2d
    in_2d=$(python3 "$shot" "$window" changes $CLOCK "$SECONDS_EACH")
    judge 2d "the 2-D map"
    window_png "$window" "$work/2d.png"
    kill -TERM "$replay"
    wait "$replay"
    echo "the clock shown changed $in_3d times in $SECONDS_EACH s in the 3-D view, $in_2d times in the 2-D map"
    [ "$fail" = 0 ] || exit 1
    exit 0
fi

x_inside
