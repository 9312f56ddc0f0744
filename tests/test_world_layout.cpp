// Writes world records through their fields and reads the bytes back at the
// file-format offsets (and the other way round), so a layout that compiles
// but stores a field in the wrong place is caught.
#include "core/world.h"
#include "tests/check.h"

#include <cstring>

// Stores values in the saved records through their named fields and reads the same bytes back at
// fixed offsets, then writes raw bytes at offsets and reads the fields. Small helpers do the raw
// access; the record tests clear their records first, so what they compare comes from their own
// writes. The last two tests turn to the globals: which slots of game_state and bytes of the flag
// block their names reach, and whether the sizes of the saved globals add up to fixed totals. The
// flag block is compared with its start values, so nothing may change it before that check.
template <typename V>
static V at(const void *rec, size_t off)
{
    V v;
    // Copied byte by byte, since an offset need not be aligned for V: the second chronicle record
    // starts at the odd offset 113, where a plain int load would be undefined.
    std::memcpy(&v, static_cast<const unsigned char *>(rec) + off, sizeof v);
    return v;
}

// V alone decides how many bytes are written, so callers name it: put<int> touches 4 bytes,
// put<double> 8. The wrong V would spill into the next field or leave half of this one stale.
template <typename V>
static void put(void *rec, size_t off, V v)
{
    std::memcpy(static_cast<unsigned char *>(rec) + off, &v, sizeof v);
}

// Points into the record itself and copies nothing. A strcmp on it runs to the first NUL, so the
// text must be terminated, which the clearing memset ensures for short strings.
static const char *text_at(const void *rec, size_t off)
{
    return static_cast<const char *>(rec) + off;
}

// Kept static because a runner or school record takes tens of kilobytes, much for a stack frame.
// They are shared by the whole file, so a test clears a record before using it.
static UniversityRunner ur;
static HighSchoolRunner hr;
static University un;
static HighSchool hs;
static Prefecture pf;
static Region rg;
static FacilityDef fd;
static HsRecordBook book;

static void test_university_runner()
{
    std::memset(&ur, 0, sizeof ur);
    std::memcpy(ur.name, "ABCDEF GHIJK", 13);  // a 12-byte name: its NUL fills the last byte
    ur.university = 39;
    ur.curve_a = 1.25e-5;
    // The last step of a row shows the row length as well as the start: (3 * 300 + 299) * 8 + 768
    // = 10360. A row of any other length would put this value elsewhere.
    ur.step_time[3][299] = 360001.0;
    ur.step_dropped[0][0] = 7;
    ur.tenacity = 100;
    ur.entry_5000 = 842;
    ur.base_running_power = 98470.0 - 1234.0;
    ur.solo_running = 99;
    CHECK(std::strcmp(text_at(&ur, 4), "ABCDEF GHIJK") == 0);
    CHECK_EQ(at<char>(&ur, 16), 0);
    CHECK_EQ(at<int>(&ur, 20), 39);
    CHECK(at<double>(&ur, 120) == 1.25e-5);
    CHECK(at<double>(&ur, 768 + (3 * 300 + 299) * 8) == 360001.0);
    // 48768 is 768 + 20 * 300 * 8, so this element starts right where 20 rows of 300 step times
    // end.
    CHECK_EQ(at<int>(&ur, 48768), 7);
    CHECK_EQ(at<int>(&ur, 53604), 100);
    CHECK_EQ(at<int>(&ur, 53728), 842);
    // 98470 - 1234 = 97236. Whole numbers of this size are exact in a double, so == is sound here.
    CHECK(at<double>(&ur, 53736) == 97236.0);
    CHECK_EQ(at<int>(&ur, 53808), 99);

    // The 24 reserved bytes a migration clears lie between the dates and entry_5000.
    std::memset(reinterpret_cast<char *>(&ur) + 53704, 0x5a, 24);
    // The neighbours on both sides must keep their values, 0 from the memset and 842 from above.
    // The fill covers bytes 53704 to 53727 and entry_5000 starts at 53728, so a field one slot off
    // would read 0x5a bytes.
    CHECK_EQ(ur.recent_half_date[2], 0);
    CHECK_EQ(ur.entry_5000, 842);
    CHECK_EQ((unsigned char)ur.reserved_53704[23], 0x5a);

    // From here the other direction: raw bytes go in at the offset and the field must show them.
    put<int>(&ur, 200 + 3 * 4, 4);         // new_year_leg_place[3]
    put<double>(&ur, 696 + 3 * 8, 3777.5); // league_half_time[3]
    put<int>(&ur, 760, 12);                // meet_place
    put<int>(&ur, 53772, 88);              // condition
    CHECK_EQ(ur.new_year_leg_place[3], 4);
    CHECK(ur.league_half_time[3] == 3777.5);
    CHECK_EQ(ur.meet_place, 12);
    CHECK_EQ(ur.condition, 88);
}

static void test_high_school_runner()
{
    std::memset(&hr, 0, sizeof hr);
    hr.id = 26114;
    hr.school = 1740;
    hr.national_leg_time[2] = 1801.5;
    // Flat index 2 * 300 + 299 = 899, so the int lies at 14952 + 3596 = 18548.
    hr.step_dropped[2][299] = 1;
    hr.best_1500 = 241.25;
    hr.solo_running = 55;
    CHECK_EQ(at<int>(&hr, 28), 26114);
    CHECK_EQ(at<int>(&hr, 56), 1740);
    CHECK(at<double>(&hr, 264 + 16) == 1801.5);
    CHECK_EQ(at<int>(&hr, 14952 + 899 * 4), 1);
    CHECK(at<double>(&hr, 18584) == 241.25);
    CHECK_EQ(at<int>(&hr, 18712), 55);

    put<int>(&hr, 36, -1);                   // destination_runner_slot
    put<double>(&hr, 496 + 8, 250.0);        // national_meet1500_time[1]
    // A date is three ints with the day last, hence + 8 for index 2.
    put<int>(&hr, 18624 + 8, 25);            // best_10000_date day
    put<double>(&hr, 18640, 97470.0);        // base_running_power
    CHECK_EQ(hr.destination_runner_slot, -1);
    CHECK(hr.national_meet1500_time[1] == 250.0);
    CHECK_EQ(hr.best_10000_date[2], 25);
    CHECK(hr.base_running_power == 97470.0);
}

static void test_schools()
{
    std::memset(&un, 0, sizeof un);
    // Close to the top of a 32-bit int (2147483647), so a narrower field could not hold it.
    un.fame = 2147480000;
    un.new_year_history.place_by_year[0] = 3;
    // The last of 100 years. 400 bytes of places come first, then the times: 4880 + 400 + 792 =
    // 6072, and this double ends at 6080, where ekiden_summary starts.
    un.november_qualifier_history.time_by_year[99] = 360001.0;
    un.ekiden_summary[2][SUMMARY_BEST_PLACE] = NO_BEST_PLACE;
    un.track_records[2].grade = 4;
    std::strcpy(un.november_freshman_leg_records.holder[19], "XY");
    un.step_team_time[19][299] = 39000.5;
    CHECK_EQ(at<int>(&un, 64), 2147480000);
    CHECK_EQ(at<int>(&un, 80), 3);
    CHECK(at<double>(&un, 4880 + 400 + 99 * 8) == 360001.0);
    // Rows hold three ints with the best place in column 2, so row 2 gives 2 * 3 + 2 = 8. The
    // value 98 also pins NO_BEST_PLACE; high schools use 998 instead, and the two must not be
    // mixed.
    CHECK_EQ(at<int>(&un, 6080 + 8 * 4), 98);
    CHECK_EQ(at<int>(&un, 7640 + 2 * 36 + 32), 4);
    CHECK(std::strcmp(text_at(&un, 8684 + 160 + 19 * 13), "XY") == 0);
    // The last step of the last leg must be the record's final 8 bytes, so no field or padding may
    // follow step_team_time.
    CHECK(at<double>(&un, sizeof un - 8) == 39000.5);
    put<int>(&un, 9128, 1);
    CHECK_EQ(un.november_seed, 1);

    std::memset(&hs, 0, sizeof hs);
    hs.prefecture = 46;
    std::strcpy(hs.name, "NAME");
    hs.regional_leg_records.grade[19] = 3;
    hs.track_records[1].time = 239.5;
    hs.best7_rank_prefecture[2] = 17;
    hs.step_team_time[19][299] = 8000.0;
    CHECK_EQ(at<int>(&hs, 48), 46);
    CHECK(std::strcmp(text_at(&hs, 52), "NAME") == 0);
    CHECK_EQ(at<int>(&hs, 6460 + 420 + 19 * 4), 3);
    CHECK(at<double>(&hs, 6960 + 40) == 239.5);
    CHECK_EQ(at<int>(&hs, 7120), 17);
    CHECK(at<double>(&hs, sizeof hs - 8) == 8000.0);
    // The same three-int rows, counted in bytes: row 3 is 36 bytes in, and column 2 adds 8.
    put<int>(&hs, 4880 + 3 * 12 + 8, NO_BEST_PLACE_HS);
    CHECK_EQ(hs.ekiden_summary[3][SUMMARY_BEST_PLACE], 998);
}

static void test_areas_and_catalogue()
{
    // A region's name sits where a prefecture's does; its spare lists start
    // 5 and 4 bytes earlier; from byte 1744 the two records match.
    std::memset(&pf, 0, sizeof pf);
    std::memset(&rg, 0, sizeof rg);
    std::strcpy(pf.name, "PREF");
    std::strcpy(rg.name, "REGION");
    pf.region = 10;
    std::strcpy(pf.spare_names[0], "P0");
    std::strcpy(rg.spare_names[0], "R0");
    pf.spare_ids[0] = -1;
    rg.spare_ids[0] = -1;
    pf.spare_times[0] = rg.spare_times[0] = 360001.0;
    std::strcpy(pf.qualifier_leg_records.holder_school[0], "S");
    std::strcpy(rg.qualifier_leg_records.holder_school[0], "S");
    pf.track_records[2].grade = rg.track_records[2].grade = 3;
    CHECK(std::strcmp(text_at(&pf, 26), "PREF") == 0);
    CHECK(std::strcmp(text_at(&rg, 26), "REGION") == 0);
    // The name field fills bytes 26 to 38. A prefecture then has its region int at 40 and spare
    // names at 44, while a region's spare names follow at once at 39.
    CHECK_EQ(at<int>(&pf, 40), 10);
    CHECK(std::strcmp(text_at(&pf, 44), "P0") == 0);
    CHECK(std::strcmp(text_at(&rg, 39), "R0") == 0);
    // The spare names take 1300 bytes in both records: 44 + 1300 = 1344, and 39 + 1300 = 1339,
    // rounded up to 1340 for an int.
    CHECK_EQ(at<int>(&pf, 1344), -1);
    CHECK_EQ(at<int>(&rg, 1340), -1);
    CHECK(std::strcmp(text_at(&pf, 4144 + 420), "S") == 0);
    CHECK_EQ(at<int>(&pf, 4904 + 2 * 56 + 48), 3);
    // Fields that differ between the two records all lie before 1744, and those set after it got
    // equal values in both. This carries the offset checks made on pf alone, such as holder_school
    // and grade, over to rg.
    CHECK(std::memcmp(reinterpret_cast<char *>(&pf) + 1744, reinterpret_cast<char *>(&rg) + 1744, 5072 - 1744) == 0);

    std::memset(&fd, 0, sizeof fd);
    fd.owned[39] = 1;
    std::strcpy(fd.description[2], "LINE3");
    fd.acquired_year[0] = -2;
    fd.service_life = 30;
    CHECK_EQ(at<int>(&fd, 156), 1);
    CHECK(std::strcmp(text_at(&fd, 261 + 2 * 101), "LINE3") == 0);
    CHECK_EQ(at<int>(&fd, 584), -2);
    CHECK_EQ(at<int>(&fd, 744), 30);

    // Chronicle records follow each other with no padding.
    ChronicleRecord lines[3] = {};
    lines[1].kind = -1;
    lines[1].day = 25;
    std::strcpy(lines[1].text, "TEXT");
    // 3 * 113 = 339. With ordinary int alignment the size would be a multiple of 4, so this fails
    // if the packing is lost.
    CHECK_EQ(sizeof lines, 339u);
    CHECK_EQ(at<int>(lines, 113), -1);
    CHECK_EQ(at<int>(lines, 113 + 8), 25);
    CHECK(std::strcmp(text_at(lines, 113 + 12), "TEXT") == 0);
}

static void test_hs_record_book()
{
    std::memset(&book, 0, sizeof book);
    book.track1500_top10.time[0] = 225.5;
    book.track10000_top10.grade[9] = 3;
    book.national_leg_top10.time[0][0] = NO_RECORD;
    std::strcpy(book.spring_leg_top10.school[19][9], "SC");
    std::strcpy(book.spring_race_record.team, "TEAM");
    CHECK(at<double>(&book, 504) == 225.5);
    // The last of ten grades: 1008 + 460 + 36 = 1504, and it ends at 1508, exactly where the
    // national leg times begin.
    CHECK_EQ(at<int>(&book, 1008 + 460 + 36), 3);
    CHECK_EQ(at<int>(&book, 1508), 59940);
    // Leg 19, rank 9 is flat index 19 * 10 + 9 = 199, with 13 bytes a name.
    CHECK(std::strcmp(text_at(&book, 9108 + 4200 + 199 * 13), "SC") == 0);
    CHECK(std::strcmp(text_at(&book, 16732 + 8), "TEAM") == 0);
    put<int>(&book, 16708, NO_TIME);
    put<double>(&book, 1008 + 72, 1700.0);
    CHECK_EQ(book.national_race_record.time, 360001);
    CHECK(book.track10000_top10.time[9] == 1700.0);
    // Asked of the real global, not the local book: its 5000 m table must sit at offset 0.
    CHECK(&hs_record_book.track5000_top10 == static_cast<void *>(&hs_record_book));
}

static void test_game_values()
{
    // Named slots and league ranges are views of game_state.
    great_coach_setting = 300;
    previous_league_division[39] = 4;
    league_best_finish[0] = 10002;
    league_seasons_division4[5] = 2;
    CHECK_EQ(game_state[1], 300);
    CHECK_EQ(game_state[439], 4);
    CHECK_EQ(game_state[1200], 10002);
    CHECK_EQ(game_state[1005], 2);
    CHECK_EQ(&saved_coach_career_position, &game_state[17]);
    CHECK_EQ(&no_affiliate_transfer, &game_state[18]);
    // Clears the test values again, since game_state is a global that outlives this test.
    std::memset(game_state, 0, sizeof game_state);

    // The saved flag block as a fresh program holds it.
    const unsigned char *b = reinterpret_cast<const unsigned char *>(&saved_flag_block);
    const unsigned char fresh[7] = {1, 0, 0, 1, 0, 0, 0};
    // Byte 0 is left out here because it is window_mode, which is checked on its own below. These
    // comparisons must stay ahead of the writes that follow.
    CHECK(std::memcmp(b + 1, fresh, 7) == 0);
    CHECK_EQ(at<int>(b, 8), 1);
    // Six one-letter strings of two bytes each, letter and NUL, filling bytes 12 to 23.
    CHECK(std::memcmp(b + 12, "S\0A\0B\0C\0D\0E\0", 12) == 0);
    window_mode = 1;
    last_race_leg_record_broken[19] = 1;
    CHECK_EQ(b[0], 1);
    CHECK_EQ(at<int>(b, 112 + 19 * 4), 1);
    // Puts both flags back to 0, so the block does not keep this test's marks.
    window_mode = 0;
    last_race_leg_record_broken[19] = 0;
}

// Each saved global's byte size adds up to the save files' sizes.
static void test_save_block_sizes()
{
    // Only sizeof is used, so none of these large arrays is read. A global added to or dropped
    // from the saved set must change this list and the total together.
    size_t save5 = sizeof last_university_fame + sizeof hs_race_runner_ids + sizeof hs_race_school_ids +
                   sizeof last_race_hs_runner_ids + sizeof last_race_hs_school_ids + sizeof player_high_school +
                   sizeof player_screen_kind + sizeof school_screen_kind + sizeof records_screen_kind +
                   sizeof player_screen_hs_page + sizeof high_school_select_page + sizeof shown_high_school +
                   sizeof shown_high_school_runner + sizeof university_event_done + sizeof prefecture_qualifier_done +
                   sizeof regional_meet_done + sizeof joint_practice_done + sizeof recruit_done +
                   sizeof recent_joint_practice_runners + sizeof recent_recruit_targets + sizeof hs_record_book +
                   sizeof university_runner_hs_careers + sizeof graduate_view_hs_careers +
                   sizeof graduate_read_hs_career + sizeof hs_race_runners + sizeof hs_race_schools +
                   sizeof prefectures + sizeof regions;
    CHECK_EQ(save5, 90627490u);
    CHECK_EQ(sizeof high_schools, 96019632u);
    // 26115 runners of 18720 bytes, which fits 26114 as the highest id used above. One extra int
    // in the record could therefore shift the total by megabytes.
    CHECK_EQ(sizeof high_school_runners, 488872800u);
    CHECK_EQ(sizeof university_growth_patterns, 6400u);

    // One array stands for its siblings: a factor of 3 or 5 counts arrays of the same shape that
    // are not named here. If one sibling changes its shape alone, its size needs a term of its
    // own.
    size_t books = 3 * (4 * sizeof(int) + 2 * NAME_LEN) +
                   3 * (sizeof new_year_freshman_leg_record_time + sizeof new_year_freshman_leg_record_year +
                        sizeof new_year_freshman_leg_record_name + sizeof new_year_freshman_leg_record_team) +
                   3 * (sizeof track5000_top10_time * 5 + sizeof track5000_top10_runner * 2) +
                   3 * (sizeof new_year_leg_top10_time + sizeof new_year_leg_top10_year + sizeof new_year_leg_top10_name +
                        sizeof new_year_leg_top10_team + sizeof new_year_leg_top10_grade) +
                   3 * (sizeof new_year_race_record_time + sizeof new_year_race_record_year + sizeof new_year_race_record_team);
    // Plain saved ints appear only as counts, such as 17 * sizeof(int), so adding one means
    // raising the matching count. The sum is of bare sizes with no padding between blocks, which
    // is how the total can be odd.
    size_t save = sizeof saved_flag_block + sizeof facility_defs + sizeof spare_double_a + sizeof spare_double_b +
                  3 * sizeof(int) + sizeof fame_points_by_place + sizeof course_display_buffer + sizeof player_university +
                  sizeof list_row_runners + 2 * sizeof(int) + sizeof previous_ekiden_view_picks +
                  sizeof road_race_view_runners + sizeof road_race_view_runners_2 + 4 * sizeof(int) +
                  sizeof university_order_keys + sizeof university_sort_keys + sizeof university_order +
                  sizeof game_state + sizeof university_special_training + sizeof race_runner_order +
                  sizeof leg_assignment_flags + 2 * sizeof(int) + sizeof spare_block + sizeof leg_screen_positions +
                  sizeof team_view_scratch + sizeof race_clock + sizeof race_paused + sizeof team_distance +
                  sizeof team_view_flags + sizeof view_leg_start_step + sizeof team_view_order + sizeof team_current_leg +
                  17 * sizeof(int) + sizeof latest_base_power + 12 * sizeof(int) + sizeof race_place_runners +
                  sizeof course_leg_count + sizeof course_slopes + sizeof course_leg_length + 2 * sizeof(int) +
                  sizeof last_race_course_slopes + sizeof last_race_leg_length + 11 * sizeof(int) + books +
                  sizeof university_runners + sizeof last_race_university_runners +
                  sizeof graduate_view_university_runners + sizeof graduate_read_university_runner +
                  sizeof universities + sizeof last_race_universities;
    CHECK_EQ(save, 177671001u);
}

int main()
{
    test_university_runner();
    test_high_school_runner();
    test_schools();
    test_areas_and_catalogue();
    test_hs_record_book();
    test_game_values();
    test_save_block_sizes();
    return check_summary();
}
