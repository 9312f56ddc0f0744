#!/bin/bash
# The real game binary started from another folder still runs in its own:
# it reads settei/windowmode.dat there and creates a missing settings file
# there, under a virtual X server, until it is stopped at the title.
set -u
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: skipped"
    exit 0
fi
work="$KORI_BINARY_DIR/e2e_game_folder"
rm -rf "$work"
mkdir -p "$work/elsewhere"
cp -r "$KORI_RUNTIME_DIR" "$work/game"
rm -f "$work/game/settei/murisettei.dat"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cd "$work/elsewhere"
timeout 90 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/game/$(basename "$KORI_GAME")" >/dev/null 2>&1 &
runner=$!
# Start-up writes the missing settings file before the title waits for a key.
for _ in $(seq 1 800); do
    [ -e "$work/game/settei/murisettei.dat" ] && break
    sleep 0.1
done
kill "$runner" 2>/dev/null
pkill -f "$work/game/" 2>/dev/null
wait "$runner" 2>/dev/null
fail=0
[ -e "$work/game/settei/murisettei.dat" ] || { echo "FAIL: the game did not run in its own folder"; fail=1; }
[ -e "$work/elsewhere/settei" ] && { echo "FAIL: the game wrote into the folder it was started from"; fail=1; }
rm -rf "$work"
exit $fail
