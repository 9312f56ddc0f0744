#!/bin/bash
# The world tables' huge pages and background mapping, and the load's reads
# by helper threads, change no byte: a new game ended by "本当に終了" (which
# saves), then a continue in a new run ended the same way, once on the fast
# paths and once on the plain ones (KORI_TEST_PLAIN_MEMORY=1, one core: no
# read helper). The save sets and position files of the two paths must be
# identical after each run.
set -u
work="$KORI_BINARY_DIR/e2e_memory_paths"
rm -rf "$work"
mkdir -p "$work/shots"
fail=0

. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"

# The hard start with the first school and university of the lists, salary 0.
cat >"$work/new_game.txt" <<SCRIPT
$e2e_hard_start
click 10 5
wait 300
tap Z
wait 300
$e2e_quit_steps
SCRIPT

cat >"$work/continue.txt" <<SCRIPT
$e2e_continue_steps
wait 1000
click 10 5
wait 300
tap Z
wait 300
$e2e_quit_steps
SCRIPT

# The first core this process may run on.
first_core() {
    taskset -cp $$ | sed 's/.*: //; s/[-,].*//'
}

# run PATH SCRIPT: plays SCRIPT in the runtime copy of PATH (fast or plain),
# which must end through 本当に終了; then lists the checksums of its set.
run() {
    local env=()
    [ "$1" = plain ] && env=(env KORI_TEST_PLAIN_MEMORY=1 taskset -c "$(first_core)")
    "${env[@]}" "$KORI_HEADLESS" --dir "$work/$1" --seed 3 --script "$work/$2.txt" --shots "$work/shots" \
        >"$work/$1_$2.out" 2>"$work/$1_$2.err"
    local got=$?
    [ "$got" = 0 ] || { echo "FAIL: $1 $2 exited $got"; cat "$work/$1_$2.err"; fail=1; }
    grep -q "script at line" "$work/$1_$2.err" || { echo "FAIL: $1 $2 did not end through 本当に終了"; fail=1; }
    [ -s "$work/$1/save/save.dat" ] || { echo "FAIL: $1 $2 wrote no save set"; fail=1; }
    # Every save has an id of its own (save/saveid.dat): the rest is compared.
    (cd "$work/$1" && sha256sum $(ls save/*.dat | grep -v '^save/saveid\.dat$') settei/nenpyouichi*.dat) >"$work/$1_$2.sums"
}

for p in fast plain; do
    cp -r "$KORI_RUNTIME_DIR" "$work/$p"
    rm -rf "$work/$p/save"/*
done
for step in new_game continue; do
    run fast $step
    run plain $step
    [ "$(wc -l <"$work/fast_$step.sums")" -ge 6 ] || { echo "FAIL: $step: the set is not complete"; fail=1; }
    cmp -s "$work/fast_$step.sums" "$work/plain_$step.sums" ||
        { echo "FAIL: $step: the save sets differ"; diff "$work/fast_$step.sums" "$work/plain_$step.sums"; fail=1; }
done

# The save sets are large: keep the checksums, not the sets.
rm -rf "$work/fast" "$work/plain"
exit $fail
