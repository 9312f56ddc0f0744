#!/bin/bash
# A script line the game never takes ends the run with a message: a key
# tapped while a loop waits only for another key's release (過去天候確認
# waiting for ENTER to come up) leaves its release queued for ever.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin headless_stall

{
    echo "$e2e_hard_start"
    cat <<'SCRIPT'
click 10 8
wait 1000
click 250 705
wait 1000
press ENTER
tap K
release ENTER
wait 500
SCRIPT
} >"$work/stall.txt"

start=$(date +%s)
timeout 300 "$KORI_HEADLESS" --dir "$work/game" --seed 1 --script "$work/stall.txt" \
    >"$work/stall.out" 2>"$work/stall.err"
got=$?
took=$(( $(date +%s) - start ))
if [ "$got" = 124 ]; then
    echo "FAIL: the run still went on after 300 s"; fail=1
elif ! grep -q "script line 32: the game never took its input" "$work/stall.err"; then
    echo "FAIL: the run ended (status $got) without naming the line it could not play"; cat "$work/stall.err"; fail=1
fi
echo "the run ended after $took s"
exit $fail
