#!/bin/bash
# A year on the real game: a new game (easy start), joint practice and
# recruiting switched to auto mode with a runner of another school picked,
# then ルンルン休暇 for one year until April. The 36 turns log one weather
# record each in play order, the holiday ends on the news screen of April 5
# of year 2, and the autosave of that date stores game_mode 55: continuing
# it plays the turn of April 5 at once.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin season_year
log="$work/game/data/tenki/tenki.dat"


# The title, the MENU, 新規スタート and its confirmation, the easy start in
# the normal mode, the introduction, the first university and the first high
# school with their confirmations, salary 0, the closing note: the news of
# April 5. ENTER there in manual mode, with nothing done: the recruiting
# prompt, then the player screen's high-school tab on a candidate of 函館
# (school 1, as the player coaches school 0). There: auto mode on (its
# message), 函館 in the school list and a first-year of it for 熱烈勧誘 (the
# joint-practice runner stays the player's first runner). Then MENU,
# ルンルン休暇 one year on, until April; keys for the holiday's closing message.
{
    grep -v "^#" "$KORI_SOURCE_DIR/tests/e2e/lib/easy_start.txt"
    cat <<'SCRIPT'
shot news_y1_0405
tap ENTER
wait 1000
shot news_recruit_prompt
tap SPACE
wait 2000
shot player_recruit_candidate
click 10 58
wait 1000
click 700 680
wait 1000
tap SPACE
wait 1000
click 15 208
wait 1000
click 150 400
wait 1000
click 320 158
wait 1000
tap SPACE
wait 1000
shot player_auto_mode
SCRIPT
    e2e_holiday 1 4
    for i in $(seq 1 30); do printf 'wait 1000\ntap A\n'; done
    printf 'wait 3000\nshot news_y2_0405\n'
} >"$work/year.txt"
e2e_run year 1

# The weather log: 36 records, April 5 of year 1 to March 25 of year 2 in
# order, classes 0..4, mild and still on the resort dates.
size=$(stat -c %s "$log" 2>/dev/null || echo 0)
[ "$size" = 720 ] || { echo "FAIL: weather log holds $size bytes, wanted 720"; fail=1; }
y=1 m=4 d=5 n=0
while read -r ry rm rd rt rw; do
    if [ "$ry $rm $rd" != "$y $m $d" ]; then
        echo "FAIL: record $n is $ry/$rm/$rd, wanted $y/$m/$d"; fail=1; break
    fi
    if [ "$rt" -lt 0 ] || [ "$rt" -gt 4 ] || [ "$rw" -lt 0 ] || [ "$rw" -gt 4 ]; then
        echo "FAIL: record $n has classes $rt $rw"; fail=1
    fi
    if { [ "$m" = 8 ] && [ "$d" != 5 ]; } || { [ "$m" = 9 ] && [ "$d" = 5 ]; }; then
        [ "$rt $rw" = "0 0" ] || { echo "FAIL: resort date $m/$d has weather $rt $rw"; fail=1; }
    fi
    n=$((n + 1)) d=$((d + 10))
    if [ $d -gt 25 ]; then d=5 m=$((m + 1)); fi
    if [ $m -gt 12 ]; then m=1 y=$((y + 1)); fi
done < <(od -An -td4 -w20 -v "$log")
[ "$n" = 36 ] || { echo "FAIL: $n weather records read"; fail=1; }
[ -s "$work/game/save/save.dat" ] || { echo "FAIL: no autosave"; fail=1; }
[ -s "$work/game/data/r/r.dat" ] || { echo "FAIL: the rollover filed no graduates"; fail=1; }
# The high-school relays of the year: one file set per prefecture and region,
# the national and spring ekidens' files at their sizes, and the relay
# chronicle of the national ekiden (58 places, 7 leg prizes) and the spring
# ekiden (20 places, 6 leg prizes) with their headers and blank lines.
k="$work/game/data/kako"
for f in yosenkoukou/last0.dat:60195044 yosenkoukou/last46.dat:60195044 yosenkoukou/eikyou46.dat:4805160 \
    yosenkoukou/rekidaiyuushou_todoufukengoto46.dat:25 tikutaikai/last_gaiyou_tikugoto10.dat:21740 \
    tikutaikai/rekidaiyuushou_tikugoto0.dat:25 ekidenkoukou/hikakukiroku.dat:96697 \
    ekidenkoukou/hikakukiroku_last.dat:96697 ekidenkoukou/eikyou.dat:4805160 \
    ekidenkoukou/last_gaiyou_zenkoku.dat:21740 ekidenkoukou/last_kukantop10_zenkoku.dat:7604 \
    ekidenkoukou/rekidaiyuushou.dat:25 ekidenkoukou/last.dat:60195044 ekidenima/last.dat:60195044 \
    ekidenima/rekidaiyuushou.dat:25; do
    size=$(stat -c %s "$k/${f%%:*}" 2>/dev/null || echo 0)
    [ "$size" = "${f##*:}" ] || { echo "FAIL: ${f%%:*} holds $size bytes, wanted ${f##*:}"; fail=1; }
done
size=$(stat -c %s "$k/nenpyou_ekiden_koukou.dat" 2>/dev/null || echo 0)
[ "$size" = $(((67 + 28) * 113)) ] || { echo "FAIL: the relay chronicle holds $size bytes"; fail=1; }
for s in news_y1_0405 news_recruit_prompt player_recruit_candidate player_auto_mode news_y2_0405; do
    [ -s "$work/shots/$s.png" ] || { echo "FAIL: no shot $s"; fail=1; }
done

# Continue from the autosave: the turn of April 5 runs at once and adds its
# record (year 2, April 5); its high-school 1500 m meet takes a key for the
# announcement, ENTER for the entry screen's 大会へ進む and ENTER to leave the
# results; the news of April 15 follows.
{ echo "$e2e_continue_steps"; cat <<'SCRIPT'; } >"$work/continue.txt"
wait 8000
tap ENTER
wait 3000
tap ENTER
wait 3000
tap ENTER
wait 3000
shot news_y2_0415
SCRIPT
e2e_run continue 2
size=$(stat -c %s "$log" 2>/dev/null || echo 0)
[ "$size" = 740 ] || { echo "FAIL: after continuing the weather log holds $size bytes, wanted 740"; fail=1; }
last=$(od -An -td4 -w20 -j720 -N12 "$log" | tr -s ' ')
[ "$last" = " 2 4 5" ] || { echo "FAIL: the continued turn logged '$last'"; fail=1; }
[ -s "$work/shots/news_y2_0415.png" ] || { echo "FAIL: no shot news_y2_0415"; fail=1; }

# The save set is some 850 MB and the relays' snapshots 3.5 GB: not kept once checked.
rm -rf "$work/game/save" "$work/game/data/kako"/*/last*.dat "$work/game/data/kako"/*/eikyou*.dat
exit $fail
