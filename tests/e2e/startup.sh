#!/bin/bash
# Start-up on the headless runner: the silent end without windowmode.dat, a
# missing name file, the settings files a first start creates (byte for byte)
# and a second start leaves alone, full-screen mode.
set -u
work="$KORI_BINARY_DIR/e2e_startup"
rm -rf "$work"
mkdir -p "$work"
fail=0
H="$KORI_HEADLESS"

# fresh NAME: a copy of the runtime folder with only settei/windowmode.dat (byte 1).
fresh() {
    local d="$work/$1"
    cp -r "$KORI_RUNTIME_DIR" "$d"
    rm -f "$d"/settei/*.dat "$d"/title.jpg "$d"/data/henkourireki.dat
    printf '\001' >"$d/settei/windowmode.dat"
    echo "$d"
}

check() {  # check CONDITION-TEXT RESULT
    if [ "$2" != 0 ]; then echo "FAIL: $1"; fail=1; fi
}

printf 'tap ENTER\n' >"$work/key.txt"

# ---- no settei/windowmode.dat: exit 0 at once, nothing shown, nothing written
d=$(fresh nowindow)
rm "$d/settei/windowmode.dat"
printf 'shot never\n' >"$work/shot.txt"
"$H" --dir "$d" --script "$work/shot.txt" --shots "$work/shots_nowindow" 2>"$work/err"
check "no windowmode.dat: exit value" $?
[ -z "$(ls "$work/shots_nowindow")" ]; check "no windowmode.dat: a frame was shown" $?
[ -z "$(ls "$d/settei")" ]; check "no windowmode.dat: settings files were created" $?
[ ! -e "$d/data/henkourireki.dat" ]; check "no windowmode.dat: the library was started" $?

# ---- no data/name/tikuid.txt: the message waits for a key, then the end; no settings touched
d=$(fresh notikuid)
rm "$d/data/name/tikuid.txt"
"$H" --dir "$d" --script "$work/key.txt" 2>"$work/err"
check "no tikuid.txt: exit value" $?
! grep -q "ended with the script" "$work/err"; check "no tikuid.txt: the key was not waited for" $?
[ "$(ls "$d/settei")" = "windowmode.dat" ]; check "no tikuid.txt: settings files were read or created" $?

# ---- first start: every settings file with its default bytes
# le32 N: N as 4 little-endian bytes; repeat N COUNT: that COUNT times.
repeat() {
    local one all="" i v=$1
    printf -v one '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255))
    for ((i = 0; i < $2; i++)); do all+=$one; done
    printf "$all"
}
le32() { repeat "$1" 1; }
exp="$work/expected"
mkdir -p "$exp"
{ repeat 0 40; repeat 255 40; repeat 0 40; repeat 0 40; repeat 255 40; repeat 0 40; } >"$exp/unicolor.dat"
{ repeat 0 1741; repeat 0 1741; repeat 180 1741; repeat 0 1741; repeat 0 1741; repeat 180 1741; } >"$exp/unicolor_koukou.dat"
{ le32 8; le32 14; } >"$exp/murisettei.dat"
repeat 1 100 >"$exp/blsettei.dat"
printf '\000' >"$exp/senshunenpyou.dat"
le32 0 >"$exp/tokkunkoukasettei.dat"
le32 1 >"$exp/souryokuhyojisettei.dat"
le32 25 >"$exp/kakutokumaxsettei.dat"
le32 0 >"$exp/meishousettei.dat"
le32 33 >"$exp/genkaichokumensisuusettei.dat"
le32 0 >"$exp/karijougensettei.dat"
{ le32 50; le32 500; } >"$exp/kegasettei.dat"
le32 6 >"$exp/kegakaifukusettei.dat"
{
    for v in 50 5 5 5 5 5 5 5 5 5 5 0 0 0 0 0 0 0 0 0; do le32 $v; done
    for v in 100 100 100 100  310 30 30 30  30 310 30 30  30 30 310 30  30 30 30 310 \
             170 170 30 30  30 170 170 30  30 30 170 170  170 30 170 30  170 30 30 170  30 170 30 170; do le32 $v; done
    repeat 100 36
} >"$exp/seichouryokusettei.dat"
printf '\001' >"$exp/windowmode.dat"

d=$(fresh first)
"$H" --dir "$d" --script "$work/key.txt" 2>"$work/err"
check "first start: exit value" $?
! grep -q "ended with the script" "$work/err"; check "first start: the title did not wait for a key" $?
[ "$(ls "$d/settei" | sort)" = "$(ls "$exp" | sort)" ]; check "first start: the set of settings files" $?
for f in "$exp"/*.dat; do
    cmp -s "$f" "$d/settei/$(basename "$f")"; check "first start: $(basename "$f") differs from its default" $?
done

# ---- second start: the files are read, not rewritten (a changed value stays)
le32 30 >"$d/settei/kakutokumaxsettei.dat"
touch -d '2001-01-01' "$d"/settei/*.dat
"$H" --dir "$d" --script "$work/key.txt" 2>"$work/err"
check "second start: exit value" $?
cmp -s <(le32 30) "$d/settei/kakutokumaxsettei.dat"; check "second start: kakutokumaxsettei.dat was rewritten" $?
[ -z "$(find "$d/settei" -type f -newer "$work/key.txt")" ]; check "second start: a settings file was written" $?
for f in "$exp"/*.dat; do
    [ "$(basename "$f")" = kakutokumaxsettei.dat ] && continue
    cmp -s "$f" "$d/settei/$(basename "$f")"; check "second start: $(basename "$f") changed" $?
done

# ---- full screen (any byte but 1) runs just the same
d=$(fresh fullscreen)
printf '\000' >"$d/settei/windowmode.dat"
"$H" --dir "$d" --script "$work/key.txt" 2>"$work/err"
check "full screen: exit value" $?
[ -e "$d/settei/seichouryokusettei.dat" ]; check "full screen: settings not created" $?

exit $fail
