#!/bin/bash
# What a continue costs when nothing is in the page cache (the first one after
# a reboot), whole process on the headless runner, for two builds side by side:
#   cold:        the machine's caches dropped, then the continue;
#   cat + cont.: the caches dropped, `cat save/*` (the set read in order),
#                then the same continue: what reading the set once costs
#                beside a continue that finds it cached;
#   warm:        the continue with everything cached, and its peak memory
#                beside the saved world (the set's bytes);
#   busy:        with BUSY=1, the cold continue and the cold cat + continue
#                again, each with the disk busy beside it (a `dd` writing
#                4 GB with oflag=direct in WORK, stopped after the run).
# Goals: cold at most 1.3 x (cat + cont.), busy too; warm and cold no slower
# than the other build; peak memory at most 1.1 x the saved world.
# Each figure is the median of RUNS runs, the builds taken in turn (the first
# of a round alternating), after a round off the clock. Both builds continue
# in one copy of the played folder, made once off the clock (a continue that
# is not saved leaves save/ as it was).
#
# usage: A=BUILD_A B=BUILD_B [FOLDER=PLAYED] [RUNS=5] [WORK=DIR] [COLD=1|folder] [BUSY=1] bash bench/cold_continue.sh
# BUILD_* are release build folders (korimaru2-headless in them); FOLDER a
# played game folder with a save (bench/continue_after_play.sh makes one: its
# saved/). Without COLD only the warm continues are timed. COLD=1 (as root)
# drops the whole machine's caches before each cold run; COLD=folder drops
# only the game folder's files and the runner's from the page cache (what
# else a reboot would empty, the libraries and fonts, stays), which disturbs
# nothing else on the machine.
set -u
runs="${RUNS:-5}"
work="${WORK:-${TMPDIR:-/tmp}/bench_cold_continue}"
folder="${FOLDER:-}"
[ -n "${A:-}" ] && [ -n "${B:-}" ] && [ -d "$folder/save" ] ||
    { echo "usage: A=BUILD_A B=BUILD_B FOLDER=PLAYED_FOLDER [RUNS=5] [COLD=1] bash $0"; exit 2; }
declare -A game=([A]="$A/korimaru2-headless" [B]="$B/korimaru2-headless")
for b in A B; do
    [ -x "${game[$b]}" ] || { echo "$b: no runner at ${game[$b]}"; exit 1; }
done
cold=""
case "${COLD:-}" in
1) if [ -w /proc/sys/vm/drop_caches ]; then cold=1; else echo "COLD=1 needs root: timing the warm continues only"; fi ;;
folder) cold=1 ;;
esac

mkdir -p "$work/shots"
printf 'wait 200\ntap SPACE\nwait 300\ntap Z\nwait 300\nclick 20 25\nwait 500\nshot continued\n' >"$work/continue.txt"
if ! [ -e "$work/game.ready" ]; then
    rm -rf "${work:?}/game" && cp -a "$folder" "$work/game" && touch "$work/game.ready" ||
        { rm -rf "${work:?}/game"; echo "cannot copy $folder"; exit 1; }
fi
rm -f "$work"/t.*

# Empties the page cache (COLD=1) or takes the folder and the runner of
# build $1 out of it (COLD=folder).
drop() {
    if [ "${COLD}" = 1 ]; then
        sync
        echo 3 >/proc/sys/vm/drop_caches
        return
    fi
    sync -f "$work/game"  # pages still to be written are not dropped
    find "$work/game" -type f -print0 | xargs -0 python3 -c '
import os, sys
for p in sys.argv[1:]:
    try:
        fd = os.open(p, os.O_RDONLY)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        os.close(fd)
    except OSError:
        pass' "${game[$1]}"
}

# seconds BUILD: one continue in BUILD's folder, whole process (its peak
# memory in KB goes to t.BUILD.rss).
seconds() {
    /usr/bin/time -f "%e %M" -o "$work/run.time" "${game[$1]}" --dir "$work/game" --seed 23 \
        --script "$work/continue.txt" --shots "$work/shots" >/dev/null 2>"$work/run.err"
    grep -v "script at line" "$work/run.err" | grep -q . && sed "s/^/  note: $1: /" "$work/run.err" >&2
    tail -n 1 "$work/run.time" | cut -d' ' -f2 >>"$work/t.$1.rss"
    tail -n 1 "$work/run.time" | cut -d' ' -f1
}

# busy_start / busy_stop: a writer keeping the disk busy beside a run.
busy_pid=""
busy_start() {
    dd if=/dev/zero of="$work/ddfile" bs=1M count=4000 oflag=direct status=none 2>/dev/null &
    busy_pid=$!
    sleep 0.5
}
busy_stop() {
    [ -n "$busy_pid" ] && kill "$busy_pid" 2>/dev/null
    [ -n "$busy_pid" ] && wait "$busy_pid" 2>/dev/null
    busy_pid=""
    rm -f "$work/ddfile"
}
trap busy_stop EXIT

# cat_then BUILD FILE: cat save/* then the continue, the sum into FILE.
cat_then() {
    local t0 t1 c
    t0=$(date +%s.%N)
    cat "$work/game"/save/* >/dev/null
    t1=$(date +%s.%N)
    c=$(seconds "$1")
    echo "$t0 $t1 $c" | awk '{ printf "%.3f\n", $2 - $1 + $3 }' >>"$2"
    echo "$t0 $t1" | awk '{ printf "%.3f\n", $2 - $1 }'
}

# one BUILD: its warm continue, and from cold caches the continue and cat + continue.
one() {
    seconds "$1" >>"$work/t.$1.warm"
    [ "$cold" = 1 ] || return 0
    drop "$1"
    seconds "$1" >>"$work/t.$1.cold"
    drop "$1"
    cat_then "$1" "$work/t.$1.ref" >>"$work/t.$1.cat"
    [ "${BUSY:-}" = 1 ] || return 0
    drop "$1"
    busy_start
    seconds "$1" >>"$work/t.$1.busy"
    busy_stop
    drop "$1"
    busy_start
    cat_then "$1" "$work/t.$1.busyref" >/dev/null
    busy_stop
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo "-" hi }'; }

set_kb=$(du -sk --apparent-size "$folder/save" | cut -f1)
echo "the set: $(du -sm "$folder/save" | cut -f1) MB in $(ls "$folder/save" | wc -l) files; load average $(cut -d' ' -f1-3 /proc/loadavg)"
seconds A >/dev/null
seconds B >/dev/null
rm -f "$work"/t.*
for i in $(seq 1 "$runs"); do
    order="A B"
    [ $((i % 2)) = 0 ] && order="B A"
    for b in $order; do one "$b"; done
done

echo "continue, whole process, seconds: median (min-max) of $runs runs"
for b in A B; do
    echo "$b: ${game[$b]}"
    printf '  warm continue:                  %6.2f (%s)\n' "$(median <"$work/t.$b.warm")" "$(range <"$work/t.$b.warm")"
    if [ "$cold" = 1 ]; then
        printf '  cold continue:                  %6.2f (%s)\n' "$(median <"$work/t.$b.cold")" "$(range <"$work/t.$b.cold")"
        printf '  cold cat save/* + continue:     %6.2f (%s), the cat alone %.2f\n' "$(median <"$work/t.$b.ref")" \
            "$(range <"$work/t.$b.ref")" "$(median <"$work/t.$b.cat")"
        awk -v c="$(median <"$work/t.$b.cold")" -v r="$(median <"$work/t.$b.ref")" \
            'BEGIN { printf "  cold / (cat + continue):        %6.2f (goal <= 1.3)\n", (r > 0 ? c / r : 0) }'
        if [ "${BUSY:-}" = 1 ]; then
            printf '  busy cold continue:             %6.2f (%s)\n' "$(median <"$work/t.$b.busy")" "$(range <"$work/t.$b.busy")"
            printf '  busy cold cat + continue:       %6.2f (%s)\n' "$(median <"$work/t.$b.busyref")" \
                "$(range <"$work/t.$b.busyref")"
            awk -v c="$(median <"$work/t.$b.busy")" -v r="$(median <"$work/t.$b.busyref")" \
                'BEGIN { printf "  busy: cold / (cat + continue):  %6.2f (goal <= 1.3)\n", (r > 0 ? c / r : 0) }'
        fi
    fi
    awk -v m="$(sort -n "$work/t.$b.rss" | tail -n 1)" -v s="$set_kb" \
        'BEGIN { printf "  peak memory:                    %6.0f MB, %.2f x the saved world (goal <= 1.1)\n", m / 1024, (s > 0 ? m / s : 0) }'
done
awk -v a="$(median <"$work/t.A.warm")" -v b="$(median <"$work/t.B.warm")" \
    'BEGIN { printf "B / A, warm continue: %.2f (goal <= 1)\n", (a > 0 ? b / a : 0) }'
[ "$cold" = 1 ] && awk -v a="$(median <"$work/t.A.cold")" -v b="$(median <"$work/t.B.cold")" \
    'BEGIN { printf "B / A, cold continue: %.2f\n", (a > 0 ? b / a : 0) }'
exit 0
