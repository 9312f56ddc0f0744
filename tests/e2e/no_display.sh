#!/bin/bash
# The real game started where no window can be had (no X display and no
# Wayland, as from a text console or a remote shell) says so and ends at
# once with a failure, writing nothing into its folder.
set -u
work="$KORI_BINARY_DIR/e2e_no_display"
rm -rf "$work"
mkdir -p "$work"
cp -r "$KORI_RUNTIME_DIR" "$work/game"
# A first start (settings files and the change history still to be made),
# and a commit marker of a save cut short that the start-up's recovery
# would remove: a start that went on would write or remove something.
rm -f "$work/game"/settei/*.dat "$work/game/data/henkourireki.dat"
printf '\001' >"$work/game/settei/windowmode.dat"
printf 'cut short' >"$work/game/save/commit.dat"

# Every path with its kind, size and modification time, and every file's sum.
listing() {
    (cd "$work/game" && find . -printf '%p %y %s %T@\n' | sort && find . -type f -exec md5sum {} + | sort)
}
listing >"$work/before"
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
    timeout -s KILL 10 "$work/game/$(basename "$KORI_GAME")" >"$work/out" 2>"$work/err" </dev/null
status=$?
listing >"$work/after"

fail=0
case "$status" in
0) echo "FAIL: the game ended with status 0"; fail=1 ;;
137) echo "FAIL: the game still ran after 10 s"; fail=1 ;;
esac
grep -q "cannot open the window: ." "$work/err" || { echo "FAIL: no message on stderr"; cat "$work/err"; fail=1; }
cmp -s "$work/before" "$work/after" || { echo "FAIL: the folder changed"; diff "$work/before" "$work/after"; fail=1; }
[ "$fail" = 0 ] && rm -rf "$work"
exit $fail
