#!/bin/bash
# The replay of the previous national high-school ekiden in the real game: a
# new game (easy start) on holiday until January of year 2, so that the
# national ekiden of December is run by its driver, saved there; then the
# continued game: 前回大会 → 前回全国高校駅伝 (UP on page 1 shows page 6), a
# school's summary, 全体概要表示 and a leg prize, then VTR再生: the start
# (paused, the yellow prompt), SPACE and 200 passes, E, R, P with F, the 9
# prompt, G, B and イベント終了＞＞; VTR again resumes where it was left;
# " 戻る" and VTR start at 0 again. Last, a cut snapshot gives its message
# and the menu, and quitting still saves the game.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin hs_replay
rm -f "$work/game/data/kako"/*/last.dat

# The MENU from the header, "終了" and "本当に終了": the game saves and ends.
quit_steps="click 10 5
wait 1000
tap Z
wait 300
$e2e_quit_steps"

# The title and "つづきから始める": the news screen of the saved date.
continue_steps="$e2e_continue_steps
wait 2000"

# pixels SHOT X1 Y1 X2 Y2 R G B: the number of pixels of that colour in the
# inclusive box of the shot. same SHOT SHOT X1 Y1 X2 Y2: 1 when both shots
# hold the same pixels there.
cat >"$work/png.py" <<'PY'
import struct, sys, zlib
def load(path):
    data = open(path, "rb").read()
    pos, idat, w, h, ctype = 8, b"", 0, 0, 2
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return rows, bpp
def box(rows, bpp, x1, y1, x2, y2):
    return [tuple(rows[y][x * bpp:x * bpp + 3]) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)]
if sys.argv[1] == "pixels":
    rows, bpp = load(sys.argv[2])
    x1, y1, x2, y2, r, g, b = map(int, sys.argv[3:10])
    print(sum(1 for p in box(rows, bpp, x1, y1, x2, y2) if p == (r, g, b)))
else:
    a, b = load(sys.argv[2]), load(sys.argv[3])
    x1, y1, x2, y2 = map(int, sys.argv[4:8])
    print(1 if box(*a, x1, y1, x2, y2) == box(*b, x1, y1, x2, y2) else 0)
PY
have_python=1
command -v python3 >/dev/null 2>&1 || { have_python=0; echo "python3 missing: pixel checks skipped"; }
pixels() { python3 "$work/png.py" pixels "$work/shots/$1.png" "${@:2}"; }
same() { python3 "$work/png.py" same "$work/shots/$1.png" "$work/shots/$2.png" "${@:3}"; }
# at_least N SHOT X1 Y1 X2 Y2 R G B WHAT
at_least() {
    [ "$have_python" = 1 ] || return 0
    local got
    got=$(pixels "${@:2:8}")
    [ "${got:-0}" -ge "$1" ] || { echo "FAIL: ${10} ($2 has $got pixels, wanted $1 or more)"; fail=1; }
}

# 1. The easy-start game on holiday until January of year 2, then saved.
{
    grep -v "^#" "$KORI_SOURCE_DIR/tests/e2e/lib/easy_start.txt"
    e2e_holiday 1 1
    for i in $(seq 1 40); do printf 'wait 1000\ntap A\n'; done
    printf 'wait 3000\nshot news_january\n'
    echo "$quit_steps"
} >"$work/season.txt"
e2e_run season 7
[ -s "$work/game/save/save.dat" ] || { echo "FAIL: no save set after the season"; fail=1; }
snapshot="$work/game/data/kako/ekidenkoukou/last.dat"
[ "$(stat -c %s "$snapshot" 2>/dev/null)" = 60195044 ] || { echo "FAIL: no national snapshot of 60,195,044 bytes"; fail=1; }

# 2. The continued game: the viewer, its summaries, the replay.
{
    echo "$continue_steps"
    cat <<'SCRIPT'
click 240 8
wait 1000
click 420 415
wait 3000
shot viewer_page1
press UP
wait 100
release UP
wait 500
shot viewer_page6
tap DOWN
wait 500
click 150 210
wait 1000
shot school_summary
click 20 25
wait 1000
click 450 5
wait 1000
shot race_summary
click 600 155
wait 1000
shot leg_prize
click 20 25
wait 1000
click 20 25
wait 1000
click 610 5
wait 1000
frames 1
shot replay_start
tap SPACE
wait 100
frames 200
shot replay_running
tap E
wait 1000
shot replay_entries
tap E
wait 1000
tap R
wait 1000
shot replay_standings
tap R
wait 1000
tap P
wait 300
press F
wait 500
release F
wait 300
frames 1
shot replay_top_down
tap P
wait 300
tap 9
wait 500
shot replay_point_prompt
text 2
tap ENTER
wait 300
text 10
tap ENTER
wait 500
frames 1
shot replay_fixed_point
tap 7
wait 300
tap G
wait 1000
shot replay_graph
tap G
wait 1000
tap B
wait 1000
shot replay_analysis
tap B
wait 1000
tap SPACE
wait 300
frames 1
shot replay_left
click 900 5
wait 1000
click 610 5
wait 1000
frames 1
shot replay_resumed
click 900 5
wait 1000
click 220 8
wait 1000
click 420 415
wait 3000
click 610 5
wait 1000
frames 1
shot replay_restart
click 900 5
wait 1000
click 220 8
wait 1000
SCRIPT
    echo "$quit_steps"
} >"$work/replay.txt"
e2e_run replay 7
for s in viewer_page1 viewer_page6 school_summary race_summary leg_prize replay_start replay_running replay_entries \
    replay_standings replay_top_down replay_point_prompt replay_fixed_point replay_graph replay_analysis replay_left \
    replay_resumed replay_restart; do
    [ -s "$work/shots/$s.png" ] || { echo "FAIL: no shot $s"; fail=1; }
done
cmp -s "$work/shots/viewer_page1.png" "$work/shots/viewer_page6.png" && { echo "FAIL: UP did not page"; fail=1; }
# Paused at 0 with the yellow prompt; running, the scene moves on.
at_least 200 replay_start 300 300 700 340 255 255 0 "no yellow start prompt"
cmp -s "$work/shots/replay_start.png" "$work/shots/replay_running.png" && { echo "FAIL: SPACE did not start"; fail=1; }
[ "$have_python" = 1 ] && [ "$(pixels replay_running 300 300 700 340 255 255 0)" != 0 ] &&
    { echo "FAIL: the running replay still shows the start prompt"; fail=1; }
# E and R: the dark green stripes of their even rows.
at_least 10000 replay_entries 0 148 1023 168 0 50 0 "no stripe on the entry table"
at_least 10000 replay_standings 0 148 1023 168 0 50 0 "no stripe on the standings"
# A second VTR of the visit shows the very frame that was left; after " 戻る"
# the replay is back at 0, paused, with the prompt and the clock of the start.
cmp -s "$work/shots/replay_left.png" "$work/shots/replay_resumed.png" ||
    { echo "FAIL: the second VTR did not resume where the first was left"; fail=1; }
at_least 200 replay_restart 300 300 700 340 255 255 0 "no yellow prompt after 戻る and VTR"
if [ "$have_python" = 1 ] && [ "$(same replay_start replay_restart 300 30 560 46)" != 1 ]; then
    echo "FAIL: the replay after 戻る does not start at 0"; fail=1
fi
grep -q "script at line" "$work/replay.err" || { echo "FAIL: the replay run did not end through 本当に終了"; fail=1; }

# 3. A cut snapshot: its message, back to the menu, and the game still saves.
truncate -s 60195043 "$snapshot"
touch "$work/before_cut"
{
    echo "$continue_steps"
    cat <<'SCRIPT'
click 240 8
wait 1000
click 420 415
wait 2000
shot cut_snapshot
tap SPACE
wait 1000
frames 1
shot menu_after_cut
click 220 8
wait 1000
SCRIPT
    echo "$quit_steps"
} >"$work/cut.txt"
e2e_run cut 7
for s in cut_snapshot menu_after_cut; do
    [ -s "$work/shots/$s.png" ] || { echo "FAIL: no shot $s"; fail=1; }
done
at_least 20 cut_snapshot 100 100 480 116 200 200 200 "no message for the cut snapshot"
grep -q "script at line" "$work/cut.err" || { echo "FAIL: the cut-snapshot run did not end through 本当に終了"; fail=1; }
[ "$work/game/save/save.dat" -nt "$work/before_cut" ] || { echo "FAIL: no save after the cut snapshot"; fail=1; }
[ -e "$work/shots/never.png" ] && { echo "FAIL: a run went on after 本当に終了"; fail=1; }

# The save set and the history files are large: keep the shots.
rm -rf "$work/game"
exit $fail
