#include "menu/new_game_world.h"

#include "core/runner_model.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "menu/facilities.h"
#include "menu/freshmen.h"
#include "menu/history_files.h"
#include "menu/new_game_inputs.h"
#include "menu/new_game_opening.h"
#include "menu/new_game_reset.h"
#include "menu/new_game_screen.h"
#include "menu/record_init.h"
#include "menu/tenacity_spurt.h"

void new_game_reset_phase()
{
    wait_for_world_memory();
    draw_progress_line(240, 20, "走り込み中…");
    reset_world_for_new_game();
    define_facility_catalogue();
    give_initial_facilities();
}

void new_game_names_phase()
{
    draw_runner_names();
    set_slot_fields();
}

int new_game_values_phase()
{
    if (!read_initial_values())
        return 0;
    init_school_records();
    init_area_records();
    init_record_books();
    set_opening_seeds();
    return 1;
}

void new_game_create_univ_phase()
{
    growth_system_switch = 1;
    compact_race_snapshot = 1;
    draw_progress_line(240, 20, "走り込み中…");
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        create_univ_runner(i);
}

void new_game_create_hs_phase()
{
    for (int j = 0; j < HS_RUNNERS; ++j)
        create_hs_runner(j);
}

int generate_new_world()
{
    if (!check_new_game_inputs())
        return 0;
    // The earlier game's history must go as a whole: a history that cannot
    // be emptied keeps the new game from starting, before anything changes.
    draw_progress_line(240, 20, "走り込み中…");
    HistoryRefusal refusal;
    if (check_history_files(&refusal) != 0) {
        show_history_refusal(&refusal, 0);
        return 0;
    }
    new_game_reset_phase();
    // The emptying is kept for the save on disk: continuing it, should this
    // game never be saved, brings the earlier history back.
    undo_play_of_save_on_disk(save_set_on_disk());
    if (empty_history_files(&refusal) < 0) {
        refusal.kept = undo_keeps_play();
        show_history_refusal(&refusal, 1);
        return 0;
    }
    new_game_names_phase();
    if (!new_game_values_phase())
        return 0;
    new_game_create_univ_phase();
    if (!assign_univ_freshmen())
        return 0;
    new_game_create_hs_phase();
    if (!assign_hs_freshmen())
        return 0;
    set_opening_state();
    return 1;
}

int finish_new_world(int show_tips)
{
    assign_tenacity_and_spurt();
    if (show_tips)
        show_coaching_tips();
    set_starting_selections();
    return write_opening_chronicles();
}
