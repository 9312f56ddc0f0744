#!/bin/bash
# A play never saved leaves nothing under data/ on the real game. A new game
# (easy start) on holiday until October of year 2, before its October
# ekiden, is saved there; a continue plays on until November (the October
# ekiden, the New-Year qualifier, the high-school prefecture qualifiers) and
# ends without saving. Continuing again puts every file under data/ back to
# its bytes at the save, and 前回大会 → 10月駅伝 shows year 1's race again,
# the same page as before the save. Then, from the same save, unsaved plays
# killed (SIGKILL) at about 20, 40, 60 and 80 % of that play's wall time past
# its load, each followed by a continue killed partway and a continue that
# ends at once: after each, data/ is again as it was saved.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin lost_play_undo
g="$work/game"
seed=23

# MENU, ルンルン休暇 for YEARS until MONTH, and keys for its messages.
holiday() {
    e2e_holiday "$1" "$2"
    for i in $(seq 1 80); do printf 'wait 1000\ntap A\n'; done
    printf 'wait 3000\n'
}

# From the news screen: 前回大会 → 10月駅伝, shot as NAME; back to the news.
october_steps() {
    printf 'click 220 8\nwait 1000\nclick 420 175\nwait 2000\nshot %s\ntap SPACE\nwait 500\nclick 220 8\nwait 1000\n' "$1"
}

# From the news screen: the header's MENU, 終了 and 本当に終了, which saves.
save_quit_steps="click 10 5
wait 1000
tap Z
wait 300
$e2e_quit_steps"

# sums [FOLDER]: the checksum of every file under data/ (or FOLDER).
sums() {
    (cd "$g" && find "${1:-data}" -type f -print0 | sort -z | xargs -0 md5sum)
}

# same_as_saved WHAT: data/ must hold the bytes of the save; else the first
# differing files with their sizes at the save and now.
same_as_saved() {
    sums >"$work/now.sum"
    cmp -s "$work/saved.sum" "$work/now.sum" && return 0
    echo "FAIL: $1: data/ differs from the save in" \
        "$(diff "$work/saved.sum" "$work/now.sum" | grep '^[<>]' | awk '{print $3}' | sort -u | wc -l) files"
    diff "$work/saved.sum" "$work/now.sum" | grep '^[<>]' | awk '{print $3}' | sort -u | head -8 |
        while read -r f; do
            local was
            was=$(grep -m1 " $f\$" "$work/saved.sizes" | cut -d' ' -f1)
            echo "  $f: ${was:-absent} at the save, $(stat -c %s "$g/$f" 2>/dev/null || echo absent) now (bytes)"
        done
    fail=1
}

# play NAME [KILL_AFTER]: runs $work/NAME.txt; when KILL_AFTER (seconds) is
# given, the runner is killed (SIGKILL) then, and waited for until it is gone
# (a copy still ending would own the folder at the next start). Its wall time
# in milliseconds goes to $ms.
play() {
    local t0 pid got
    t0=$(date +%s%N)
    if [ -n "${2:-}" ]; then
        "$KORI_HEADLESS" --dir "$g" --seed "$seed" --script "$work/$1.txt" --shots "$work/shots" \
            >"$work/$1.out" 2>"$work/$1.err" &
        pid=$!
        sleep "$2"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        got=$?
        [ "$got" = 137 ] || echo "note: $1 ended ($got) before its kill at $2 s"
    else
        e2e_run "$1" "$seed"
    fi
    ms=$((($(date +%s%N) - t0) / 1000000))
}

# is_message SHOT: the shot is one of the game's message screens.
is_message() { ! python3 "$KORI_SOURCE_DIR/tests/e2e/lib/message_screens.py" "$work/shots/$1.png" >/dev/null; }

# 1. The new game on holiday until 2年10月上旬, 前回10月駅伝 there (year 1's
# race), saved.
{
    grep -v "^#" "$KORI_SOURCE_DIR/tests/e2e/lib/easy_start.txt"
    holiday 1 10
    printf 'shot news_saved\n'
    october_steps october_saved
    echo "$save_quit_steps"
} >"$work/saved.txt"
e2e_run saved $seed
grep -q "script at line" "$work/saved.err" || { echo "FAIL: the first play did not end through 本当に終了"; fail=1; }
for s in news_saved october_saved; do
    [ -s "$work/shots/$s.png" ] || { echo "FAIL: no shot $s"; exit 1; }
done
[ -s "$g/save/save.dat" ] || { echo "FAIL: no save set"; exit 1; }
sums >"$work/saved.sum"
sums save >"$work/saved_save.sum"
(cd "$g" && find data -type f -printf '%s %p\n') >"$work/saved.sizes"
is_message october_saved && { echo "FAIL: 前回10月駅伝 at the save shows a message, not year 1's race"; fail=1; }

# 2. Continue (the news screen once loaded), the holiday until 2年11月上旬,
# 前回10月駅伝 (year 2's race now); the script ends there: the game ends
# without saving. The load's and the play's wall times are kept.
{
    echo "$e2e_continue_steps"
    printf 'wait 2000\nshot lost_loaded\n'
    holiday 0 11
    printf 'shot news_lost\n'
    october_steps october_lost
} >"$work/lost.txt"
t0=$(date +%s%N)
play lost
lost_ms=$ms
load_ms=$((($(date -r "$work/shots/lost_loaded.png" +%s%N 2>/dev/null || echo "$t0") - t0) / 1000000))
echo "the unsaved play took $lost_ms ms, $load_ms of them up to the loaded news screen"
sums save | cmp -s - "$work/saved_save.sum" ||
    { echo "FAIL: the play ended without saving changed the save set"; fail=1; }
sums >"$work/lost.sum"
changed=$(diff "$work/saved.sum" "$work/lost.sum" | grep -c '^>')
echo "the unsaved play changed or made $changed files under data/"
# The October ekiden alone rewrites its snapshot, its winners and its chronicle.
[ "$changed" -gt 100 ] || { echo "FAIL: the unsaved play changed only $changed files under data/"; fail=1; }
cmp -s "$work/shots/news_saved.png" "$work/shots/news_lost.png" &&
    { echo "FAIL: the unsaved play did not leave 2年10月上旬"; fail=1; }
is_message october_lost && { echo "FAIL: 前回10月駅伝 of the unsaved play shows a message"; fail=1; }
cmp -s "$work/shots/october_saved.png" "$work/shots/october_lost.png" &&
    { echo "FAIL: 前回10月駅伝 of the unsaved play did not move on to year 2's race"; fail=1; }

# 3. Continue again: data/ as saved, the saved date and the same 前回10月駅伝.
{
    echo "$e2e_continue_steps"
    printf 'wait 2000\nshot news_continued\n'
    october_steps october_continued
} >"$work/continued.txt"
play continued
same_as_saved "the continue after the unsaved play"
cmp -s "$work/shots/news_saved.png" "$work/shots/news_continued.png" ||
    { echo "FAIL: the continued game is not at the saved 2年10月上旬"; fail=1; }
if is_message october_continued; then
    echo "FAIL: 前回10月駅伝 after the continue shows a message, not year 1's race (shots/october_continued.png)"; fail=1
elif ! cmp -s "$work/shots/october_saved.png" "$work/shots/october_continued.png"; then
    echo "FAIL: 前回10月駅伝 after the continue differs from the saved one (shots/october_continued.png)"; fail=1
fi

# 4. Kill trials from the same save: the play of step 2 killed at a share of
# its play past the load; then that play again, killed at a share of the
# load's time (in the load, about its putting back, or in the play after
# it); then a continue that ends at once on the news screen.
{ echo "$e2e_continue_steps"; printf 'wait 2000\nshot trial_end\n'; } >"$work/trial_end.txt"
for name in trial_play trial_continue; do
    sed "s/^shot \(lost_loaded\|news_lost\|october_lost\)\$/shot ${name}_\1/" "$work/lost.txt" >"$work/$name.txt"
done
for trial in "20 50" "40 95" "60 105" "80 130"; do
    set -- $trial
    kill_play=$(awk -v l="$load_ms" -v t="$lost_ms" -v p="$1" 'BEGIN { printf "%.2f", (l + (t - l) * p / 100) / 1000 }')
    kill_continue=$(awk -v l="$load_ms" -v p="$2" 'BEGIN { printf "%.2f", l * p / 100000 }')
    echo "trial at $1 %: the play killed after $kill_play s, the continue after $kill_continue s"
    play trial_play "$kill_play"
    play trial_continue "$kill_continue"
    rm -f "$work/shots/trial_end.png"
    play trial_end
    same_as_saved "the play killed at $1 % ($kill_play s), a continue killed after $kill_continue s, a continue"
    cmp -s "$work/shots/news_saved.png" "$work/shots/trial_end.png" ||
        { echo "FAIL: after the play killed at $1 % the continued game is not at the saved date"; fail=1; }
done

# The save set and the history files are some 5 GB: keep the shots and sums.
rm -rf "$g"
exit $fail
