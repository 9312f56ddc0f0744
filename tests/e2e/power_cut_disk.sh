#!/bin/bash
# Power cuts on a real file system (tests/e2e/lib/power_cut_disk.sh: the
# game's folder on a loop-mounted ext4 image, each cut followed by a fresh
# run's continue, data/ then the latest save's history byte for byte).
#
# The instants: a play after a continue (at its first history write and
# through its history writes), a continue's put-back of an unsaved play, a
# save (its set written, its commit, after the game ended) and a new game
# (its emptying, and after it). Instants inside a play are parts of its
# work, the log grown by a fraction of what it grew in a run of its own on
# the image just before: a mark the game reaches whatever the machine's
# pace. Those inside a new game are fractions of its length as measured
# there: fixed seconds would fall after the end on a faster machine or a
# faster game.
set -u
. "$KORI_SOURCE_DIR/tests/e2e/lib/power_cut_disk.sh" power_cut_disk

# 1. The saved game: a new game, saved at once. Its play: a continue and a
# holiday until November (some 4,000 history files written: the races of
# spring, summer and October), not saved, or saved at its end; the saved
# play's history is made first on a copy of the folder outside the image
# (the game plays alike from the same save and seed).
{ echo "$e2e_hard_start"; echo "$save_quit"; } >"$work/base.txt"
{ echo "$e2e_continue_steps"; printf 'wait 2000\n'; e2e_holiday_played 0 11; } >"$work/play.txt"
{ cat "$work/play.txt"; echo "$save_quit"; } >"$work/play_save.txt"
{ echo "$e2e_hard_start"; printf 'wait 5000\n'; } >"$work/new_game.txt"
lay_saved_game
cp -a "$g" "$work/copy"
t0=$(date +%s)
(g="$work/copy" && export KORI_TEST_NO_SYNC=1 && run play_save && record play_saved)
rm -rf "$work/copy"
[ -s "$work/play_saved.data" ] || { echo "FAIL: the play's save on the copy"; exit 1; }
echo "the play and its save (on the copy): $(($(date +%s) - t0)) s;" \
    "$(diff "$work/saved.data" "$work/play_saved.data" | grep -c '^>') files under data/ changed or made"
cmp -s "$work/saved.save" "$work/play_saved.save" && { echo "FAIL: the play's save changed no save file"; exit 1; }

# 2. A play after a continue: measured from the log's first growth (the
# first history write's record) to its end, and continued back; then cut at
# that growth, when the log has grown by a fifth, half and four fifths of
# what the whole play grows it, and just after the play ended without
# saving. (Cut at those parts of the play's length in seconds, a run that
# went faster than the measured one on a loaded machine ended before the
# cut, twice in a row.)
measure play grows:undo/kept.dat
run continue
against "the play, not saved, and a continue"
power_cut play grows:undo/kept.dat 0
for f in 0.2 0.5 0.8; do power_cut play "grows:undo/kept.dat:$(grown $f)" 0; done
power_cut play ended 0.5
# 3. A continue of the whole play, never saved: as undo.trash/ first
# changes (the put-back's folder for the play's files it moves aside, or
# the remover freeing what the run before left there), moments later, and
# just after the continue ended.
for at in "other:undo.trash 0" "other:undo.trash 0.1" "other:undo.trash 0.4" "ended 0.5"; do
    run play
    power_cut continue $at
done
# 4. A save: its id's temporary is written last before the hand-over and
# the commit; the commit marker made, and gone (the set in place); the
# game ended after its save. A cut that leaves the play's save the latest
# one is followed by saved_back, for the next.
for mark in exists:save/saveid.dat.tmp exists:save/commit.dat gone:save/commit.dat ended; do
    power_cut play_save "$mark" "$([ "$mark" = ended ] && echo 0.5 || echo 0)"
    [ "$ref" = play_saved ] && [ "$mark" != ended ] && saved_back
done
# 5. A new game over the latest save, measured from its start and
# continued back: its emptying (at the log's first growth, and a twentieth
# of the way in), half way, and after it.
measure new_game start
run continue
against "a new game, not saved, and a continue"
power_cut new_game grows:undo/kept.dat 0
power_cut new_game grows:undo/kept.dat "$(part 0.05)"
power_cut new_game start "$(part 0.5)"
power_cut new_game ended 0.5
exit $fail
