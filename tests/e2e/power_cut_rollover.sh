#!/bin/bash
# Power cuts during the year's rollover on a real file system
# (tests/e2e/lib/power_cut_disk.sh: the game's folder on a loop-mounted
# ext4 image, each cut followed by a fresh run's continue, data/ then the
# latest save's history byte for byte).
#
# The saved game: a new game on holiday until 12月上旬 of its first year,
# saved. Its play: a continue and a holiday across the rollover until April,
# saved by the game itself at the end of the rollover's turn (the autosave
# of 4月5日), its history made first in a run of its own on the image. The
# winter's races (the national high-school ekiden among them) append to the
# yearbooks of the runners who leave at the rollover; the rollover then
# empties those yearbooks for the new first-years who take their places, so
# each was grown since the save, and what the play appended to it may not
# have reached the disk when the power goes.
#
# The instants: the rollover's start (the graduates file grows), its
# emptying of the first yearbook that held lines, of the first high-school
# one (after all the university first-years'), and of the last; after it,
# a tenth and a quarter of the rollover's measured span past the last
# emptying (the emptied names are then on disk with the log's next sync,
# while what the play appended to those yearbooks may not be: their copies
# hold only the save's bytes), the autosave begun (its first temporary
# made) and the game ended after it. Each mark is a file the game changes
# on its way whatever the trial before left (that trial's continue gave
# data/ back as saved).
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/power_cut_disk.sh" power_cut_rollover

{ echo "$e2e_hard_start"; printf 'wait 2000\n'; e2e_holiday_played 0 12; echo "$save_quit"; } >"$work/base.txt"
{ echo "$e2e_continue_steps"; printf 'wait 2000\n'; e2e_holiday_played 0 4; } >"$work/play.txt"
lay_saved_game
grep -q ' data/r/r.dat$' "$work/saved.sizes" || { echo "FAIL: the saved game has no graduates file"; exit 1; }

# The play, measured from the rollover's start to its end; the autosave it
# ends with continued. The yearbooks it emptied: those that held lines at the
# save and are empty at the autosave, in the order the rollover empties them
# (the university's first-years, then the high schools', each by number).
measure play grows:data/r/r.dat
record play_saved
cmp -s "$work/saved.save" "$work/play_saved.save" && { echo "FAIL: the play's autosave changed no save file"; exit 1; }
books=()
while read -r book; do books+=("$book"); done < <(
    join -1 2 -2 2 <(sort -k2 "$work/saved.sizes") <(sort -k2 "$work/play_saved.sizes") |
        awk '$2 > 0 && $3 == 0 && $1 ~ /^data\/tenki\/n_s_(univ|koukou)[0-9]+\.dat$/ { print $1 }' |
        sed 's/^\(.*n_s_\)\(univ\|koukou\)\([0-9]*\)\.dat$/\2 \3 &/' | sort -k1,1r -k2,2n | cut -d' ' -f3)
[ "${#books[@]}" -gt 0 ] || { echo "FAIL: the rollover emptied no yearbook that held lines"; exit 1; }
first_hs=$(printf '%s\n' "${books[@]}" | grep -m1 '/n_s_koukou' || true)
echo "the rollover emptied ${#books[@]} yearbooks that held lines; the first: ${books[0]}, of a high school: ${first_hs:-none}"
run continue
against "the play, saved by the game, and a continue"
[ "$ref" = play_saved ] || { echo "FAIL: the continue after the play is not of its autosave"; exit 1; }

# Each cut plays from the first save: one that left the autosave the latest
# is followed by saved_back. The cut a minute past the last emptying comes
# after the game has ended, as one placed in seconds does when the run goes
# faster than the measured one: its second try must start from the first
# save again (the uncut run left its autosave the latest, the yearbooks
# already emptied) and be cut inside the run.
cuts=("grows:data/r/r.dat 0")
while read -r book; do cuts+=("empty:$book 0"); done < <(printf '%s\n' "${books[0]}" $first_hs "${books[-1]}" | awk '!seen[$0]++')
last=${books[-1]}
cuts+=("empty:$last $(part 0.1)" "empty:$last $(part 0.25)" "empty:$last 60" "exists:save/save5.dat.tmp 0" "ended 0.5")
for cut in "${cuts[@]}"; do
    [ "$ref" = play_saved ] && saved_back
    power_cut play $cut
done
exit $fail
