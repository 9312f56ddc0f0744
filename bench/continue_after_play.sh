#!/bin/bash
# What a continue costs, whole process, on the headless runner, for one or
# two builds side by side:
#   plain:  the continue of a save, nothing to put back;
#   month:  the continue of the same save after a month played on and never
#           saved, which puts every history file under data/ back;
#   next:   the continue after that one, in the folder it left (what it set
#           aside to be removed is still there).
# Each figure is the median of RUNS runs, each on a fresh copy of the folder
# made off the clock, the builds and kinds taken in turn (the first build of
# a round alternating) so that a drift of the machine's speed touches all
# alike, after a round off the clock; then month / plain for each build.
# The first runs of each build are checked: data/ must hold the bytes of the
# save after them. Prints figures; fails only when the played
# folders cannot be made.
#
# The folders: a new game (easy start, seed 23) on holiday until 2年10月上旬
# and saved (saved/); from it, a continue, the holiday until 11月上旬 (the
# October ekiden, the New-Year qualifier, the high-school prefecture
# qualifiers) and an end without saving (lost/). They are made once, with
# A's runner (B's when A is not given), and kept in CONTINUE_WORK; a later
# call with the same CONTINUE_WORK uses them again (remove the folder to
# make them anew). saved/ takes some 5 GB, lost/ 8 GB and each run's copy as
# much again.
#
# usage: [KORI_GAME_A=BUILD_A/korimaru2-headless] [KORI_GAME_B=BUILD_B/korimaru2-headless] \
#        [KORI_SOURCE_DIR=SOURCE] [RUNS=5] [CONTINUE_WORK=FOLDER] [DROP_CACHES=1] [MAKE_ONLY=1] \
#        bash bench/continue_after_play.sh
# At least one of the two runners. The folders are laid out from SOURCE's
# assets. CONTINUE_WORK defaults to ${TMPDIR:-/tmp}/bench_continue.
# DROP_CACHES=1 (as root) adds one run of each kind from cold caches.
# MAKE_ONLY=1 makes the played folders when they are not there yet, and
# times nothing.
set -u
: "${KORI_SOURCE_DIR:=$(cd "$(dirname "$0")/.." && pwd)}"
runs="${RUNS:-5}"
work="${CONTINUE_WORK:-${TMPDIR:-/tmp}/bench_continue}"
seed=23
declare -A game
builds=""
[ -n "${KORI_GAME_A:-}" ] && game[A]=$KORI_GAME_A && builds="A"
[ -n "${KORI_GAME_B:-}" ] && game[B]=$KORI_GAME_B && builds="$builds B"
builds=${builds# }
[ -n "$builds" ] || { echo "usage: KORI_GAME_A=RUNNER [KORI_GAME_B=RUNNER] bash $0"; exit 2; }
maker=${game[${builds%% *}]}
for b in $builds; do
    [ -x "${game[$b]}" ] || { echo "$b: no runner at ${game[$b]}"; exit 1; }
done
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"

# The scripts. The continue waits on the news screen long enough for the
# load to end; the script's end then ends the game without saving.
script_saved() {
    grep -v "^#" "$KORI_SOURCE_DIR/tests/e2e/lib/easy_start.txt"
    e2e_holiday_played 1 10
    printf 'shot news_saved\nclick 10 5\nwait 1000\ntap Z\nwait 300\n%s\n' "$e2e_quit_steps"
}
script_lost() {
    printf '%s\nwait 2000\n' "$e2e_continue_steps"
    e2e_holiday_played 0 11
    printf 'shot news_lost\n'
}
script_continue() {
    printf '%s\nwait 500\nshot continued\n' "$e2e_continue_steps"
}

# sums FOLDER: the checksum of every file under FOLDER/data.
sums() {
    (cd "$1" && find data -type f -print0 | sort -z | xargs -0 md5sum)
}

# Removes what a run left to its remover: the folders then look as a
# player's do once the game has run a while.
settle() {
    [ -d "$1/undo.trash" ] && echo "  undo.trash/ left at the end: $(du -sm "$1/undo.trash" | cut -f1) MB"
    rm -rf "$1/undo.trash"
    sync -f "$work"
}

# Makes saved/ and lost/ in $work; they are whole once $work/ready exists.
make_folders() {
    local g="$work/make/game" t0
    rm -rf "$work/make" "$work/saved" "$work/lost" "$work/ready" "$work/saved.sum"
    mkdir -p "$work/make/shots"
    cmake -DSRC="$KORI_SOURCE_DIR/assets" -DDST="$g" -P "$KORI_SOURCE_DIR/cmake/layout_runtime.cmake" >/dev/null || return 1
    script_saved >"$work/make/saved.txt"
    script_lost >"$work/make/lost.txt"
    echo "making saved/ with $maker: a new game on holiday until 2年10月上旬, saved"
    t0=$(date +%s)
    "$maker" --dir "$g" --seed $seed --script "$work/make/saved.txt" --shots "$work/make/shots" \
        >"$work/make/saved.out" 2>"$work/make/saved.err"
    grep -q "script at line" "$work/make/saved.err" && [ -s "$g/save/save.dat" ] ||
        { echo "the first play did not end saved (see $work/make/saved.err)"; return 1; }
    settle "$g"
    sums "$g" >"$work/saved.sum.tmp" && cp -a "$g" "$work/saved" || return 1
    echo "  $(($(date +%s) - t0)) s"
    echo "making lost/: continued, on holiday until 11月上旬, not saved"
    t0=$(date +%s)
    "$maker" --dir "$g" --seed $seed --script "$work/make/lost.txt" --shots "$work/make/shots" \
        >"$work/make/lost.out" 2>"$work/make/lost.err"
    [ "$?" = 0 ] && [ -s "$work/make/shots/news_lost.png" ] ||
        { echo "the unsaved play did not reach its end (see $work/make/lost.err)"; return 1; }
    cmp -s "$work/make/shots/news_saved.png" "$work/make/shots/news_lost.png" &&
        { echo "the unsaved play did not leave 2年10月上旬"; return 1; }
    settle "$g"
    mv "$g" "$work/lost" && mv "$work/saved.sum.tmp" "$work/saved.sum" || return 1
    echo "  $(($(date +%s) - t0)) s"
    touch "$work/ready"
}

# What the month left: files changed or made under data/, and undo/.
describe() {
    local changed records=""
    changed=$(sums "$work/lost" | diff "$work/saved.sum" - | grep -c '^>')
    # The log of this version: fixed records of 256 bytes, the first naming the save.
    [ -f "$work/lost/undo/kept.dat" ] &&
        records="$(($(stat -c %s "$work/lost/undo/kept.dat") / 256 - 1)) records, "
    echo "the month changed or made $changed files under data/; undo/ holds ${records}$(
        find "$work/lost/undo" -type f | wc -l) files (the log among them), $(($(du -sb "$work/lost/undo" | cut -f1) / 1000000)) MB"
}

# time_one BUILD FOLDER: seconds of one continue in FOLDER.
time_one() {
    [ -n "${cold:-}" ] && sync && echo 3 >/proc/sys/vm/drop_caches
    /usr/bin/time -f %e -o "$work/run.time" "${game[$1]}" --dir "$2" --seed $seed \
        --script "$work/continue.txt" --shots "$work/shots" >/dev/null 2>"$work/run.err"
    grep -v "script at line" "$work/run.err" | grep -q . && sed "s/^/  note: $1: /" "$work/run.err" >&2
    tail -n 1 "$work/run.time"
}

# one BUILD: a plain continue of a fresh copy of saved/; a continue of a
# fresh copy of lost/, and the next in the folder it left. Seconds go to
# $work/<set>.<BUILD>.<kind>.
declare -A checked
one() {
    local run="$work/run" set=${cold:+cold}
    set=${set:-${warm:+warm}}
    set=${set:-times}
    rm -rf "$run" && cp -a "$work/saved" "$run" && sync -f "$work"
    time_one "$1" "$run" >>"$work/$set.$1.plain"
    rm -rf "$run" && cp -a "$work/lost" "$run" && sync -f "$work"
    time_one "$1" "$run" >>"$work/$set.$1.month"
    time_one "$1" "$run" >>"$work/$set.$1.next"
    if [ -z "${checked[$1]:-}" ]; then
        checked[$1]=1
        sums "$run" | cmp -s "$work/saved.sum" - || echo "  note: $1: data/ after the continues is unlike the save" >&2
    fi
    rm -rf "$run" && sync -f "$work"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo "-" hi }'; }

[ -e "$work/ready" ] || make_folders || { echo "the played folders could not be made"; exit 1; }
[ "${MAKE_ONLY:-}" = 1 ] && exit 0
mkdir -p "$work/shots"
script_continue >"$work/continue.txt"
rm -f "$work"/times.* "$work"/cold.* "$work"/warm.*
describe

# A round off the clock first: the first continues of a run, the machine's
# memory still held by what ran before, are slower by half a second.
for b in $builds; do warm=1 one "$b"; done

# Each round the other build goes first: what the first run of a round
# meets (the copy just made, the other's removal still settling) falls on
# both alike.
for i in $(seq 1 "$runs"); do
    order=$builds
    [ $((i % 2)) = 0 ] && [ "$builds" = "A B" ] && order="B A"
    for b in $order; do one "$b"; done
done
if [ "${DROP_CACHES:-}" = 1 ]; then
    for b in $builds; do cold=1 one "$b"; done
fi

echo "continue, whole process, seconds: median (min-max) of $runs runs"
for b in $builds; do
    echo "$b: ${game[$b]}"
    printf '  plain continue:                 %6.2f (%s)\n' "$(median <"$work/times.$b.plain")" "$(range <"$work/times.$b.plain")"
    printf '  continue after the month:       %6.2f (%s)\n' "$(median <"$work/times.$b.month")" "$(range <"$work/times.$b.month")"
    printf '  the next continue:              %6.2f (%s)\n' "$(median <"$work/times.$b.next")" "$(range <"$work/times.$b.next")"
    awk -v m="$(median <"$work/times.$b.month")" -v p="$(median <"$work/times.$b.plain")" \
        'BEGIN { printf "  after the month / plain:        %6.2f\n", (p > 0 ? m / p : 0) }'
    [ -s "$work/cold.$b.plain" ] &&
        printf '  from cold caches: plain %.2f, after the month %.2f, the next %.2f\n' \
            "$(cat "$work/cold.$b.plain")" "$(cat "$work/cold.$b.month")" "$(cat "$work/cold.$b.next")"
done
if [ "$builds" = "A B" ]; then
    for kind in plain month next; do
        awk -v a="$(median <"$work/times.A.$kind")" -v b="$(median <"$work/times.B.$kind")" -v k=$kind \
            'BEGIN { printf "B / A, %-6s %.2f\n", k ":", (a > 0 ? b / a : 0) }'
    done
fi
exit 0
