/*
 * Turns a freshly made world into a starting position by editing the global tables of
 * universities, runners, facilities and divisions in place. The easy path prepares universities
 * and high schools in two separate calls, while the hard path settles everything in one call once
 * the player's schools are known. Divisions come from a fame ranking, growth steps from grade and
 * facilities, and ratings are computed after growth because they describe the grown runners. Steps
 * hand results on through globals such as league_division and player_university, so their order
 * matters.
 */
#include "menu/start_effects.h"

#include "core/runner_model.h"
#include "core/world.h"
#include "menu/facilities.h"
#include "menu/new_game_screen.h"
#include "platform/platform.h"

int first_runner_of_university(int university)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (university_runners[i].university == university)
            return i;
    // Index 0 is also the answer when nobody matches, so a caller cannot tell that case from a
    // real hit on runner 0.
    return 0;
}

int first_runner_of_school(int school)
{
    for (int j = 0; j < HS_RUNNERS; ++j)
        if (high_school_runners[j].school == school)
            return j;
    return 0;
}

void assign_league_divisions_by_fame()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        // The ids start in ascending order and equal keys are not swapped, so universities of the
        // same fame keep the lower number first.
        university_order[u] = u;
        university_order_keys[u] = universities[u].fame;
    }
    // Bubble sort, highest fame first; a swap only on a strictly greater later key.
    for (int pass = 0; pass < NUM_UNIVERSITIES - 1; ++pass)
        for (int k = 0; k < NUM_UNIVERSITIES - 1; ++k)
            if (university_order_keys[k + 1] > university_order_keys[k]) {
                // Key and id are swapped together; otherwise the ids would no longer belong to the
                // fame values they are sorted by.
                double key = university_order_keys[k];
                university_order_keys[k] = university_order_keys[k + 1];
                university_order_keys[k + 1] = key;
                int id = university_order[k];
                university_order[k] = university_order[k + 1];
                university_order[k + 1] = id;
            }
    // Integer division makes the groups of ten: places 0 to 9 give division 1, place 10 gives 2
    // and place 39 gives 4.
    for (int place = 0; place < NUM_UNIVERSITIES; ++place)
        league_division[university_order[place]] = place / 10 + 1;
}

int give_luxury_dormitory(int hard)
{
    // GetRand includes its upper bound, so this covers every university from 0 to NUM_UNIVERSITIES
    // - 1.
    int v = GetRand(NUM_UNIVERSITIES - 1);
    // Only the hard form compares with player_university, which must therefore be set beforehand.
    // The easy form runs before the player has chosen.
    while (hard && v == player_university) {
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return -1;
        }
        v = GetRand(NUM_UNIVERSITIES - 1);
    }
    // The other three dormitory kinds are cleared so that the university ends up with exactly one.
    facility_defs[FACILITY_DORM_LUXURY].owned[v] = 1;
    facility_defs[FACILITY_DORM_ECO].owned[v] = 0;
    facility_defs[FACILITY_DORM_WOODEN].owned[v] = 0;
    facility_defs[FACILITY_DORM_CONCRETE].owned[v] = 0;
    if (!hard) {
        universities[v].board_income += 6000;
        universities[v].alumni_income += 6000;
    }
    return v;
}

void strip_player_university()
{
    for (FacilityDef &d : facility_defs)
        d.owned[player_university] = 0;
    University &u = universities[player_university];
    u.funds = 1000;
    u.board_reserve = 1000;
    u.alumni_reserve = 1000;
    u.board_income = 3500;
    u.alumni_income = 3500;
}

void hand_seeds_to_last_university()
{
    University &p = universities[player_university];
    University &last = universities[NUM_UNIVERSITIES - 1];
    // The New Year seed and the runs_october flag move as a pair, while the November seed is
    // handed over on its own.
    if (p.new_year_seed == 1) {
        last.new_year_seed = 1;
        last.runs_october = 1;
        p.new_year_seed = 0;
        p.runs_october = 0;
    }
    if (p.november_seed == 1) {
        last.november_seed = 1;
        p.november_seed = 0;
    }
}

void move_player_to_division4()
{
    int own = league_division[player_university];
    if (own == 4)
        return;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (league_division[u] == 4) {
            // A swap keeps every division at its size. If the player is in division 2 and
            // university 5 is the first found in division 4, university 5 gets 2 and the player
            // gets 4.
            league_division[u] = own;
            league_division[player_university] = 4;
            return;
        }
}

void pre_grow_universities(int skip_university)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner &r = university_runners[i];
        int skip = r.university == skip_university;
        // First graders have no past year and get no steps. A fourth grader goes through three
        // years: 3 * 66 = 198 steps without the lodge, 3 * 76 = 228 with it.
        for (int year = 1; year < r.grade; ++year) {
            int camp = facility_defs[FACILITY_CAMP_LODGE].owned[r.university] == 1 ? 40 : 30;
            // The player's university in a hard start owns no lodge, so it skips every step.
            int steps = skip ? (camp == 40 ? 40 : 0) : 36 + camp;
            for (int s = 0; s < steps; ++s)
                grow_univ_runner(i);
        }
    }
}

void pre_grow_high_schools(int skip_school)
{
    for (int j = 0; j < HS_RUNNERS; ++j) {
        const HighSchoolRunner &r = high_school_runners[j];
        if (r.school == skip_school)
            continue;
        // A third grader, for example, grows for two years, 72 steps in all.
        for (int year = 1; year < r.grade; ++year)
            for (int s = 0; s < 36; ++s)
                grow_hs_runner(j);
    }
}

void rate_all_univ_runners()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        refresh_univ_theory_times(i);
}

void rate_all_hs_runners()
{
    for (int j = 0; j < HS_RUNNERS; ++j) {
        high_school_runners[j].speed_rating = rate_hs_speed(j);
        high_school_runners[j].stamina_rating = rate_hs_stamina(j);
    }
}

void prepare_easy_universities()
{
    assign_league_divisions_by_fame();
    give_luxury_dormitory(0);
    pre_grow_universities(-1);
    rate_all_univ_runners();
}

void prepare_easy_high_schools()
{
    // The flag is held at 1 only while the runners grow and is 0 on return, whatever it was
    // before.
    new_game_in_progress = 1;
    pre_grow_high_schools(-1);
    new_game_in_progress = 0;
    rate_all_hs_runners();
    draw_progress_line(240, 372, "走り込み中です…");
    recompute_hs_rankings();
}

int settle_hard_start_world()
{
    if (give_luxury_dormitory(1) < 0)
        return 0;
    hand_seeds_to_last_university();
    // Ranking by fame rewrites every division, so the player's move to division 4 has to follow
    // it.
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
