// What a load of the save set does with each saved word, in the order it
// does it:
// - refused: a word the game computes or indexes with, out of range, refuses
//   the whole set before anything is read into the world;
// - reset: a browsing word (a page, a view position) out of range goes back
//   to where its screen starts;
// - held: a word that is only shown or compared, out of what the game's
//   writers can write, is held to the writer's own "none"; reserved bytes
//   the game keeps zero are zeroed; each text is ended within its field.
// Anything a game wrote is left exactly as it was, and a word is written only
// where it must change. The load holds each record as it arrives, while the
// record is at hand.
#include "core/saved_words.h"
#include "core/save_sum.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/save_layout.h"
#include "core/save_ranges.h"
#include "core/settings.h"
#include "core/world.h"
#include "menu/tenacity_spurt.h"
#include "platform/platform.h"
#include "season/finance.h"
#include "season/turn.h"

// ---- refused: the words the game computes or indexes with -----------------------

// A saved int that later code uses as an index, a count or a switch, with
// its range. count > 1 walks a field through the records of a table; run > 1
// takes that many ints in a row (an array) at each step.
struct IndexCheck {
    const void *field;
    long stride;
    int count;
    int min;
    int max;
    int run = 1;
    int unless_old_traits = 0;  // 1: not checked on a save the traits migration rewrites
    int zero_only = 0;          // 1: only 0 is refused (others out of range are held)
};

// Bounds of saved numbers the game computes with and that nothing caps where
// it writes them: far beyond any real game, and small enough that the sums
// and products they enter cannot overflow.
enum {
    ABILITY_MIN = 1,             // the runners' 1..99 attributes
    ABILITY_MAX = 99,
    // A distance code: created near 1400..1700, 180..1680 from the growth
    // power of the ability editor and of the freshman calibration.
    GROWTH_LIMIT_BOUND = 1000000,
    TRAINING_TARGET_MAX = 10000,   // the distance code a runner's growth moves towards (1460..1650)
    JOINT_PRACTICE_EFFORT_MAX = 1000000,
    YEARLY_INCOME_MAX = 1000000, // the board's and alumni's yearly grants, 万円
    FACILITY_EFFECT_MAX = 100,   // the catalogue's effects are 0..10
    FACILITY_MONEY_MAX = 1000000,  // price and upkeep (the catalogue's top: 300,000)
    FACILITY_LIFE_MAX = 1000,    // service life in years (the catalogue's top: 100)
    FACILITY_YEAR_MIN = -FACILITY_LIFE_MAX,  // opening facilities are dated back up to their life
};

#define EACH_UNIV_RUNNER(f) &university_runners[0].f, sizeof(UniversityRunner), UNIV_RUNNERS
#define EACH_HS_RUNNER(f) &high_school_runners[0].f, sizeof(HighSchoolRunner), HS_RUNNERS
#define EACH_CAREER(f) &university_runner_hs_careers[0].f, sizeof(HighSchoolRunner), UNIV_RUNNERS
#define EACH_COPY(f) &last_race_university_runners[0].f, sizeof(UniversityRunner), UNIV_RUNNERS

static const IndexCheck index_checks[] = {
    {&player_university, 0, 1, 0, NUM_UNIVERSITIES - 1},
    {&player_high_school, 0, 1, 0, NUM_HIGH_SCHOOLS - 1},
    {&shown_university, 0, 1, 0, NUM_UNIVERSITIES - 1},
    {&shown_high_school, 0, 1, 0, NUM_HIGH_SCHOOLS - 1},
    {&shown_university_runner, 0, 1, 0, UNIV_RUNNERS - 1},
    {&shown_high_school_runner, 0, 1, 0, HS_RUNNERS - 1},
    {&current_month, 0, 1, 1, 12},
    {&player_screen_kind, 0, 1, 0, 1},
    {&school_screen_kind, 0, 1, 0, 1},
    {&records_screen_kind, 0, 1, 0, 1},
    {&records_screen_category, 0, 1, 0, 24},
    {&graduate_view_university, 0, 1, 0, NUM_UNIVERSITIES - 1},
    {&graduate_view_row, 0, 1, 0, GRADUATE_VIEW_COUNT - 1},
    {&course_leg_count, 0, 1, 0, MAX_LEGS},
    {&course_leg_length[0], sizeof(int), MAX_LEGS, 0, MAX_LEG_STEPS},
    {&last_race_leg_count, 0, 1, 0, MAX_LEGS},
    {&last_race_leg_length[0], sizeof(int), MAX_LEGS, 0, MAX_LEG_STEPS},
    {EACH_UNIV_RUNNER(university), 0, NUM_UNIVERSITIES - 1},
    {EACH_HS_RUNNER(school), 0, NUM_HIGH_SCHOOLS - 1},
    {&high_schools[0].prefecture, sizeof(HighSchool), NUM_HIGH_SCHOOLS, 0, NUM_PREFECTURES - 1},
    {&prefectures[0].region, sizeof(Prefecture), NUM_PREFECTURES, 0, NUM_REGIONS - 1},
    // Runners: grades (the rollover counts each grade's places), ratings,
    // growth patterns and special training, a career's school and the
    // draft's destinations (-1 = none).
    {EACH_UNIV_RUNNER(grade), 1, UNIV_GRADES},
    {EACH_UNIV_RUNNER(speed_rating), 0, 5},
    {EACH_UNIV_RUNNER(stamina_rating), 0, 5},
    {EACH_HS_RUNNER(grade), 1, HS_GRADES},
    {EACH_HS_RUNNER(speed_rating), 0, 5},
    {EACH_HS_RUNNER(stamina_rating), 0, 5},
    {EACH_HS_RUNNER(destination_university), -1, NUM_UNIVERSITIES - 1},
    {EACH_HS_RUNNER(destination_runner_slot), -1, UNIV_RUNNERS - 1},
    {EACH_CAREER(school), -1, NUM_HIGH_SCHOOLS - 1},
    {EACH_CAREER(destination_university), -1, NUM_UNIVERSITIES - 1},
    {EACH_CAREER(destination_runner_slot), -1, UNIV_RUNNERS - 1},
    {&university_growth_patterns[0], 0, 1, 0, GROWTH_PATTERNS - 1, UNIV_RUNNERS},
    {&university_special_training[0], 0, 1, 0, 10, UNIV_RUNNERS},
    {&next_runner_id, 0, 1, 0, MAX_NEXT_RUNNER_ID},
    // Schools and areas: target places, fame ranks, the spare id lists.
    {&universities[0].target_place, sizeof(University), NUM_UNIVERSITIES, 0, NUM_UNIVERSITIES - 1},
    {&high_schools[0].target_place, sizeof(HighSchool), NUM_HIGH_SCHOOLS, 0, HS_RACE_MAX_TEAMS - 1},
    {&high_schools[0].fame_rank_national, sizeof(HighSchool), NUM_HIGH_SCHOOLS, 0, NUM_HIGH_SCHOOLS - 1},
    {&high_schools[0].fame_rank_prefecture, sizeof(HighSchool), NUM_HIGH_SCHOOLS, 0, NUM_HIGH_SCHOOLS - 1},
    {&prefectures[0].spare_ids[0], sizeof(Prefecture), NUM_PREFECTURES, -1, NUM_HIGH_SCHOOLS - 1, AREA_SPARES},
    {&regions[0].spare_ids[0], sizeof(Region), NUM_REGIONS, -1, NUM_HIGH_SCHOOLS - 1, AREA_SPARES},
    // The league: divisions 1..4 (0 = none yet, assigned by the migration),
    // places 1..10 in a division (0 = none).
    {&league_division[0], 0, 1, 0, 4, NUM_UNIVERSITIES},
    {&previous_league_division[0], 0, 1, 0, 4, NUM_UNIVERSITIES},
    {&league_standing_places[0], 0, 1, 0, 10, NUM_UNIVERSITIES},
    {&previous_league_place[0], 0, 1, 0, 10, NUM_UNIVERSITIES},
    // The player's high-school choices: auto mode's partner and target, a
    // pool index from the player screen (a new game leaves 0, and nothing
    // writes a "none"), and the recent ones (-1 = empty).
    {&joint_practice_runner, 0, 1, 0, HS_RUNNERS - 1},
    {&recruit_target, 0, 1, 0, HS_RUNNERS - 1},
    {&recent_joint_practice_runners[0], 0, 1, -1, HS_RUNNERS - 1, RECENT_CHOICES},
    {&recent_recruit_targets[0], 0, 1, -1, HS_RUNNERS - 1, RECENT_CHOICES},
    // Weather words of today and of the race copies.
    {&current_temperature, 0, 1, 0, 4},
    {&current_wind, 0, 1, 0, 4},
    {&last_race_temperature, 0, 1, 0, 4},
    {&last_race_wind, 0, 1, 0, 4},
    {&last_race_year, 0, 1, 0, MAX_SAVED_YEAR},   // 0: no race viewed yet
    // Orders and rows the last operations left: university numbers, runner
    // rows (a list shows either pool; -1 = empty), legs (-1 = not running),
    // the count of finished teams.
    {&university_order[0], 0, 1, 0, NUM_UNIVERSITIES - 1, NUM_UNIVERSITIES},
    {&list_row_runners[0], 0, 1, -1, HS_RUNNERS - 1, 40},
    {&race_place_runners[0], 0, 1, -1, UNIV_RUNNERS - 1, UNIV_RUNNERS + 1},
    {&team_current_leg[0], 0, 1, -1, MAX_LEGS - 1, NUM_UNIVERSITIES},
    {&view_leg_start_step, 0, 1, 0, HS_RACE_MAX_TEAMS},
    // The race copies: pool and school numbers of the last high-school relay
    // and of the one viewed, the grades and universities of the university
    // runner copies (grade 0 = an empty slot).
    {&hs_race_runner_ids[0], 0, 1, 0, HS_RUNNERS - 1, HS_RACE_MAX_RUNNERS},
    {&hs_race_school_ids[0], 0, 1, 0, NUM_HIGH_SCHOOLS - 1, HS_RACE_MAX_TEAMS},
    {&last_race_hs_runner_ids[0], 0, 1, 0, HS_RUNNERS - 1, HS_RACE_MAX_RUNNERS},
    {&last_race_hs_school_ids[0], 0, 1, 0, NUM_HIGH_SCHOOLS - 1, HS_RACE_MAX_TEAMS},
    {EACH_COPY(grade), 0, UNIV_GRADES},
    {EACH_COPY(university), 0, NUM_UNIVERSITIES - 1},
    // Dates and money that later code computes with: a year the calendar and
    // the screens can show, and the clamps the finances and fame keep. The
    // funds themselves may hold any int: between two settlements they run
    // past the settlement's limits, and every sum with them is taken wide.
    {&current_year, 0, 1, 1, MAX_SAVED_YEAR},
    {&holiday_end_year, 0, 1, 0, MAX_SAVED_YEAR + 100},
    {&holiday_end_month, 0, 1, 0, 13},  // kept as answered: a cancelled box leaves 0 or 13
    {&universities[0].board_reserve, sizeof(University), NUM_UNIVERSITIES, -FUNDS_LIMIT, FUNDS_LIMIT},
    {&universities[0].alumni_reserve, sizeof(University), NUM_UNIVERSITIES, -FUNDS_LIMIT, FUNDS_LIMIT},
    {&universities[0].fame, sizeof(University), NUM_UNIVERSITIES, -FAME_CAP, FAME_CAP},
    {&high_schools[0].fame, sizeof(HighSchool), NUM_HIGH_SCHOOLS, -FAME_CAP, FAME_CAP},
    // Runners' state and abilities that the turn, the growth, the meets and
    // the races compute with.
    {EACH_UNIV_RUNNER(condition), 0, 100},
    {EACH_UNIV_RUNNER(condition_trend), 0, 1},
    {EACH_UNIV_RUNNER(injured), 0, 1},
    {EACH_UNIV_RUNNER(fatigue), 0, FATIGUE_MAX},
    {EACH_UNIV_RUNNER(recovery), ABILITY_MIN, ABILITY_MAX},
    {EACH_UNIV_RUNNER(stability), ABILITY_MIN, ABILITY_MAX},
    {EACH_UNIV_RUNNER(willpower), ABILITY_MIN, ABILITY_MAX, 8},  // willpower .. solo_running
    {EACH_UNIV_RUNNER(growth_limit), -GROWTH_LIMIT_BOUND, GROWTH_LIMIT_BOUND},
    {EACH_UNIV_RUNNER(tenacity), ABILITY_MIN, ABILITY_MAX, 2, 1},  // tenacity, spurt
    {EACH_UNIV_RUNNER(training_target), 0, TRAINING_TARGET_MAX},
    {EACH_HS_RUNNER(condition), 0, 100},
    {EACH_HS_RUNNER(condition_trend), 0, 1},
    {EACH_HS_RUNNER(injured), 0, 1},
    {EACH_HS_RUNNER(fatigue), 0, FATIGUE_MAX},
    {EACH_HS_RUNNER(recovery), ABILITY_MIN, ABILITY_MAX},
    {EACH_HS_RUNNER(stability), ABILITY_MIN, ABILITY_MAX},
    {EACH_HS_RUNNER(willpower), ABILITY_MIN, ABILITY_MAX, 8},
    {EACH_HS_RUNNER(growth_limit), -GROWTH_LIMIT_BOUND, GROWTH_LIMIT_BOUND},
    {EACH_HS_RUNNER(joint_practice_effort), 0, JOINT_PRACTICE_EFFORT_MAX},
    {EACH_HS_RUNNER(training_target), 0, TRAINING_TARGET_MAX},
    {EACH_HS_RUNNER(friendship), 0, 100},
    // Schools: coaching and its 名将 correction, the coach's salary, the
    // yearly grants, the summer camp's days.
    {&universities[0].coaching, sizeof(University), NUM_UNIVERSITIES, 0, COACHING_MAX},
    {&universities[0].great_coach_bonus, sizeof(University), NUM_UNIVERSITIES, GREAT_COACH_BONUS_MIN,
     GREAT_COACH_BONUS_MAX},
    {&universities[0].coach_salary, sizeof(University), NUM_UNIVERSITIES, SALARY_LOW, SALARY_HIGH},
    {&universities[0].board_income, sizeof(University), NUM_UNIVERSITIES, 0, YEARLY_INCOME_MAX, 2},  // and alumni_income
    {&universities[0].summer_camp_days, sizeof(University), NUM_UNIVERSITIES, 0, MAX_SUMMER_CAMP_DAYS},
    {&high_schools[0].coaching, sizeof(HighSchool), NUM_HIGH_SCHOOLS, 0, COACHING_MAX},
    {&high_schools[0].great_coach_bonus, sizeof(HighSchool), NUM_HIGH_SCHOOLS, GREAT_COACH_BONUS_MIN,
     GREAT_COACH_BONUS_MAX},
    // The high-school rankings by the best-seven averages (1500 m, 5000 m, 10000 m).
    {&high_schools[0].best7_rank_national[0], sizeof(HighSchool), NUM_HIGH_SCHOOLS, 0, NUM_HIGH_SCHOOLS - 1, 3},
    {&high_schools[0].best7_average[0], sizeof(HighSchool), NUM_HIGH_SCHOOLS, 0, NO_TIME, 3},
    {&high_schools[0].best7_rank_prefecture[0], sizeof(HighSchool), NUM_HIGH_SCHOOLS, 0, NUM_HIGH_SCHOOLS - 1, 3},
    // The facility catalogue: effects, money, service life, acquired years.
    {&facility_defs[0].training_effect, sizeof(FacilityDef), NUM_FACILITIES, 0, FACILITY_EFFECT_MAX, 3},
    {&facility_defs[0].price, sizeof(FacilityDef), NUM_FACILITIES, 0, FACILITY_MONEY_MAX, 2},  // and upkeep
    {&facility_defs[0].service_life, sizeof(FacilityDef), NUM_FACILITIES, 0, FACILITY_LIFE_MAX},
    {&facility_defs[0].acquired_year[0], sizeof(FacilityDef), NUM_FACILITIES, FACILITY_YEAR_MIN, MAX_SAVED_YEAR,
     NUM_UNIVERSITIES},
    // The coach's money totals and the league's points and counts.
    {&coach_total_earnings, 0, 1, EARNINGS_LOW, EARNINGS_HIGH},
    {&board_ask_total, 0, 1, 0, FUNDS_LIMIT},
    {&alumni_ask_total, 0, 1, 0, FUNDS_LIMIT},
    {&league_points[0], 0, 1, 0, LEAGUE_POINTS_MAX, NUM_UNIVERSITIES},
    {&previous_league_points[0], 0, 1, 0, LEAGUE_POINTS_MAX, NUM_UNIVERSITIES},
    {&league_seasons_division1[0], 0, 1, 0, MAX_SAVED_YEAR, NUM_UNIVERSITIES},  // one a season
    {&league_seasons_division2[0], 0, 1, 0, MAX_SAVED_YEAR, NUM_UNIVERSITIES},
    {&league_seasons_division3[0], 0, 1, 0, MAX_SAVED_YEAR, NUM_UNIVERSITIES},
    {&league_seasons_division4[0], 0, 1, 0, MAX_SAVED_YEAR, NUM_UNIVERSITIES},
    {&league_division1_titles[0], 0, 1, 0, MAX_SAVED_YEAR, NUM_UNIVERSITIES},
    // A word of each school and area record that every game writes other
    // than 0 (its first team best: no time yet, 360001, or a time): a record
    // of zeros, as in a zeroed save4.dat or save5.dat, is no record a game
    // writes.
    {&high_schools[0].team_best_time[0], sizeof(HighSchool), NUM_HIGH_SCHOOLS, 1, INT_MAX, 1, 0, 1},
    {&prefectures[0].team_best_time[0], sizeof(Prefecture), NUM_PREFECTURES, 1, INT_MAX, 1, 0, 1},
    {&regions[0].team_best_time[0], sizeof(Region), NUM_REGIONS, 1, INT_MAX, 1, 0, 1},
};

#undef EACH_UNIV_RUNNER
#undef EACH_HS_RUNNER
#undef EACH_CAREER
#undef EACH_COPY

// Browsing state: where a screen was left. Out of range it is not a reason to
// refuse the game: after the load it goes back to where the screen starts.
struct BrowseRange {
    int *field;
    int count;
    int min;
    int max;
    int start;
};

// A chronicle position is 0 or a line offset above the first record: at most
// a whole 2 GB file of records (a viewer of one or two records may stand a
// line or two below).
enum { CHRONICLE_POSITION_MIN = 3 - INT_MAX / (int)sizeof(ChronicleRecord), CHRONICLE_POSITION_MAX = 2 };

// The previous-race viewers' words: a viewer brings them into range again as
// it opens a race.
static const BrowseRange previous_view_ranges[] = {
    {&last_race_view_leg, 1, 0, MAX_LEGS - 1, 0},
    {&last_race_view_step, 1, 0, MAX_LEG_STEPS, 0},
    {&last_race_view_page, 1, 0, ROAD_RACE_VIEW_ROWS - 1, 0},
    {&last_race_view_scroll, 1, 0, ROAD_RACE_VIEW_ROWS - 1, 0},
    {&last_race_view_range_scroll, 1, 0, ROAD_RACE_VIEW_ROWS - 1, 0},
    {&last_race_view_mode, 1, 0, 2, 0},
    {&last_race_view_range_start, 1, 0, MAX_LEG_STEPS - 1, 0},
    {&last_race_view_range_end, 1, 0, MAX_LEG_STEPS, 1},   // 0 before any section was set
    {&road_race_view_row, 1, 0, ROAD_RACE_VIEW_ROWS - 1, 0},
    {&qualifier_view_mode, 1, 0, 1, 1},
    {&qualifier_view_university, 1, 0, NUM_UNIVERSITIES - 1, 0},
    {&student_half_view_mode, 1, 0, 1, 1},
    {&student_half_view_university, 1, 0, NUM_UNIVERSITIES - 1, 0},
    {previous_ekiden_view_picks, NUM_UNIVERSITIES, -1, NUM_UNIVERSITIES - 1, -1},
    {road_race_view_runners, ROAD_RACE_VIEW_ROWS, -1, UNIV_RUNNERS - 1, -1},
    {road_race_view_runners_2, ROAD_RACE_VIEW_ROWS, -1, UNIV_RUNNERS - 1, -1},
};

// The other screens' words: the load alone holds them to range.
static const BrowseRange browse_ranges[] = {
    {&player_screen_hs_page, 1, 0, NUM_HIGH_SCHOOLS / 20, 0},
    {&high_school_select_page, 1, 0, NUM_HIGH_SCHOOLS / 20, 0},
    {&player_screen_univ_page, 1, 0, 1, 0},
    {&player_screen_runner_page, 1, 0, 1, 0},
    {&university_select_page, 1, 0, 1, 0},
    {&school_screen_runner_page, 1, 0, 1, 0},
    {&result_page, 1, 0, 1, 0},
    {&runner_list_view, 1, 0, 20, 5},
    {&university_list_sort_key, 1, 0, 1, 0},
    {&graduate_view_year, 1, 2, INT_MAX, 2},
    {&replay_speed_level, 1, -9, 9, 0},
    {&race_view_setting, 1, 1, 100, 5},
    {&saved_coach_career_position, 1, CHRONICLE_POSITION_MIN, CHRONICLE_POSITION_MAX, 0},
    {&league_chronicle_position, 1, CHRONICLE_POSITION_MIN, CHRONICLE_POSITION_MAX, 0},
    {&ekiden_chronicle_position, 1, CHRONICLE_POSITION_MIN, CHRONICLE_POSITION_MAX, 0},
    {&hs_ekiden_chronicle_position, 1, CHRONICLE_POSITION_MIN, CHRONICLE_POSITION_MAX, 0},
    {university_chronicle_positions, NUM_UNIVERSITIES, CHRONICLE_POSITION_MIN, CHRONICLE_POSITION_MAX, 0},
    {high_school_chronicle_positions, NUM_HIGH_SCHOOLS, CHRONICLE_POSITION_MIN, CHRONICLE_POSITION_MAX, 0},
    {university_runner_chronicle_positions, UNIV_RUNNERS, CHRONICLE_POSITION_MIN, CHRONICLE_POSITION_MAX, 0},
    {hs_runner_chronicle_positions, HS_RUNNERS, CHRONICLE_POSITION_MIN, CHRONICLE_POSITION_MAX, 0},
};

template <size_t N>
static void bring_into_range(const BrowseRange (&ranges)[N])
{
    for (const BrowseRange &b : ranges)
        for (int i = 0; i < b.count; i++)
            if (b.field[i] < b.min || b.field[i] > b.max)
                b.field[i] = b.start;
}

void bring_previous_view_into_range()
{
    bring_into_range(previous_view_ranges);
}

void bring_browsing_into_range()
{
    bring_into_range(previous_view_ranges);
    bring_into_range(browse_ranges);
}

template <size_t N>
static void walk_browse_ranges(const BrowseRange (&ranges)[N],
                               void (*fn)(const void *field, long stride, int count, int min, int max))
{
    for (const BrowseRange &b : ranges)
        for (int i = 0; i < b.count; i++)
            fn(&b.field[i], 0, 1, b.min, b.max);
}

void for_each_saved_range(void (*fn)(const void *field, long stride, int count, int min, int max))
{
    for (const IndexCheck &c : index_checks)
        for (int j = 0; j < c.run; j++)
            fn(static_cast<const int *>(c.field) + j, c.stride, c.count, c.min, c.max);
    walk_browse_ranges(previous_view_ranges, fn);
    walk_browse_ranges(browse_ranges, fn);
}

// A saved double that the runner model computes with: finite and within the
// range the model produces (time curves: a in 1e-9 s/m^2 units of an int,
// b in 1e-4 s/m units of a distance code near 1400..1700).
struct DoubleCheck {
    const void *field;
    long stride;
    int count;
    double min;
    double max;
};

static const DoubleCheck double_checks[] = {
    {&university_runners[0].curve_a, sizeof(UniversityRunner), UNIV_RUNNERS, -1e-3, 1e-3},
    {&university_runners[0].curve_b, sizeof(UniversityRunner), UNIV_RUNNERS, -1.0, 1.0},
    {&university_runners[0].base_running_power, sizeof(UniversityRunner), UNIV_RUNNERS, -1e7, 1e7},
    {&high_school_runners[0].curve_a, sizeof(HighSchoolRunner), HS_RUNNERS, -1e-3, 1e-3},
    {&high_school_runners[0].curve_b, sizeof(HighSchoolRunner), HS_RUNNERS, -1.0, 1.0},
    {&high_school_runners[0].base_running_power, sizeof(HighSchoolRunner), HS_RUNNERS, -1e7, 1e7},
    // High-school best times: the rankings average and convert them (59940.0 = none).
    {&high_school_runners[0].entry_1500, sizeof(HighSchoolRunner), HS_RUNNERS, 0.0, NO_TIME_D},
    {&high_school_runners[0].best_5000, sizeof(HighSchoolRunner), HS_RUNNERS, 0.0, NO_TIME_D},
    {&high_school_runners[0].best_1500, sizeof(HighSchoolRunner), HS_RUNNERS, 0.0, NO_TIME_D},
    {&high_school_runners[0].best_10000, sizeof(HighSchoolRunner), HS_RUNNERS, 0.0, NO_TIME_D},
};


static int one_of(int v, const int *allowed, int n)
{
    for (int i = 0; i < n; i++)
        if (v == allowed[i])
            return 1;
    return 0;
}

// The words with a fixed set of values.
struct SetCheck {
    const void *field;
    int allowed[8];
    int n;
};

static const SetCheck set_checks[] = {
    {&current_day, {5, 15, 25}, 3},
    {&game_mode, {GAME_MODE_PLAYING, GAME_MODE_ADVANCE}, 2},
    {&screen_state, {SCREEN_MENU, SCREEN_PLAYER, SCREEN_SCHOOL, SCREEN_NEWS, SCREEN_PREVIOUS_RACE, SCREEN_RECORDS,
                     SCREEN_HOLIDAY}, 7},
};

// The checks run on the set's bytes as a read of each file brings them in:
// each checked field is a cursor over its words (record by record, a run's
// words in a row). A piece of a file checks the words that end in it; a word
// cut by the piece's start is put together with the last bytes of the piece
// before. A span checks only the words wholly inside it and keeps its first
// and last bytes, from which the words its seams cut are checked once all
// spans are in. Spans of one file may be checked in any order and at once by
// several threads: a span only reads the cursors and sets the verdict's flags.
struct WordCursor {
    const IndexCheck *ic;  // one of the three
    const DoubleCheck *dc;
    const SetCheck *sc;
    int file;
    long first;  // the first word's offset in the file
    long stride;
    int count;   // records
    int run;     // words a record
    int size;    // bytes a word
};

enum {
    MAX_CURSORS = sizeof index_checks / sizeof index_checks[0] + sizeof double_checks / sizeof double_checks[0] +
                  sizeof set_checks / sizeof set_checks[0],
    CARRY = 8,  // the widest word
};

static WordCursor cursors[MAX_CURSORS];
static int n_cursors;
static int checks_failed;       // a word out of range, or a file the checks need is missing
static int old_traits_failed;   // a word of a check an older save is spared
// Runner 0's tenacity: above 99, the save is one the traits migration rewrites.
static int tenacity_file, tenacity_seen, tenacity0;
static long tenacity_at;
// How far each file was checked from its start, piece after piece.
static long checked_upto[NUM_SAVE_FILES];
// The last bytes of the piece before, which ended at carry_end of carry_file.
static unsigned char carry[CARRY];
static int carry_file;
static long carry_end;

static void fail_checks()
{
    __atomic_store_n(&checks_failed, 1, __ATOMIC_RELAXED);
}

static void add_cursor(const IndexCheck *ic, const DoubleCheck *dc, const SetCheck *sc, const void *field,
                       long stride, int count, int run, int size, const int *present)
{
    WordCursor &c = cursors[n_cursors++];
    c = {ic, dc, sc, 0, 0, stride, count, run, size};
    if (locate_saved_field(field, &c.file, &c.first) != 0) {
        checks_failed = 1;
        return;
    }
    if (!present[c.file]) {
        // A missing save2.dat reads as zeros, which are in range.
        if (sc || !save_set_file_optional(c.file))
            checks_failed = 1;
        c.count = 0;
    }
}

int begin_saved_checks(const int *present)
{
    n_cursors = 0;
    checks_failed = 0;
    old_traits_failed = 0;
    tenacity_seen = 0;
    carry_file = -1;
    carry_end = -1;
    for (long &upto : checked_upto)
        upto = 0;
    for (const IndexCheck &c : index_checks)
        add_cursor(&c, nullptr, nullptr, c.field, c.stride, c.count, c.run, (int)sizeof(int), present);
    for (const DoubleCheck &c : double_checks)
        add_cursor(nullptr, &c, nullptr, c.field, c.stride, c.count, 1, (int)sizeof(double), present);
    for (const SetCheck &c : set_checks)
        add_cursor(nullptr, nullptr, &c, c.field, 0, 1, 1, (int)sizeof(int), present);
    if (locate_saved_field(&university_runners[0].tenacity, &tenacity_file, &tenacity_at) != 0 ||
        !present[tenacity_file])
        checks_failed = 1;
    return checks_failed ? -1 : 0;
}

// The size bytes at offset at, from the bytes held from offset from on (and
// the carried bytes before from, for a word the piece's start cuts).
static void word_bytes(void *out, long at, int size, long from, const char *bytes, const unsigned char *before)
{
    unsigned char *o = static_cast<unsigned char *>(out);
    for (int i = 0; i < size; i++) {
        const long b = at + i;
        o[i] = b >= from ? (unsigned char)bytes[b - from] : before[CARRY - (from - b)];
    }
}

static int word_in_range(const WordCursor &c, const void *word)
{
    int v;
    if (c.dc) {
        double d;
        std::memcpy(&d, word, sizeof d);
        return d >= c.dc->min && d <= c.dc->max;  // NaN fails
    }
    std::memcpy(&v, word, sizeof v);
    if (c.sc)
        return one_of(v, c.sc->allowed, c.sc->n);
    return c.ic->zero_only ? v != 0 : v >= c.ic->min && v <= c.ic->max;
}

static int verdict_known_bad()
{
    return __atomic_load_n(&checks_failed, __ATOMIC_RELAXED) ||
           (__atomic_load_n(&old_traits_failed, __ATOMIC_RELAXED) &&
            __atomic_load_n(&tenacity_seen, __ATOMIC_ACQUIRE) && tenacity0 <= 99);
}

// Checks the words of file that end in (lo, hi]; the bytes from offset from
// on are at bytes, those just before from in before. A word that needs bytes
// before from with none at hand refuses the set, or with cut_wait is left
// for the seam's check.
static void check_words_ending_in(int file, long lo, long hi, long from, const char *bytes,
                                  const unsigned char *before, int cut_wait = 0)
{
    for (int i = 0; i < n_cursors; i++) {
        const WordCursor &c = cursors[i];
        if (c.file != file || c.count == 0)
            continue;
        // The first record that may hold a word ending past lo.
        long k = 0;
        const long reach = (long)c.run * c.size;
        if (c.stride > 0 && lo - c.first - reach > 0)
            k = (lo - c.first - reach) / c.stride;
        for (; k < c.count; k++) {
            const long base = c.first + k * c.stride;
            if (base + c.size > hi)
                break;
            for (int j = 0; j < c.run; j++) {
                const long at = base + (long)j * c.size;
                if (at + c.size <= lo)
                    continue;
                if (at + c.size > hi)
                    break;
                unsigned char word[CARRY];
                if (at >= from) {
                    // The bytes hold it whole; a copy of a fixed size is inlined.
                    if (c.size == (int)sizeof(double))
                        std::memcpy(word, bytes + (at - from), sizeof(double));
                    else
                        std::memcpy(word, bytes + (at - from), sizeof(int));
                } else if (before && from - at <= CARRY) {
                    word_bytes(word, at, c.size, from, bytes, before);
                } else if (cut_wait) {
                    continue;
                } else {
                    fail_checks();
                    return;
                }
                if (!word_in_range(c, word)) {
                    if (c.ic && c.ic->unless_old_traits)
                        __atomic_store_n(&old_traits_failed, 1, __ATOMIC_RELAXED);
                    else
                        fail_checks();
                }
            }
            if (c.stride == 0)
                break;
        }
    }
    const long t_end = tenacity_at + (long)sizeof(int);
    if (file == tenacity_file && t_end > lo && t_end <= hi) {
        if (tenacity_at >= from || before) {
            int v;
            word_bytes(&v, tenacity_at, (int)sizeof v, from, bytes, before);
            tenacity0 = v;
            __atomic_store_n(&tenacity_seen, 1, __ATOMIC_RELEASE);
        } else if (!cut_wait) {
            fail_checks();
        }
    }
}

int check_saved_bytes(int file, long from, const char *bytes, long n)
{
    // A word may be put together across pieces only when they follow on.
    const int follows = carry_file == file && carry_end == from;
    const long upto = from + n;
    check_words_ending_in(file, from, upto, from, bytes, follows ? carry : nullptr);
    if (checked_upto[file] == from)
        checked_upto[file] = upto;
    // The piece's last bytes, for a word the next piece's start cuts.
    if (n >= CARRY) {
        std::memcpy(carry, bytes + n - CARRY, CARRY);
    } else if (n > 0) {
        std::memmove(carry, carry + n, CARRY - (size_t)n);
        std::memcpy(carry + CARRY - n, bytes, (size_t)n);
    }
    carry_file = file;
    carry_end = upto;
    return verdict_known_bad() ? -1 : 0;
}

// The pieces of the file being checked in pieces: where each lies, and its
// first and last bytes, from which the words its seams cut are put together
// once the pieces are all in. A piece takes its place from one counter.
struct SavedPiece {
    long from;
    long n;
    unsigned char head[CARRY];  // its first bytes (fewer in a shorter piece)
    unsigned char tail[CARRY];  // its last bytes, at the end (fewer likewise)
};
static SavedPiece pieces[SAVED_MAX_PIECES];
static int piece_count;
static int piece_file = -1;
static unsigned long long piece_sum;

void begin_saved_pieces(int file)
{
    piece_file = file;
    piece_count = 0;
    piece_sum = 0;
}

int check_saved_piece(int file, long from, const char *bytes, long n)
{
    const int k = __atomic_fetch_add(&piece_count, 1, __ATOMIC_RELAXED);
    if (file != piece_file || k >= SAVED_MAX_PIECES || from < 0 || n <= 0) {
        fail_checks();
        return -1;
    }
    // The words wholly inside the piece; those its ends cut wait for the seams.
    check_words_ending_in(file, from, from + n, from, bytes, nullptr, 1);
    SavedPiece &p = pieces[k];
    p.from = from;
    p.n = n;
    const long edge = n < (long)CARRY ? n : (long)CARRY;
    std::memcpy(p.head, bytes, (size_t)edge);
    std::memcpy(p.tail + (CARRY - edge), bytes + (n - edge), (size_t)edge);
    __atomic_fetch_add(&piece_sum, save_sum_inside(bytes, from, n), __ATOMIC_RELAXED);
    return verdict_known_bad() ? -1 : 0;
}

int end_saved_pieces(int file, long size, unsigned long long *sum)
{
    const int count = piece_count;
    piece_file = -1;
    if (count > SAVED_MAX_PIECES) {
        fail_checks();
        return -1;
    }
    std::sort(pieces, pieces + count, [](const SavedPiece &x, const SavedPiece &y) { return x.from < y.from; });
    long end = 0;
    for (int k = 0; k < count; k++) {
        if (pieces[k].from != end) {
            fail_checks();
            return -1;
        }
        end += pieces[k].n;
    }
    if (end != size) {
        fail_checks();
        return -1;
    }
    unsigned long long total = piece_sum;
    // The bytes just before the seam at hand (zeros before the file's start).
    unsigned char back[CARRY] = {};
    for (int k = 0; k < count; k++) {
        const SavedPiece &p = pieces[k];
        if (k > 0) {
            // The seam at s: the CARRY bytes on each side of it, those after
            // it from as many pieces as it takes (zeros past the file's end).
            const long s = p.from;
            unsigned char seam[2 * CARRY] = {};
            std::memcpy(seam, back, CARRY);
            int got = 0;
            for (int j = k; j < count && got < (int)CARRY; j++) {
                const int take = pieces[j].n < (long)CARRY - got ? (int)pieces[j].n : (int)CARRY - got;
                std::memcpy(seam + CARRY + got, pieces[j].head, (size_t)take);
                got += take;
            }
            const long after = size - s < (long)CARRY ? size - s : (long)CARRY;
            check_words_ending_in(file, s, s + after, s - CARRY, (const char *)seam, nullptr, 0);
            // The word the seam cuts is summed here, unless an earlier seam
            // cut it too.
            const long word = s / 8 * 8;
            if (s % 8 != 0 && pieces[k - 1].from <= word)
                total += save_word_mix(seam + (word - (s - CARRY)), word);
        }
        if (p.n >= (long)CARRY) {
            std::memcpy(back, p.tail, CARRY);
        } else {
            std::memmove(back, back + p.n, CARRY - (size_t)p.n);
            std::memcpy(back + (CARRY - p.n), p.tail + (CARRY - p.n), (size_t)p.n);
        }
    }
    // The last word, ended with zeros, when no seam cut it.
    const long last = size / 8 * 8;
    if (size % 8 != 0 && count > 0 && pieces[count - 1].from <= last) {
        unsigned char word[8] = {};
        std::memcpy(word, back + (CARRY - (size - last)), (size_t)(size - last));
        total += save_word_mix(word, last);
    }
    *sum = total;
    checked_upto[file] = size;
    return verdict_known_bad() ? -1 : 0;
}

int end_saved_checks()
{
    // An older save (runner 0's tenacity above 99) gets every runner's
    // tenacity and spurt anew from the migration: what it holds there is not
    // checked.
    if (verdict_known_bad() || !tenacity_seen || (old_traits_failed && tenacity0 <= 99))
        return -1;
    for (int i = 0; i < n_cursors; i++) {
        const WordCursor &c = cursors[i];
        if (c.count > 0 && c.first + (long)(c.count - 1) * c.stride + (long)c.run * c.size > checked_upto[c.file])
            return -1;  // its file ended before its words
    }
    return 0;
}

// ---- held: the words that are only shown or compared -----------------------------

// A saved number that no computation depends on beyond "is there one": a
// time, a date, a place, a count, a record. Out of its field's reach it is
// not a reason to refuse the game: after the load it holds the field's own
// "no value" (the value the game writes where there is none yet), so that
// every screen, card, editor and file writer meets only what the game can
// write, and two impossible values of a field read alike. Each entry is a
// run of run words back to back at byte offset of a record (HeldInt:
// saved_words.h).
struct HeldDouble {
    long offset;
    int run;
    double min;
    double max;
    double none;
};

// The reaches: a runner's count (growth steps, limit hits and breaks) grows by
// one a growth step: a university runner takes at most 76 steps a season (one
// a turn and up to 40 more in the summer camp's turn), about 300 in his four
// seasons; a high-school runner's counts move only when a step grows (6 % of
// his steps, one a turn, and a joint-practice burst's, about his effort, which
// grows by one a turn at most). Both stay far below MAX_RUNNER_COUNT. A season
// count grows by one a season; a date is {year, month, day} with 0 throughout
// for "none yet".
#define HELD(T, f, min, max, none) HELD_INTS(T, f, min, max, none)
#define HELD_DATE(T, f)                                                \
    {(long)offsetof(T, f), 1, 0, MAX_SAVED_YEAR, 0},                   \
    {(long)offsetof(T, f) + 4, 1, 0, 12, 0},                           \
    {(long)offsetof(T, f) + 8, 1, 0, 31, 0}
#define HELD_TIME(T, f, none) {(long)offsetof(T, f), (int)(sizeof(((T *)0)->f) / sizeof(double)), 0.0, MAX_FILE_TIME, none}
#define HELD_VALUE(T, f, min, max, none) {(long)offsetof(T, f), (int)(sizeof(((T *)0)->f) / sizeof(double)), min, max, none}
#define PLACES(T, f) HELD(T, f, NO_PLACE, MAX_FILE_PLACE, NO_PLACE)
#define LEGS(T, f) HELD(T, f, NO_PLACE, MAX_LEGS - 1, NO_PLACE)
#define FLAGS(T, f) HELD(T, f, 0, 1, 0)
#define BESTS(T, f) HELD(T, f, 0, NO_RECORD, NO_RECORD)
#define YEARS(T, f) HELD(T, f, 0, MAX_SAVED_YEAR, 0)
#define THEORY(T, f) HELD(T, f, 0, THEORY_TIME_MAX, 0)
// A count the game adds one to (count_up) from 0, its "none".
#define COUNTS(T, f) HELD(T, f, 0, MAX_RUNNER_COUNT, 0)
// An entry mark of the qualifiers and the student half: 0 entered, -1 not.
#define ENTRIES(T, f) HELD(T, f, -1, 0, -1)

// The 100 m steps of a runner's last legs: a step's time and the parts of it
// lost to the weather, the group he ran in and whether he broke away or was
// dropped there. A group is numbered by the arrival place of its first
// member among the runners of the leg (0 = none), so at most the pool's size.
enum { STEP_LOSS_MAX = 3600 };

// What both runner records share: the id, the graduation year, the race
// scratch (set anew as each race starts), the last meet's place, the steps of
// the last legs and the counts.
#define RUNNER_HELD(T, groups)                                                                           \
    HELD(T, id, 0, MAX_NEXT_RUNNER_ID, NO_PLACE), YEARS(T, graduation_year), FLAGS(T, runs_this_leg),    \
    HELD(T, group_id, 0, groups, 0), FLAGS(T, broke_away), FLAGS(T, dropped),                            \
    HELD(T, broke_away_step, 0, MAX_LEG_STEPS, 0), HELD(T, dropped_step, 0, MAX_LEG_STEPS, 0),           \
    FLAGS(T, group_leader), PLACES(T, meet_place), HELD(T, step_group, 0, groups, 0),                      \
    FLAGS(T, step_broke_away), FLAGS(T, step_dropped), COUNTS(T, limit_breaks), COUNTS(T, limit_hits),    \
    COUNTS(T, growth_steps)
#define RUNNER_HELD_TIMES(T)                                                                    \
    HELD_TIME(T, leg_base_speed, 0.0), HELD_TIME(T, current_step_time, 0.0), HELD_TIME(T, leg_elapsed, 0.0), \
    HELD_TIME(T, meet_time, NO_TIME_D), HELD_TIME(T, step_time, 0.0)

static const HeldInt univ_runner_held[] = {
    RUNNER_HELD(UniversityRunner, UNIV_RUNNERS),
    PLACES(UniversityRunner, new_year_leg_place),
    LEGS(UniversityRunner, new_year_leg),
    PLACES(UniversityRunner, october_leg_place),
    LEGS(UniversityRunner, october_leg),
    PLACES(UniversityRunner, november_leg_place),
    LEGS(UniversityRunner, november_leg),
    PLACES(UniversityRunner, new_year_qualifier_place),
    ENTRIES(UniversityRunner, new_year_qualifier_entry),
    PLACES(UniversityRunner, november_qualifier_place),
    ENTRIES(UniversityRunner, november_qualifier_entry),
    PLACES(UniversityRunner, student_half_place),
    ENTRIES(UniversityRunner, student_half_entry),
    // A league place is division * 10000 + the place in the division.
    HELD(UniversityRunner, league_5000_place, NO_PLACE, 49999, NO_PLACE),
    HELD(UniversityRunner, league_10000_place, NO_PLACE, 49999, NO_PLACE),
    HELD(UniversityRunner, league_half_place, NO_PLACE, 49999, NO_PLACE),
    FLAGS(UniversityRunner, summer_camp_entry),
    FLAGS(UniversityRunner, half_meet_entry),
    FLAGS(UniversityRunner, meet5000_entry),
    FLAGS(UniversityRunner, meet10000_entry),
    BESTS(UniversityRunner, best_5000),
    BESTS(UniversityRunner, best_10000),
    BESTS(UniversityRunner, best_half),
    BESTS(UniversityRunner, recent_5000),
    BESTS(UniversityRunner, recent_10000),
    BESTS(UniversityRunner, recent_half),
    // The time model's estimates: as refresh_univ_theory_times writes them,
    // from 0 to THEORY_TIME_MAX, far past the best times' 59940 for a curve
    // the ability editor makes. Beyond, 0: the time an earlier version's
    // negative one is now written as.
    THEORY(UniversityRunner, theory_5000),
    THEORY(UniversityRunner, theory_10000),
    THEORY(UniversityRunner, theory_half),
    THEORY(UniversityRunner, theory_1500),
    THEORY(UniversityRunner, theory_marathon),
    HELD_DATE(UniversityRunner, best_5000_date),
    HELD_DATE(UniversityRunner, best_10000_date),
    HELD_DATE(UniversityRunner, best_half_date),
    HELD_DATE(UniversityRunner, recent_5000_date),
    HELD_DATE(UniversityRunner, recent_10000_date),
    HELD_DATE(UniversityRunner, recent_half_date),
    BESTS(UniversityRunner, entry_5000),
};

static const HeldDouble univ_runner_held_times[] = {
    RUNNER_HELD_TIMES(UniversityRunner),
    HELD_TIME(UniversityRunner, fatigue_debt, 0.0),
    HELD_TIME(UniversityRunner, new_year_leg_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, october_leg_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, november_leg_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, new_year_qualifier_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, november_qualifier_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, student_half_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, league_5000_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, league_10000_time, NO_TIME_D),
    HELD_TIME(UniversityRunner, league_half_time, NO_TIME_D),
    HELD_VALUE(UniversityRunner, step_wind_loss, -STEP_LOSS_MAX, STEP_LOSS_MAX, 0.0),
    HELD_VALUE(UniversityRunner, step_heat_loss, -STEP_LOSS_MAX, STEP_LOSS_MAX, 0.0),
    HELD_VALUE(UniversityRunner, step_cold_loss, -STEP_LOSS_MAX, STEP_LOSS_MAX, 0.0),
};

static const HeldInt hs_runner_held[] = {
    RUNNER_HELD(HighSchoolRunner, HS_RUNNERS),
    COUNTS(HighSchoolRunner, joint_practice_growths),
    PLACES(HighSchoolRunner, national_leg_place),
    LEGS(HighSchoolRunner, national_leg),
    PLACES(HighSchoolRunner, spring_leg_place),
    LEGS(HighSchoolRunner, spring_leg),
    PLACES(HighSchoolRunner, prefecture_leg_place),
    LEGS(HighSchoolRunner, prefecture_leg),
    PLACES(HighSchoolRunner, regional_leg_place),
    LEGS(HighSchoolRunner, regional_leg),
    PLACES(HighSchoolRunner, national_meet5000_place),
    PLACES(HighSchoolRunner, national_meet1500_place),
    FLAGS(HighSchoolRunner, meet10000_entry),
    FLAGS(HighSchoolRunner, meet5000_entry),
    FLAGS(HighSchoolRunner, meet1500_entry),
    HELD_DATE(HighSchoolRunner, best_5000_date),
    HELD_DATE(HighSchoolRunner, best_1500_date),
    HELD_DATE(HighSchoolRunner, best_10000_date),
};

static const HeldDouble hs_runner_held_times[] = {
    RUNNER_HELD_TIMES(HighSchoolRunner),
    HELD_TIME(HighSchoolRunner, early_push_debt, 0.0),
    HELD_TIME(HighSchoolRunner, national_leg_time, NO_TIME_D),
    HELD_TIME(HighSchoolRunner, spring_leg_time, NO_TIME_D),
    HELD_TIME(HighSchoolRunner, prefecture_leg_time, NO_TIME_D),
    HELD_TIME(HighSchoolRunner, regional_leg_time, NO_TIME_D),
    HELD_TIME(HighSchoolRunner, national_meet5000_time, NO_TIME_D),
    HELD_TIME(HighSchoolRunner, national_meet1500_time, NO_TIME_D),
};

// A school's results of one race over the editions.
#define HISTORY_PLACES(T, h) HELD(T, h.place_by_year, NO_PLACE, MAX_FILE_PLACE, NO_PLACE)
#define HISTORY_TIMES(T, h) HELD_TIME(T, h.time_by_year, NO_TIME_D)
// An ekiden summary row: wins and appearances (season counts the game adds
// one to from 0, its "none") and the best place (none_place when none yet).
#define SUMMARY(T, row, none_place)                                                        \
    {(long)offsetof(T, ekiden_summary[row][SUMMARY_WINS]), 2, 0, MAX_SAVED_YEAR, 0}, \
    {(long)offsetof(T, ekiden_summary[row][SUMMARY_BEST_PLACE]), 1, 0, none_place, none_place}
#define LEG_RECORDS(T, set, grades) BESTS(T, set.time), YEARS(T, set.year), HELD(T, set.grade, 0, grades, 0)
#define FRESHMAN_LEG_RECORDS(T, set) BESTS(T, set.time), YEARS(T, set.year)
#define TRACK_RECORD(T, r) \
    YEARS(T, r.year), HELD(T, r.month, 0, 12, 0), HELD(T, r.day, 0, 31, 0)

static const HeldInt university_held[] = {
    HISTORY_PLACES(University, new_year_history),
    HISTORY_PLACES(University, october_history),
    HISTORY_PLACES(University, november_history),
    HISTORY_PLACES(University, new_year_qualifier_history),
    HISTORY_PLACES(University, november_qualifier_history),
    SUMMARY(University, 0, NO_BEST_PLACE),
    SUMMARY(University, 1, NO_BEST_PLACE),
    SUMMARY(University, 2, NO_BEST_PLACE),
    HELD(University, team_best_time, 0, NO_TIME, NO_TIME),
    YEARS(University, team_best_year),
    LEG_RECORDS(University, new_year_leg_records, UNIV_GRADES),
    LEG_RECORDS(University, october_leg_records, UNIV_GRADES),
    LEG_RECORDS(University, november_leg_records, UNIV_GRADES),
    BESTS(University, track_records[0].time), TRACK_RECORD(University, track_records[0]),
    HELD(University, track_records[0].grade, 0, UNIV_GRADES, 0),
    BESTS(University, track_records[1].time), TRACK_RECORD(University, track_records[1]),
    HELD(University, track_records[1].grade, 0, UNIV_GRADES, 0),
    BESTS(University, track_records[2].time), TRACK_RECORD(University, track_records[2]),
    HELD(University, track_records[2].grade, 0, UNIV_GRADES, 0),
    BESTS(University, freshman_track_records[0].time), TRACK_RECORD(University, freshman_track_records[0]),
    BESTS(University, freshman_track_records[1].time), TRACK_RECORD(University, freshman_track_records[1]),
    BESTS(University, freshman_track_records[2].time), TRACK_RECORD(University, freshman_track_records[2]),
    FRESHMAN_LEG_RECORDS(University, new_year_freshman_leg_records),
    FRESHMAN_LEG_RECORDS(University, october_freshman_leg_records),
    FRESHMAN_LEG_RECORDS(University, november_freshman_leg_records),
    // Whether it runs each race this season and holds its seeds: the game
    // asks "== 1" only.
    FLAGS(University, runs_new_year),
    FLAGS(University, runs_october),
    FLAGS(University, runs_november),
    FLAGS(University, runs_new_year_qualifier),
    FLAGS(University, runs_november_qualifier),
    FLAGS(University, new_year_seed),
    FLAGS(University, november_seed),
};

static const HeldDouble university_held_times[] = {
    HISTORY_TIMES(University, new_year_history),
    HISTORY_TIMES(University, october_history),
    HISTORY_TIMES(University, november_history),
    HISTORY_TIMES(University, new_year_qualifier_history),
    HISTORY_TIMES(University, november_qualifier_history),
    HELD_TIME(University, race_team_time, NO_TIME_D),
    HELD_TIME(University, step_team_time, 0.0),
};

static const HeldInt high_school_held[] = {
    HISTORY_PLACES(HighSchool, national_history),
    HISTORY_PLACES(HighSchool, spring_history),
    HISTORY_PLACES(HighSchool, prefecture_history),
    HISTORY_PLACES(HighSchool, regional_history),
    SUMMARY(HighSchool, 0, NO_BEST_PLACE),
    SUMMARY(HighSchool, 1, NO_BEST_PLACE_HS),
    SUMMARY(HighSchool, 2, NO_BEST_PLACE_HS),
    SUMMARY(HighSchool, 3, NO_BEST_PLACE_HS),
    HELD(HighSchool, team_best_time, 0, NO_TIME, NO_TIME),
    YEARS(HighSchool, team_best_year),
    LEG_RECORDS(HighSchool, national_leg_records, HS_GRADES),
    LEG_RECORDS(HighSchool, spring_leg_records, HS_GRADES),
    LEG_RECORDS(HighSchool, prefecture_leg_records, HS_GRADES),
    LEG_RECORDS(HighSchool, regional_leg_records, HS_GRADES),
    TRACK_RECORD(HighSchool, track_records[0]), HELD(HighSchool, track_records[0].grade, 0, HS_GRADES, 0),
    TRACK_RECORD(HighSchool, track_records[1]), HELD(HighSchool, track_records[1].grade, 0, HS_GRADES, 0),
    TRACK_RECORD(HighSchool, track_records[2]), HELD(HighSchool, track_records[2].grade, 0, HS_GRADES, 0),
    FLAGS(HighSchool, qualified_national),
    FLAGS(HighSchool, invited_spring),
    FLAGS(HighSchool, qualified_regional),
    FLAGS(HighSchool, berth_via_regional),
};

static const HeldDouble high_school_held_times[] = {
    HISTORY_TIMES(HighSchool, national_history),
    HISTORY_TIMES(HighSchool, spring_history),
    HISTORY_TIMES(HighSchool, prefecture_history),
    HISTORY_TIMES(HighSchool, regional_history),
    HELD_VALUE(HighSchool, track_records[0].time, 0.0, NO_RECORD_D, NO_RECORD_D),
    HELD_VALUE(HighSchool, track_records[1].time, 0.0, NO_RECORD_D, NO_RECORD_D),
    HELD_VALUE(HighSchool, track_records[2].time, 0.0, NO_RECORD_D, NO_RECORD_D),
    HELD_TIME(HighSchool, race_team_time, NO_TIME_D),
    HELD_TIME(HighSchool, step_team_time, 0.0),
};

// Prefectures and regions share their records from spare_times on: the
// spares (never read; a new game writes no time, 0, no place, 0, no place),
// the area's team and leg bests and its track records.
#define AREA_HELD(T)                                                                                       \
    HELD(T, spare_values[0], 0, MAX_SAVED_YEAR, 0), HELD(T, spare_values[1], 0, NO_BEST_PLACE, NO_BEST_PLACE), \
    HELD(T, spare_values[2], 0, MAX_SAVED_YEAR, 0),                                                        \
    HELD(T, spare_values[3], 0, NO_BEST_PLACE_HS, NO_BEST_PLACE_HS),                                       \
    HELD(T, team_best_time, 0, NO_TIME, NO_TIME), YEARS(T, team_best_year),                                \
    LEG_RECORDS(T, national_leg_records, HS_GRADES), LEG_RECORDS(T, spring_leg_records, HS_GRADES),        \
    LEG_RECORDS(T, qualifier_leg_records, HS_GRADES),                                                      \
    TRACK_RECORD(T, track_records[0]), HELD(T, track_records[0].grade, 0, HS_GRADES, 0),                   \
    TRACK_RECORD(T, track_records[1]), HELD(T, track_records[1].grade, 0, HS_GRADES, 0),                   \
    TRACK_RECORD(T, track_records[2]), HELD(T, track_records[2].grade, 0, HS_GRADES, 0)
#define AREA_HELD_TIMES(T)                                                        \
    HELD_TIME(T, spare_times, NO_TIME_D),                                         \
    HELD_VALUE(T, track_records[0].time, 0.0, NO_RECORD_D, NO_RECORD_D),          \
    HELD_VALUE(T, track_records[1].time, 0.0, NO_RECORD_D, NO_RECORD_D),          \
    HELD_VALUE(T, track_records[2].time, 0.0, NO_RECORD_D, NO_RECORD_D)

static const HeldInt prefecture_held[] = {AREA_HELD(Prefecture)};
static const HeldDouble prefecture_held_times[] = {AREA_HELD_TIMES(Prefecture)};
static const HeldInt region_held[] = {AREA_HELD(Region)};
static const HeldDouble region_held_times[] = {AREA_HELD_TIMES(Region)};

#undef AREA_HELD
#undef AREA_HELD_TIMES

// Which universities own a facility: the game asks "== 1" only.
static const HeldInt facility_held[] = {FLAGS(FacilityDef, owned)};

// The high-school record book: track top tens, leg top tens, race records.
#define TOP10_TRACK(f) \
    YEARS(HsRecordBook, f.year), HELD(HsRecordBook, f.month, 0, 12, 0), HELD(HsRecordBook, f.day, 0, 31, 0), \
    HELD(HsRecordBook, f.grade, 0, HS_GRADES, 0)
#define TOP10_LEGS(f) LEG_RECORDS(HsRecordBook, f, HS_GRADES)
#define RACE_RECORD(f) HELD(HsRecordBook, f.time, 0, NO_TIME, NO_TIME), YEARS(HsRecordBook, f.year)

static const HeldInt record_book_held[] = {
    TOP10_TRACK(track5000_top10), TOP10_TRACK(track1500_top10), TOP10_TRACK(track10000_top10),
    TOP10_LEGS(national_leg_top10), TOP10_LEGS(spring_leg_top10),
    RACE_RECORD(national_race_record), RACE_RECORD(spring_race_record),
};

static const HeldDouble record_book_held_times[] = {
    HELD_VALUE(HsRecordBook, track5000_top10.time, 0.0, NO_RECORD_D, NO_RECORD_D),
    HELD_VALUE(HsRecordBook, track1500_top10.time, 0.0, NO_RECORD_D, NO_RECORD_D),
    HELD_VALUE(HsRecordBook, track10000_top10.time, 0.0, NO_RECORD_D, NO_RECORD_D),
};

#undef TOP10_TRACK
#undef TOP10_LEGS
#undef RACE_RECORD

#undef HELD
#undef HELD_DATE
#undef HELD_TIME
#undef HELD_VALUE
#undef PLACES
#undef LEGS
#undef FLAGS
#undef BESTS
#undef YEARS
#undef THEORY
#undef COUNTS
#undef ENTRIES
#undef HISTORY_PLACES
#undef RUNNER_HELD
#undef RUNNER_HELD_TIMES
#undef HISTORY_TIMES
#undef SUMMARY
#undef LEG_RECORDS
#undef FRESHMAN_LEG_RECORDS
#undef TRACK_RECORD

// Bytes the game keeps zero (reserved, never read): zero again after a load,
// so that nothing found there is written on.
struct ZeroRun {
    long offset;
    long size;
};

#define ZERO(T, f) {(long)offsetof(T, f), (long)sizeof(((T *)0)->f)}
static const ZeroRun univ_runner_zero[] = {
    ZERO(UniversityRunner, pad_17), ZERO(UniversityRunner, pad_113), ZERO(UniversityRunner, reserved_744), ZERO(UniversityRunner, pad_764), ZERO(UniversityRunner, reserved_53704),
    ZERO(UniversityRunner, pad_53732), ZERO(UniversityRunner, pad_53812)};
static const ZeroRun hs_runner_zero[] = {
    ZERO(HighSchoolRunner, reserved_0), ZERO(HighSchoolRunner, pad_53), ZERO(HighSchoolRunner, pad_149),
    ZERO(HighSchoolRunner, pad_188),   ZERO(HighSchoolRunner, pad_260),
    ZERO(HighSchoolRunner, pad_492),    ZERO(HighSchoolRunner, pad_532),   ZERO(HighSchoolRunner, pad_548),
    ZERO(HighSchoolRunner, pad_18564),  ZERO(HighSchoolRunner, pad_18636), ZERO(HighSchoolRunner, pad_18716)};
static const ZeroRun university_zero[] = {
    ZERO(University, reserved_0), ZERO(University, pad_37), ZERO(University, track_records[0].pad_29),
    ZERO(University, track_records[1].pad_29), ZERO(University, track_records[2].pad_29),
    ZERO(University, freshman_track_records[0].pad_29), ZERO(University, freshman_track_records[1].pad_29),
    ZERO(University, freshman_track_records[2].pad_29), ZERO(University, pad_9132)};
static const ZeroRun high_school_zero[] = {
    ZERO(HighSchool, reserved_0), ZERO(HighSchool, reserved_24), ZERO(HighSchool, pad_65),
    ZERO(HighSchool, track_records[0].pad_33), ZERO(HighSchool, track_records[1].pad_33),
    ZERO(HighSchool, track_records[2].pad_33), ZERO(HighSchool, pad_7140)};
static const ZeroRun prefecture_zero[] = {
    ZERO(Prefecture, reserved_0), ZERO(Prefecture, pad_39), ZERO(Prefecture, pad_2623),
    ZERO(Prefecture, track_records[0].pad_46), ZERO(Prefecture, track_records[0].pad_52),
    ZERO(Prefecture, track_records[1].pad_46), ZERO(Prefecture, track_records[1].pad_52),
    ZERO(Prefecture, track_records[2].pad_46), ZERO(Prefecture, track_records[2].pad_52)};
static const ZeroRun region_zero[] = {
    ZERO(Region, reserved_0), ZERO(Region, pad_1339), ZERO(Region, pad_1740), ZERO(Region, pad_2623),
    ZERO(Region, track_records[0].pad_46), ZERO(Region, track_records[0].pad_52),
    ZERO(Region, track_records[1].pad_46), ZERO(Region, track_records[1].pad_52),
    ZERO(Region, track_records[2].pad_46), ZERO(Region, track_records[2].pad_52)};
static const ZeroRun record_book_zero[] = {
    ZERO(HsRecordBook, pad_500), ZERO(HsRecordBook, pad_1004), ZERO(HsRecordBook, national_race_record.pad_21),
    ZERO(HsRecordBook, spring_race_record.pad_21), ZERO(HsRecordBook, pad_16756)};
#undef ZERO

// One table of records: the texts of its record type and its held fields.
struct HeldTable {
    void *records;
    long stride;
    int count;
    void (*end_texts)(void *first, int count);  // null: ended with the other texts
    const HeldInt *ints;
    int n_ints;
    const HeldDouble *doubles;
    int n_doubles;
    const ZeroRun *zero;
    int n_zero;
};

static void univ_runner_texts(void *first, int count)
{
    end_univ_runner_texts(static_cast<UniversityRunner *>(first), count);
}
static void hs_runner_texts(void *first, int count)
{
    end_hs_runner_texts(static_cast<HighSchoolRunner *>(first), count);
}
static void university_texts(void *first, int count)
{
    end_university_texts(static_cast<University *>(first), count);
}
static void high_school_texts(void *first, int count)
{
    end_high_school_texts(static_cast<HighSchool *>(first), count);
}

#define COUNT(a) (int)(sizeof a / sizeof a[0])
#define HELD_TABLE(t, texts, ints, doubles, zero) \
    {t, (long)sizeof t[0], COUNT(t), texts, ints, COUNT(ints), doubles, COUNT(doubles), zero, COUNT(zero)}

static const HeldTable held_tables[] = {
    HELD_TABLE(university_runners, univ_runner_texts, univ_runner_held, univ_runner_held_times, univ_runner_zero),
    HELD_TABLE(last_race_university_runners, univ_runner_texts, univ_runner_held, univ_runner_held_times,
               univ_runner_zero),
    HELD_TABLE(high_school_runners, hs_runner_texts, hs_runner_held, hs_runner_held_times, hs_runner_zero),
    HELD_TABLE(university_runner_hs_careers, hs_runner_texts, hs_runner_held, hs_runner_held_times, hs_runner_zero),
    HELD_TABLE(hs_race_runners, hs_runner_texts, hs_runner_held, hs_runner_held_times, hs_runner_zero),
    HELD_TABLE(universities, university_texts, university_held, university_held_times, university_zero),
    HELD_TABLE(last_race_universities, university_texts, university_held, university_held_times, university_zero),
    HELD_TABLE(high_schools, high_school_texts, high_school_held, high_school_held_times, high_school_zero),
    HELD_TABLE(hs_race_schools, high_school_texts, high_school_held, high_school_held_times, high_school_zero),
    HELD_TABLE(prefectures, nullptr, prefecture_held, prefecture_held_times, prefecture_zero),
    HELD_TABLE(regions, nullptr, region_held, region_held_times, region_zero),
    {facility_defs, (long)sizeof facility_defs[0], NUM_FACILITIES, nullptr, facility_held, COUNT(facility_held),
     nullptr, 0, nullptr, 0},
    {&hs_record_book, (long)sizeof hs_record_book, 1, nullptr, record_book_held, COUNT(record_book_held),
     record_book_held_times, COUNT(record_book_held_times), record_book_zero, COUNT(record_book_zero)},
};

#undef HELD_TABLE
#undef COUNT

// Whether any of n words from p lies outside min..max: one pass without
// branches or writes (most runs are whole, and are only read), keeping the
// largest distance above min (out when it exceeds the width). The runs are
// most of the records' bytes: where the processor has 256-bit vectors the
// pass runs in them. The choice is made while the program is being loaded,
// before ThreadSanitizer's runtime is up to follow a call: its builds take
// the plain pass.
#if defined(__SANITIZE_THREAD__)
#define WIDE_PASS
#else
#define WIDE_PASS __attribute__((target_clones("avx2", "default")))
#endif

WIDE_PASS static bool ints_out_of_range(const char *p, int n, int min, int max)
{
    const unsigned width = (unsigned)max - (unsigned)min;
    unsigned top = 0;
    for (int k = 0; k < n; k++) {
        int v;
        std::memcpy(&v, p + 4 * (long)k, sizeof v);
        unsigned d = (unsigned)v - (unsigned)min;
        top = d > top ? d : top;
    }
    return top > width;
}

// The same for doubles, NaN out too, as a first look that may report a run
// whose words are all in range (the hold then finds nothing to change) but
// never misses one out of it. The bits of a double that is not negative
// order as its value, and NaN's lie above infinity's: a double whose high
// word (sign left out where the range is -max..max) lies below max's high
// word is in range. The look runs on those 32-bit words, in vector
// registers.
WIDE_PASS static bool doubles_out_of_range(const char *p, int n, double min, double max)
{
    uint32_t sign;
    if (min == 0.0)
        sign = 0;
    else if (min == -max && max > 0.0)
        sign = 0x80000000u;
    else
        return true;
    uint64_t top;
    std::memcpy(&top, &max, sizeof top);
    if ((top >> 32) == 0)
        return true;
    const uint32_t below = (uint32_t)(top >> 32) - 1;
    uint32_t highest = 0;
    for (int k = 0; k < n; k++) {
        uint32_t high;
        std::memcpy(&high, p + 8 * (long)k + 4, sizeof high);
        high &= ~sign;
        highest = high > highest ? high : highest;
    }
    return highest > below;
}

#undef WIDE_PASS

// Holds one record's words; a word is written only where it changes.
static void hold_ints(char *rec, const HeldInt *held, int n)
{
    for (int i = 0; i < n; i++) {
        const HeldInt &h = held[i];
        char *p = rec + h.offset;
        if (!ints_out_of_range(p, h.run, h.min, h.max))
            continue;
        for (int k = 0; k < h.run; k++) {
            int v;
            std::memcpy(&v, p + 4 * (long)k, sizeof v);
            if (v < h.min || v > h.max)
                std::memcpy(p + 4 * (long)k, &h.none, sizeof v);
        }
    }
}

void hold_int_words(void *records, int count, long size, const HeldInt *held, int n)
{
    for (int r = 0; r < count; r++)
        hold_ints(static_cast<char *>(records) + (long)r * size, held, n);
}

static void hold_record(char *rec, const HeldTable &t)
{
    hold_ints(rec, t.ints, t.n_ints);
    for (int i = 0; i < t.n_doubles; i++) {
        const HeldDouble &h = t.doubles[i];
        char *p = rec + h.offset;
        if (!doubles_out_of_range(p, h.run, h.min, h.max))
            continue;
        for (int k = 0; k < h.run; k++) {
            double v;
            std::memcpy(&v, p + 8 * (long)k, sizeof v);
            if (!(v >= h.min && v <= h.max))
                std::memcpy(p + 8 * (long)k, &h.none, sizeof v);
        }
    }
    for (int i = 0; i < t.n_zero; i++) {
        char *z = rec + t.zero[i].offset;
        unsigned char any = 0;
        for (long k = 0; k < t.zero[i].size; k++)
            any |= (unsigned char)z[k];
        if (any)
            std::memset(z, 0, (size_t)t.zero[i].size);
    }
}

int saved_record_table(const void *first, long *stride)
{
    for (int i = 0; i < (int)(sizeof held_tables / sizeof held_tables[0]); i++)
        if (held_tables[i].records == first) {
            *stride = held_tables[i].stride;
            return i;
        }
    return -1;
}

void hold_saved_records(int table, void *first, int count)
{
    const HeldTable &t = held_tables[table];
    if (t.end_texts)
        t.end_texts(first, count);
    for (int r = 0; r < count; r++)
        hold_record(static_cast<char *>(first) + (long)r * t.stride, t);
}

void hold_all_saved_records()
{
    for (int i = 0; i < (int)(sizeof held_tables / sizeof held_tables[0]); i++)
        hold_saved_records(i, held_tables[i].records, held_tables[i].count);
    end_other_saved_texts();
}
