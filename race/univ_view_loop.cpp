// The live view of a university ekiden after its simulation: the key loop
// around the race's frame. It moves the clock and the camera, opens the
// information screens and ends when the player confirms "イベント終了＞＞".
#include "core/game_values.h"
#include "core/input.h"
#include "entry/course_page.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "race_view/view_links.h"
#include "race_view/view_loop.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"

// Runs the live view of whichever university ekiden univ_race points at. The race's index selects
// a row of univ_live_views, which supplies the frame to draw and the screens its keys open. Each
// pass handles the end and instruction buttons first, then the shared key rows, and finally
// redraws. The New Year entry screen takes an argument, unlike the other two races' screens in
// that slot, and so gets a small wrapper.
static void new_year_live_entries()
{
    new_year_ekiden_leg_entries_loop(0);
}

// What the loop needs for one race. rows is handed by pointer to the shared key handling.
struct UnivLiveView {
    void (*frame)();
    ViewLoopRace rows;
    int instructions;      // the "指示内容確認へ" button
};

// In UnivRaceIndex order.
static const UnivLiveView univ_live_views[UNIV_RACE_COUNT] = {
    {draw_new_year_ekiden_live_view,
     {&new_year_ekiden_live, 0, new_year_live_entries, new_year_ekiden_leg_standings_loop, univ_loop_analysis,
      univ_loop_graph, ekiden_course_info_loop, univ_loop_follow_player, univ_loop_next_target,
      univ_loop_previous_target, 1},
     1},
    {draw_october_ekiden_live_view,
     {&october_ekiden_live, 0, october_ekiden_leg_entries_loop, october_ekiden_leg_standings_loop,
      univ_loop_analysis, univ_loop_graph, ekiden_course_info_loop, univ_loop_follow_player,
      univ_loop_next_target, univ_loop_previous_target, 1},
     0},
    {draw_november_ekiden_live_view,
     {&november_ekiden_live, 0, november_ekiden_leg_entries_loop, november_ekiden_leg_standings_loop,
      univ_loop_analysis, univ_loop_graph, ekiden_course_info_loop, univ_loop_follow_player,
      univ_loop_next_target, univ_loop_previous_target, 1},
     0},
};

// Returns without drawing when holiday_active is 1 or when univ_race does not point into
// univ_races. Otherwise it draws one frame before taking input, so there is a picture to act on.
void univ_live_view_loop()
{
    int race = 0;
    while (race < UNIV_RACE_COUNT && univ_race != &univ_races[race])
        ++race;
    if (holiday_active == 1 || race == UNIV_RACE_COUNT)
        return;
    const UnivLiveView& view = univ_live_views[race];
    view.frame();
    while (game_mode != GAME_MODE_QUIT) {
        // Declining the confirmation does not skip the pass: the remaining input is still handled
        // and the frame redrawn.
        if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN)) {
            if (confirm_end_of_view())
                return;
        }
        // The button has two click areas at the same height, and works only while fixed_point_mode
        // is 0. A negative followed team opens nothing.
        if (view.instructions && fixed_point_mode == 0 &&
            (wait_click_in_rect(130, 160, 258, 176) == 1 || wait_click_in_rect(888, 160, 1016, 176) == 1)) {
            int u = univ_followed_team();
            if (u >= 0)
                show_instruction_summary(u);
        }
        // Fetched anew on each pass, so the key rows get the current leg count and lengths.
        UnivRaceSource source;
        live_univ_source(&source);
        ViewLoopPass pass = {&view.rows, source.leg_count, source.leg_length};
        // Either call can end the view. If the key rows return false, finish_view_pass is not
        // called at all.
        if (!run_view_key_rows(pass) || !finish_view_pass())
            return;
        view.frame();
    }
}
