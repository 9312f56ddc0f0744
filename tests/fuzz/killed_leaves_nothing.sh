#!/bin/sh
# A fuzz harness killed while it works (a crash, a timeout, the machine's
# out-of-memory killer: no atexit runs) leaves none of its folders behind:
# the undo log's harness, with its work folder in /dev/shm (hundreds of MB)
# and a folder beside it, is killed as soon as both are made.
# Usage: killed_leaves_nothing.sh REPLAY_PROGRAM CORPUS_DIR
replay=$1
corpus=$2
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
tmp=${TMPDIR:-/tmp}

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
if [ -z "$work" ] || [ -z "$outside" ]; then
    echo "FAIL: no folders named for process $pid in $shm and $tmp (work: '$work', outside: '$outside')"
    exit 1
fi
tries=0
while [ -e "$work" ] || [ -e "$outside" ]; do
    if [ $tries -ge 1000 ]; then
        echo "FAIL: left behind after a kill:"
        ls -d "$work" "$outside" 2>/dev/null
        rm -rf -- "$work" "$outside"
        exit 1
    fi
    sleep 0.01
    tries=$((tries + 1))
done
echo "PASS: $work and $outside gone after the kill"
