#!/bin/bash
# The MENU on the real game: before a game, continue with no save set, the
# two inline prompts writing their 4-byte files, and quit without a game.
set -u
work="$KORI_BINARY_DIR/e2e_menu"
rm -rf "$work"
mkdir -p "$work/shots"
cp -r "$KORI_RUNTIME_DIR" "$work/game"
rm -rf "$work/game/save"/* "$work/game/settei/kegakaifukusettei.dat" "$work/game/settei/kakutokumaxsettei.dat"
fail=0

# run NAME: plays $work/NAME.txt in the copied runtime folder; the exit status
# must be 0.
run() {
    "$KORI_HEADLESS" --dir "$work/game" --seed 1 --script "$work/$1.txt" --shots "$work/shots" \
        >"$work/$1.out" 2>"$work/$1.err"
    local got=$?
    if [ "$got" != 0 ]; then
        echo "FAIL: $1 exited $got"; cat "$work/$1.err"; fail=1
    fi
}

# bytes FILE HEX: the file holds exactly these bytes.
bytes() {
    local got
    got=$(od -An -tx1 -v "$1" 2>/dev/null | tr -d ' \n')
    if [ "$got" != "$2" ]; then
        echo "FAIL: $1 holds '$got', wanted '$2'"; fail=1
    fi
}

# The title, the MENU (redrawn every pass once a key was pressed), quit.
cat >"$work/quit.txt" <<'SCRIPT'
wait 200
tap SPACE
wait 300
tap Z
wait 300
shot menu_before_game
click 250 25
wait 300
click 20 375
SCRIPT
run quit
[ -s "$work/shots/menu_before_game.png" ] || { echo "FAIL: no MENU shot"; fail=1; }
grep -q "script at line" "$work/quit.err" && { echo "FAIL: the game ended before the script"; cat "$work/quit.err"; fail=1; }
[ -e "$work/game/save/save.dat" ] && { echo "FAIL: quitting before a game wrote a save"; fail=1; }

# Continue without a save set: the message, a key, the MENU again, then the
# injury-recovery prompt (12) and the negotiation-cap prompt (ESC, then 30).
cat >"$work/prompts.txt" <<'SCRIPT'
wait 200
tap SPACE
wait 300
click 20 25
wait 500
tap SPACE
wait 300
tap Z
wait 300
shot menu_after_failed_continue
click 850 355
text 12
tap ENTER
wait 300
click 850 455
tap ESC
wait 300
click 850 455
text 30
tap ENTER
wait 300
click 250 25
wait 300
click 20 375
SCRIPT
run prompts
grep -q "script at line" "$work/prompts.err" && { echo "FAIL: the game ended before the script"; cat "$work/prompts.err"; fail=1; }
bytes "$work/game/settei/kegakaifukusettei.dat" 0c000000
bytes "$work/game/settei/kakutokumaxsettei.dat" 1e000000
[ -e "$work/game/save/save.dat" ] && { echo "FAIL: a failed continue wrote a save"; fail=1; }
exit $fail
