#!/bin/bash
# Every history screen of the real game opens after each season: a new game
# (easy start), ルンルン休暇 until January of year 2 and the 前回大会 items of
# the races of April to December, then until April of year 2, and every item of
# the 前回大会 screen (the pickers take the first name), the school screen's
# result summaries of the player's high school and university, and the
# chronicles (年表) with 監督実績; then one more year until April of year 3
# and the same again. An item that opens is left through " 戻る". Every step
# leaves a screenshot; none may be a message screen (a file the game wrote
# and then cannot read: "…の読み込みに失敗", "データが見つかりません",
# "データがありません"). To show that such a screen is told, the university
# ekiden chronicle is first opened before any university race, when it has no
# file yet. The run ends on the previous-race menu with the game still going.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin previous_races
# No snapshot of an earlier game: whatever the items find was written here.
rm -f "$work/game/data/kako"/*/last.dat

# open_items PREFIX "NAME ROW [PICKER]"...: the script lines that open those
# items of the 前回大会 menu (from the menu), each shot as <prefix>_item_<name>:
# the viewer, or the message of a file it cannot read. A picker takes its
# first name.
open_items() {
    local p=$1
    shift
    for item in "$@"; do
        set -- $item
        printf 'click 420 %d\nwait 2000\n' "$(($2 + 5))"
        [ "${3:-0}" = 1 ] && printf 'click 210 35\nwait 1000\n'
        printf 'shot %s_item_%s\ntap SPACE\nwait 500\nclick 220 8\nwait 1000\n' "$p" "$1"
    done
}

# The script lines that open every history screen, each shot as <prefix>_<name>.
open_everything() {
    local p=$1
    printf 'click 220 8\nwait 1000\nshot %s_menu\n' "$p"
    open_items "$p" "half 80" "october 170" "nov_qualifier 200" "november 230" "ny_qualifier 260" "new_year 290" \
        "hs_prefecture 355 1" "hs_region 385 1" "hs_national 415" "hs_spring 445"
    # The chronicles and the coach's career: the page or its message.
    for at in "820 175 univ" "820 415 hs" "820 605 league" "740 8 coach"; do
        set -- $at
        printf 'click %d %d\nwait 1000\nshot %s_chronicle_%s\ntap SPACE\nwait 500\nclick 50 22\nwait 1000\n' \
            "$1" "$2" "$p" "$3"
    done
    # The school screen: the high-school tab's four relays and the university
    # tab's five races, each summary left through "戻る" (a message page
    # through its key).
    printf 'click 160 8\nwait 1000\nclick 10 58\nwait 1000\nshot %s_school_hs\n' "$p"
    for x in 190 340 490 640; do
        printf 'click %d 120\nwait 1500\nshot %s_summary_hs_%d\ntap SPACE\nwait 500\nclick 20 26\nwait 1000\n' \
            "$x" "$p" "$x"
    done
    # The university tab shows its facilities first: 戦歴表示へ, once, shows the races.
    printf 'click 50 58\nwait 1000\n'
    [ "$p" = y2 ] && printf 'click 230 78\nwait 1000\n'
    printf 'shot %s_school_univ\n' "$p"
    for x in 190 340 490 630 790; do
        printf 'click %d 120\nwait 2000\nshot %s_summary_univ_%d\ntap SPACE\nwait 500\nclick 20 26\nwait 1000\n' \
            "$x" "$p" "$x"
    done
}

# MENU, ルンルン休暇 for YEARS until MONTH, and the keys of its messages.
holiday() {
    e2e_holiday "$1" "$2"
    for i in $(seq 1 45); do printf 'wait 1000\ntap A\n'; done
    printf 'wait 3000\n'
}

# The easy-start new game, the chronicle without its file; ルンルン休暇 until
# January of year 2 and the items of the races of April to December; then
# until April, and one more year until April.
{
    grep -v "^#" "$KORI_SOURCE_DIR/tests/e2e/lib/easy_start.txt"
    printf 'click 220 8\nwait 1000\nclick 820 175\nwait 1000\nshot y1_chronicle_univ\ntap SPACE\nwait 500\nclick 50 22\nwait 1000\n'
    holiday 1 1
    printf 'click 220 8\nwait 1000\n'
    open_items j2 "october 170" "nov_qualifier 200" "november 230" "ny_qualifier 260" "hs_prefecture 355 1" \
        "hs_region 385 1" "hs_national 415"
    holiday 0 4
    open_everything y2
    holiday 1 4
    open_everything y3
    printf 'click 220 8\nwait 1000\nshot menu_at_end\n'
} >"$work/play.txt"

e2e_run play 7
for p in y2 y3; do
    for s in menu item_half item_october item_nov_qualifier item_november item_ny_qualifier item_new_year \
        item_hs_prefecture item_hs_region item_hs_national item_hs_spring chronicle_univ chronicle_hs \
        chronicle_league chronicle_coach school_hs summary_hs_190 summary_hs_340 summary_hs_490 summary_hs_640 \
        school_univ summary_univ_190 summary_univ_340 summary_univ_490 summary_univ_630 summary_univ_790; do
        [ -s "$work/shots/${p}_$s.png" ] || { echo "FAIL: no shot ${p}_$s"; fail=1; }
    done
done
for s in october nov_qualifier november ny_qualifier hs_prefecture hs_region hs_national; do
    [ -s "$work/shots/j2_item_$s.png" ] || { echo "FAIL: no shot j2_item_$s"; fail=1; }
done
# Every history screen opened: none shows a message.
python3 "$KORI_SOURCE_DIR/tests/e2e/lib/message_screens.py" "$work/shots"/y[23]_*.png "$work/shots"/j2_*.png ||
    { echo "FAIL: a history screen could not be read"; fail=1; }
# The menu and the last screen are the same page: the game went on.
cmp -s "$work/shots/y3_menu.png" "$work/shots/menu_at_end.png" ||
    { echo "FAIL: the run did not end on the previous-race menu"; fail=1; }
# The chronicle without its file showed its message, and the check tells it.
if python3 "$KORI_SOURCE_DIR/tests/e2e/lib/message_screens.py" "$work/shots/y1_chronicle_univ.png" >/dev/null; then
    echo "FAIL: the message of the chronicle without its file was not told"; fail=1
fi
# The save set and the history files are large (about 4 GB): keep the shots.
rm -rf "$work/game"
exit $fail
