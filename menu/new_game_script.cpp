/*
 * Builds a whole new world from choices given up front. generate_new_world has to succeed first,
 * then the easy or the hard path sets the player's schools, flags and salary, and finish_new_world
 * completes the world. Both paths force the school numbers and the salary into range, so a choice
 * out of range is moved to the nearest limit and not refused. A step that returns 0 ends the run.
 */
#include "menu/new_game_script.h"

#include "core/runner_model.h"
#include "core/world.h"
#include "menu/new_game_screen.h"
#include "menu/new_game_world.h"
#include "menu/start_effects.h"
#include "menu/univ_picker.h"
#include "season/finance.h"

static int clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// Both starts set the player's university here, so that the shown university and runner follow it.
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
    // The universities are prepared and their funds computed while university 0 is shown; the
    // player's own choice is applied only after that.
    prepare_easy_universities();
    shown_university = 0;
    shown_university_runner = first_runner_of_university(0);
    // The picker's confirm button sets the funds by the facilities owned.
    recompute_university_funds();
    choose_university(clamp(c->university, 0, NUM_UNIVERSITIES - 1));
    prepare_easy_high_schools();
    new_game_in_progress = 1;
    player_high_school = clamp(c->high_school, 0, NUM_HIGH_SCHOOLS - 1);
    shown_high_school = player_high_school;
    shown_high_school_runner = first_runner_of_school(player_high_school);
    new_game_in_progress = 0;
    // Written last, when player_university is final. A salary of -9000, for example, is raised to
    // SALARY_LOW.
    universities[player_university].coach_salary = clamp(c->salary, SALARY_LOW, SALARY_HIGH);
}

static int apply_hard_start(const StartChoices *c)
{
    // Both flags are written even though they are 0, so that nothing of an earlier easy start
    // remains.
    easy_start = 0;
    edit_mode = 0;
    new_game_in_progress = 1;
    player_high_school = clamp(c->high_school, 0, NUM_HIGH_SCHOOLS - 1);
    choose_university(clamp(c->university, 0, NUM_UNIVERSITIES - 1));
    // strip_player_university takes no argument, so the university has to be chosen before this
    // call.
    strip_player_university();
    universities[player_university].coach_salary = clamp(c->salary, SALARY_LOW, SALARY_HIGH);
    return settle_hard_start_world();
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
    // The 0 leaves out the tips page, which would wait for a key.
    return finish_new_world(0);
}
