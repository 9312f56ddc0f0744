// What the school screens open in other subsystems: the chronicles, the
// previous races' summaries and records, the uniform colour picker.
#include "team/school_links.h"

#include "hs_archive/hs_archive.h"
#include "menu/colour_picker.h"
#include "records/record_pages.h"
#include "race/univ_history.h"
#include "records/chronicle_viewer.h"
#include "records/previous_races.h"

void open_univ_chronicle()
{
    show_univ_chronicle();
}

void open_hs_chronicle()
{
    show_hs_chronicle();
}

// A snapshot that cannot be loaded has shown its message: no summary then.
void open_univ_team_result_summary(int university, int race_code)
{
    if (load_previous_univ_race(race_code))
        univ_team_result_summary_loop(university, race_code);
}

void open_univ_race_result_summary(int race_code)
{
    if (!load_previous_univ_race(race_code))
        return;
    if (race_code == 1) {
        univ_race_result_summary_loop(1);
    } else {
        draw_univ_race_result_summary(race_code);
        wait_summary_back();
    }
}

void open_univ_own_records(int race_code)
{
    univ_own_records_loop(race_code);
}

void open_univ_leg_top10(int race_code, int leg)
{
    show_univ_leg_top10(race_code, leg);
}

void open_hs_team_result_summary(int school, int race_code)
{
    hs_team_result_summary_loop(school, race_code);
}

void open_hs_race_result_summary(int school, int race_code)
{
    hs_race_result_summary_loop(school, race_code);
}

void open_hs_own_records(int race_code)
{
    hs_own_records_loop(race_code);
}

void open_hs_race_records(int race_code)
{
    hs_race_records_loop(race_code);
}

int choose_uniform_colour(int* r, int* g, int* b)
{
    if (pick_uniform_color() != 1)
        return 0;
    *r = picked_colour_r;
    *g = picked_colour_g;
    *b = picked_colour_b;
    return 1;
}
