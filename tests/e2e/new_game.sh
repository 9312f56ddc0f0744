#!/bin/bash
# A new game on the real game, from the MENU's 新規スタート to the news screen
# of April 5 of year 1: a hard start through both lists, and an easy start
# through both pickers with a uniform colour chosen in each. Checked: the
# coach career's first lines (date, the chosen schools), the uniform files the
# pickers wrote, the emptied history files, and shots of every screen.
set -u
work="$KORI_BINARY_DIR/e2e_new_game"
rm -rf "$work"
mkdir -p "$work/shots"
fail=0

# run NAME: a fresh copy of the runtime folder, an old history file in it,
# then $work/NAME.txt; the exit status must be 0 and the script played out.
run() {
    rm -rf "$work/$1"
    cp -r "$KORI_RUNTIME_DIR" "$work/$1"
    rm -rf "$work/$1/save"/*
    printf 'old weather' >"$work/$1/data/tenki/tenki.dat"
    "$KORI_HEADLESS" --dir "$work/$1" --seed 5 --script "$work/$1.txt" --shots "$work/shots" \
        >"$work/$1.out" 2>"$work/$1.err"
    local got=$?
    [ "$got" = 0 ] || { echo "FAIL: $1 exited $got"; cat "$work/$1.err"; fail=1; }
    grep -q "script at line\|in vain" "$work/$1.err" && { echo "FAIL: $1 did not play its script"; cat "$work/$1.err"; fail=1; }
}

# le32 FILE OFFSET: the little-endian int at OFFSET.
le32() {
    od -An -td4 -j "$2" -N 4 "$1" 2>/dev/null | tr -d ' '
}

# career NAME UNIVERSITY SCHOOL: the coach career of run NAME opens with the
# appointment on 1/4/5 naming line UNIVERSITY+1 of name_univ.txt and line
# SCHOOL+1 of name_koukou.txt, then a blank line; 20 records in all.
career() {
    local f="$work/$1/data/kantokukeireki.dat" names="$work/$1/data/name"
    local univ school text
    univ=$(sed -n "$(($2 + 1))p" "$names/name_univ.txt" | tr -d '\r' | iconv -f CP932 -t UTF-8)
    school=$(sed -n "$(($3 + 1))p" "$names/name_koukou.txt" | tr -d '\r' | iconv -f CP932 -t UTF-8)
    [ "$(stat -c %s "$f" 2>/dev/null)" = $((20 * 113)) ] || { echo "FAIL: $1: coach career is not 20 records"; fail=1; return; }
    [ "$(le32 "$f" 0)/$(le32 "$f" 4)/$(le32 "$f" 8)" = "1/4/5" ] || { echo "FAIL: $1: appointment not dated 1/4/5"; fail=1; }
    text=$(dd if="$f" bs=1 skip=12 count=101 2>/dev/null | tr -d '\0' | iconv -f CP932 -t UTF-8)
    [ "$text" = "あなたは${univ}大学と${school}高校の陸上長距離チームの監督に就任しました" ] ||
        { echo "FAIL: $1: appointment reads '$text'"; fail=1; }
    [ "$(le32 "$f" 113)" = "-2" ] || { echo "FAIL: $1: no blank line after the appointment"; fail=1; }
    [ ! -s "$work/$1/data/tenki/tenki.dat" ] || { echo "FAIL: $1: the weather log was not emptied"; fail=1; }
}

# The title, the MENU, 新規スタート and 本当にスタート.
opening='wait 200
tap SPACE
wait 300
tap Z
wait 300
click 250 105
wait 300
shot new_game_confirm
click 300 380
wait 300'

# Hard start: high school 0 (first row of the first page), university 5,
# salary 777, the coaching tips, the news screen.
cat >"$work/hard.txt" <<SCRIPT
$opening
shot start_type
click 410 705
wait 300
shot introduction_hard
tap ENTER
wait 300
shot hs_list
click 10 180
wait 300
click 60 305
wait 300
shot univ_list
click 410 125
wait 300
click 60 305
wait 300
shot salary
text 777
tap ENTER
wait 300
tap ENTER
wait 500
shot news_after_hard_start
SCRIPT
run hard
career hard 5 0

# Easy start in コリマルモード: university 2 (Down twice) with a red shirt,
# high school 2 with a green shirt, salary -123.
cat >"$work/easy.txt" <<SCRIPT
$opening
click 410 505
wait 300
shot mode
click 410 505
wait 300
tap ENTER
wait 300
tap DOWN
wait 300
tap DOWN
wait 300
click 310 690
wait 300
click 745 465
wait 300
click 760 655
wait 300
shot univ_picker_red
click 900 5
wait 300
click 60 305
wait 300
tap DOWN
wait 300
tap DOWN
wait 300
click 310 710
wait 300
click 165 45
wait 300
click 760 655
wait 300
shot hs_picker_green
click 900 5
wait 300
click 60 305
wait 300
text -123
tap ENTER
wait 300
tap ENTER
wait 500
shot news_after_easy_start
SCRIPT
run easy
career easy 2 2
# Upper colour of university 2 (R block, then G, B) and of high school 2.
[ "$(le32 "$work/easy/settei/unicolor.dat" 8)/$(le32 "$work/easy/settei/unicolor.dat" 168)" = "250/0" ] ||
    { echo "FAIL: unicolor.dat does not hold the red shirt of university 2"; fail=1; }
[ "$(le32 "$work/easy/settei/unicolor_koukou.dat" 8)/$(le32 "$work/easy/settei/unicolor_koukou.dat" $((6964 + 8)))" = "0/250" ] ||
    { echo "FAIL: unicolor_koukou.dat does not hold the green shirt of high school 2"; fail=1; }

for s in new_game_confirm start_type introduction_hard hs_list univ_list salary news_after_hard_start mode \
         univ_picker_red hs_picker_green news_after_easy_start; do
    [ -s "$work/shots/$s.png" ] || { echo "FAIL: no shot $s"; fail=1; }
done
exit $fail
