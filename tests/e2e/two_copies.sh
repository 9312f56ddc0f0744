#!/bin/bash
# Two copies of the game on one folder: a second copy, started while the
# first one runs, says so in its window, waits for a key and ends; nothing in
# the folder changes (not even the temporary of a save the first copy is in
# the middle of writing). Once the first copy has ended, the folder is free.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin two_copies
g="$work/game"
H="$KORI_HEADLESS"

# Every name in the folder with its kind, size, inode and time, and every
# file's contents.
listing() {
    (cd "$g" && find . -printf '%p %y %s %i %T@\n' | sort && find . -type f -exec md5sum {} + | sort)
}

printf 'wait 200\nshot first_title\nwait 100000000\n' >"$work/first.txt"
"$H" --dir "$g" --seed 1 --script "$work/first.txt" --shots "$work/shots" >"$work/first.out" 2>&1 &
first=$!
for _ in $(seq 1 900); do
    [ -e "$work/shots/first_title.png" ] && break
    sleep 0.1
done
[ -e "$work/shots/first_title.png" ] || { echo "FAIL: the first copy did not reach its title"; fail=1; }
printf 'half a save' >"$g/save/save5.dat.tmp"
listing >"$work/before"

printf 'wait 200\nshot second\ntap ENTER\n' >"$work/second.txt"
"$H" --dir "$g" --seed 2 --script "$work/second.txt" --shots "$work/shots" >"$work/second.out" 2>"$work/second.err"
got=$?
listing >"$work/after"
[ "$got" = 1 ] || { echo "FAIL: the second copy exited $got"; cat "$work/second.err"; fail=1; }
cmp -s "$work/before" "$work/after" || { echo "FAIL: the second copy changed the folder"; diff "$work/before" "$work/after" | head; fail=1; }
[ -s "$work/shots/second.png" ] || { echo "FAIL: the second copy showed nothing"; fail=1; }
! grep -q "ended with the script" "$work/second.err" || { echo "FAIL: the second copy did not wait for a key"; fail=1; }

kill "$first" 2>/dev/null
wait "$first" 2>/dev/null

# The first copy is gone: the next one owns the folder and starts as usual.
printf 'wait 200\nshot third_title\n' >"$work/third.txt"
"$H" --dir "$g" --seed 3 --script "$work/third.txt" --shots "$work/shots" >"$work/third.out" 2>&1
got=$?
[ "$got" = 0 ] || { echo "FAIL: a copy after the first exited $got"; fail=1; }
[ ! -e "$g/save/save5.dat.tmp" ] || { echo "FAIL: the start-up after the first copy left a stray temporary"; fail=1; }

[ "$fail" = 0 ] && rm -rf "$work"
exit "$fail"
