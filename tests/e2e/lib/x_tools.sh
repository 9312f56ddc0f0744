# Sourced by the tests that drive the game's real window: they need a virtual
# X server, xdotool and python3 (which reads the window); without them they
# are skipped.
for tool in xvfb-run xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 0
    fi
done
