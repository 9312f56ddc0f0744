// The save set's layout: its files, in the order they are written, and the
// blocks of each, the globals they image.
#include "core/save_layout.h"

#include "core/world.h"

// Takes the whole object by sizeof, so g must be the global itself: a pointer would image only the
// pointer. The size follows the declaration, and changing an array bound or a struct changes the
// file's format.
#define BLOCK(g) {&(g), (long)sizeof(g), 0}
// A handle is valid only in the run that created it, so live is 1 and the load discards the stored
// value. Its bytes still count towards the file's size and the offsets of the blocks after it.
#define HANDLE(g) {&(g), (long)sizeof(g), 1}

static constexpr SaveBlock position_inkare_blocks[] = {BLOCK(league_chronicle_position)};
// The two blocks lie back to back in the one file, the second starting where the first ends;
// together they must make the 8 bytes given in save_files.
static constexpr SaveBlock position_ekiden_blocks[] = {BLOCK(ekiden_chronicle_position),
                                                       BLOCK(hs_ekiden_chronicle_position)};
static constexpr SaveBlock position_univ_blocks[] = {BLOCK(university_chronicle_positions)};
static constexpr SaveBlock position_koukou_blocks[] = {BLOCK(high_school_chronicle_positions)};
static constexpr SaveBlock position_senshu_univ_blocks[] = {BLOCK(university_runner_chronicle_positions)};
static constexpr SaveBlock position_senshu_koukou_blocks[] = {BLOCK(hs_runner_chronicle_positions)};

// The order of this list is the file's format: the blocks are written end to end with no names or
// lengths between them. Swapping two blocks of the same size passes every check below and still
// makes existing saves read into the wrong globals. Adding or removing one needs the size in
// save_files and the count of 28 changed with it.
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
// By far the largest file, 488872800 bytes in one block, more than half of the whole set. It still
// fits a 32-bit long, which holds sizes up to 2147483647.
static constexpr SaveBlock save3_blocks[] = {BLOCK(high_school_runners)};
// Kept in a file of its own, of kind FILE_GROWTH, so a set without it can still be loaded, with
// zeros for the patterns.
static constexpr SaveBlock save2_blocks[] = {BLOCK(university_growth_patterns)};

// The trailing numbers count blocks from 1, so the array index is one less: player_university,
// marked 10, is save_blocks[9]. Inserting a block shifts every number after it. Blocks are packed
// without padding and the file's total of 177671001 is odd, so a block's offset in the file need
// not be aligned for its type.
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


// Takes the count from the array, so blocks must be the array's own name. The size is given by
// hand on purpose of comparison: block_sizes_match sets it against the sum of the blocks, which a
// computed size could never contradict.
#define FILE_ENTRY(name, blocks, size, kind) {name, blocks, (int)(sizeof blocks / sizeof blocks[0]), size, kind}

// In the order save_game writes them.
constexpr SaveFile save_files[NUM_SAVE_FILES] = {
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


// Runs at compile time over the constant tables and costs nothing in the game. It compares totals
// only, so it cannot notice a changed order, or two size changes in one file that cancel out.
static constexpr bool block_sizes_match()
{
    for (const SaveFile &f : save_files) {
        // Starts again for each file, since each size covers that file's blocks alone.
        long total = 0;
        for (int b = 0; b < f.count; b++)
            total += f.blocks[b].size;
        if (total != f.size)
            return false;
    }
    return true;
}
// A global whose size changes stops the build here, before the game could write files of a length
// that existing saves do not have.
static_assert(block_sizes_match(), "save file block sizes");
// With fewer than 11 entries the language fills the rest of the array with zeros. Such an entry
// has no blocks and size 0, so block_sizes_match accepts it (0 equals 0); only its null name gives
// it away. Too many entries do not compile at all.
static_assert(save_files[NUM_SAVE_FILES - 1].name != nullptr, "save file count");
// Catches a change that leaves the byte total as it was, such as one block split into two.
static_assert(sizeof save5_blocks / sizeof save5_blocks[0] == 28, "save5.dat block count");
// The same number as the mark on the table's last line; both change when a block is added.
static_assert(sizeof save_blocks / sizeof save_blocks[0] == 169, "save.dat block count");

// Finds where a saved global (or a field inside one) lies in the set.
int locate_saved_field(const void *field, int *file, long *offset)
{
    // Byte pointers, so that the difference from a block's start is an offset in bytes.
    const unsigned char *p = static_cast<const unsigned char *>(field);
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        // The sum of the sizes of the blocks already passed, which is the file offset where block
        // b begins. For a field 100 bytes into high_schools, the scan reaches file 7 with at still
        // 0 and gives offset 100.
        long at = 0;
        for (int b = 0; b < save_files[i].count; b++) {
            const SaveBlock &blk = save_files[i].blocks[b];
            const unsigned char *start = static_cast<const unsigned char *>(blk.data);
            // The end is exclusive: in an 8-byte block, start + 7 matches and start + 8 does not,
            // as that address may belong to another global. Handle blocks match like the others.
            if (p >= start && p < start + blk.size) {
                *file = i;
                *offset = at + (p - start);
                return 0;
            }
            // Handles are added too, because they take up room in the file.
            at += blk.size;
        }
    }
    // Neither *file nor *offset has been written here, so a caller must test the result before
    // using them.
    return -1;
}

// An index outside 0 to 10 gives an empty string and never null, so the result can go straight
// into a %s. This covers save_set_stranger's -1.
const char *save_set_file_name(int file)
{
    return file >= 0 && file < NUM_SAVE_FILES ? save_files[file].name : "";
}

int save_set_file_optional(int file)
{
    // The range is tested before the table is indexed. Only FILE_GROWTH answers 1, which is
    // save/save2.dat at index 9; the position files answer 0.
    return file >= 0 && file < NUM_SAVE_FILES && save_files[file].kind == FILE_GROWTH;
}
