// The replay loops of the previous university ekidens: the live view's keys
// on the last-race copies, with "戻る" and ENTER in place of the end dialog.
#include "race_view/univ_replay.h"

#include "core/game_values.h"
#include "core/input.h"
#include "platform/platform.h"
#include "race_view/view_links.h"
#include "race_view/view_loop.h"

int replay_setup_done;

// The three tables differ only in the race descriptor and the leg-entries and leg-standings loops;
// a change to one of the shared rows (analysis, graph, course, follow, target) reaches all three
// replays.
static const ViewLoopRace october_replay_rows = {
    &october_ekiden_replay, 1, october_ekiden_replay_leg_entries_loop, october_ekiden_replay_leg_standings_loop,
    univ_loop_analysis, univ_loop_graph, previous_ekiden_course_info_loop, univ_loop_follow_player,
    univ_loop_next_target, univ_loop_previous_target, 1,
};
static const ViewLoopRace november_replay_rows = {
    &november_ekiden_replay, 1, november_ekiden_replay_leg_entries_loop, november_ekiden_replay_leg_standings_loop,
    univ_loop_analysis, univ_loop_graph, previous_ekiden_course_info_loop, univ_loop_follow_player,
    univ_loop_next_target, univ_loop_previous_target, 1,
};
static const ViewLoopRace new_year_replay_rows = {
    &new_year_ekiden_replay, 1, new_year_ekiden_replay_leg_entries_loop, new_year_ekiden_replay_leg_standings_loop,
    univ_loop_analysis, univ_loop_graph, previous_ekiden_course_info_loop, univ_loop_follow_player,
    univ_loop_next_target, univ_loop_previous_target, 1,
};

// The source is filled once per call, and one frame is drawn before the loop reads a key, so the
// picture is up while the first pass waits for input.
static void run_replay(const ViewLoopRace& rows, void (*frame)())
{
    UnivRaceSource source;
    last_race_univ_source(&source);
    if (replay_setup_done == 0) {
        // A player's university that did not run this race has no model on the road, so -1 is
        // passed in its place.
        start_race_view(univ_in_field(*rows.univ, source, player_university) ? player_university : -1);
        replay_setup_done = 1;
    }
    frame();
    while (game_mode != GAME_MODE_QUIT) {
        if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN)) {
            WaitTimer(200);
            return;
        }
        // The pass refers to the leg lengths inside the local source, so source has to outlive it.
        ViewLoopPass pass = {&rows, source.leg_count, source.leg_length};
        // A 0 from either call ends the replay without drawing again; after a 0 from the key rows
        // finish_view_pass is not called.
        if (!run_view_key_rows(pass) || !finish_view_pass())
            return;
        frame();
    }
}

void october_ekiden_replay_loop() { run_replay(october_replay_rows, draw_october_ekiden_replay); }
void november_ekiden_replay_loop() { run_replay(november_replay_rows, draw_november_ekiden_replay); }
void new_year_ekiden_replay_loop() { run_replay(new_year_replay_rows, draw_new_year_ekiden_replay); }
