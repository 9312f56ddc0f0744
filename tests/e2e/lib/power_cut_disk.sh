# Shared by the power-cut scripts (source it after `set -u`, with the test's
# name): the game's folder on an ext4 image, loop-mounted, at $g; power cuts
# at chosen instants (power_cut.py shuts the file system down without
# flushing its journal, so nothing written after that instant reaches the
# image, and kills the game); the image mounted again (ext4 replays its
# journal), checked, and a fresh run continues the latest save: save/ must be
# a whole save set and data/ that save's history byte for byte.
#
# Each trial starts where the one before left the folder, as a player would
# after the continue: the saved game (after a trial that failed, the folder
# as saved, from a copy). A mark is looked at before the game starts
# (power_cut.py starts it): a watcher started beside the game may first look
# once the game is past the mark (a new game writes all its emptying's
# records to the log in a burst), and on a loaded machine it did.
#
# KORI_POWER_CUT_MOUNT, when set, gives the image's mount options (for
# example data=writeback: a file's data may then reach the disk after the
# metadata that names it, so a cut can leave a renamed file holding zeros).
#
# Needs root (a loop device and a mount); skipped, saying why, without.
measured=""
skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "loop-mounting a file system image needs root"
for tool in losetup mkfs.ext4 e2fsck mount umount python3; do
    command -v "$tool" >/dev/null || skip "no $tool on this machine"
done
. "$KORI_SOURCE_DIR/tests/e2e/lib/common.sh"
e2e_begin "$1${KORI_POWER_CUT_MOUNT:+_${KORI_POWER_CUT_MOUNT//[^a-z0-9]/_}}"
seed=31

img_dir=$(mktemp -d "${TMPDIR:-/tmp}/kori_test_power_cut_disk.XXXXXX")
mnt="$img_dir/mnt"
img="$img_dir/game.img"
dev=""
mkdir "$mnt"
detach() {
    if mountpoint -q "$mnt"; then
        umount "$mnt" 2>/dev/null || { sleep 1; umount "$mnt"; }
    fi
    [ -n "$dev" ] && losetup -d "$dev"
    dev=""
}
# The saved game's copy (some GB after a season's play) goes with the image.
trap 'detach; rm -rf "$img_dir" "$work/saved_game"' EXIT
trap 'exit 1' TERM INT HUP  # a time limit's signal unmounts too
mount_image() { mount -t ext4 ${KORI_POWER_CUT_MOUNT:+-o "$KORI_POWER_CUT_MOUNT"} "$dev" "$mnt"; }
# attach: the image on a free loop device, mounted at $mnt.
attach() {
    dev=$(losetup --find --show "$img") || { echo "FAIL: no free loop device for the image"; exit 1; }
    mount_image || { echo "FAIL: the image no longer mounts"; exit 1; }
}
truncate -s 20G "$img"
mkfs.ext4 -q -F "$img" || skip "mkfs.ext4 cannot make an image under ${TMPDIR:-/tmp}"
dev=$(losetup --find --show "$img") || skip "no loop device can be had ($(losetup --find 2>&1))"
mount_image || skip "an ext4 image cannot be mounted from a loop device here${KORI_POWER_CUT_MOUNT:+ with $KORI_POWER_CUT_MOUNT}"
cp -a "$work/game" "$mnt/game"
rm -rf "$work/game"
g="$mnt/game"
export GAME="$g"
# The game syncs for real here: the test suite's shortcut would lose all.
unset KORI_TEST_NO_SYNC

# sums FOLDER: the checksum of every file under FOLDER of the game's folder.
sums() {
    (cd "$g" && find "$1" -type f -print0 | sort -z | xargs -0 md5sum)
}
# record NAME: the sums of data/ and save/ (its id aside: each save draws a
# fresh one) and data/'s sizes as they stand, kept outside the image.
record() {
    sums data >"$work/$1.data"
    sums save | grep -v ' save/saveid.dat$' >"$work/$1.save"
    (cd "$g" && find data -type f -printf '%s %p\n') >"$work/$1.sizes"
}
# run NAME: plays $work/NAME.txt to its end (e2e_run, in the image's folder).
run() {
    "$KORI_HEADLESS" --dir "$g" --seed "$seed" --script "$work/$1.txt" --shots "$work/shots" \
        >"$work/$1.out" 2>"$work/$1.err"
    local got=$?
    [ "$got" = 0 ] || { echo "FAIL: $1 exited $got"; tail -5 "$work/$1.err"; fail=1; }
}

# From the news screen: the header's MENU, 終了 and 本当に終了, which saves.
save_quit="click 10 5
wait 1000
tap Z
wait 300
$e2e_quit_steps"
{ echo "$e2e_continue_steps"; printf 'wait 2000\nshot continued\n'; } >"$work/continue.txt"
# lay_saved_game: plays $work/base.txt, which must end saved, and keeps the
# folder's sums as "saved" and a copy of it outside the image.
lay_saved_game() {
    local t0
    ref=saved
    t0=$(date +%s)
    run base
    [ -s "$g/save/save.dat" ] || { echo "FAIL: the saved game wrote no save set"; exit 1; }
    record saved
    echo "the saved game: $(($(date +%s) - t0)) s, $(wc -l <"$work/saved.data") files under data/," \
        "$(du -sm "$g" | cut -f1) MB"
    rm -rf "$work/saved_game"
    cp -a "$g" "$work/saved_game"
}

# size_in SIZES FILE: FILE's size in bytes as listed in SIZES, or "absent".
size_in() {
    local n
    n=$(grep -m1 " $2\$" "$1" | cut -d' ' -f1)
    if [ -n "$n" ]; then echo "$n bytes"; else echo absent; fi
}
# saved_back: the game's folder as it was at the first save, put back whole
# from its copy: after a trial that failed (so that the next is judged on
# its own) or one that left the play's save the latest.
saved_back() {
    rm -rf "$g"
    cp -a "$work/saved_game" "$g"
    sync -f "$g"
    ref=saved
}
# against WHAT: after a cut and a continue, save/ must be a save this test
# made and data/ that save's history; ref names it.
against() {
    local now=$work/now
    record now
    if cmp -s "$now.save" "$work/saved.save"; then
        ref=saved
    elif cmp -s "$now.save" "$work/play_saved.save"; then
        ref=play_saved
    else
        echo "FAIL: $1: save/ is neither save:"; diff "$work/saved.save" "$now.save" | head -6; fail=1
        saved_back
        return
    fi
    if cmp -s "$now.data" "$work/$ref.data"; then
        echo "held: $1: data/ is the history of the $ref save, byte for byte"
        return
    fi
    echo "FAIL: $1: save/ is the $ref save; data/ differs from its history in" \
        "$(diff "$work/$ref.data" "$now.data" | grep '^[<>]' | awk '{print $3}' | sort -u | wc -l) files"
    diff "$work/$ref.data" "$now.data" | grep '^[<>]' | awk '{print $3}' | sort -u | head -8 |
        while read -r f; do echo "  $f: $(size_in "$work/$ref.sizes" "$f") at the save, $(size_in "$now.sizes" "$f") now"; done
    fail=1
    saved_back
}

# watch SCRIPT MARK DELAY|measure: plays SCRIPT under power_cut.py, which
# takes the mark's state before it starts the game; its note in cut.note.
watch() {
    python3 "$KORI_SOURCE_DIR/tests/e2e/lib/power_cut.py" "$mnt" "$2" "$3" "$work/cut.out" "$work/cut.err" \
        "$KORI_HEADLESS" --dir "$g" --seed "$seed" --script "$work/$1.txt" --shots "$work/shots" >"$work/cut.note"
}
# The game's exit status as the watcher saw it end on its own ("" when cut).
exit_status() { sed -n 's/^exit //p' "$work/cut.note"; }
note() { head -1 "$work/cut.note"; }

# power_cut SCRIPT MARK DELAY [TRIES]: runs SCRIPT and cuts the power DELAY
# seconds after MARK (see power_cut.py); the file system mounted anew and
# checked, a continue; then against. A run that ends before its cut (this
# one ran faster than the measured one: the machine grew quieter) is
# continued back to the save and tried again from the trial's own start
# (a run that saved on its way leaves its save the latest: the first save's
# folder is put back, or the mark would be behind the game), the cut brought
# forward to the same part of the run just seen, within 0.6 of the delay and
# of the seconds that run went on past its mark; up to TRIES runs in all (3),
# as a loaded machine's pace can double from one run to the next. A trial
# that never cut is continued and put back the same way, so that the trials
# after it still start where they expect.
power_cut() {
    local script=$1 mark=$2 delay=$3 tries=${4:-3} what="$1 cut $3 s after $2" t0 from=$ref
    t0=$(date +%s)
    if ! watch "$script" "$mark" "$delay"; then
        local status
        status=$(exit_status)
        [ "$status" = 0 ] || { echo "FAIL: $what: the game exited $status"; tail -5 "$work/cut.err"; fail=1; }
        local again=0
        if [ "$tries" -gt 1 ] && grep -q "before the cut" "$work/cut.note"; then
            again=1
            echo "note: $what: $(note); tried again earlier"
        else
            echo "FAIL: $what: no cut ($(note))"; tail -3 "$work/cut.out"; fail=1
        fi
        # Tried again or not, the next run starts where this trial did.
        run continue
        against "$what, ended uncut, and a continue"
        [ "$from" = saved ] && [ "$ref" != saved ] && saved_back
        [ "$again" = 1 ] || return
        # The seconds the game ran past its mark this time, and the
        # measured span where this run is the measured one.
        local ended seen=0
        ended=$(sed -n 's/.*the game ended \([0-9.]*\) s after.*/\1/p' "$work/cut.note")
        [ "$script $mark" = "$measured" ] && seen=${span:-0}
        power_cut "$script" "$mark" "$(awk -v d="$delay" -v e="${ended:-0}" -v s="$seen" 'BEGIN {
            n = d * 0.6; if (e > 0 && e * 0.6 < n) n = e * 0.6
            if (s > 0 && e > 0 && d * e / s < n) n = d * e / s; printf "%.2f", n }')" $((tries - 1))
        return
    fi
    # What the disk held: the journal replayed at the mount, then a check.
    detach
    dev=$(losetup --find --show "$img")
    mount_image || { echo "FAIL: $what: the image does not mount"; fail=1; exit 1; }
    umount "$mnt"
    e2fsck -fn "$dev" >"$work/fsck.out" 2>&1 ||
        { echo "FAIL: $what: the file system is damaged"; tail -5 "$work/fsck.out"; fail=1; }
    losetup -d "$dev"
    dev=""
    attach
    run continue
    against "$what ($(note); $(($(date +%s) - t0)) s)"
}

# measure SCRIPT MARK: runs SCRIPT on the image, uncut, and sets span to the
# seconds from MARK to its end (see power_cut.py), measured to "SCRIPT MARK";
# for a "grows" mark, grew to the bytes its file grew by.
measure() {
    watch "$1" "$2" measure
    span=$(note)
    grew=$(sed -n 's/^grew //p' "$work/cut.note")
    measured="$1 $2"
    local status
    status=$(exit_status)
    [ "$status" = 0 ] || { echo "FAIL: $1 exited $status"; tail -5 "$work/cut.err"; fail=1; }
    case "$span" in
    [0-9]*.[0-9][0-9]) echo "$1: $span s from $2 to its end" ;;
    *) echo "FAIL: $1: its length not measured ($span)"; fail=1; span=10 ;;
    esac
}
# part F: F times span, in seconds.
part() { awk -v f="$1" -v s="$span" 'BEGIN { printf "%.2f", f * s }'; }
# grown F: F times grew, in bytes: with "grows:FILE:", a mark the game
# reaches at the same point of its work however fast the machine runs it
# (a cut placed in seconds falls past the end of a run that went faster).
grown() { awk -v f="$1" -v g="${grew:-0}" 'BEGIN { printf "%d", f * g }'; }
