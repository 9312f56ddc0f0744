#!/bin/bash
# Every history screen of the real game opens after each season: a new game
# (easy start), ルンルン休暇 one year until April of year 2, then every item of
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

# The script lines that open every history screen, each shot as <prefix>_<name>.
open_everything() {
    local p=$1
    printf 'click 220 8\nwait 1000\nshot %s_menu\n' "$p"
    # The six university items: the viewer, or the message of a file it cannot read.
    for item in "half 80" "october 170" "nov_qualifier 200" "november 230" "ny_qualifier 260" "new_year 290"; do
        set -- $item
        printf 'click 420 %d\nwait 2000\nshot %s_item_%s\ntap SPACE\nwait 500\nclick 220 8\nwait 1000\n' \
            "$(($2 + 5))" "$p" "$1"
    done
    # The high-school items; the two pickers take the first name.
    for item in "prefecture 355 1" "region 385 1" "national 415 0" "spring 445 0"; do
        set -- $item
        printf 'click 420 %d\nwait 1000\n' "$2"
        [ "$3" = 1 ] && printf 'click 210 35\nwait 1000\n'
        printf 'shot %s_item_hs_%s\ntap SPACE\nwait 500\nclick 220 8\nwait 1000\n' "$p" "$1"
    done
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

# The easy-start new game, the chronicle without its file, then MENU,
# ルンルン休暇 1 year until April, twice.
{
    grep -v "^#" "$KORI_SOURCE_DIR/tests/e2e/lib/easy_start.txt"
    printf 'click 220 8\nwait 1000\nclick 820 175\nwait 1000\nshot y1_chronicle_univ\ntap SPACE\nwait 500\nclick 50 22\nwait 1000\n'
    for year in 2 3; do
        e2e_holiday 1 4
        for i in $(seq 1 45); do printf 'wait 1000\ntap A\n'; done
        printf 'wait 3000\n'
        open_everything "y$year"
    done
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
# Every history screen opened: none shows a message.
python3 "$KORI_SOURCE_DIR/tests/e2e/lib/message_screens.py" "$work/shots"/y[23]_*.png ||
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
