# Shared by the end-to-end scripts (source it after `set -u`).

# e2e_begin NAME: a fresh work folder $work ($KORI_BINARY_DIR/e2e_NAME) with
# its shots folder and a copy of the runtime folder without a save set or a
# weather log in $work/game; fail=0.
e2e_begin() {
    work="$KORI_BINARY_DIR/e2e_$1"
    rm -rf "$work"
    mkdir -p "$work/shots"
    cp -r "$KORI_RUNTIME_DIR" "$work/game"
    rm -rf "$work/game/save"/* "$work/game/data/tenki"/*
    fail=0
}

# e2e_run NAME SEED: plays $work/NAME.txt in $work/game; the exit status must
# be 0 and no wait of the script may have stalled.
e2e_run() {
    "$KORI_HEADLESS" --dir "$work/game" --seed "$2" --script "$work/$1.txt" --shots "$work/shots" \
        >"$work/$1.out" 2>"$work/$1.err"
    local got=$?
    if [ "$got" != 0 ]; then
        echo "FAIL: $1 exited $got"; cat "$work/$1.err"; fail=1
    fi
    if grep -q "in 60 s of game time" "$work/$1.err"; then
        echo "FAIL: $1 stalled"; cat "$work/$1.err"; fail=1
    fi
}

# e2e_holiday YEARS MONTH: the script lines of the header's MENU and
# ルンルン休暇 for that many years until that month.
e2e_holiday() {
    printf 'click 10 8\nwait 1000\nclick 250 505\nwait 1000\ntext %d\ntap ENTER\nwait 1000\ntext %d\ntap ENTER\nwait 500\n' \
        "$1" "$2"
}

# e2e_holiday_played YEARS MONTH: e2e_holiday, then 80 s of game time with A
# tapped each second and 3 s more, which a holiday of a month or more needs
# to run to its end.
e2e_holiday_played() {
    e2e_holiday "$1" "$2"
    for _ in $(seq 1 80); do printf 'wait 1000\ntap A\n'; done
    printf 'wait 3000\n'
}

# The title, the MENU and 新規スタート: the start's choices, or its question.
e2e_new_game_steps='wait 200
tap SPACE
wait 300
tap Z
wait 300
click 250 105'

# The title, the MENU, 新規スタート and the hard start with the first high
# school and university of the lists and salary 0, up to the news screen.
e2e_hard_start="$e2e_new_game_steps"'
wait 300
click 250 377
wait 300
click 450 705
wait 300
tap SPACE
wait 300
click 20 180
wait 300
click 60 305
wait 300
click 420 35
wait 300
click 60 305
wait 300
text 0
tap ENTER
wait 100
tap ENTER
wait 300'

# The title, the MENU and "つづきから始める": the saved game is loading.
e2e_continue_steps='wait 200
tap SPACE
wait 300
tap Z
wait 300
click 20 25'

# The MENU's "終了" and "本当に終了", then a wait and a shot that must not be
# reached: the script of a run that ends through quitting ends with these.
e2e_quit_steps='click 250 25
wait 300
tap Z
wait 300
click 20 375
wait 1000
shot never'
