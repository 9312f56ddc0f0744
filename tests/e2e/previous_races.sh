#!/bin/bash
# The previous-race menu in the real game: a new game (easy start), then
# ルンルン休暇 for two years until April of year 3, the 前回大会 screen with
# every item offered, and each item opened in turn. An item whose snapshot
# is missing shows its message and the game goes on; one that opens is left
# through " 戻る". The pickers take the first name. The three chronicles and
# 監督実績 open and close. Every step leaves a screenshot, and the run ends on
# the menu with the game still going.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin previous_races
# No snapshot of an earlier game: whatever the items find was written here.
rm -f "$work/game/data/kako"/*/last.dat

# The easy-start new game, then MENU, ルンルン休暇 2 years until April.
{
    grep -v "^#" "$KORI_SOURCE_DIR/tests/e2e/lib/easy_start.txt"
    e2e_holiday 2 4
    for i in $(seq 1 90); do printf 'wait 1000\ntap A\n'; done
    printf 'wait 3000\nclick 220 8\nwait 1000\nshot menu_y3_april\n'
    # The six university items: the viewer, or the message of a missing file.
    for item in "half 80" "october 170" "nov_qualifier 200" "november 230" "ny_qualifier 260" "new_year 290"; do
        set -- $item
        printf 'click 420 %d\nwait 2000\nshot item_%s\ntap SPACE\nwait 500\nclick 220 8\nwait 1000\n' "$(($2 + 5))" "$1"
    done
    # The high-school items; the two pickers take the first name.
    printf 'click 420 355\nwait 1000\nshot picker_prefectures\nclick 210 35\nwait 1000\ntap SPACE\nwait 500\nclick 220 8\nwait 1000\n'
    printf 'click 420 385\nwait 1000\nshot picker_regions\nclick 210 35\nwait 1000\ntap SPACE\nwait 500\nclick 220 8\nwait 1000\n'
    printf 'click 420 415\nwait 1000\ntap SPACE\nwait 500\nclick 220 8\nwait 1000\n'
    printf 'click 420 445\nwait 1000\ntap SPACE\nwait 500\nclick 220 8\nwait 1000\n'
    # The chronicles and the coach's career: the page or its message.
    for at in "820 175 univ" "820 415 hs" "820 605 league" "740 8 coach"; do
        set -- $at
        printf 'click %d %d\nwait 1000\nshot chronicle_%s\ntap SPACE\nwait 500\nclick 50 22\nwait 1000\n' "$1" "$2" "$3"
    done
    printf 'wait 1000\nframes 1\nshot menu_at_end\n'
} >"$work/play.txt"

e2e_run play 7
for s in menu_y3_april item_half item_october item_nov_qualifier item_november item_ny_qualifier item_new_year \
    picker_prefectures picker_regions chronicle_univ chronicle_hs chronicle_league chronicle_coach menu_at_end; do
    [ -s "$work/shots/$s.png" ] || { echo "FAIL: no shot $s"; fail=1; }
done
# The menu and the last screen are the same page: the game went on.
cmp -s "$work/shots/menu_y3_april.png" "$work/shots/menu_at_end.png" ||
    { echo "FAIL: the run did not end on the previous-race menu"; fail=1; }
# The save set and the history files are large (about 4 GB): keep the shots.
rm -rf "$work/game"
exit $fail
