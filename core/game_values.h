// Game values and world scalars: the numbered game values, the date and
// weather, the main-loop words, the shown teams and runners, the per-turn
// flags, the national record books and the state of the race at hand.
// Every global here lives for the whole run; most are saved raw.
#pragma once

#include "core/world.h"

// ---- numbered game values ----------------------------------------------------

// Slots of game_state; slots not listed stay 0. The league ranges hold one
// value per university (slot + university number).
enum GameStateSlot {
    // These numbers are positions in a saved array, so renumbering a slot makes values saved under
    // the old number come back under another name. A new setting takes an unused number below 100.
    GS_COACH_TOTAL_EARNINGS = 0,
    GS_GREAT_COACH_SETTING = 1,
    GS_RESULT_PAGE = 2,
    GS_EASY_START = 3,
    GS_BOARD_ASK_TOTAL = 4,
    GS_ALUMNI_ASK_TOTAL = 5,
    GS_GROWTH_SYSTEM_SWITCH = 6,
    GS_COMPACT_RACE_SNAPSHOT = 7,
    GS_NEW_GAME_MARK = 8,                      // set to 1 by every new game, read by nothing
    GS_JOINT_PRACTICE_RECRUIT_AUTO = 9,
    GS_JOINT_PRACTICE_RUNNER = 10,
    GS_RECRUIT_TARGET = 11,
    GS_NO_UNIVERSITY_COACHING = 12,
    GS_NO_HIGH_SCHOOL_COACHING = 13,
    GS_NO_JOINT_PRACTICE = 14,
    GS_NO_RECRUITING = 15,
    GS_EDIT_MODE = 16,
    // Slot 17 is the saved counterpart of coach_career_position, a separate int declared near the
    // end of this header. Neither follows the other by itself: the position has to be copied here
    // before a save and back after a load.
    GS_SAVED_COACH_CAREER_POSITION = 17,
    GS_NO_AFFILIATE_TRANSFER = 18,
    // From here each entry is the base of a range, with bases 100 apart. The 40 universities, 0 to
    // 39, fill the first 40 slots, so university 7's division is slot 107 and slots 140 to 199
    // stay unused.
    GS_LEAGUE_DIVISION = 100,
    GS_LEAGUE_STANDING_PLACES = 200,
    GS_LEAGUE_POINTS = 300,
    GS_PREVIOUS_LEAGUE_DIVISION = 400,
    GS_PREVIOUS_LEAGUE_PLACE = 500,
    GS_PREVIOUS_LEAGUE_POINTS = 600,
    GS_LEAGUE_SEASONS_DIVISION1 = 700,
    GS_LEAGUE_SEASONS_DIVISION2 = 800,
    GS_LEAGUE_SEASONS_DIVISION3 = 900,
    GS_LEAGUE_SEASONS_DIVISION4 = 1000,
    GS_LEAGUE_DIVISION1_TITLES = 1100,
    // The last range runs to slot 1239 for university 39, so GAME_STATE_SLOTS has to be at least
    // 1240.
    GS_LEAGUE_BEST_FINISH = 1200,
};

extern int game_state[GAME_STATE_SLOTS];

// Named views of the slots: plain ints, and per-university ranges of
// NUM_UNIVERSITIES ints (pointers, so take sizes from NUM_UNIVERSITIES).
inline int &coach_total_earnings = game_state[GS_COACH_TOTAL_EARNINGS];
// Each reference is bound to its array element, so writing the name writes the slot and there is
// no second copy to keep in step. Loading the array as a block therefore updates all these names
// at once. GS_NEW_GAME_MARK is the one single slot without such a name.
inline int &great_coach_setting = game_state[GS_GREAT_COACH_SETTING];
inline int &result_page = game_state[GS_RESULT_PAGE];
inline int &easy_start = game_state[GS_EASY_START];
inline int &board_ask_total = game_state[GS_BOARD_ASK_TOTAL];
inline int &alumni_ask_total = game_state[GS_ALUMNI_ASK_TOTAL];
inline int &growth_system_switch = game_state[GS_GROWTH_SYSTEM_SWITCH];
inline int &compact_race_snapshot = game_state[GS_COMPACT_RACE_SNAPSHOT];
inline int &joint_practice_recruit_auto = game_state[GS_JOINT_PRACTICE_RECRUIT_AUTO];
inline int &joint_practice_runner = game_state[GS_JOINT_PRACTICE_RUNNER];
inline int &recruit_target = game_state[GS_RECRUIT_TARGET];
inline int &no_university_coaching = game_state[GS_NO_UNIVERSITY_COACHING];
inline int &no_high_school_coaching = game_state[GS_NO_HIGH_SCHOOL_COACHING];
inline int &no_joint_practice = game_state[GS_NO_JOINT_PRACTICE];
inline int &no_recruiting = game_state[GS_NO_RECRUITING];
inline int &edit_mode = game_state[GS_EDIT_MODE];
inline int &saved_coach_career_position = game_state[GS_SAVED_COACH_CAREER_POSITION];
inline int &no_affiliate_transfer = game_state[GS_NO_AFFILIATE_TRANSFER];

// The const fixes the pointer, not the ints behind it, which stay writable. Nothing checks the
// index: league_division[100] is the same int as league_standing_places[0], so a bad university
// number silently changes another table.
inline int *const league_division = game_state + GS_LEAGUE_DIVISION;
inline int *const league_standing_places = game_state + GS_LEAGUE_STANDING_PLACES;
inline int *const league_points = game_state + GS_LEAGUE_POINTS;
// The three previous ranges mirror the three above them in the same order, 300 slots higher.
// Carrying a season over means copying all three before the current ones are overwritten.
inline int *const previous_league_division = game_state + GS_PREVIOUS_LEAGUE_DIVISION;
inline int *const previous_league_place = game_state + GS_PREVIOUS_LEAGUE_PLACE;
inline int *const previous_league_points = game_state + GS_PREVIOUS_LEAGUE_POINTS;
// The four division ranges are evenly spaced, so division d starts at slot 700 + (d - 1) * 100.
// Division 3 gives 900, which is GS_LEAGUE_SEASONS_DIVISION3.
inline int *const league_seasons_division1 = game_state + GS_LEAGUE_SEASONS_DIVISION1;
inline int *const league_seasons_division2 = game_state + GS_LEAGUE_SEASONS_DIVISION2;
inline int *const league_seasons_division3 = game_state + GS_LEAGUE_SEASONS_DIVISION3;
inline int *const league_seasons_division4 = game_state + GS_LEAGUE_SEASONS_DIVISION4;
inline int *const league_division1_titles = game_state + GS_LEAGUE_DIVISION1_TITLES;
inline int *const league_best_finish = game_state + GS_LEAGUE_BEST_FINISH;

// ---- date and weather --------------------------------------------------------

extern int current_year;         // 1 = the first season
// Counted from 1, so a table indexed by month needs current_month - 1 or an unused first entry.
extern int current_month;        // 1..12
// Three dates a month make 36 in a year. Integer division by 10 turns them into 0, 1 and 2, since
// 5 / 10 is 0, 15 / 10 is 1 and 25 / 10 is 2.
extern int current_day;          // 5, 15 or 25
extern int current_temperature;  // 0..4
extern int current_wind;         // 0..4

// ---- main-loop and screen words ----------------------------------------------

enum {
    GAME_MODE_NONE = 0,
    // wait_growth_message sets this and returns 0 when message processing fails while it waits for
    // Enter.
    GAME_MODE_QUIT = 1,
    GAME_MODE_PLAYING = 10,
    GAME_MODE_ADVANCE = 55,
    // Set by wait_growth_message when message processing fails while Enter is still held down. It
    // differs from GAME_MODE_QUIT, so a test for that value alone does not catch it.
    GAME_MODE_PUMP_FAILED = -1,
};

// Like the modes above, these are plain unnamed-enum values that convert to int, and both sets
// contain 0 and 1. The compiler will not notice a screen number stored in game_mode or a mode
// stored in screen_state.
enum {
    SCREEN_MENU = 0,
    SCREEN_PLAYER = 1,
    SCREEN_SCHOOL = 2,
    SCREEN_NEWS = 3,
    SCREEN_PREVIOUS_RACE = 4,
    SCREEN_RECORDS = 5,
    SCREEN_HOLIDAY = 999,
};

// Helpers deep in a turn may change this, as wait_growth_message does, so a caller has to look at
// it again after such a call instead of relying on a value read earlier.
extern int game_mode;
extern int screen_state;
extern int load_failed;
extern int player_screen_kind;          // 0 high school, 1 university
extern int school_screen_kind;          // 0 high school, 1 university
extern int records_screen_kind;         // 0 high school, 1 university
extern int records_screen_category;
// The 88 pages are what 1741 schools need at 20 a page: pages 0 to 86 would take 1740 schools, and
// page 87 would hold school 1740 alone.
extern int player_screen_hs_page;       // 0..87
extern int player_screen_univ_page;     // 0..1
extern int player_screen_runner_page;   // 0..1
extern int school_screen_runner_page;   // 0..1
extern int high_school_select_page;     // 0..87
extern int university_select_page;      // 0..1
extern int runner_list_view;
extern int university_list_sort_key;
extern int list_row_runners[40];
extern int graduate_view_university;
extern int graduate_view_year;
extern int graduate_view_row;           // 0..9
extern int mouse_buttons, mouse_x, mouse_y;
// These are DxLib font handles, not point sizes. font_16 goes straight into DrawStringToHandle in
// wait_growth_message and recompute_hs_rankings, so the font must have been created before either
// one draws.
extern int font_40, font_24, font_16, font_12;
extern int image_hito, image_hito16;

// The saved image of a few settings, flags and letters (192 bytes).
struct SavedFlagBlock {
    unsigned char window_mode;
    // Explicit padding that puts the next int at offset 8. Without it the compiler would align
    // that int to offset 4 and everything after it would move down by 4 bytes, leaving a struct of
    // 188 bytes.
    unsigned char reserved_1[7];
    int school_screen_view;                  // 0 records, 1 facilities and finances
    // Each entry is one letter and its terminating NUL, so a two-character rating does not fit.
    // The six entries take 12 bytes, offsets 12 to 23, and the next int follows without padding.
    char rating_letters[6][2];               // "S" .. "E"
    int course_record_broken;
    // With MAX_LEGS at 20 this takes 80 bytes, from offset 28 to 107. A larger MAX_LEGS would move
    // the members behind it, and the assertions below would stop the build.
    int leg_record_broken[MAX_LEGS];
    int last_race_course_record_broken;
    int last_race_leg_record_broken[MAX_LEGS];
};
// The block is stored as raw bytes, so its layout is part of the save format. These checks turn a
// moved or resized member into a build error instead of a save that reads back shifted.
static_assert(sizeof(SavedFlagBlock) == 192, "SavedFlagBlock size");
static_assert(offsetof(SavedFlagBlock, reserved_1) == 1, "SavedFlagBlock.reserved_1");
static_assert(offsetof(SavedFlagBlock, school_screen_view) == 8, "SavedFlagBlock.school_screen_view");
static_assert(offsetof(SavedFlagBlock, rating_letters) == 12, "SavedFlagBlock.rating_letters");
static_assert(offsetof(SavedFlagBlock, course_record_broken) == 24, "SavedFlagBlock.course_record_broken");
static_assert(offsetof(SavedFlagBlock, leg_record_broken) == 28, "SavedFlagBlock.leg_record_broken");
static_assert(offsetof(SavedFlagBlock, last_race_course_record_broken) == 108, "SavedFlagBlock.last_race_course_record_broken");
static_assert(offsetof(SavedFlagBlock, last_race_leg_record_broken) == 112, "SavedFlagBlock.last_race_leg_record_broken");

extern SavedFlagBlock saved_flag_block;

// The members of the flag block under their own names.
inline unsigned char &window_mode = saved_flag_block.window_mode;
inline int &school_screen_view = saved_flag_block.school_screen_view;
// A reference to the whole array keeps its type, so sizeof rating_letters is 12 here, unlike the
// league pointers above, whose sizeof is that of a pointer.
inline char (&rating_letters)[6][2] = saved_flag_block.rating_letters;
inline int &course_record_broken = saved_flag_block.course_record_broken;
inline int (&leg_record_broken)[MAX_LEGS] = saved_flag_block.leg_record_broken;
inline int &last_race_course_record_broken = saved_flag_block.last_race_course_record_broken;
inline int (&last_race_leg_record_broken)[MAX_LEGS] = saved_flag_block.last_race_leg_record_broken;

// ---- player's and shown teams ------------------------------------------------

extern int player_university;          // 0..39
extern int player_high_school;         // 0..1740
extern int shown_university;
extern int shown_high_school;
extern int shown_university_runner;    // pool index
extern int shown_high_school_runner;   // pool index

// ---- holiday mode ------------------------------------------------------------

extern int holiday_active;
// The end is kept as a year and a month without a day, so a comparison with these two cannot tell
// the 5th, 15th and 25th of the final month apart.
extern int holiday_end_year;
extern int holiday_end_month;

// ---- per-turn flags, cleared at the end of every turn ------------------------

extern int entry_done;
extern int race_simulated;
extern int university_event_done;
// One flag per prefecture, and the next array has one per region, so the end-of-turn clearing has
// to cover the whole arrays and not just their first elements.
extern int prefecture_qualifier_done[NUM_PREFECTURES];
extern int regional_meet_done[NUM_REGIONS];
// These two flags are single bytes while the ones above are ints, so code that clears or stores
// them by size must take the size from each variable.
extern unsigned char joint_practice_done;
extern unsigned char recruit_done;

// Last five runners practised with and recruited, newest first, -1 = empty.
enum { RECENT_CHOICES = 5 };
// Adding a runner means moving entries 3 down to 0 up by one, last first, and then writing entry
// 0. With 7, 3, -1, -1, -1, adding 9 gives 9, 7, 3, -1, -1. Empty places need -1 because 0 is a
// valid pool index.
extern int recent_joint_practice_runners[RECENT_CHOICES];
extern int recent_recruit_targets[RECENT_CHOICES];

// ---- per-runner side tables (index = university runner pool index) ------------

extern int university_growth_patterns[UNIV_RUNNERS];   // 0..19
// Runs parallel to the runner pool: when a runner moves to another pool index or his place is
// reused, this entry and his growth pattern have to be moved or reset with him.
extern int university_special_training[UNIV_RUNNERS];  // 0..10, 0 = none
extern int next_runner_id;
extern int last_university_fame;
extern double latest_base_power;

// ---- national record books: university track and half marathon ---------------

extern int track5000_record_time, track5000_record_year, track5000_record_month, track5000_record_day;
extern char track5000_record_runner[NAME_LEN], track5000_record_team[NAME_LEN];
extern int track10000_record_time, track10000_record_year, track10000_record_month, track10000_record_day;
extern char track10000_record_runner[NAME_LEN], track10000_record_team[NAME_LEN];
extern int half_record_time, half_record_year, half_record_month, half_record_day;
extern char half_record_runner[NAME_LEN], half_record_team[NAME_LEN];

// Row r of all these columns, names and grade included, describes one performance. Inserting a row
// means shifting every column by the same amount, or times end up beside another runner's name.
extern int track5000_top10_time[TOP10], track5000_top10_year[TOP10], track5000_top10_month[TOP10], track5000_top10_day[TOP10];
extern char track5000_top10_runner[TOP10][NAME_LEN], track5000_top10_team[TOP10][NAME_LEN];
extern int track5000_top10_grade[TOP10];
extern int track10000_top10_time[TOP10], track10000_top10_year[TOP10], track10000_top10_month[TOP10], track10000_top10_day[TOP10];
extern char track10000_top10_runner[TOP10][NAME_LEN], track10000_top10_team[TOP10][NAME_LEN];
extern int track10000_top10_grade[TOP10];
extern int half_top10_time[TOP10], half_top10_year[TOP10], half_top10_month[TOP10], half_top10_day[TOP10];
extern char half_top10_runner[TOP10][NAME_LEN], half_top10_team[TOP10][NAME_LEN];
extern int half_top10_grade[TOP10];

// ---- national record books: university ekidens (New Year, October, November) --

extern int new_year_race_record_time;
extern int new_year_race_record_year;
extern char new_year_race_record_team[NAME_LEN];
// The leg comes first and the list row second, both from 0, so the top row for the third leg is
// [2][0].
extern int new_year_leg_top10_time[MAX_LEGS][TOP10];
extern int new_year_leg_top10_year[MAX_LEGS][TOP10];
extern char new_year_leg_top10_name[MAX_LEGS][TOP10][NAME_LEN];
extern char new_year_leg_top10_team[MAX_LEGS][TOP10][NAME_LEN];
extern int new_year_leg_top10_grade[MAX_LEGS][TOP10];
// One entry per leg instead of a list, and no grade column, since the grade is already given by
// the kind of record.
extern int new_year_freshman_leg_record_time[MAX_LEGS];
extern int new_year_freshman_leg_record_year[MAX_LEGS];
extern char new_year_freshman_leg_record_name[MAX_LEGS][NAME_LEN];
extern char new_year_freshman_leg_record_team[MAX_LEGS][NAME_LEN];

// The same set of columns as the New Year race, held in separate globals, so a column added for
// one race has to be added for the other two as well.
extern int october_race_record_time;
extern int october_race_record_year;
extern char october_race_record_team[NAME_LEN];
extern int october_leg_top10_time[MAX_LEGS][TOP10];
extern int october_leg_top10_year[MAX_LEGS][TOP10];
extern char october_leg_top10_name[MAX_LEGS][TOP10][NAME_LEN];
extern char october_leg_top10_team[MAX_LEGS][TOP10][NAME_LEN];
extern int october_leg_top10_grade[MAX_LEGS][TOP10];
extern int october_freshman_leg_record_time[MAX_LEGS];
extern int october_freshman_leg_record_year[MAX_LEGS];
extern char october_freshman_leg_record_name[MAX_LEGS][NAME_LEN];
extern char october_freshman_leg_record_team[MAX_LEGS][NAME_LEN];

extern int november_race_record_time;
extern int november_race_record_year;
extern char november_race_record_team[NAME_LEN];
extern int november_leg_top10_time[MAX_LEGS][TOP10];
extern int november_leg_top10_year[MAX_LEGS][TOP10];
extern char november_leg_top10_name[MAX_LEGS][TOP10][NAME_LEN];
extern char november_leg_top10_team[MAX_LEGS][TOP10][NAME_LEN];
extern int november_leg_top10_grade[MAX_LEGS][TOP10];
extern int november_freshman_leg_record_time[MAX_LEGS];
extern int november_freshman_leg_record_year[MAX_LEGS];
extern char november_freshman_leg_record_name[MAX_LEGS][NAME_LEN];
extern char november_freshman_leg_record_team[MAX_LEGS][NAME_LEN];

// ---- the race at hand --------------------------------------------------------

extern int course_leg_count;                              // at most 20
// A length counts steps, not metres: a 5 km leg is 50. It also bounds the second index of
// course_slopes, so it must not exceed MAX_LEG_STEPS.
extern int course_leg_length[MAX_LEGS];                   // 100 m steps per leg
extern double course_slopes[MAX_LEGS][MAX_LEG_STEPS];
extern double course_display_buffer[MAX_LEGS][MAX_LEG_STEPS];
extern int fame_points_by_place[NUM_UNIVERSITIES];
extern double race_clock;
extern int race_paused;
// Runs to both sides of 0, giving 19 levels, so using it as a table index needs an offset of 9.
extern int replay_speed_level;                            // -9..9
extern double team_distance[NUM_UNIVERSITIES];
extern int team_current_leg[NUM_UNIVERSITIES];
extern int view_leg_start_step;

// ---- the previous race being viewed ------------------------------------------

extern int last_race_year;
// The viewed race has its own leg count, lengths, weather and slopes, so showing an old race
// leaves the course_ variables of the race at hand untouched. Legs must be looped with the count
// from the same set.
extern int last_race_leg_count;
extern int last_race_temperature;
extern int last_race_wind;
extern int last_race_leg_length[MAX_LEGS];
extern double last_race_course_slopes[MAX_LEGS][MAX_LEG_STEPS];
extern int last_race_hs_runner_ids[HS_RACE_MAX_RUNNERS];
extern int last_race_hs_school_ids[HS_RACE_MAX_TEAMS];
extern int last_race_view_leg;
extern int last_race_view_step;
extern int last_race_view_page;
extern int last_race_view_scroll;
extern int last_race_view_range_scroll;
extern int last_race_view_mode;
extern int last_race_view_range_start;
extern int last_race_view_range_end;

// ---- the last high-school relay ----------------------------------------------

extern int hs_race_runner_ids[HS_RACE_MAX_RUNNERS];
extern int hs_race_school_ids[HS_RACE_MAX_TEAMS];

// ---- scratch orderings (saved, but only meaningful within one operation) -----

extern int university_order[NUM_UNIVERSITIES];
// Shared working space: an operation that calls another one using the same arrays loses its own
// ordering, so results have to be read out before such a call.
extern double university_order_keys[NUM_UNIVERSITIES];
extern double university_sort_keys[UNIV_RUNNERS];
extern int race_runner_order[UNIV_RUNNERS];
// One entry longer than the pool, so index UNIV_RUNNERS still exists when every runner has a
// place.
extern int race_place_runners[UNIV_RUNNERS + 1];          // -1 = none
extern int leg_assignment_flags[UNIV_RUNNERS];

// ---- view state of the previous-race viewers and race views ------------------

enum { ROAD_RACE_VIEW_ROWS = 160 };
extern int previous_ekiden_view_picks[NUM_UNIVERSITIES];
// A row has to be emptied with -1, not by zeroing the array, because 0 would show the runner at
// pool index 0.
extern int road_race_view_runners[ROAD_RACE_VIEW_ROWS];   // -1 = empty
extern int road_race_view_runners_2[ROAD_RACE_VIEW_ROWS];
extern int qualifier_view_mode;
extern int qualifier_view_university;
extern int student_half_view_mode;
extern int student_half_view_university;
extern int road_race_view_row;
extern int race_view_setting;
extern int leg_screen_positions[MAX_LEGS];
extern unsigned char team_view_scratch[160];
extern int team_view_flags[NUM_UNIVERSITIES];
extern int team_view_order[NUM_UNIVERSITIES];

// ---- spare globals the save set carries --------------------------------------

extern double spare_double_a;
extern double spare_double_b;
extern unsigned char spare_block[2400];

// ---- chronicle viewer positions ----------------------------------------------

extern int league_chronicle_position;
extern int ekiden_chronicle_position;
extern int hs_ekiden_chronicle_position;
extern int university_chronicle_positions[NUM_UNIVERSITIES];
extern int high_school_chronicle_positions[NUM_HIGH_SCHOOLS];
extern int university_runner_chronicle_positions[UNIV_RUNNERS];
extern int hs_runner_chronicle_positions[HS_RUNNERS];
// Not written to a save under this name; slot 17 of game_state, saved_coach_career_position,
// carries the value.
extern int coach_career_position;                         // saved through game_state

// ---- words that live within one operation or one run (not saved) -------------

extern int new_game_in_progress;
extern int university_sort_ids[UNIV_RUNNERS];
extern int hs_sort_ids[HS_RUNNERS];
extern double hs_sort_keys[HS_RUNNERS];
extern int school_order[NUM_HIGH_SCHOOLS];
extern int prefecture_school_order[NUM_HIGH_SCHOOLS];
extern unsigned char joint_practice_burst;
extern unsigned char joint_practice_grew;

// ---- bounds of numbers the player enters or a new game reads -----------------

inline constexpr int COACHING_MAX = 10000;             // 育成力 of the initial-value files
// The lower bound is negative, so a value checked against it must stay in a signed type and its
// input must accept a minus sign.
inline constexpr int GREAT_COACH_BONUS_MIN = -50;      // 名将 correction
inline constexpr int GREAT_COACH_BONUS_MAX = 800;
inline constexpr int MAX_SUMMER_CAMP_DAYS = 40;         // a summer camp with the lodge
