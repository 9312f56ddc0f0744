#!/bin/bash
# The records screen on the real game: a hard start to the news screen of
# April 5 of year 1, then 記録画面, the university tab, the November ekiden's
# records, the top 10 of its first leg and back, the high-school tab, and a
# runner of the current 1500 m bests opening the player screen. Checked: the
# game played the script to its end and exited 0, and every shot was taken.
set -u
work="$KORI_BINARY_DIR/e2e_records"
rm -rf "$work"
mkdir -p "$work/shots"
cp -r "$KORI_RUNTIME_DIR" "$work/game"
rm -rf "$work/game/save"/*
fail=0

cat >"$work/records.txt" <<'SCRIPT'
wait 200
tap SPACE
wait 300
tap Z
wait 300
click 250 105
wait 300
click 300 380
wait 300
click 410 705
wait 300
tap ENTER
wait 300
click 10 180
wait 300
click 60 305
wait 300
click 410 125
wait 300
click 60 305
wait 300
text 777
tap ENTER
wait 300
tap ENTER
wait 500
shot news
click 300 8
wait 600
tap SPACE
wait 300
shot records_first
click 340 38
wait 600
shot records_univ
click 10 305
wait 600
shot records_univ_november
click 260 148
wait 600
tap SPACE
wait 300
shot univ_leg_top10
click 20 25
wait 600
shot records_back
click 300 38
wait 600
shot records_hs_spring
click 10 125
wait 600
shot records_hs_bests
click 360 108
wait 600
shot player_from_records
SCRIPT

"$KORI_HEADLESS" --dir "$work/game" --seed 5 --script "$work/records.txt" --shots "$work/shots" \
    >"$work/out.txt" 2>"$work/err.txt"
got=$?
[ "$got" = 0 ] || { echo "FAIL: exited $got"; cat "$work/err.txt"; fail=1; }
grep -q "script at line\|in vain" "$work/err.txt" && { echo "FAIL: the script was not played"; cat "$work/err.txt"; fail=1; }

for s in news records_first records_univ records_univ_november univ_leg_top10 records_back records_hs_spring \
         records_hs_bests player_from_records; do
    [ -s "$work/shots/$s.png" ] || { echo "FAIL: no shot $s"; fail=1; }
done
exit $fail
