#!/bin/bash
# korimaru2-headless: options, a small script, and how bad options and bad
# scripts are reported.
set -u
work="$KORI_BINARY_DIR/e2e_headless_runner"
rm -rf "$work"
mkdir -p "$work"
# The runs write into their folder (settings, the change history): a copy of
# the runtime folder, never the shared one other tests copy from.
cp -r "$KORI_RUNTIME_DIR" "$work/game" || exit 1
fail=0

# expect STATUS PATTERN -- command...: the exit status, and PATTERN in stderr.
expect() {
    local want="$1" pattern="$2"
    shift 3
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: '$*' exited $got, wanted $want"; cat "$work/err"; fail=1
    elif [ -n "$pattern" ] && ! grep -q -- "$pattern" "$work/err"; then
        echo "FAIL: '$*' did not say '$pattern'"; cat "$work/err"; fail=1
    fi
}

cat >"$work/ok.txt" <<'SCRIPT'
# a tiny run: keys, the mouse, text, time and a shot
tap ENTER
press LSHIFT
release LSHIFT
click 10 20
rclick 30 40
move 512 384
wheel 2
text 山田 abc
frames 0
wait 100
quit
SCRIPT
printf 'tap ENTER\njump 3\n' >"$work/bad.txt"
printf 'tap ENTRE\n' >"$work/badkey.txt"

H="$KORI_HEADLESS"
expect 0 "" -- "$H" --dir "$work/game" --seed 7 --script "$work/ok.txt" --shots "$work/shots" --max-frames 100
[ -d "$work/shots" ] || { echo "FAIL: --shots folder not created"; fail=1; }
expect 0 "" -- "$H" --dir "$work/game"
# The script is named relative to where the runner starts, not to --dir.
(cd "$work" && "$H" --dir game --script ok.txt) || { echo "FAIL: relative script"; fail=1; }
expect 2 "bad.txt:2: unknown command 'jump'" -- "$H" --script "$work/bad.txt"
expect 2 "badkey.txt:1: unknown key 'ENTRE'" -- "$H" --script "$work/badkey.txt"
expect 2 "cannot open the script" -- "$H" --script "$work/missing.txt"
# What is no regular file is refused at once with its name: a FIFO with no
# writer would hold the open for ever, a folder reads as nothing.
mkfifo "$work/fifo.txt"
expect 2 "fifo.txt: cannot open the script: it is not a regular file" -- timeout 20 "$H" --script "$work/fifo.txt"
expect 2 "game: cannot open the script: it is not a regular file" -- "$H" --script "$work/game"
# A NUL byte is told on its own line.
printf 'tap ENTER\n\nwait 1\0\nquit\n' >"$work/nul.txt"
expect 2 "nul.txt:3: the line holds a NUL byte" -- "$H" --script "$work/nul.txt"
expect 2 "unknown option '--fast'" -- "$H" --fast
expect 2 "missing its value" -- "$H" --seed
expect 2 "--seed needs a whole number" -- "$H" --seed abc
expect 2 "--max-frames needs a whole number" -- "$H" --max-frames 0
expect 2 "cannot enter" -- "$H" --dir "$work/no/such/dir"
exit $fail
