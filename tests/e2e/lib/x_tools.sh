# Sourced by the tests that drive the game's real window: they need a virtual
# X server, xdotool and python3 (which reads the window); without them they
# are skipped.
for tool in xvfb-run xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 0
    fi
done

# game_window SECONDS: the id of the game's window once it shows, or nothing
# after SECONDS. xdotool's search gives up when a window it looks at goes
# away meanwhile (SDL opens and closes one while it starts), so it is asked
# again until then.
game_window() {
    local end=$((SECONDS + $1)) id=
    while [ -z "$id" ] && [ "$SECONDS" -lt "$end" ]; do
        id=$(timeout $((end - SECONDS + 1)) xdotool search --sync --onlyvisible --limit 1 --name '^KORIMARU2$' \
            2>/dev/null)
        [ -n "$id" ] || sleep 0.2
    done
    echo "$id"
}

# x_inside [GAME]: runs this script again as "$0 inside" under a virtual X
# server in a fresh $work, and ends with its status ($work kept on a failure).
# With GAME, $work/game is a copy of the runtime folder with no settings but
# window mode.
x_inside() {
    rm -rf "$work"
    mkdir -p "$work"
    if [ "${1:-}" = game ]; then
        cp -r "$KORI_RUNTIME_DIR" "$work/game"
        rm -f "$work/game/settei"/*.dat
        printf '\001' >"$work/game/settei/windowmode.dat"
    fi
    # The desktop libraries SDL loads keep a few blocks until exit.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" inside
    local status=$?
    [ "$status" = 0 ] && rm -rf "$work"
    exit $status
}

# start_game: the game of $work/game started in the background ($game, its
# output in $work/game.out) and its window ($window); ends the script with 1
# when no window shows within 60 s.
start_game() {
    cd "$work/game" || exit 1
    ./"$(basename "$KORI_GAME")" >"$work/game.out" 2>&1 &
    game=$!
    window=$(game_window 60)
    [ -n "$window" ] || { echo "FAIL: no game window"; kill "$game"; exit 1; }
}
