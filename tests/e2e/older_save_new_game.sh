#!/bin/bash
# An earlier game saved, its save/ copied aside; a new game started over it
# and saved. The copy put back and continued: the screen tells that this
# save is not the latest, true of a latest save of another game, and offers
# to end without saving; taking that ends the game at once, with save/ and
# the history (the new game's) as they were.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin older_save_new_game

# From the news screen: the header's MENU, then 終了 and 本当に終了, which saves.
to_menu='click 10 5
wait 300
tap Z
wait 300'
{ echo "$e2e_hard_start"; echo "$to_menu"; echo "$e2e_quit_steps"; } >"$work/earlier.txt"
e2e_run earlier 3
[ -s "$work/game/save/save.dat" ] || { echo "FAIL: the earlier game wrote no save set"; fail=1; }
cp -a "$work/game/save" "$work/save_earlier"

{ echo "$e2e_hard_start"; echo "$to_menu"; echo "$e2e_quit_steps"; } >"$work/new.txt"
e2e_run new 4
cmp -s "$work/game/save/save.dat" "$work/save_earlier/save.dat" && { echo "FAIL: the new game saved nothing"; fail=1; }

rm -rf "$work/game/save"
cp -a "$work/save_earlier" "$work/game/save"
# sums: a checksum of every file of the history and of the save set.
sums() {
    (cd "$work/game" && find save data/kako data/tenki data/r data/kantokukeireki.dat -type f -print0 |
        sort -z | xargs -0 md5sum)
}
sums >"$work/before.sum"

# つづきから始める, the screen; セーブせずに終了 ends the game there.
{ echo "$e2e_continue_steps"; printf 'wait 3000\nshot older\nclick 150 578\nwait 1000\nshot never\n'; } >"$work/older.txt"
e2e_run older 5
grep -q "script at line" "$work/older.err" || { echo "FAIL: the game did not end at セーブせずに終了"; fail=1; }
sums >"$work/after.sum"
cmp -s "$work/before.sum" "$work/after.sum" ||
    { echo "FAIL: ending without saving changed files"; diff "$work/before.sum" "$work/after.sum" | head; fail=1; }
[ -e "$work/shots/never.png" ] && { echo "FAIL: the game went on after セーブせずに終了"; fail=1; }

# ink X Y W H R G B: the number of pixels of that colour in the box of the shot.
ink() {
    python3 - "$work/shots/older.png" "$KORI_SOURCE_DIR/tests/e2e/lib" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
import message_screens
x, y, w, h, r, g, b = map(int, sys.argv[3:])
width, rows = message_screens.read_rgb(sys.argv[1])
print(sum(1 for yy in range(y, y + h) for xx in range(x, x + w) if tuple(rows[yy][xx * 3:xx * 3 + 3]) == (r, g, b)))
PY
}
if [ -s "$work/shots/older.png" ]; then
    [ "$(ink 100 150 360 16 255 0 0)" -gt 40 ] || { echo "FAIL: no red title at (100, 150)"; fail=1; }
    [ "$(ink 100 530 120 16 0 200 0)" -gt 10 ] || { echo "FAIL: no このまま続ける at (100, 530)"; fail=1; }
    [ "$(ink 100 570 130 16 0 200 0)" -gt 10 ] || { echo "FAIL: no セーブせずに終了 at (100, 570)"; fail=1; }
else
    echo "FAIL: no shot of the older save's screen"; fail=1
fi
exit $fail
