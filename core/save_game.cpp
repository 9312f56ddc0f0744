// The save set: file layouts, writing through temporaries, loading (what the
// load does with each word: saved_words.cpp) and the migrations of older
// saves.
#include "core/save_game.h"
#include "core/file_io.h"
#include "core/saved_words.h"
#include "core/settings.h"

#include <cstdio>
#include <cstring>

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

const char *save_set_file_name(int file)
{
    return file >= 0 && file < NUM_SAVE_FILES ? save_files[file].name : "";
}

int save_set_file_optional(int file)
{
    return file >= 0 && file < NUM_SAVE_FILES && save_files[file].kind == FILE_GROWTH;
}

int check_save_set_values()
{
    FILE *fps[NUM_SAVE_FILES] = {};
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++)
        fps[i] = platform_open_file(save_files[i].name, "rb");
    int result = refuse_saved_values(fps);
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
// values; SAVE_OK, SAVE_NO_SAVE, SAVE_FAILED, SAVE_PARTIAL or SAVE_PUMP_FAILED.
int load_game_files(int (*pump)())
{
    // A commit that was cut off is finished before anything is read; one
    // that cannot be finished yet is waiting, not damaged.
    if (platform_file_exists(SAVE_COMMIT_MARKER) && recover_save_set() == FILE_SET_PENDING)
        return SAVE_PARTIAL;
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
    if (refuse_saved_values(fps) != 0) {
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
