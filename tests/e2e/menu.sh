#!/bin/bash
# The MENU on the real game: before a game, continue with no save set, the
# two inline prompts writing their 4-byte files, quit without a game; then a
# new game, the MENU during it, quit with saving, and continue in a new run.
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

. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
quit_steps=$e2e_quit_steps

# ended_by_game NAME: "本当に終了" ended the run, not the end of its script.
ended_by_game() {
    grep -q "script at line" "$work/$1.err" || { echo "FAIL: $1 did not end through 本当に終了"; fail=1; }
}

# The title, the MENU (redrawn every pass once a key was pressed), quit.
cat >"$work/quit.txt" <<'SCRIPT'
wait 200
tap SPACE
wait 300
tap Z
wait 300
shot menu_before_game
SCRIPT
echo "$quit_steps" >>"$work/quit.txt"
run quit
[ -s "$work/shots/menu_before_game.png" ] || { echo "FAIL: no MENU shot"; fail=1; }
ended_by_game quit
[ -e "$work/game/save/save.dat" ] && { echo "FAIL: quitting before a game wrote a save"; fail=1; }

# Continue without a save set: the message, a key, the MENU again, the change
# history written at start and its viewer, then the injury-recovery prompt
# (12) and the negotiation-cap prompt (ESC, then 30).
cat >"$work/prompts.txt" <<'SCRIPT'
wait 200
tap SPACE
wait 300
click 20 25
wait 500
shot continue_without_save
tap SPACE
wait 300
tap Z
wait 300
shot menu_after_failed_continue
click 310 753
wait 300
shot change_history
click 20 15
wait 300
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
[ "$(stat -c %s "$work/game/data/henkourireki.dat")" = 34126 ] || { echo "FAIL: the change history is not 34,126 bytes"; fail=1; }
[ -s "$work/shots/change_history.png" ] || { echo "FAIL: no change-history shot"; fail=1; }
bytes "$work/game/settei/kegakaifukusettei.dat" 0c000000
bytes "$work/game/settei/kakutokumaxsettei.dat" 1e000000
[ -e "$work/game/save/save.dat" ] && { echo "FAIL: a failed continue wrote a save"; fail=1; }

# A new game (the hard start: the first high school and university of the
# lists, salary 0), the news screen, the header's MENU during the game, and
# "本当に終了", which writes the save set.
{ echo "$e2e_hard_start"; cat <<'SCRIPT'; } >"$work/ingame.txt"
shot news_new_game
click 10 5
wait 300
tap Z
wait 300
shot menu_in_game
click 250 25
wait 300
shot quit_confirm_in_game
tap Z
wait 300
click 20 375
wait 1000
shot never
SCRIPT
run ingame
ended_by_game ingame
for f in menu_in_game quit_confirm_in_game news_new_game; do
    [ -s "$work/shots/$f.png" ] || { echo "FAIL: no $f shot"; fail=1; }
done
[ -s "$work/game/save/save.dat" ] || { echo "FAIL: quitting the game wrote no save set"; fail=1; }

# A new run: "つづきから始める" loads the set and opens the same news screen;
# quitting again writes the set anew, so the loaded game was running.
touch "$work/before_continue"
{ echo "$e2e_continue_steps"; cat <<'SCRIPT'; } >"$work/continue.txt"
wait 1000
shot news_continued
click 10 5
wait 300
tap Z
wait 300
SCRIPT
echo "$quit_steps" >>"$work/continue.txt"
run continue
ended_by_game continue
cmp -s "$work/shots/news_new_game.png" "$work/shots/news_continued.png" ||
    { echo "FAIL: the continued game does not show the saved game's news screen"; fail=1; }
[ "$work/game/save/save.dat" -nt "$work/before_continue" ] ||
    { echo "FAIL: quitting the continued game wrote no save set"; fail=1; }
[ -e "$work/shots/never.png" ] && { echo "FAIL: a run went on after 本当に終了"; fail=1; }

# The save set is large: keep the shots, not the set.
rm -rf "$work/game/save"/*
exit $fail
