#!/bin/bash
# The history journal's costs for two builds side by side, in one run: A (the
# baseline) and B (the build under test) take turns, round after round, so
# that a drift of the machine's speed touches both alike. Each figure is
# the median of RUNS rounds; printed with B / A and its goal. The goals are
# shown, never enforced: the script fails only when it cannot run a build
# or make its played folders.
#
# Figures, each measured by what the builds already have:
#   save:      a save of the whole world, synced (bench_save_load's
#              save_game_files, the median of its own rounds);
#   continue:  the continue of a save with nothing to put back, and the
#              continue that puts back a month played and never saved
#              (bench/continue_after_play.sh, whole process, RUNS runs a
#              build, the builds in turn);
#   race:      the New Year ekiden's history writes, the log keeping them
#              (bench_undo_log);
#   new game:  the 29,566 history files emptied, kept for the save on disk
#              (bench_undo_log), and the whole first new game over a played
#              folder with a save in a fresh process (bench_new_game);
#   start-up:  the headless runner started and quit at the game's first
#              look at its input (the title on screen), whole process, in a
#              folder where a new game was played over a save and never
#              saved (29,500 kept copies in undo/ and a 7.5 MB log), after a
#              start of each off the clock: five warm starts a build each
#              round, and one from cold caches (all the kernel's caches
#              dropped before it: sync and /proc/sys/vm/drop_caches, as
#              root; else vmtouch -e of the folder and the runner, when
#              vmtouch is installed, which leaves the folders' entries and
#              the inodes cached; else not measured, and said so).
# Each build's bench programs run in its own runtime folder with its own
# sources (both read from the build folder's CMakeCache.txt), as `make bench`
# runs them.
#
# usage: BASE=BUILD_A NEW=BUILD_B [RUNS=5] [JOURNAL_WORK=FOLDER] [CONTINUE_WORK=FOLDER] \
#        [FIGURES="save continue race newgame startup"] [COLD=0|vmtouch] bash bench/journal_side_by_side.sh
#    or: bash bench/journal_side_by_side.sh BUILD_A BUILD_B
# BUILD_*: a release build folder (say OTHER/build/release). JOURNAL_WORK
# (default ${TMPDIR:-/tmp}/bench_journal) keeps the start-up's played folder
# (some 1.1 GB) and the runs' output; CONTINUE_WORK (default
# JOURNAL_WORK/continue) the continue's played folders (some 13 GB, and 8 GB
# more while it runs; made with A's runner). Both are made once and used
# again by later calls; remove them to make them anew. COLD=0 leaves out the
# start-ups from cold caches; COLD=vmtouch empties them with vmtouch even
# where the kernel's caches could be dropped.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
A_DIR=${1:-${BASE:-}}
B_DIR=${2:-${NEW:-}}
if [ -z "$A_DIR" ] || [ -z "$B_DIR" ]; then
    echo "journal side by side: skipped, no baseline build given (BASE=BUILD_A NEW=BUILD_B bash $0)"
    exit 0
fi
runs=${RUNS:-5}
work=${JOURNAL_WORK:-${TMPDIR:-/tmp}/bench_journal}
continue_work=${CONTINUE_WORK:-$work/continue}
figures=" ${FIGURES:-save continue race newgame startup} "
seed=23
mkdir -p "$work" || exit 1
work=$(cd "$work" && pwd)

declare -A build runtime source
for b in A B; do
    d=${b}_DIR
    build[$b]=$(cd "${!d}" 2>/dev/null && pwd) || { echo "$b: no build folder ${!d}"; exit 1; }
    cache="${build[$b]}/CMakeCache.txt"
    runtime[$b]=$(sed -n 's/^KORI_RUNTIME_DIR:[A-Z]*=//p' "$cache" 2>/dev/null)
    source[$b]=$(sed -n 's/^CMAKE_HOME_DIRECTORY:[A-Z]*=//p' "$cache" 2>/dev/null)
    [ -x "${build[$b]}/korimaru2-headless" ] && [ -d "${runtime[$b]}/data" ] && [ -d "${source[$b]}/assets" ] ||
        { echo "$b: ${build[$b]} is no built release (its runner, runtime folder or sources are missing)"; exit 1; }
done
wants() { [[ "$figures" == *" $1 "* ]]; }

# ---- the figures gathered: one value a line in $work/fig.<figure>.<build> --

rm -f "$work"/fig.*
note() { echo "$2" >>"$work/fig.$1.$3"; }

# bench BUILD PROGRAM: runs the build's bench program as `make bench` does;
# its output in $work/out.PROGRAM.BUILD.
bench() {
    local out="$work/out.$2.$1"
    sync
    (cd "${runtime[$1]}" && KORI_SOURCE_DIR="${source[$1]}" "${build[$1]}/bench/bench_$2") >"$out" 2>&1 ||
        echo "  note: $1: bench_$2 exited with $? (see $out)" >&2
}

# field FILE SECTION LINE: the first number after LINE's text, in the first
# such line after a line starting with SECTION ("" for anywhere).
field() {
    awk -v sec="$2" -v key="$3" '
        sec == "" || index($0, sec) == 1 { inside = 1 }
        inside && (i = index($0, key)) {
            rest = substr($0, i + length(key))
            if (match(rest, /[0-9]+(\.[0-9]+)?/)) { print substr(rest, RSTART, RLENGTH); exit }
        }' "$1"
}

save_round() {
    bench "$1" save_load
    local s
    s=$(field "$work/out.save_load.$1" "" "save_game_files (synced): ok,")
    [ -n "$s" ] && note save "$(awk -v s="$s" 'BEGIN { print s * 1000 }')" "$1"
}

undo_round() {
    bench "$1" undo_log
    local f="$work/out.undo_log.$1" v
    v=$(field "$f" "New Year ekiden's after-race sequence" "writes, first after a save (kept):") && [ -n "$v" ] &&
        note race "$v" "$1"
    v=$(field "$f" "new game: the history emptied" "writes, first after a save (kept):") && [ -n "$v" ] &&
        note emptying "$v" "$1"
}

new_game_round() {
    bench "$1" new_game
    local v
    v=$(field "$work/out.new_game.$1" "new game over a played folder with a save on disk" "clicked at once: median")
    [ -n "$v" ] && note newgame "$v" "$1"
}

# ---- the start-up's played folder ------------------------------------------

played="$work/startup/played"

# Made once with A's runner, with the setting that keeps every runner's
# yearbook (settei/senshunenpyou.dat 1; only the player's runners' otherwise,
# and a new game over the save would keep some 1,800 files): a new game (easy
# start) on holiday until 1年7月上旬, its meets writing every yearbook, saved
# through 終了; then a new game over it (easy start again) that ends at its
# news screen without saving.
make_played() {
    local g="$work/startup/make/game" runner="${build[A]}/korimaru2-headless"
    rm -rf "$work/startup"
    mkdir -p "$work/startup/make/shots"
    cmake -DSRC="$here/assets" -DDST="$g" -P "$here/cmake/layout_runtime.cmake" >/dev/null || return 1
    printf '\001' >"$g/settei/senshunenpyou.dat"
    . "$here/tests/e2e/lib/common.sh"
    { grep -v "^#" "$here/tests/e2e/lib/easy_start.txt"
      e2e_holiday 0 7
      for i in $(seq 1 80); do printf 'wait 1000\ntap A\n'; done
      printf 'wait 3000\nclick 10 5\nwait 1000\ntap Z\nwait 300\n%s\n' "$e2e_quit_steps"; } >"$work/startup/make/saved.txt"
    { grep -v "^#" "$here/tests/e2e/lib/easy_start.txt"; printf 'shot over\n'; } >"$work/startup/make/over.txt"
    echo "making the start-up's folder with $runner: a new game played until July and saved, then a new game over it, never saved"
    "$runner" --dir "$g" --seed $seed --script "$work/startup/make/saved.txt" --shots "$work/startup/make/shots" \
        >"$work/startup/make/saved.out" 2>"$work/startup/make/saved.err"
    grep -q "script at line" "$work/startup/make/saved.err" && [ -s "$g/save/save.dat" ] ||
        { echo "the first new game did not end saved (see $work/startup/make/saved.err)"; return 1; }
    "$runner" --dir "$g" --seed $seed --script "$work/startup/make/over.txt" --shots "$work/startup/make/shots" \
        >"$work/startup/make/over.out" 2>"$work/startup/make/over.err"
    [ "$?" = 0 ] && [ -s "$work/startup/make/shots/over.png" ] && [ -s "$g/undo/kept.dat" ] ||
        { echo "the new game over the save did not reach its news screen (see $work/startup/make/over.err)"; return 1; }
    rm -rf "$g/undo.trash"
    mv "$g" "$played" && sync && touch "$work/startup/ready"
}

# What the start-up must leave as it found it.
played_state() {
    echo "$(stat -c '%s %Y' "$played/undo/kept.dat" "$played/save/save.dat" | tr '\n' ' ')$(find "$played/undo" | wc -l)"
}

# How caches are emptied before a cold start: drop, vmtouch or none.
cold_way=none
if [ "${COLD:-1}" != 0 ] && wants startup; then
    if [ "${COLD:-1}" != vmtouch ] && sync && (echo 3 >/proc/sys/vm/drop_caches) 2>/dev/null; then
        cold_way=drop
    elif command -v vmtouch >/dev/null; then
        cold_way=vmtouch
    fi
fi
empty_caches() {
    sync
    case $cold_way in
    drop) echo 3 >/proc/sys/vm/drop_caches ;;
    vmtouch) vmtouch -q -e "$played" "${build[$1]}/korimaru2-headless" ;;
    esac
}

# start BUILD [SCRIPT]: milliseconds from the runner's launch to its end,
# quit at the game's first look at its input, the title on screen; "" when
# it failed.
start() {
    local t0 t1
    t0=$EPOCHREALTIME
    "${build[$1]}/korimaru2-headless" --dir "$played" --seed $seed --script "${2:-$work/title.txt}" \
        --shots "$work/startup/shots" >/dev/null 2>"$work/start.err" || { echo "  note: $1: the start failed" >&2; return; }
    t1=$EPOCHREALTIME
    [ -s "$work/start.err" ] && sed "s/^/  note: $1: /" "$work/start.err" >&2
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

# startup_round FIRST SECOND: five warm starts of each build in turn, then a
# cold start of each.
startup_round() {
    local v b k
    for k in 1 2 3 4 5; do
        for b in "$@"; do
            v=$(start "$b") && [ -n "$v" ] && note start_warm "$v" "$b"
        done
    done
    [ "$cold_way" = none ] && return
    for b in "$@"; do
        empty_caches "$b"
        v=$(start "$b") && [ -n "$v" ] && note start_cold "$v" "$b"
    done
}

if wants startup; then
    [ -e "$work/startup/ready" ] || make_played || { echo "the start-up's played folder could not be made"; exit 1; }
    printf 'quit\n' >"$work/title.txt"
    printf 'shot title\nquit\n' >"$work/title_shot.txt"
    echo "start-up's folder: $played, $(($(find "$played/undo" -type f | wc -l) - 1)) kept copies and a" \
        "$(($(stat -c %s "$played/undo/kept.dat") / 1000)) KB log in undo/"
    # A first start of each, off the clock, the screen at its first look at
    # the input kept (startup/shots/title.png: the title); the folder must
    # stay as it is.
    before=$(played_state)
    for b in A B; do
        start "$b" "$work/title_shot.txt" >/dev/null
        [ "$(played_state)" = "$before" ] || echo "  note: $b: the start changed the played folder's undo/ or save" >&2
    done
    case $cold_way in
    drop) echo "cold start-ups: sync and echo 3 > /proc/sys/vm/drop_caches before each" ;;
    vmtouch) echo "cold start-ups: vmtouch -e of the played folder and the runner before each (their bytes only: the" \
        "folders' entries and the files' inodes, what a start looking at undo/ reads, stay cached, as do the libraries)" ;;
    *) echo "cold start-ups: not measured (COLD=${COLD:-1}; no /proc/sys/vm/drop_caches to write to, or no vmtouch)" ;;
    esac
fi

# ---- the rounds: A and B in turn, the first of each round alternating -----

echo "A: ${build[A]}"
echo "B: ${build[B]}"
echo "$runs rounds; the bench programs' output in $work/out.*"
for i in $(seq 1 "$runs"); do
    order="A B"
    [ $((i % 2)) = 0 ] && order="B A"
    echo "round $i of $runs ($order)"
    for b in $order; do wants save && save_round "$b"; done
    for b in $order; do { wants race || wants newgame; } && undo_round "$b"; done
    for b in $order; do wants newgame && new_game_round "$b"; done
    wants startup && startup_round $order
done

# The continue alternates the builds itself; its played folders are made
# with A's runner.
if wants continue; then
    echo "continue: bench/continue_after_play.sh, $runs runs a build, played folders in $continue_work"
    KORI_SOURCE_DIR="$here" KORI_GAME_A="${build[A]}/korimaru2-headless" KORI_GAME_B="${build[B]}/korimaru2-headless" \
        RUNS=$runs CONTINUE_WORK="$continue_work" bash "$here/bench/continue_after_play.sh" >"$work/out.continue" 2>&1 ||
        echo "  note: continue_after_play.sh exited with $? (see $work/out.continue)" >&2
    grep "^the month changed\|note:" "$work/out.continue" | sed 's/^/  /'
    for kind in plain month; do
        for b in A B; do
            [ -s "$continue_work/times.$b.$kind" ] &&
                awk '{ print $1 * 1000 }' "$continue_work/times.$b.$kind" >"$work/fig.continue_$kind.$b"
        done
    done
fi

# ---- the table ----------------------------------------------------------------

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { if (NR) printf "%.0f-%.0f", lo, hi }'; }

# row FIGURE GOAL TEXT: the medians, B / A against the goal, then how many
# runs of each and their spread (min-max).
row() {
    local a="" b="" ra="" rb=""
    [ -s "$work/fig.$1.A" ] && a=$(median <"$work/fig.$1.A") && ra=$(range <"$work/fig.$1.A")
    [ -s "$work/fig.$1.B" ] && b=$(median <"$work/fig.$1.B") && rb=$(range <"$work/fig.$1.B")
    awk -v a="$a" -v b="$b" -v goal="$2" -v text="$3" -v ra="$ra" -v rb="$rb" \
        -v na="$(cat "$work/fig.$1.A" 2>/dev/null | wc -l)" -v nb="$(cat "$work/fig.$1.B" 2>/dev/null | wc -l)" 'BEGIN {
        ratio = (a != "" && b != "" && a > 0) ? sprintf("%.3f", b / a) : "n/a"
        g = ratio == "n/a" ? "<= " goal : (ratio + 0 <= goal + 0 ? "<= " goal " met" : "<= " goal " NOT met")
        printf "%-58s %9s %9s %6s  %-15s %2d/%-2d %s | %s\n", text, a == "" ? "n/a" : sprintf("%.1f", a),
            b == "" ? "n/a" : sprintf("%.1f", b), ratio, g, na, nb, ra, rb
    }'
}

echo
echo "history journal, B against A: medians in ms; the goals are on B / A"
printf '%-58s %9s %9s %6s  %-15s %5s %s\n' "" "A" "B" "B/A" "goal" "runs" "A min-max | B min-max"
wants save && row save 1.05 "(a) save, synced (save_game_files)"
wants continue && row continue_plain 1.00 "(b) continue, nothing to put back (whole process)"
wants continue && row continue_month 1.00 "(c) continue after a month never saved (whole process)"
wants race && row race 1.00 "(d) New Year ekiden's history writes, kept"
wants newgame && row emptying 1.00 "(e) new game: the history emptied, kept for the save"
wants newgame && row newgame 1.00 "(e) new game over a played folder with a save, whole"
wants startup && row start_warm 1.00 "(f) start-up to the title, big undo/, warm (whole process)"
wants startup && [ "$cold_way" != none ] && row start_cold 1.00 "(f) start-up to the title, big undo/, cold (whole process)"
exit 0
