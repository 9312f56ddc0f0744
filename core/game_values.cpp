// Storage of the game values and world scalars, with the values the program
// holds at start-up before any game exists.
#include "core/game_values.h"

// These definitions give the program's shared state one home: the calendar, screen selections,
// records, race working data and sorting buffers. They have static storage, so an object without
// an initialiser is zero before any code runs, and a text array starts as an empty string.
// Functions elsewhere communicate through them instead of passing arguments; the chronicle writer,
// for one, takes its dates from here. Many arrays are parallel: one index picks out the same
// runner, team or place in several of them.
int game_state[GAME_STATE_SLOTS];

// Chronicle records copy month and day from here at the moment of writing, so an entry must be
// written before the date moves on. The year goes into a record's kind, where -1 and -2 already
// mean continuation and empty line, so it must never take those values.
int current_year;
int current_month;
int current_day;
int current_temperature;
int current_wind;

int game_mode;
int screen_state;
int load_failed;
// A start value other than 0 is part of the state: clearing these selections to zero does not
// bring back the start-up view.
int player_screen_kind = 1;
int school_screen_kind = 1;
int records_screen_kind = 1;
int records_screen_category;
int player_screen_hs_page;
int player_screen_univ_page;
int player_screen_runner_page;
int school_screen_runner_page;
int high_school_select_page;
int university_select_page;
int runner_list_view = 5;
int university_list_sort_key;
int list_row_runners[40];
int graduate_view_university;
int graduate_view_year = 2;
int graduate_view_row;
int mouse_buttons, mouse_x, mouse_y;
int font_40, font_24, font_16, font_12;
int image_hito, image_hito16;

// The values are matched to members by position, so reordering the struct's members means
// reordering this list too. The empty braces zero their members.
SavedFlagBlock saved_flag_block = {
    0,
    {1, 0, 0, 1, 0, 0, 0},
    1,
    {"S", "A", "B", "C", "D", "E"},
    0,
    {},
    0,
    {},
};

// 0 is a real index, not "none": the school and university loops that build chronicle paths start
// at 0.
int player_university;
int player_high_school;
int shown_university;
int shown_high_school;
int shown_university_runner;
int shown_high_school_runner;

int holiday_active;
int holiday_end_year;
int holiday_end_month;

int entry_done;
int race_simulated;
int university_event_done;
int prefecture_qualifier_done[NUM_PREFECTURES];
int regional_meet_done[NUM_REGIONS];
// These two flags are one byte wide, unlike the int flags above, which matters to code that copies
// them by address or size.
unsigned char joint_practice_done;
unsigned char recruit_done;
int recent_joint_practice_runners[RECENT_CHOICES];
int recent_recruit_targets[RECENT_CHOICES];

int university_growth_patterns[UNIV_RUNNERS];
int university_special_training[UNIV_RUNNERS];
int next_runner_id;
int last_university_fame;
double latest_base_power;

// A time of 0 is the start-up value, not a result, though it compares as faster than any real run.
int track5000_record_time, track5000_record_year, track5000_record_month, track5000_record_day;
char track5000_record_runner[NAME_LEN], track5000_record_team[NAME_LEN];
int track10000_record_time, track10000_record_year, track10000_record_month, track10000_record_day;
char track10000_record_runner[NAME_LEN], track10000_record_team[NAME_LEN];
int half_record_time, half_record_year, half_record_month, half_record_day;
char half_record_runner[NAME_LEN], half_record_team[NAME_LEN];

// One list entry is spread over these arrays at the same index, so inserting or shifting a place
// must move time, date, names and grade together.
int track5000_top10_time[TOP10], track5000_top10_year[TOP10], track5000_top10_month[TOP10], track5000_top10_day[TOP10];
char track5000_top10_runner[TOP10][NAME_LEN], track5000_top10_team[TOP10][NAME_LEN];
int track5000_top10_grade[TOP10];
int track10000_top10_time[TOP10], track10000_top10_year[TOP10], track10000_top10_month[TOP10], track10000_top10_day[TOP10];
char track10000_top10_runner[TOP10][NAME_LEN], track10000_top10_team[TOP10][NAME_LEN];
int track10000_top10_grade[TOP10];
int half_top10_time[TOP10], half_top10_year[TOP10], half_top10_month[TOP10], half_top10_day[TOP10];
char half_top10_runner[TOP10][NAME_LEN], half_top10_team[TOP10][NAME_LEN];
int half_top10_grade[TOP10];

int new_year_race_record_time;
int new_year_race_record_year;
char new_year_race_record_team[NAME_LEN];
// The leg comes first, then the place: [2][0] is the first place of the third leg.
int new_year_leg_top10_time[MAX_LEGS][TOP10];
int new_year_leg_top10_year[MAX_LEGS][TOP10];
char new_year_leg_top10_name[MAX_LEGS][TOP10][NAME_LEN];
char new_year_leg_top10_team[MAX_LEGS][TOP10][NAME_LEN];
int new_year_leg_top10_grade[MAX_LEGS][TOP10];
int new_year_freshman_leg_record_time[MAX_LEGS];
int new_year_freshman_leg_record_year[MAX_LEGS];
char new_year_freshman_leg_record_name[MAX_LEGS][NAME_LEN];
char new_year_freshman_leg_record_team[MAX_LEGS][NAME_LEN];

int october_race_record_time;
int october_race_record_year;
char october_race_record_team[NAME_LEN];
int october_leg_top10_time[MAX_LEGS][TOP10];
int october_leg_top10_year[MAX_LEGS][TOP10];
char october_leg_top10_name[MAX_LEGS][TOP10][NAME_LEN];
char october_leg_top10_team[MAX_LEGS][TOP10][NAME_LEN];
int october_leg_top10_grade[MAX_LEGS][TOP10];
int october_freshman_leg_record_time[MAX_LEGS];
int october_freshman_leg_record_year[MAX_LEGS];
char october_freshman_leg_record_name[MAX_LEGS][NAME_LEN];
char october_freshman_leg_record_team[MAX_LEGS][NAME_LEN];

int november_race_record_time;
int november_race_record_year;
char november_race_record_team[NAME_LEN];
int november_leg_top10_time[MAX_LEGS][TOP10];
int november_leg_top10_year[MAX_LEGS][TOP10];
char november_leg_top10_name[MAX_LEGS][TOP10][NAME_LEN];
char november_leg_top10_team[MAX_LEGS][TOP10][NAME_LEN];
int november_leg_top10_grade[MAX_LEGS][TOP10];
int november_freshman_leg_record_time[MAX_LEGS];
int november_freshman_leg_record_year[MAX_LEGS];
char november_freshman_leg_record_name[MAX_LEGS][NAME_LEN];
char november_freshman_leg_record_team[MAX_LEGS][NAME_LEN];

int course_leg_count;
int course_leg_length[MAX_LEGS];
// Rows have a fixed length whatever the leg's real one, so step s of leg g lies g * MAX_LEG_STEPS
// + s doubles from the start.
double course_slopes[MAX_LEGS][MAX_LEG_STEPS];
double course_display_buffer[MAX_LEGS][MAX_LEG_STEPS];
int fame_points_by_place[NUM_UNIVERSITIES];
double race_clock;
int race_paused;
int replay_speed_level;
double team_distance[NUM_UNIVERSITIES];
int team_current_leg[NUM_UNIVERSITIES];
int view_leg_start_step;

int last_race_year;
int last_race_leg_count;
int last_race_temperature;
int last_race_wind;
int last_race_leg_length[MAX_LEGS];
// Same dimensions as course_slopes, held separately so that changing the current course leaves
// this one as it was.
double last_race_course_slopes[MAX_LEGS][MAX_LEG_STEPS];
int last_race_hs_runner_ids[HS_RACE_MAX_RUNNERS];
int last_race_hs_school_ids[HS_RACE_MAX_TEAMS];
int last_race_view_leg;
int last_race_view_step;
int last_race_view_page;
int last_race_view_scroll;
int last_race_view_range_scroll;
int last_race_view_mode;
int last_race_view_range_start;
int last_race_view_range_end;

int hs_race_runner_ids[HS_RACE_MAX_RUNNERS];
int hs_race_school_ids[HS_RACE_MAX_TEAMS];

int university_order[NUM_UNIVERSITIES];
double university_order_keys[NUM_UNIVERSITIES];
// Sized per runner, while university_order_keys just above has one slot per university; the two
// are not interchangeable.
double university_sort_keys[UNIV_RUNNERS];
int race_runner_order[UNIV_RUNNERS];
// One slot longer than race_runner_order, so index UNIV_RUNNERS is valid here but past the end
// there.
int race_place_runners[UNIV_RUNNERS + 1];
int leg_assignment_flags[UNIV_RUNNERS];

int previous_ekiden_view_picks[NUM_UNIVERSITIES];
int road_race_view_runners[ROAD_RACE_VIEW_ROWS];
int road_race_view_runners_2[ROAD_RACE_VIEW_ROWS];
int qualifier_view_mode = 1;
int qualifier_view_university;
int student_half_view_mode = 1;
int student_half_view_university;
int road_race_view_row;
int race_view_setting = 5;
int leg_screen_positions[MAX_LEGS];
unsigned char team_view_scratch[160];
int team_view_flags[NUM_UNIVERSITIES];
int team_view_order[NUM_UNIVERSITIES];

double spare_double_a;
double spare_double_b;
unsigned char spare_block[2400];

int league_chronicle_position;
int ekiden_chronicle_position;
int hs_ekiden_chronicle_position;
// Indexed by the same university number that chronicle_university_path puts into the file name.
int university_chronicle_positions[NUM_UNIVERSITIES];
int high_school_chronicle_positions[NUM_HIGH_SCHOOLS];
int university_runner_chronicle_positions[UNIV_RUNNERS];
int hs_runner_chronicle_positions[HS_RUNNERS];
int coach_career_position;

int new_game_in_progress;
int university_sort_ids[UNIV_RUNNERS];
int hs_sort_ids[HS_RUNNERS];
double hs_sort_keys[HS_RUNNERS];
int school_order[NUM_HIGH_SCHOOLS];
// Has room for every high school, so no split of schools among prefectures can overflow it.
int prefecture_school_order[NUM_HIGH_SCHOOLS];
unsigned char joint_practice_burst;
unsigned char joint_practice_grew;
