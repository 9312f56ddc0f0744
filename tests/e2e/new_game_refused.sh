#!/bin/bash
# A new game over a played folder whose history cannot be emptied (folders
# standing at two high-school chronicles' names, as files of another user
# refuse it): the new game does not start, one message is told, the MENU
# shows again, every history file and the save set are as the earlier game
# left them, and つづきから始める continues that game.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin new_game_refused

# The earlier game: a hard start, the news screen, quit with saving.
{ echo "$e2e_hard_start"; cat <<'SCRIPT'; echo "$e2e_quit_steps"; echo "shot never"; } >"$work/earlier.txt"
shot news_earlier
click 10 5
wait 300
tap Z
wait 300
SCRIPT
e2e_run earlier 3
[ -s "$work/game/save/save.dat" ] || { echo "FAIL: the earlier game wrote no save set"; fail=1; }

# sums: a checksum of every file of the history and of the save set.
sums() {
    (cd "$work/game" && find save data/kako data/tenki data/r data/kantokukeireki.dat -type f -print0 |
        sort -z | xargs -0 md5sum)
}
for k in 5 1740; do
    rm -f "$work/game/data/kako/nenpyou_koukou$k.dat"
    mkdir -p "$work/game/data/kako/nenpyou_koukou$k.dat/inside"
done
sums >"$work/before.sum"

# 新規スタート, 本当にスタート: the message; a key: the MENU; quit there.
{ echo "$e2e_new_game_steps"; cat <<'SCRIPT'; echo "$e2e_quit_steps"; } >"$work/refused.txt"
wait 300
click 300 380
wait 3000
shot refused
tap SPACE
wait 300
shot menu_after
SCRIPT
e2e_run refused 4
sums >"$work/after.sum"
cmp -s "$work/before.sum" "$work/after.sum" ||
    { echo "FAIL: the refused new game changed the earlier game's files"; diff "$work/before.sum" "$work/after.sum" | head; fail=1; }
grep -q "script at line" "$work/refused.err" || { echo "FAIL: the refused run did not end at the MENU's 終了"; fail=1; }

# ink SHOT X Y W H R G B: the number of pixels of that colour in the box.
ink() {
    python3 - "$work/shots/$1.png" "$KORI_SOURCE_DIR/tests/e2e/lib" "${@:2}" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
import message_screens
x, y, w, h, r, g, b = map(int, sys.argv[3:])
width, rows = message_screens.read_rgb(sys.argv[1])
print(sum(1 for yy in range(y, y + h) for xx in range(x, x + w) if tuple(rows[yy][xx * 3:xx * 3 + 3]) == (r, g, b)))
PY
}
for s in refused menu_after; do
    [ -s "$work/shots/$s.png" ] || { echo "FAIL: no $s shot"; fail=1; }
done
if [ "$fail" = 0 ]; then
    [ "$(ink refused 100 100 400 16 255 0 0)" -gt 100 ] || { echo "FAIL: no red message line at (100, 100)"; fail=1; }
    [ "$(ink refused 100 130 300 16 200 200 200)" -gt 20 ] || { echo "FAIL: no first file's line under it"; fail=1; }
    [ "$(ink refused 100 160 300 16 200 200 200)" -gt 50 ] || { echo "FAIL: no cause line under that"; fail=1; }
    [ "$(ink refused 100 190 300 16 200 200 200)" -gt 50 ] || { echo "FAIL: no advice line under the cause"; fail=1; }
    cmp -s "$work/shots/refused.png" "$work/shots/menu_after.png" && { echo "FAIL: the key did not leave the message"; fail=1; }
fi

# The earlier game continues as it was saved.
{ echo "$e2e_continue_steps"; printf 'wait 1000\nshot news_continued\n'; } >"$work/continued.txt"
e2e_run continued 5
cmp -s "$work/shots/news_earlier.png" "$work/shots/news_continued.png" ||
    { echo "FAIL: the continued game is not the earlier game"; fail=1; }
rm -rf "$work/game/save"/*
exit $fail
