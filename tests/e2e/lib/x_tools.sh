# Sourced by the tests that drive the game's real window: they need a virtual
# X server, xdotool and python3 (which reads the window); without them they
# are skipped.
for tool in xvfb-run xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 0
    fi
done

# python3 can be a launcher script (pyenv's) that costs half a second a
# call; the scripts read the window many times, so the interpreter it starts
# is called directly.
x_python=$(python3 -c 'import sys; print(sys.executable)')
python3() { "$x_python" "$@"; }

# game_window SECONDS [OTHER]: the id of the game's window once it shows
# (not OTHER's), or nothing after SECONDS. SDL may open a window as it
# starts and close it again for the one it keeps, under the same name: the
# window taken is the one found the same in three looks over a second.
game_window() {
    local end=$((SECONDS + $1)) id= last= seen=0
    while [ "$SECONDS" -lt "$end" ]; do
        id=$(xdotool search --onlyvisible --name '^KORIMARU2$' 2>/dev/null | grep -vx "${2:-}" | head -1)
        if [ -n "$id" ] && [ "$id" = "$last" ]; then
            seen=$((seen + 1))
            [ "$seen" -ge 2 ] && { echo "$id"; return; }
        else
            seen=0
        fi
        last=$id
        sleep 0.5
    done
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

# start_paused_replay SHOT: the replay of the previous October relay
# (sdl_live_view vtr of $KORI_BINARY_DIR) started in the background
# ($replay, its output in $work/replay.out) and its window ($window), once
# the paused replay draws the same frame pass after pass (its models
# loaded): that frame in SHOT. Ends the script with 1 otherwise.
start_paused_replay() {
    "$KORI_BINARY_DIR/sdl_live_view" vtr >"$work/replay.out" 2>&1 &
    replay=$!
    window=$(game_window 60)
    [ -n "$window" ] || { echo "FAIL: no replay window"; kill "$replay"; exit 1; }
    still_shot "$window" "$1" 120 || {
        echo "FAIL: the paused replay does not stand still (see $1*)"
        kill "$replay"
        exit 1
    }
    xdotool windowfocus --sync "$window" 2>/dev/null
}

# wait_until SECONDS COMMAND [ARGS...]: runs COMMAND every 0.1 s until it
# succeeds, and fails when SECONDS pass first. For a state that must come
# (a window drawn, a process ended): the script goes on as soon as it holds.
# A check that something does NOT happen still needs a fixed wait.
wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# ended PID: the process has ended.
ended() {
    ! kill -0 "$1" 2>/dev/null
}

# window_png WINDOW FILE: what the window shows, as a PNG.
window_png() {
    python3 "$KORI_SOURCE_DIR/tests/e2e/x_window_shot.py" "$1" png "$2"
}

# pixel_is WINDOW X Y "R G B": the window's pixel at X Y has that colour.
pixel_is() {
    [ "$(python3 "$KORI_SOURCE_DIR/tests/e2e/x_window_shot.py" "$1" pixel "$2" "$3")" = "$4" ]
}

# shows WINDOW EXPECTED SHOT: the window, written to SHOT, shows just what
# the PNG EXPECTED holds. differs: it was read and shows something else.
shows() {
    window_png "$1" "$3" && cmp -s "$2" "$3"
}
differs() {
    window_png "$1" "$3" && ! cmp -s "$2" "$3"
}

# drawn PNG: the picture is not all black (something was drawn).
drawn() {
    python3 -c 'import sys, zlib, struct
d = open(sys.argv[1], "rb").read()
i, idat = 8, b""
while i < len(d):
    n, = struct.unpack(">I", d[i:i + 4])
    if d[i + 4:i + 8] == b"IDAT":
        idat += d[i + 8:i + 8 + n]
    i += 12 + n
sys.exit(0 if any(b > 1 for b in zlib.decompress(idat)) else 1)' "$1"
}

# still_shot WINDOW FILE SECONDS: once the window shows a drawn picture that
# stands still (the same twice 1 s apart), that picture in FILE; fails when
# this does not happen within SECONDS (the last two pictures are kept, the
# other in FILE.again).
still_shot() {
    local end=$((SECONDS + $3))
    window_png "$1" "$2"
    while [ "$SECONDS" -lt "$end" ]; do
        sleep 1
        window_png "$1" "$2.again"
        if drawn "$2" && cmp -s "$2" "$2.again"; then
            rm -f "$2.again"
            return 0
        fi
        mv "$2.again" "$2"
    done
    window_png "$1" "$2.again"
    return 1
}

# cpu_ticks PID: user plus system clock ticks of the process so far.
cpu_ticks() {
    # Fields 14 and 15, counted after the ")" that ends the command name.
    sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# settle PID: waits (at most 60 s) until the start-up's background work (the
# world tables mapped by helper threads) is done: a second in which the
# process used under a tenth of a core.
settle() {
    local t0 t1 hz
    hz=$(getconf CLK_TCK)
    for _ in $(seq 1 60); do
        t0=$(cpu_ticks "$1")
        sleep 1
        t1=$(cpu_ticks "$1")
        [ $((t1 - t0)) -lt $((hz / 10)) ] && return
    done
}
