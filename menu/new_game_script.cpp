#include "menu/new_game_script.h"

#include "core/runner_model.h"
#include "core/world.h"
#include "menu/new_game_screen.h"
#include "menu/new_game_world.h"
#include "menu/start_effects.h"

static int clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

static void choose_university(int u)
{
    player_university = u;
    shown_university = u;
    shown_university_runner = first_runner_of_university(u);
}

static void apply_easy_start(const StartChoices *c)
{
    edit_mode = c->edit ? 1 : 0;
    easy_start = 1;
    new_game_in_progress = 1;
    assign_league_divisions_by_fame();
    give_luxury_dormitory(0);
    pre_grow_universities(-1);
    rate_all_univ_runners();
    shown_university = 0;
    shown_university_runner = first_runner_of_university(0);
    choose_university(clamp(c->university, 0, NUM_UNIVERSITIES - 1));
    new_game_in_progress = 1;
    pre_grow_high_schools(-1);
    new_game_in_progress = 0;
    rate_all_hs_runners();
    draw_progress_line(240, 372, "走り込み中です…");
    recompute_hs_rankings();
    new_game_in_progress = 1;
    player_high_school = clamp(c->high_school, 0, NUM_HIGH_SCHOOLS - 1);
    shown_high_school = player_high_school;
    shown_high_school_runner = first_runner_of_school(player_high_school);
    new_game_in_progress = 0;
    universities[player_university].coach_salary = clamp(c->salary, -5000, 1000000);
}

static int apply_hard_start(const StartChoices *c)
{
    easy_start = 0;
    edit_mode = 0;
    new_game_in_progress = 1;
    player_high_school = clamp(c->high_school, 0, NUM_HIGH_SCHOOLS - 1);
    choose_university(clamp(c->university, 0, NUM_UNIVERSITIES - 1));
    strip_player_university();
    universities[player_university].coach_salary = clamp(c->salary, -5000, 1000000);
    if (give_luxury_dormitory(1) < 0)
        return 0;
    hand_seeds_to_last_university();
    assign_league_divisions_by_fame();
    move_player_to_division4();
    pre_grow_universities(player_university);
    rate_all_univ_runners();
    new_game_in_progress = 1;
    pre_grow_high_schools(player_high_school);
    new_game_in_progress = 0;
    rate_all_hs_runners();
    return 1;
}

int apply_start_choices(const StartChoices *choices)
{
    if (choices->easy) {
        apply_easy_start(choices);
        return 1;
    }
    return apply_hard_start(choices);
}

int start_new_game_scripted(const StartChoices *choices)
{
    if (!generate_new_world())
        return 0;
    if (!apply_start_choices(choices))
        return 0;
    return finish_new_world(0);
}
