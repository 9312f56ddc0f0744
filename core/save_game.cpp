// The save set: file layouts, writing through temporaries, checked loading
// and the migrations of older saves.
#include "core/save_game.h"
#include "core/file_io.h"
#include "core/save_ranges.h"
#include "core/saved_words.h"
#include "core/settings.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "season/finance.h"
#include "season/turn.h"
#include "menu/tenacity_spurt.h"
#include "platform/platform.h"
#include "core/world.h"

struct SaveBlock {
    void *data;
    long size;
    int live;        // 1: a live handle; written, but on load read and discarded
};

#define BLOCK(g) {&(g), (long)sizeof(g), 0}
#define HANDLE(g) {&(g), (long)sizeof(g), 1}

static constexpr SaveBlock position_inkare_blocks[] = {BLOCK(league_chronicle_position)};
static constexpr SaveBlock position_ekiden_blocks[] = {BLOCK(ekiden_chronicle_position),
                                                       BLOCK(hs_ekiden_chronicle_position)};
static constexpr SaveBlock position_univ_blocks[] = {BLOCK(university_chronicle_positions)};
static constexpr SaveBlock position_koukou_blocks[] = {BLOCK(high_school_chronicle_positions)};
static constexpr SaveBlock position_senshu_univ_blocks[] = {BLOCK(university_runner_chronicle_positions)};
static constexpr SaveBlock position_senshu_koukou_blocks[] = {BLOCK(hs_runner_chronicle_positions)};

static constexpr SaveBlock save5_blocks[] = {
    BLOCK(last_university_fame),
    BLOCK(hs_race_runner_ids),
    BLOCK(hs_race_school_ids),
    BLOCK(last_race_hs_runner_ids),
    BLOCK(last_race_hs_school_ids),
    BLOCK(player_high_school),
    BLOCK(player_screen_kind),
    BLOCK(school_screen_kind),
    BLOCK(records_screen_kind),
    BLOCK(player_screen_hs_page),
    BLOCK(high_school_select_page),
    BLOCK(shown_high_school),
    BLOCK(shown_high_school_runner),
    BLOCK(university_event_done),
    BLOCK(prefecture_qualifier_done),
    BLOCK(regional_meet_done),
    BLOCK(joint_practice_done),
    BLOCK(recruit_done),
    BLOCK(recent_joint_practice_runners),
    BLOCK(recent_recruit_targets),
    BLOCK(hs_record_book),
    BLOCK(university_runner_hs_careers),
    BLOCK(graduate_view_hs_careers),
    BLOCK(graduate_read_hs_career),
    BLOCK(hs_race_runners),
    BLOCK(hs_race_schools),
    BLOCK(prefectures),
    BLOCK(regions),
};

static constexpr SaveBlock save4_blocks[] = {BLOCK(high_schools)};
static constexpr SaveBlock save3_blocks[] = {BLOCK(high_school_runners)};
static constexpr SaveBlock save2_blocks[] = {BLOCK(university_growth_patterns)};

static constexpr SaveBlock save_blocks[] = {
    BLOCK(saved_flag_block),
    BLOCK(facility_defs),
    BLOCK(spare_double_a),
    BLOCK(spare_double_b),
    BLOCK(graduate_view_university),
    BLOCK(graduate_view_year),
    BLOCK(graduate_view_row),
    BLOCK(fame_points_by_place),
    BLOCK(course_display_buffer),
    BLOCK(player_university),                  // 10
    BLOCK(list_row_runners),
    BLOCK(runner_list_view),
    BLOCK(university_list_sort_key),
    BLOCK(previous_ekiden_view_picks),
    BLOCK(road_race_view_runners),
    BLOCK(road_race_view_runners_2),
    BLOCK(qualifier_view_mode),
    BLOCK(qualifier_view_university),
    BLOCK(student_half_view_mode),
    BLOCK(student_half_view_university),       // 20
    BLOCK(university_order_keys),
    BLOCK(university_sort_keys),
    BLOCK(university_order),
    BLOCK(game_state),
    BLOCK(university_special_training),
    BLOCK(race_runner_order),
    BLOCK(leg_assignment_flags),
    BLOCK(replay_speed_level),
    BLOCK(race_view_setting),
    BLOCK(spare_block),                        // 30
    BLOCK(leg_screen_positions),
    BLOCK(team_view_scratch),
    BLOCK(race_clock),
    BLOCK(race_paused),
    BLOCK(team_distance),
    BLOCK(team_view_flags),
    BLOCK(view_leg_start_step),
    BLOCK(team_view_order),
    BLOCK(team_current_leg),
    BLOCK(mouse_buttons),                      // 40
    BLOCK(mouse_x),
    BLOCK(mouse_y),
    HANDLE(font_40),
    HANDLE(font_24),
    HANDLE(font_16),
    HANDLE(font_12),
    HANDLE(image_hito),
    HANDLE(image_hito16),
    BLOCK(game_mode),
    BLOCK(screen_state),                       // 50
    BLOCK(holiday_active),
    BLOCK(holiday_end_year),
    BLOCK(holiday_end_month),
    BLOCK(records_screen_category),
    BLOCK(race_simulated),
    BLOCK(entry_done),
    BLOCK(latest_base_power),
    BLOCK(current_year),
    BLOCK(current_month),
    BLOCK(current_day),                        // 60
    BLOCK(current_temperature),
    BLOCK(current_wind),
    BLOCK(next_runner_id),
    BLOCK(shown_university_runner),
    BLOCK(shown_university),
    BLOCK(player_screen_univ_page),
    BLOCK(player_screen_runner_page),
    BLOCK(university_select_page),
    BLOCK(school_screen_runner_page),
    BLOCK(race_place_runners),                 // 70
    BLOCK(course_leg_count),
    BLOCK(course_slopes),
    BLOCK(course_leg_length),
    BLOCK(last_race_year),
    BLOCK(last_race_leg_count),
    BLOCK(last_race_course_slopes),
    BLOCK(last_race_leg_length),
    BLOCK(last_race_temperature),
    BLOCK(last_race_wind),
    BLOCK(last_race_view_leg),                 // 80
    BLOCK(last_race_view_step),
    BLOCK(last_race_view_page),
    BLOCK(last_race_view_scroll),
    BLOCK(road_race_view_row),
    BLOCK(last_race_view_range_scroll),
    BLOCK(last_race_view_mode),
    BLOCK(last_race_view_range_start),
    BLOCK(last_race_view_range_end),
    BLOCK(track5000_record_time),              // 89
    BLOCK(track5000_record_year),
    BLOCK(track5000_record_month),
    BLOCK(track5000_record_day),
    BLOCK(track5000_record_runner),
    BLOCK(track5000_record_team),
    BLOCK(track10000_record_time),             // 95
    BLOCK(track10000_record_year),
    BLOCK(track10000_record_month),
    BLOCK(track10000_record_day),
    BLOCK(track10000_record_runner),
    BLOCK(track10000_record_team),
    BLOCK(half_record_time),                   // 101
    BLOCK(half_record_year),
    BLOCK(half_record_month),
    BLOCK(half_record_day),
    BLOCK(half_record_runner),
    BLOCK(half_record_team),
    BLOCK(new_year_freshman_leg_record_time),  // 107
    BLOCK(new_year_freshman_leg_record_year),
    BLOCK(new_year_freshman_leg_record_name),
    BLOCK(new_year_freshman_leg_record_team),
    BLOCK(october_freshman_leg_record_time),   // 111
    BLOCK(october_freshman_leg_record_year),
    BLOCK(october_freshman_leg_record_name),
    BLOCK(october_freshman_leg_record_team),
    BLOCK(november_freshman_leg_record_time),  // 115
    BLOCK(november_freshman_leg_record_year),
    BLOCK(november_freshman_leg_record_name),
    BLOCK(november_freshman_leg_record_team),
    BLOCK(track5000_top10_time),               // 119
    BLOCK(track5000_top10_year),
    BLOCK(track5000_top10_month),
    BLOCK(track5000_top10_day),
    BLOCK(track5000_top10_runner),
    BLOCK(track5000_top10_team),
    BLOCK(track5000_top10_grade),
    BLOCK(track10000_top10_time),              // 126
    BLOCK(track10000_top10_year),
    BLOCK(track10000_top10_month),
    BLOCK(track10000_top10_day),
    BLOCK(track10000_top10_runner),
    BLOCK(track10000_top10_team),
    BLOCK(track10000_top10_grade),
    BLOCK(half_top10_time),                    // 133
    BLOCK(half_top10_year),
    BLOCK(half_top10_month),
    BLOCK(half_top10_day),
    BLOCK(half_top10_runner),
    BLOCK(half_top10_team),
    BLOCK(half_top10_grade),
    BLOCK(new_year_leg_top10_time),            // 140
    BLOCK(new_year_leg_top10_year),
    BLOCK(new_year_leg_top10_name),
    BLOCK(new_year_leg_top10_team),
    BLOCK(new_year_leg_top10_grade),
    BLOCK(october_leg_top10_time),             // 145
    BLOCK(october_leg_top10_year),
    BLOCK(october_leg_top10_name),
    BLOCK(october_leg_top10_team),
    BLOCK(october_leg_top10_grade),
    BLOCK(november_leg_top10_time),            // 150
    BLOCK(november_leg_top10_year),
    BLOCK(november_leg_top10_name),
    BLOCK(november_leg_top10_team),
    BLOCK(november_leg_top10_grade),
    BLOCK(new_year_race_record_time),          // 155
    BLOCK(new_year_race_record_year),
    BLOCK(new_year_race_record_team),
    BLOCK(october_race_record_time),           // 158
    BLOCK(october_race_record_year),
    BLOCK(october_race_record_team),
    BLOCK(november_race_record_time),          // 161
    BLOCK(november_race_record_year),
    BLOCK(november_race_record_team),
    BLOCK(university_runners),                 // 164
    BLOCK(last_race_university_runners),
    BLOCK(graduate_view_university_runners),
    BLOCK(graduate_read_university_runner),
    BLOCK(universities),
    BLOCK(last_race_universities),             // 169
};

#undef BLOCK
#undef HANDLE

enum {
    FILE_POSITION,   // optional; missing or of the wrong size reads as zeros
    FILE_REQUIRED,   // must exist with its exact size
    FILE_GROWTH,     // save2: missing reads as zeros and is created
};

struct SaveFile {
    const char *name;
    const SaveBlock *blocks;
    int count;
    long size;
    int kind;
};

#define FILE_ENTRY(name, blocks, size, kind) {name, blocks, (int)(sizeof blocks / sizeof blocks[0]), size, kind}

// In the order save_game writes them.
static constexpr SaveFile save_files[] = {
    FILE_ENTRY("settei/nenpyouichi_inkare.dat", position_inkare_blocks, 4, FILE_POSITION),
    FILE_ENTRY("settei/nenpyouichi_ekiden.dat", position_ekiden_blocks, 8, FILE_POSITION),
    FILE_ENTRY("settei/nenpyouichi_univ.dat", position_univ_blocks, 160, FILE_POSITION),
    FILE_ENTRY("settei/nenpyouichi_koukou.dat", position_koukou_blocks, 6964, FILE_POSITION),
    FILE_ENTRY("settei/nenpyouichi_senshu_univ.dat", position_senshu_univ_blocks, 6400, FILE_POSITION),
    FILE_ENTRY("settei/nenpyouichi_senshu_koukou.dat", position_senshu_koukou_blocks, 104460, FILE_POSITION),
    FILE_ENTRY("save/save5.dat", save5_blocks, 90627490, FILE_REQUIRED),
    FILE_ENTRY("save/save4.dat", save4_blocks, 96019632, FILE_REQUIRED),
    FILE_ENTRY("save/save3.dat", save3_blocks, 488872800, FILE_REQUIRED),
    FILE_ENTRY("save/save2.dat", save2_blocks, 6400, FILE_GROWTH),
    FILE_ENTRY("save/save.dat", save_blocks, 177671001, FILE_REQUIRED),
};

#undef FILE_ENTRY

enum { NUM_SAVE_FILES = sizeof save_files / sizeof save_files[0], FIRST_SAVE_FILE = 6, SAVE5_FILE = 6,
       SAVE2_FILE = 9 };

static constexpr bool block_sizes_match()
{
    for (const SaveFile &f : save_files) {
        long total = 0;
        for (int b = 0; b < f.count; b++)
            total += f.blocks[b].size;
        if (total != f.size)
            return false;
    }
    return true;
}
static_assert(block_sizes_match(), "save file block sizes");
static_assert(sizeof save5_blocks / sizeof save5_blocks[0] == 28, "save5.dat block count");
static_assert(sizeof save_blocks / sizeof save_blocks[0] == 169, "save.dat block count");

// ---- writing -------------------------------------------------------------------

static void temp_name(char *out, int size, const char *name)
{
    std::snprintf(out, size, "%s.tmp", name);
}

// Writes one file of the set to its temporary name, synced to the disk.
// 0 on success.
static int write_temp_file(const SaveFile &f)
{
    char tmp[128];
    temp_name(tmp, sizeof tmp, f.name);
    // The file in place is about to be replaced: its cached pages would only
    // crowd out the new ones while they are written.
    platform_forget_file_cache(f.name);
    FILE *fp = platform_open_file(tmp, "wb");
    if (!fp)
        return -1;
    int ok = 1;
    for (int b = 0; b < f.count && ok; b++)
        ok = platform_write_to_disk(fp, f.blocks[b].data, f.blocks[b].size) == 0;
    if (ok && platform_sync_file(fp) != 0)
        ok = 0;
    if (std::fclose(fp) != 0)
        ok = 0;
    if (!ok) {
        std::remove(tmp);
        return -1;
    }
    return 0;
}

static void set_names(const char *(&names)[NUM_SAVE_FILES])
{
    for (int i = 0; i < NUM_SAVE_FILES; i++)
        names[i] = save_files[i].name;
}

static void remove_temp_files()
{
    const char *names[NUM_SAVE_FILES];
    set_names(names);
    remove_file_set_temporaries(names, NUM_SAVE_FILES);
}

int recover_save_set()
{
    const char *names[NUM_SAVE_FILES];
    set_names(names);
    return recover_file_set(names, NUM_SAVE_FILES, SAVE_COMMIT_MARKER);
}

int save_game_files(int (*pump)())
{
    saved_coach_career_position = coach_career_position;
    // A commit left pending earlier in this run is finished first, so that
    // its marker cannot name the temporaries written now.
    if (platform_file_exists(SAVE_COMMIT_MARKER) && recover_save_set() == FILE_SET_PENDING)
        return SAVE_FAILED;
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        if (write_temp_file(save_files[i]) != 0) {
            remove_temp_files();
            return SAVE_FAILED;
        }
        // The last file needs no pump here: the set is whole and is kept.
        if (pump && i >= FIRST_SAVE_FILE && i < NUM_SAVE_FILES - 1 && pump() != 0) {
            remove_temp_files();
            return SAVE_PUMP_FAILED;
        }
    }
    // Every file is whole on disk: only now replace the previous set, as one.
    const char *names[NUM_SAVE_FILES];
    set_names(names);
    int result = commit_file_set(names, NUM_SAVE_FILES, SAVE_COMMIT_MARKER);
    if (result == FILE_SET_KEPT) {
        remove_temp_files();
        return SAVE_FAILED;
    }
    return result == FILE_SET_DONE ? SAVE_OK : SAVE_PARTIAL;
}

// ---- checking a set before it is read ------------------------------------------

static long file_size(FILE *fp)
{
    if (std::fseek(fp, 0, SEEK_END) != 0)
        return -1;
    long n = std::ftell(fp);
    if (std::fseek(fp, 0, SEEK_SET) != 0)
        return -1;
    return n;
}

// Finds where a saved global (or a field inside one) lies in the set.
int locate_saved_field(const void *field, int *file, long *offset)
{
    const unsigned char *p = static_cast<const unsigned char *>(field);
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        long at = 0;
        for (int b = 0; b < save_files[i].count; b++) {
            const SaveBlock &blk = save_files[i].blocks[b];
            const unsigned char *start = static_cast<const unsigned char *>(blk.data);
            if (p >= start && p < start + blk.size) {
                *file = i;
                *offset = at + (p - start);
                return 0;
            }
            at += blk.size;
        }
    }
    return -1;
}

// One positioned read per word: no seek, no buffer refill.
static int read_int_at(FILE *fp, long offset, int *value)
{
    return platform_read_at(fp, value, (int)sizeof *value, offset);
}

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
    GROWTH_LIMIT_BOUND = 1000000,  // a distance code, lowered by caps (real ones lie near 1400..1700)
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
    // The player's high-school choices (-1 = none).
    {&joint_practice_runner, 0, 1, -1, HS_RUNNERS - 1},
    {&recruit_target, 0, 1, -1, HS_RUNNERS - 1},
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

static void bring_browsing_into_range()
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

// Reads of nearby words through one small buffer: the checks of a table walk
// its records in file order, so one read serves a record's checked words
// (and the first words of the next record).
struct WindowReader {
    FILE *fp;
    long start;
    long length;
    unsigned char buf[512];
};

static int window_read(WindowReader &w, FILE *fp, long offset, void *out, int size)
{
    if (!fp)
        return -1;
    if (fp != w.fp || offset < w.start || offset + size > w.start + w.length) {
        w.fp = fp;
        w.start = offset;
        w.length = 0;
        // Near the end of the file the whole window is not there: the word alone.
        long n = (long)sizeof w.buf;
        if (platform_read_at(fp, w.buf, (int)n, offset) != 0) {
            n = size;
            if (platform_read_at(fp, w.buf, size, offset) != 0)
                return -1;
        }
        w.length = n;
    }
    std::memcpy(out, w.buf + (offset - w.start), size);
    return 0;
}

// One checked word (int range or double range) with its place in the set.
struct CheckItem {
    const IndexCheck *ic;
    const DoubleCheck *dc;
    long stride;
    int count;
    int file;
    long offset;
};

enum { MAX_CHECK_ITEMS = sizeof index_checks / sizeof index_checks[0] + sizeof double_checks / sizeof double_checks[0] };

// Strided checks of the same table side by side, by place in the file.
static bool item_before(const CheckItem &a, const CheckItem &b)
{
    if (a.file != b.file)
        return a.file < b.file;
    if (a.stride != b.stride || a.count != b.count)
        return a.stride != b.stride ? a.stride < b.stride : a.count < b.count;
    return a.offset < b.offset;
}

static int check_item(WindowReader &w, FILE *const *fps, const CheckItem &it, int k)
{
    long at = it.offset + k * it.stride;
    if (it.ic) {
        for (int j = 0; j < it.ic->run; j++) {
            int v;
            if (window_read(w, fps[it.file], at + j * (long)sizeof v, &v, (int)sizeof v) != 0 ||
                (it.ic->zero_only ? v == 0 : v < it.ic->min || v > it.ic->max))
                return -1;
        }
        return 0;
    }
    double v;
    return window_read(w, fps[it.file], at, &v, (int)sizeof v) != 0 || !(v >= it.dc->min && v <= it.dc->max)
               ? -1  // NaN fails too
               : 0;
}

// Reads the checked words straight from the files; the world is not touched.
static int check_saved_values(FILE *const *fps)
{
    CheckItem items[MAX_CHECK_ITEMS];
    int n = 0;
    for (const IndexCheck &c : index_checks)
        items[n++] = {&c, nullptr, c.stride, c.count, 0, 0};
    for (const DoubleCheck &c : double_checks)
        items[n++] = {nullptr, &c, c.stride, c.count, 0, 0};
    for (int i = 0; i < n; i++) {
        const void *field = items[i].ic ? items[i].ic->field : items[i].dc->field;
        if (locate_saved_field(field, &items[i].file, &items[i].offset) != 0)
            return -1;
        if (!fps[items[i].file]) {
            // A missing save2.dat reads as zeros, which are in range.
            if (save_files[items[i].file].kind != FILE_GROWTH)
                return -1;
            items[i].count = 0;
        }
    }
    // An older save (runner 0's tenacity above 99) gets every runner's
    // tenacity and spurt anew from the migration: what it holds there is not
    // checked.
    int file, tenacity0;
    long offset;
    if (locate_saved_field(&university_runners[0].tenacity, &file, &offset) != 0 || !fps[file] ||
        read_int_at(fps[file], offset, &tenacity0) != 0)
        return -1;
    for (int i = 0; i < n; i++)
        if (items[i].ic && items[i].ic->unless_old_traits && tenacity0 > 99)
            items[i].count = 0;
    for (int i = 1; i < n; i++)  // insertion sort: a few dozen items
        for (int j = i; j > 0 && item_before(items[j], items[j - 1]); j--) {
            CheckItem t = items[j];
            items[j] = items[j - 1];
            items[j - 1] = t;
        }
    WindowReader w = {};
    for (int g = 0; g < n;) {
        int end = g + 1;
        while (end < n && items[end].file == items[g].file && items[end].stride == items[g].stride &&
               items[end].count == items[g].count)
            end++;
        // Record by record, the group's words in file order.
        for (int k = 0; k < items[g].count; k++)
            for (int i = g; i < end; i++)
                if (check_item(w, fps, items[i], k) != 0)
                    return -1;
        g = end;
    }
    for (const SetCheck &c : set_checks) {
        int v;
        if (locate_saved_field(c.field, &file, &offset) != 0 || !fps[file] || read_int_at(fps[file], offset, &v) != 0 ||
            !one_of(v, c.allowed, c.n))
            return -1;
    }
    return 0;
}

const char *save_set_file_name(int file)
{
    return file >= 0 && file < NUM_SAVE_FILES ? save_files[file].name : "";
}

int check_save_set_values()
{
    FILE *fps[NUM_SAVE_FILES] = {};
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++)
        fps[i] = platform_open_file(save_files[i].name, "rb");
    int result = check_saved_values(fps);
    for (FILE *fp : fps)
        if (fp)
            std::fclose(fp);
    return result;
}

// ---- reading -------------------------------------------------------------------

// A table of records is read by the platform's helper threads while this
// thread holds (saved_words.cpp) each record that has arrived, as soon as it
// has: the holds cost no time beside the copy, and the file is then set past
// the table.
static int read_held_records(FILE *fp, int table, long stride, char *data, long size)
{
    long start = std::ftell(fp);
    if (start < 0)
        return -1;
    long count = size / stride, held = 0;
    platform_begin_read(fp, data, (size_t)size, start);
    while (held < count) {
        long long got = platform_read_arrived((size_t)(held + 1) * (size_t)stride);
        if (got < 0)
            break;
        long upto = (long)(got / stride);
        hold_saved_records(table, data + held * stride, (int)(upto - held));
        held = upto;
    }
    if (platform_end_read() != 0 || held < count)
        return -1;
    return std::fseek(fp, start + size, SEEK_SET) == 0 ? 0 : -1;
}

static int read_blocks(FILE *fp, const SaveFile &f)
{
    if (std::fseek(fp, 0, SEEK_SET) != 0)
        return -1;
    for (int b = 0; b < f.count; b++) {
        const SaveBlock &blk = f.blocks[b];
        long stride;
        int table;
        if (blk.live) {
            // The handles made at start-up stay in use.
            unsigned char discard[8];
            if (blk.size > (long)sizeof discard || std::fread(discard, blk.size, 1, fp) != 1)
                return -1;
        } else if ((table = saved_record_table(blk.data, &stride)) >= 0) {
            if (read_held_records(fp, table, stride, static_cast<char *>(blk.data), blk.size) != 0)
                return -1;
        } else if (std::fread(blk.data, blk.size, 1, fp) != 1) {
            return -1;
        }
    }
    return 0;
}

static void zero_blocks(const SaveFile &f)
{
    for (int b = 0; b < f.count; b++)
        std::memset(f.blocks[b].data, 0, f.blocks[b].size);
}

static void close_all(FILE **fps)
{
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        if (fps[i])
            std::fclose(fps[i]);
        fps[i] = nullptr;
    }
}

// A read that failed part-way has brought in half a world, perhaps with a
// saved game_mode: no game runs on it (continue is offered only before one).
static int read_failed(FILE **fps)
{
    close_all(fps);
    game_mode = GAME_MODE_NONE;
    return SAVE_FAILED;
}

// Loads the save set after checking every file's size and the saved index
// values; SAVE_OK, SAVE_NO_SAVE, SAVE_FAILED or SAVE_PUMP_FAILED.
int load_game_files(int (*pump)())
{
    // A commit that was cut off is finished before anything is read.
    if (platform_file_exists(SAVE_COMMIT_MARKER) && recover_save_set() == FILE_SET_PENDING)
        return SAVE_FAILED;
    FILE *fps[NUM_SAVE_FILES] = {};
    fps[SAVE5_FILE] = platform_open_file(save_files[SAVE5_FILE].name, "rb");
    if (!fps[SAVE5_FILE])
        return SAVE_NO_SAVE;

    // Every file present with its exact size, before anything is read.
    int position_ok[NUM_SAVE_FILES] = {};
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        const SaveFile &f = save_files[i];
        if (!fps[i])
            fps[i] = platform_open_file(f.name, "rb");
        long n = fps[i] ? file_size(fps[i]) : -1;
        if (f.kind == FILE_POSITION) {
            position_ok[i] = n == f.size;
        } else if ((f.kind == FILE_REQUIRED || fps[i]) && n != f.size) {
            close_all(fps);
            return SAVE_FAILED;
        }
    }
    if (check_saved_values(fps) != 0) {
        close_all(fps);
        return SAVE_FAILED;
    }

    // All checked: read in place, the large files one by one, once the
    // tables' background mapping is done (the checks above read only files,
    // so they ran alongside it).
    wait_for_world_memory();
    static const int order[] = {SAVE5_FILE, SAVE5_FILE + 1, SAVE5_FILE + 2};
    for (int i : order) {
        if (read_blocks(fps[i], save_files[i]) != 0)
            return read_failed(fps);
        if (pump && pump() != 0) {
            close_all(fps);
            return SAVE_PUMP_FAILED;
        }
    }
    if (fps[SAVE2_FILE]) {
        if (read_blocks(fps[SAVE2_FILE], save_files[SAVE2_FILE]) != 0)
            return read_failed(fps);
    } else {
        zero_blocks(save_files[SAVE2_FILE]);
        FileBlock patterns = {university_growth_patterns, sizeof university_growth_patterns};
        write_file_blocks(save_files[SAVE2_FILE].name, &patterns, 1);
    }
    if (read_blocks(fps[NUM_SAVE_FILES - 1], save_files[NUM_SAVE_FILES - 1]) != 0)
        return read_failed(fps);
    // The runner and school tables were held as they were read.
    end_other_saved_texts();

    migrate_reserved_runner_bytes();
    migrate_tenacity_and_spurt();
    migrate_league_divisions();

    // The great-coach value belongs to the installation: its settings file
    // replaces the saved one (0 and a new file when it is missing).
    great_coach_setting = 0;
    read_or_create_settings_file(SETTINGS_MEISHOU);

    for (int i = 0; i < FIRST_SAVE_FILE; i++) {
        zero_blocks(save_files[i]);
        if (position_ok[i] && read_blocks(fps[i], save_files[i]) != 0)
            zero_blocks(save_files[i]);
    }
    close_all(fps);
    bring_browsing_into_range();
    coach_career_position = saved_coach_career_position;
    return SAVE_OK;
}

// ---- migrations ----------------------------------------------------------------

void migrate_reserved_runner_bytes()
{
    for (UniversityRunner &r : university_runners)
        if (r.tenacity > 99)
            std::memset(r.reserved_53704, 0, sizeof r.reserved_53704);
}

void migrate_tenacity_and_spurt()
{
    if (university_runners[0].tenacity > 99)
        assign_tenacity_and_spurt();
}

void migrate_league_divisions()
{
    if (league_division[0] != 0)
        return;
    // Stable insertion sort by fame, highest first.
    for (int i = 0; i < NUM_UNIVERSITIES; i++) {
        int j = i;
        while (j > 0 && universities[university_order[j - 1]].fame < universities[i].fame) {
            university_order[j] = university_order[j - 1];
            j--;
        }
        university_order[j] = i;
    }
    for (int place = 0; place < NUM_UNIVERSITIES; place++)
        league_division[university_order[place]] = place / 10 + 1;
}
