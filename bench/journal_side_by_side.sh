#!/bin/bash
# The history journal's costs for two builds side by side, in one run: A (the
# baseline) and B (the build under test) take turns, round after round, so
# that a drift of the machine's speed touches both alike. Each figure is
# the median of RUNS rounds; printed with B / A and its goal. The goals are
# shown, never enforced: the script fails only when it cannot run a build
# or make its played folders.
#
# Figures, each measured by what the builds already have:
#   save:      a save of the whole world, synced, with a fresh log
#              (bench_save_load's save_game_files, the median of its own
#              rounds);
#   turn:      bench_turn's turn without an event and its year of 36 turns
#              on holiday (its scratch world has no save on disk: the log
#              keeps nothing there, and only its watcher's looks are timed);
#   month:     the month the savemonth figure plays, timed from the
#              runner's launch to the shot at its end (the continue of a
#              save with nothing to put back, then a holiday to 11月上旬
#              with the October ekiden and the qualifiers, the log keeping
#              every history file it changes for the save; the script's 83
#              s of game time rendered headless are in it too);
#   year:      a holiday year, played as the month is from a copy of the
#              continue's saved/ (2年10月上旬 to 3年10月上旬, every race of
#              the calendar and the rollover, the log keeping the year for
#              the save), launch to the shot at its end; in the first
#              YEAR_RUNS (1) rounds only;
#   savemonth: 終了's save after a month played and never saved, its log
#              holding the month and the month's history writes not all on
#              disk yet: a copy of the continue's saved/ continued, on
#              holiday until 11月上旬 (as the continue's lost/ was made), and
#              ended through 終了, timed from a shot on 本当に終了's question
#              to the process's end (whole process: the click, the save, the
#              exit); in the first MONTH_RUNS (3) rounds only, each run
#              playing its month (some half a minute, the month figure)
#              before the clock starts;
#   continue:  the continue of a save with nothing to put back, and the
#              continue that puts back a month played and never saved
#              (bench/continue_after_play.sh, whole process, RUNS runs a
#              build, the builds in turn);
#   race:      the New Year ekiden's history writes, the log keeping them
#              (bench_undo_log);
#   autumn:    bench_undo_log's autumn writes (47 qualifier snapshots of
#              60 MB, 1,741 summaries, 1,887 yearbooks), kept and not kept
#              (a build whose bench_undo_log still ended a play with
#              undo_play_of kept its "not kept" play all the same, in the
#              log left standing: that figure is then no play of no save);
#   yearbooks: every runner's yearbook kept (選手年表記録設定), with a save
#              on disk just before (bench/yearbooks_kept.cpp of this tree,
#              built against each build's own headers and libraries, as an
#              older build has no such program): the rollover of March 25,
#              its new first-years' yearbooks (some 9,100, each holding an
#              entry) emptied or replaced, and a turn writing every
#              runner's yearbook;
#   new game:  the 29,566 history files emptied, kept for the save on disk
#              (bench_undo_log), and the whole first new game over a played
#              folder with a save in a fresh process (bench_new_game);
#   start-up:  the headless runner started and quit at the game's first
#              look at its input (the title on screen), whole process, in a
#              folder where a new game was played over a save and never
#              saved (29,500 kept copies in undo/ and a 7.5 MB log), after a
#              start of each off the clock, five warm starts a build each
#              round: with that save on disk (the log's owner: nothing to
#              scan), and with an older copy of save/ put back (not the
#              log's owner, and no hand-over to it: earlier builds read the
#              whole log there, later ones only its last block).
#              With COLD set, one start of each from cold caches too: with
#              COLD=1 all the kernel's caches dropped before it (sync and
#              /proc/sys/vm/drop_caches, as root; this empties the whole
#              machine's caches), else vmtouch -e of the folder and the
#              runner when vmtouch is installed (which leaves the folders'
#              entries and the inodes cached), else not measured, and said
#              so; COLD=vmtouch always with vmtouch.
# Each build's bench programs run in its own runtime folder with its own
# sources (both read from the build folder's CMakeCache.txt), as `make bench`
# runs them.
#
# usage: BASE=BUILD_A NEW=BUILD_B [RUNS=5] [MONTH_RUNS=3] [YEAR_RUNS=1] [JOURNAL_WORK=FOLDER] [CONTINUE_WORK=FOLDER] \
#        [FIGURES="save turn savemonth year continue race autumn yearbooks newgame startup"] [COLD=1|vmtouch] \
#        bash bench/journal_side_by_side.sh
#    or: bash bench/journal_side_by_side.sh BUILD_A BUILD_B
# BUILD_*: a release build folder (say OTHER/build/release). JOURNAL_WORK
# (default ${TMPDIR:-/tmp}/bench_journal) keeps the start-up's played folders
# (some 2.2 GB), the runs' output, and while a month or a year is played
# its copy of the continue's saved/ (some 5 GB); CONTINUE_WORK (default
# JOURNAL_WORK/continue) the continue's played folders (some 13 GB, and 8 GB
# more while it runs; made with A's runner), whose saved/ the month's save
# copies too. Both are made once and used again by later calls; remove them
# to make them anew. Without COLD only warm start-ups are timed. Nothing is
# written outside those folders and the bench programs' scratch folders in
# TMPDIR (an older build's may keep /tmp), and only their file systems are
# synced (sync -f), but for the
# whole machine's sync before each drop of the caches that COLD=1 asks for.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
A_DIR=${1:-${BASE:-}}
B_DIR=${2:-${NEW:-}}
if [ -z "$A_DIR" ] || [ -z "$B_DIR" ]; then
    echo "journal side by side: skipped, no baseline build given (BASE=BUILD_A NEW=BUILD_B bash $0)"
    exit 0
fi
runs=${RUNS:-5}
month_runs=${MONTH_RUNS:-3}
year_runs=${YEAR_RUNS:-1}
work=${JOURNAL_WORK:-${TMPDIR:-/tmp}/bench_journal}
continue_work=${CONTINUE_WORK:-$work/continue}
figures=" ${FIGURES:-save turn savemonth year continue race autumn yearbooks newgame startup} "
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
# its output in $work/out.PROGRAM.BUILD. The program writes its scratch
# folders in the temporary folder, whose file system is synced first.
bench() {
    local out="$work/out.$2.$1"
    sync -f "${TMPDIR:-/tmp}"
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

turn_round() {
    bench "$1" turn
    local v
    v=$(field "$work/out.turn.$1" "" "turn without event (holiday mode): median") && [ -n "$v" ] && note turn "$v" "$1"
    v=$(field "$work/out.turn.$1" "" "year of 36 turns without the autosave:") && [ -n "$v" ] && note turn_year "$v" "$1"
}

undo_round() {
    bench "$1" undo_log
    local f="$work/out.undo_log.$1" v
    v=$(field "$f" "New Year ekiden's after-race sequence" "writes, first after a save (kept):") && [ -n "$v" ] &&
        note race "$v" "$1"
    v=$(field "$f" "autumn:" "writes, first after a save (kept):") && [ -n "$v" ] && note autumn_kept "$v" "$1"
    v=$(field "$f" "autumn:" "kept for no save:") && [ -n "$v" ] && note autumn_plain "$v" "$1"
    v=$(field "$f" "new game: the history emptied" "writes, first after a save (kept):") && [ -n "$v" ] &&
        note emptying "$v" "$1"
}

# The yearbooks' program, built once for each build (its compiler flags as
# the release tree's).
build_yearbooks() {
    local src="$work/yearbooks_kept.cpp"
    cp "$here/bench/yearbooks_kept.cpp" "$src" &&
        c++ -O3 -DNDEBUG -std=c++20 -finput-charset=UTF-8 -fexec-charset=CP932 -I"${source[$1]}" \
            -isystem /usr/include/freetype2 "$src" -o "$work/bench_yearbooks_kept.$1" "${build[$1]}/libkgame.a" \
            "${build[$1]}/libkplatform_headless.a" -lpng -lz -ljpeg -lfreetype -lfontconfig ||
        echo "  note: $1: bench/yearbooks_kept.cpp could not be built against ${build[$1]}" >&2
}

yearbooks_round() {
    local out="$work/out.yearbooks_kept.$1" v
    [ -x "$work/bench_yearbooks_kept.$1" ] || return
    sync -f "${TMPDIR:-/tmp}"
    (cd "${runtime[$1]}" && KORI_SOURCE_DIR="${source[$1]}" "$work/bench_yearbooks_kept.$1") >"$out" 2>&1 ||
        echo "  note: $1: bench_yearbooks_kept exited with $? (see $out)" >&2
    v=$(field "$out" "" "rollover, every runner's yearbook kept, after a save: median") && [ -n "$v" ] &&
        note rollover_all "$v" "$1"
    v=$(field "$out" "" "turn writing every runner's yearbook, after a save: median") && [ -n "$v" ] &&
        note yearbook_turn "$v" "$1"
}

new_game_round() {
    bench "$1" new_game
    local v
    v=$(field "$work/out.new_game.$1" "new game over a played folder with a save on disk" "clicked at once: median")
    [ -n "$v" ] && note newgame "$v" "$1"
}

# ---- the month's save --------------------------------------------------------

# The continue's saved/ (made with A's runner, as the continue's figures
# are), continued and played on for a month, then 終了: the shot on its
# question is the clock's start.
month_script() {
    . "$here/tests/e2e/lib/common.sh"
    printf '%s\nwait 2000\n' "$e2e_continue_steps"
    e2e_holiday_played 0 11
    printf 'shot month_end\nclick 10 5\nwait 1000\ntap Z\nwait 300\n%s\n' "$e2e_quit_steps" | sed 's/^click 20 375$/shot before_save\n&/'
}

# shot_ms SHOT START: milliseconds from START (an $EPOCHREALTIME) to the
# shot's file being written.
shot_ms() {
    awk -v a="$2" -v b="$(stat -c %.9Y "$1")" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

# month_round BUILD: one month played on a fresh copy of saved/ and saved.
month_round() {
    local run="$work/month/run" shots="$work/month/shots" t1 t0 launch
    rm -rf "$run" "$shots" && mkdir -p "$shots" && cp -a "$continue_work/saved" "$run" && sync -f "$run" || return
    launch=$EPOCHREALTIME
    "${build[$1]}/korimaru2-headless" --dir "$run" --seed $seed --script "$work/month/save.txt" --shots "$shots" \
        >"$work/month/out.$1" 2>"$work/month/err.$1"
    t1=$EPOCHREALTIME
    # The month played (its end unlike the saved news screen) and saved.
    if [ -s "$shots/before_save.png" ] && [ ! -e "$shots/never.png" ] &&
        [ -s "$shots/month_end.png" ] && ! cmp -s "$shots/month_end.png" "$continue_work/make/shots/news_saved.png" &&
        ! cmp -s "$run/save/saveid.dat" "$continue_work/saved/save/saveid.dat"; then
        t0=$(stat -c %.9Y "$shots/before_save.png")
        note savemonth "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }')" "$1"
        note month "$(shot_ms "$shots/month_end.png" "$launch")" "$1"
    else
        echo "  note: $1: the month's play did not end saved (see $work/month/err.$1)" >&2
    fi
    rm -rf "$run" && sync -f "$work"
}

# year_round BUILD: a holiday year played on a fresh copy of saved/, ended
# without saving.
year_round() {
    local run="$work/year/run" shots="$work/year/shots" launch
    rm -rf "$run" "$shots" && mkdir -p "$shots" && cp -a "$continue_work/saved" "$run" && sync -f "$run" || return
    launch=$EPOCHREALTIME
    "${build[$1]}/korimaru2-headless" --dir "$run" --seed $seed --script "$work/year/year.txt" --shots "$shots" \
        >"$work/year/out.$1" 2>"$work/year/err.$1"
    if [ -s "$shots/year_end.png" ] && ! cmp -s "$shots/year_end.png" "$continue_work/make/shots/news_saved.png"; then
        note year "$(shot_ms "$shots/year_end.png" "$launch")" "$1"
    else
        echo "  note: $1: the holiday year did not reach its end (see $work/year/err.$1)" >&2
    fi
    rm -rf "$run" && sync -f "$work"
}

if wants savemonth || wants month || wants year; then
    if [ ! -e "$continue_work/ready" ]; then
        echo "making the continue's played folders in $continue_work with A's runner"
        KORI_SOURCE_DIR="$here" KORI_GAME_A="${build[A]}/korimaru2-headless" CONTINUE_WORK="$continue_work" MAKE_ONLY=1 \
            bash "$here/bench/continue_after_play.sh" | sed 's/^/  /'
    fi
    [ -e "$continue_work/ready" ] || { echo "the continue's played folders could not be made"; exit 1; }
    mkdir -p "$work/month" "$work/year"
    month_script >"$work/month/save.txt"
    { . "$here/tests/e2e/lib/common.sh"
      printf '%s\nwait 2000\n' "$e2e_continue_steps"
      e2e_holiday_played 1 10
      printf 'shot year_end\n'; } >"$work/year/year.txt"
fi

# ---- the start-up's played folders ------------------------------------------

played="$work/startup/played"
older="$work/startup/older"

# Made once with A's runner, with the setting that keeps every runner's
# yearbook (settei/senshunenpyou.dat 1; only the player's runners' otherwise,
# and a new game over the save would keep some 1,800 files): a new game (easy
# start) on holiday until 1年7月上旬, its meets writing every yearbook, saved
# through 終了 (its save/ copied aside); continued and saved again through
# 終了 at once; then a new game over it (easy start again) that ends at its
# news screen without saving. older/ is the same folder with the first
# save's copy put back as save/.
make_played() {
    local g="$work/startup/make/game" runner="${build[A]}/korimaru2-headless" m="$work/startup/make"
    rm -rf "$work/startup"
    mkdir -p "$m/shots"
    cmake -DSRC="$here/assets" -DDST="$g" -P "$here/cmake/layout_runtime.cmake" >/dev/null || return 1
    printf '\001' >"$g/settei/senshunenpyou.dat"
    . "$here/tests/e2e/lib/common.sh"
    { grep -v "^#" "$here/tests/e2e/lib/easy_start.txt"
      e2e_holiday_played 0 7
      printf 'click 10 5\nwait 1000\ntap Z\nwait 300\n%s\n' "$e2e_quit_steps"; } >"$m/saved.txt"
    printf '%s\nwait 2000\nclick 10 5\nwait 1000\ntap Z\nwait 300\n%s\n' "$e2e_continue_steps" "$e2e_quit_steps" >"$m/again.txt"
    { grep -v "^#" "$here/tests/e2e/lib/easy_start.txt"; printf 'shot over\n'; } >"$m/over.txt"
    echo "making the start-up's folders with $runner: a new game played until July and saved, continued and" \
        "saved again, then a new game over it, never saved"
    "$runner" --dir "$g" --seed $seed --script "$m/saved.txt" --shots "$m/shots" >"$m/saved.out" 2>"$m/saved.err"
    grep -q "script at line" "$m/saved.err" && [ -s "$g/save/save.dat" ] ||
        { echo "the first new game did not end saved (see $m/saved.err)"; return 1; }
    cp -a "$g/save" "$m/save.first" || return 1
    "$runner" --dir "$g" --seed $seed --script "$m/again.txt" --shots "$m/shots" >"$m/again.out" 2>"$m/again.err"
    grep -q "script at line" "$m/again.err" && ! cmp -s "$g/save/saveid.dat" "$m/save.first/saveid.dat" ||
        { echo "the continue did not end saved anew (see $m/again.err)"; return 1; }
    "$runner" --dir "$g" --seed $seed --script "$m/over.txt" --shots "$m/shots" >"$m/over.out" 2>"$m/over.err"
    [ "$?" = 0 ] && [ -s "$m/shots/over.png" ] && [ -s "$g/undo/kept.dat" ] ||
        { echo "the new game over the save did not reach its news screen (see $m/over.err)"; return 1; }
    rm -rf "$g/undo.trash"
    cp -a "$g" "$older" && rm -rf "$older/save" && mv "$m/save.first" "$older/save" || return 1
    mv "$g" "$played" && sync -f "$played" && touch "$work/startup/ready"
}

# What a start in folder $1 must leave as it found it.
played_state() {
    echo "$(stat -c '%s %Y' "$1/undo/kept.dat" "$1/save/save.dat" | tr '\n' ' ')$(find "$1/undo" | wc -l)"
}

# How caches are emptied before a cold start: drop, vmtouch or none (COLD
# unset or 0).
cold_way=none
if [ "${COLD:-0}" != 0 ] && wants startup; then
    if [ "$COLD" != vmtouch ] && [ -w /proc/sys/vm/drop_caches ]; then
        cold_way=drop
    elif command -v vmtouch >/dev/null; then
        cold_way=vmtouch
    fi
fi
empty_caches() {
    case $cold_way in
    drop) sync && echo 3 >/proc/sys/vm/drop_caches ;;
    vmtouch) sync -f "$2" && vmtouch -q -e "$2" "${build[$1]}/korimaru2-headless" ;;
    esac
}

# start BUILD FOLDER [SCRIPT]: milliseconds from the runner's launch to its
# end, quit at the game's first look at its input, the title on screen; ""
# when it failed.
start() {
    local t0 t1
    t0=$EPOCHREALTIME
    "${build[$1]}/korimaru2-headless" --dir "$2" --seed $seed --script "${3:-$work/title.txt}" \
        --shots "$work/startup/shots" >/dev/null 2>"$work/start.err" || { echo "  note: $1: the start failed" >&2; return; }
    t1=$EPOCHREALTIME
    [ -s "$work/start.err" ] && sed "s/^/  note: $1: /" "$work/start.err" >&2
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

# startup_round FIRST SECOND: in each folder, five warm starts of each build
# in turn, then a cold start of each.
startup_round() {
    local v b k kind folder
    for kind in owner scan; do
        folder=$played
        [ $kind = scan ] && folder=$older
        for k in 1 2 3 4 5; do
            for b in "$@"; do
                v=$(start "$b" "$folder") && [ -n "$v" ] && note start_${kind}_warm "$v" "$b"
            done
        done
        [ "$cold_way" = none ] && continue
        for b in "$@"; do
            empty_caches "$b" "$folder"
            v=$(start "$b" "$folder") && [ -n "$v" ] && note start_${kind}_cold "$v" "$b"
        done
    done
}

if wants startup; then
    [ -e "$work/startup/ready" ] && [ -d "$older" ] || make_played ||
        { echo "the start-up's played folders could not be made"; exit 1; }
    printf 'quit\n' >"$work/title.txt"
    printf 'shot title\nquit\n' >"$work/title_shot.txt"
    echo "start-up's folders: $played and $older, $(($(find "$played/undo" -type f | wc -l) - 1)) kept copies" \
        "and a $(($(stat -c %s "$played/undo/kept.dat") / 1000)) KB log in undo/"
    # A first start of each, off the clock, the screen at its first look at
    # the input kept (startup/shots/title.png: the title); the folders must
    # stay as they are.
    for folder in "$played" "$older"; do
        before=$(played_state "$folder")
        for b in A B; do
            start "$b" "$folder" "$work/title_shot.txt" >/dev/null
            [ "$(played_state "$folder")" = "$before" ] ||
                echo "  note: $b: the start changed $folder's undo/ or save" >&2
        done
    done
    case $cold_way in
    drop) echo "cold start-ups: sync and echo 3 > /proc/sys/vm/drop_caches before each (the whole machine's caches)" ;;
    vmtouch) echo "cold start-ups: vmtouch -e of the played folder and the runner before each (their bytes only: the" \
        "folders' entries and the files' inodes, what a start looking at undo/ reads, stay cached, as do the libraries)" ;;
    *) [ "${COLD:-0}" = 0 ] && echo "cold start-ups: not measured (COLD unset: warm only)" ||
        echo "cold start-ups: not measured (COLD=$COLD; no /proc/sys/vm/drop_caches to write to, or no vmtouch)" ;;
    esac
fi

# ---- the rounds: A and B in turn, the first of each round alternating -----

echo "A: ${build[A]}"
echo "B: ${build[B]}"
echo "$runs rounds; the bench programs' output in $work/out.*"
if wants yearbooks; then
    rm -f "$work"/bench_yearbooks_kept.*
    for b in A B; do build_yearbooks "$b"; done
fi
for i in $(seq 1 "$runs"); do
    order="A B"
    [ $((i % 2)) = 0 ] && order="B A"
    echo "round $i of $runs ($order)"
    for b in $order; do wants save && save_round "$b"; done
    for b in $order; do wants turn && turn_round "$b"; done
    for b in $order; do { wants savemonth || wants month; } && [ "$i" -le "$month_runs" ] && month_round "$b"; done
    for b in $order; do wants year && [ "$i" -le "$year_runs" ] && year_round "$b"; done
    for b in $order; do { wants race || wants autumn || wants newgame; } && undo_round "$b"; done
    for b in $order; do wants yearbooks && yearbooks_round "$b"; done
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
    for kind in plain month next; do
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
wants save && row save 1.10 "(a) save, synced, fresh log (save_game_files)"
wants turn && row turn 1.10 "(a) turn without event, no save on disk (bench_turn)"
wants turn && row turn_year 1.10 "(a) year of 36 turns, no save on disk (bench_turn)"
{ wants savemonth || wants month; } && row month 1.10 "(a) a month of play, kept for the save (launch to its end)"
wants year && row year 1.10 "(a) a holiday year, kept for the save (launch to its end)"
wants savemonth && row savemonth 1.00 "(a) save at quit after a month never saved (to the exit)"
wants continue && row continue_plain 1.00 "(b) continue, nothing to put back (whole process)"
wants continue && row continue_month 1.00 "(c) continue after a month never saved (whole process)"
wants continue && row continue_next 1.00 "(c) the continue after that one (whole process)"
wants race && row race 1.00 "(d) New Year ekiden's history writes, kept"
wants autumn && row autumn_kept 1.00 "(d) autumn's history writes, kept (bench_undo_log)"
wants autumn && row autumn_plain 1.00 "(d) autumn's history writes, not kept (bench_undo_log)"
wants yearbooks && row rollover_all 1.10 "(d) rollover, every runner's yearbook kept, after a save"
wants yearbooks && row yearbook_turn 1.10 "(d) turn writing every runner's yearbook, after a save"
wants newgame && row emptying 1.05 "(e) new game: the history emptied, kept for the save"
wants newgame && row newgame 1.05 "(e) new game over a played folder with a save, whole"
for kind in owner scan; do
    what="log's owner on disk"
    [ $kind = scan ] && what="older save/ back: full scan"
    wants startup && row start_${kind}_warm 1.00 "(f) start-up, big undo/, $what, warm"
    wants startup && [ "$cold_way" != none ] && row start_${kind}_cold 1.00 "(f) start-up, big undo/, $what, cold"
done
exit 0
