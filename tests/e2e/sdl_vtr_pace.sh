#!/bin/bash
# A replay keeps its pace in the real window whatever its picture does: the
# replay of the previous October relay (sdl_live_view vtr) started with SPACE
# at 0.01 s a pass (Q, 1, ENTER) moves its clock once a pass, so the clock
# shown (a change a race second, every 100 passes) changes as often in the
# 2-D map (BackSpace), where the marks barely move, as in the 3-D view, where
# the runners move every pass.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/x_tools.sh"
prog="$KORI_BINARY_DIR/sdl_live_view"
[ -x "$prog" ] || { echo "missing $prog"; exit 1; }
work="$KORI_BINARY_DIR/e2e_sdl_vtr_pace"
shot="$KORI_SOURCE_DIR/tests/e2e/x_window_shot.py"
SECONDS_EACH=10
# The clock "経過時間：00時間00分00秒" at (300,30), the same in both views.
CLOCK="300 30 220 16"

if [ "${1:-}" = inside ]; then
    start_paused_replay "$work/paused.png"
    xdotool key --window "$window" space
    sleep 0.5
    xdotool key --window "$window" q
    sleep 0.5
    xdotool key --window "$window" 1 Return
    sleep 2
    in_3d=$(python3 "$shot" "$window" changes $CLOCK "$SECONDS_EACH")
    window_png "$window" "$work/3d.png"
    xdotool key --window "$window" BackSpace
    # Past the quiet second after which a wait for the player sleeps longer.
    sleep 2
    in_2d=$(python3 "$shot" "$window" changes $CLOCK "$SECONDS_EACH")
    window_png "$window" "$work/2d.png"
    kill -TERM "$replay"
    wait "$replay"
    echo "the clock changed $in_3d times in $SECONDS_EACH s in the 3-D view, $in_2d times in the 2-D map"
    # At 60 passes a second, 0.6 race seconds a second: 6 changes. The 3-D
    # view may draw fewer frames than that on a slow machine, the map not.
    [ "$in_2d" -ge 3 ] || { echo "FAIL: the clock hardly moved in the 2-D map (see $work/2d.png)"; exit 1; }
    [ "$in_2d" -ge $((in_3d - 1)) ] || {
        echo "FAIL: the 2-D map moved its clock less often than the 3-D view (see $work/2d.png)"
        exit 1
    }
    exit 0
fi

x_inside
