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
