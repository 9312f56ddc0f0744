#!/bin/bash
# A write of the start-up that fails (data/henkourireki.dat, with a folder
# standing at its temporary's name, as a read-only install refuses it) is
# told at the start, before the title, and not again once the MENU is used.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin startup_write_failure
rm -f "$work/game/data/henkourireki.dat"
mkdir -p "$work/game/data/henkourireki.dat.tmp/inside"

# The message, the title, the MENU; 終了 and やっぱり終了しない end a pass of
# the MENU, after which a failure still noted would be told.
cat >"$work/start.txt" <<'SCRIPT'
wait 200
shot told
tap SPACE
wait 300
shot title
tap SPACE
wait 300
tap Z
wait 300
click 250 25
wait 300
tap Z
wait 300
click 20 305
wait 500
shot after_menu_pass
SCRIPT
e2e_run start 1

# panel SHOT: 1 when the dark green message panel stands at (70, 310).
panel() {
    python3 - "$work/shots/$1.png" "$KORI_SOURCE_DIR/tests/e2e/lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
import message_screens
width, rows = message_screens.read_rgb(sys.argv[1])
print(1 if tuple(rows[310][70 * 3:70 * 3 + 3]) == (0, 50, 0) else 0)
PY
}

for s in told title after_menu_pass; do
    [ -s "$work/shots/$s.png" ] || { echo "FAIL: no $s shot"; fail=1; }
done
if [ "$fail" = 0 ]; then
    [ "$(panel told)" = 1 ] || { echo "FAIL: the start did not tell the refused change history"; fail=1; }
    [ "$(panel title)" = 0 ] || { echo "FAIL: the title is not the second screen"; fail=1; }
    [ "$(panel after_menu_pass)" = 0 ] || { echo "FAIL: the failure was told again after the MENU"; fail=1; }
fi
[ -e "$work/game/data/henkourireki.dat" ] && { echo "FAIL: a change history was written"; fail=1; }
rm -rf "$work/game/save"/*
exit $fail
