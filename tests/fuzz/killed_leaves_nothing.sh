#!/bin/sh
# A fuzz harness killed while it works (a crash, a timeout, the machine's
# out-of-memory killer: no atexit runs) leaves none of its folders behind:
# the undo log's harness, with its work folder in /dev/shm (hundreds of MB)
# and a folder beside it, is killed as soon as both are made. Folders of its
# names left by a process no longer alive go when it starts; those of a live
# process and other names stay.
# Usage: killed_leaves_nothing.sh REPLAY_PROGRAM CORPUS_DIR
replay=$1
corpus=$2
# Where the harness makes its folders: the work folder in /dev/shm unless
# TMPDIR is set, the other in the temporary folder.
tmp=${TMPDIR:-/tmp}
shm=/dev/shm
[ -z "$TMPDIR" ] && [ -d "$shm" ] && [ -w "$shm" ] || shm=$tmp

# A process id no longer in use: a shell that has ended.
sh -c 'exit 0' &
dead=$!
wait $dead
stale="$shm/kori_fuzz_${dead}_Ab3xYz $tmp/kori_fuzz_outside_${dead}_Ab3xYz"
kept="$shm/kori_fuzz_$$_Ab3xYz $shm/kori_fuzz_${dead}_Ab3xYzz $shm/kori_fuzz_${dead}x_Ab3xYz"
for d in $stale $kept; do
    mkdir -p "$d/inside" || exit 1
done
cleanup() { rm -rf -- $stale $kept; }

"$replay" "$corpus" >/dev/null 2>&1 &
pid=$!
work="" outside=""
tries=0
while [ $tries -lt 3000 ]; do
    work=$(ls -d "$shm"/kori_fuzz_"$pid"_* 2>/dev/null | head -n 1)
    outside=$(ls -d "$tmp"/kori_fuzz_outside_"$pid"_* 2>/dev/null | head -n 1)
    [ -n "$work" ] && [ -n "$outside" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
    tries=$((tries + 1))
done
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
status=0
if [ -z "$work" ] || [ -z "$outside" ]; then
    echo "FAIL: no folders named for process $pid in $shm and $tmp (work: '$work', outside: '$outside')"
    status=1
fi
for d in $stale; do
    [ -e "$d" ] && { echo "FAIL: stale $d left"; status=1; }
done
for d in $kept; do
    [ -d "$d/inside" ] || { echo "FAIL: $d, not stale or not the harness's, was touched"; status=1; }
done
tries=0
while [ -n "$work$outside" ] && { [ -e "$work" ] || [ -e "$outside" ]; }; do
    if [ $tries -ge 1000 ]; then
        echo "FAIL: left behind after a kill:"
        ls -d "$work" "$outside" 2>/dev/null
        rm -rf -- "$work" "$outside"
        status=1
        break
    fi
    sleep 0.01
    tries=$((tries + 1))
done
cleanup
[ $status = 0 ] && echo "PASS: $work and $outside gone after the kill; stale folders gone, others kept"
exit $status
