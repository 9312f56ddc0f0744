// The start choices in the order of the easy and the hard start, with what
// each choice does to the world and the pre-growth of the older grades.
#include "menu/start_screens.h"

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/world.h"
#include "menu/hs_picker.h"
#include "menu/new_game.h"
#include "menu/picker_common.h"
#include "menu/start_effects.h"
#include "menu/univ_picker.h"
#include "platform/platform.h"

// The picker until its choice is confirmed; いいえ goes back into the picker
// with every edit kept. 0 when the game is ending.
static int pick_and_confirm(void (*picker)(), const char* question, const int* shown, int univ)
{
    for (;;) {
        picker();
        // The picker returns nothing, so a closed window can only be noticed by asking here,
        // before the confirm page is drawn.
        if (picker_game_ending())
            return 0;
        // shown points at the global that holds the selection, so it is read only after the picker
        // has returned. A value passed in would still name the school shown before the player
        // browsed.
        const char* name = univ ? universities[*shown].name : high_schools[*shown].name;
        int yes = confirm_start_choice(question, name);
        if (yes < 0)
            return 0;
        if (yes == 1)
            return 1;
        if (!picker_pump())
            return 0;
    }
}

static int run_easy_start()
{
    int edit = ask_edit_mode();
    if (edit < 0)
        return 0;
    edit_mode = edit;
    easy_start = 1;
    new_game_in_progress = 1;
    if (!show_start_introduction(1))
        return 0;
    // Growth runs before the picker so that the player chooses among runners in their final
    // starting state. No university is the player's yet, hence nobody is left out.
    prepare_easy_universities();
    shown_university = 0;
    shown_university_runner = first_runner_of_university(0);
    if (!pick_and_confirm(univ_picker_loop, "あなたが監督をする大学は%sでよろしいですか？", &shown_university, 1))
        return 0;
    player_university = shown_university;
    // Browsing may have left another runner on display, so the selection goes back to the chosen
    // university's first runner.
    shown_university_runner = first_runner_of_university(player_university);

    prepare_easy_high_schools();
    // prepare_easy_high_schools leaves this flag at 0, so it has to be raised again for the
    // picker.
    new_game_in_progress = 1;
    if (!pick_and_confirm(hs_picker_loop, "あなたが監督をする高校は%sでよろしいですか？", &shown_high_school, 0))
        return 0;
    player_high_school = shown_high_school;
    shown_high_school_runner = first_runner_of_school(player_high_school);
    new_game_in_progress = 0;
    int salary;
    if (!ask_coach_salary(&salary))
        return 0;
    universities[player_university].coach_salary = salary;
    return 1;
}

static int run_hard_start()
{
    easy_start = 0;
    edit_mode = 0;
    new_game_in_progress = 1;
    if (!show_start_introduction(0))
        return 0;
    int school = pick_hs_from_list();
    if (school < 0)
        return 0;
    player_high_school = school;
    int univ = pick_univ_from_list();
    if (univ < 0)
        return 0;
    player_university = univ;
    shown_university = univ;
    shown_university_runner = first_runner_of_university(univ);
    // Must come before settle_hard_start_world: with the camp lodge gone, the pre-growth there
    // gives this university zero steps.
    strip_player_university();
    int salary;
    if (!ask_coach_salary(&salary))
        return 0;
    universities[player_university].coach_salary = salary;
    return settle_hard_start_world();
}

int run_start_choices()
{
    int easy = ask_start_type();
    if (easy < 0)
        return 0;
    int ok = easy ? run_easy_start() : run_hard_start();
    // Whichever question was broken off, a start that did not finish ends the game instead of
    // running on a half-prepared world.
    if (!ok)
        game_mode = GAME_MODE_QUIT;
    return ok;
}
