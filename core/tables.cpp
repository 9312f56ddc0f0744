// Fixed tables and the name files under data/name/.
#include "core/tables.h"

#include <cstdio>
#include <cstring>

#include "core/text.h"
#include "core/tokens.h"
#include "platform/platform.h"

// Fills the lookup tables the game starts with and loads names and region numbers from text files
// into the world's records. The fixed tables are computed from short lists and constants, while
// the name files are read in a set order, each number file being checked before its values are
// used as indexes. Loading stops at the first failure and hands back a message for it. The readers
// step through memory by a stride, so they fill one field of each record in place.
int aptitude_distance_km[APTITUDE_CODES];

// These eight tables are indexed by school and leg and must keep the same shape, since fill_table
// fills them all.
int fast_start_place[NUM_HIGH_SCHOOLS][MAX_LEGS];
int fast_start_gap_sense[NUM_HIGH_SCHOOLS][MAX_LEGS];
int fast_start_gap_seconds[NUM_HIGH_SCHOOLS][MAX_LEGS];
int fast_start_place_sense[NUM_HIGH_SCHOOLS][MAX_LEGS];
int holding_back_place[NUM_HIGH_SCHOOLS][MAX_LEGS];
int holding_back_gap_sense[NUM_HIGH_SCHOOLS][MAX_LEGS];
int holding_back_gap_seconds[NUM_HIGH_SCHOOLS][MAX_LEGS];
int holding_back_place_sense[NUM_HIGH_SCHOOLS][MAX_LEGS];

// Counted afresh by each load_name_files call from the schools' prefecture numbers.
int schools_per_prefecture[NUM_PREFECTURES];
const int regional_meet_team_counts[NUM_REGIONS] = {6, 36, 24, 24, 30, 24, 36, 30, 24, 24, 24};
const char temperature_words[5][WEATHER_WORD_LEN] = {"適温", "小暑", "中暑", "酷暑", "極寒"};
const char wind_words[5][WEATHER_WORD_LEN] = {"無風", "弱風", "中風", "強風", "暴風"};

// Runs of equal aptitude distances: first code of each run and its km.
static const int aptitude_run_start[] = {1450, 1459, 1485, 1515, 1538, 1557, 1571, 1584, 1596, 1604, 1613,
                                         1620, 1626, 1634, 1641, 1645, 1649, 1652, 1656, 1660, 1664};
// Paired by index with the starts above, which must ascend because the fill only moves forward.
// The distances are not consecutive: 18, 20, 25 and 28 do not occur.
static const int aptitude_run_km[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24, 26, 27, 29};
static_assert(sizeof aptitude_run_start == sizeof aptitude_run_km);

// The compiler checks only the row length; the table must have NUM_HIGH_SCHOOLS rows.
static void fill_table(int (*table)[MAX_LEGS], int value)
{
    for (int t = 0; t < NUM_HIGH_SCHOOLS; ++t)
        for (int leg = 0; leg < MAX_LEGS; ++leg)
            table[t][leg] = value;
}

void init_fixed_tables()
{
    int run = 0;
    const int runs = (int)(sizeof aptitude_run_start / sizeof aptitude_run_start[0]);
    for (int code = APTITUDE_CODE_MIN; code <= APTITUDE_CODE_MAX; ++code) {
        // Codes ascend, so the run is carried from one code to the next. Code 1484 is still in the
        // 6 km run, and 1485 moves on to 7 km. The bound keeps the last run, 29 km, for 1664 and
        // above.
        while (run + 1 < runs && code >= aptitude_run_start[run + 1])
            ++run;
        // The table starts at APTITUDE_CODE_MIN, so a lookup must subtract it too.
        aptitude_distance_km[code - APTITUDE_CODE_MIN] = aptitude_run_km[run];
    }
    fill_table(fast_start_place, 9);
    fill_table(fast_start_gap_sense, 1);
    fill_table(fast_start_gap_seconds, 30);
    fill_table(fast_start_place_sense, 1);
    fill_table(holding_back_place, 10);
    fill_table(holding_back_gap_sense, 1);
    fill_table(holding_back_gap_seconds, 60);
    fill_table(holding_back_place_sense, 0);
}

enum { NAME_LINE_MAX = 256 };

// Returns -1 only when the file cannot be opened. With fewer lines than count, the remaining
// records keep the names they had, and the result is still 0.
int read_name_file(const char* path, char* first, size_t stride, int count)
{
    FILE* f = platform_open_file(path, "r");
    if (!f)
        return -1;
    char line[NAME_LINE_MAX + 1];
    int len = 0, k = 0, at_end = 0;
    while (k < count && !at_end) {
        int c = std::fgetc(f);
        // fgetc gives the byte 0xff as 255, which differs from EOF, so ending at that byte needs
        // its own test.
        if (c == EOF || c == 0xff) {
            at_end = 1;
            // Without this, a file ending in a line feed would blank the record after its last
            // name. A last line with no line feed has len above 0 and is still stored.
            if (len == 0)
                break;  // nothing after the last line feed
        } else if (c != '\n') {
            // Bytes past the limit are dropped but still read up to the line feed, so the next
            // name starts on its own line.
            if (len < NAME_LINE_MAX)
                line[len++] = (char)c;
            continue;
        }
        // A line ends: drop a CR before the end, cut to 12 bytes.
        if (len > 0 && line[len - 1] == '\r')
            --len;
        // The buffer has one byte more than NAME_LINE_MAX, so the closing zero fits even after a
        // full line.
        line[len] = 0;
        char* name = first + (size_t)k * stride;
        // Clears the whole field so that nothing of a longer earlier name stays behind a shorter
        // one. An empty line gives an empty name and still uses up a record.
        std::memset(name, 0, NAME_LEN);
        copy_text_cut(name, NAME_LEN, line);
        ++k;
        len = 0;
    }
    std::fclose(f);
    return 0;
}

int read_number_file(const char* path, int* first, size_t stride, int count)
{
    return read_line_values(path, first, stride, count, LINE_LAST_VALUE);
}

int load_name_files(const char** message)
{
    if (read_name_file("data/name/name_univ.txt", universities[0].name, sizeof(University), NUM_UNIVERSITIES) != 0) {
        *message = "name_univ.txt読み込みに失敗";
        return -1;
    }
    if (read_name_file("data/name/name_koukou.txt", high_schools[0].name, sizeof(HighSchool), NUM_HIGH_SCHOOLS) != 0) {
        *message = "name_koukou.txt読み込みに失敗";
        return -1;
    }
    // Shared by three failures: an unreadable file, a number out of range, and a prefecture with
    // too few or too many schools.
    const char* prefecture_message = "todoufukenid.txtの読み込みに失敗";
    if (read_number_file("data/name/todoufukenid.txt", &high_schools[0].prefecture, sizeof(HighSchool),
                         NUM_HIGH_SCHOOLS) != 0) {
        *message = prefecture_message;
        return -1;
    }
    // Every school's prefecture indexes the prefecture tables; every prefecture
    // must field a qualifier (at least 6 schools) and fit a race (179 at most).
    std::memset(schools_per_prefecture, 0, sizeof schools_per_prefecture);
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        int p = high_schools[s].prefecture;
        // Must come before the count below, which uses p as an index.
        if (p < 0 || p >= NUM_PREFECTURES) {
            *message = prefecture_message;
            return -1;
        }
        ++schools_per_prefecture[p];
    }
    // A separate pass, because the counts are final only after the last school.
    for (int p = 0; p < NUM_PREFECTURES; ++p) {
        if (schools_per_prefecture[p] < MIN_SCHOOLS_PER_PREFECTURE || schools_per_prefecture[p] > HS_RACE_MAX_TEAMS) {
            *message = prefecture_message;
            return -1;
        }
    }
    if (read_name_file("data/name/name_todoufuken.txt", prefectures[0].name, sizeof(Prefecture), NUM_PREFECTURES) != 0) {
        *message = "name_todoufuken.txt読み込みに失敗";
        return -1;
    }
    const char* region_message = "tikuid.txtの読み込みに失敗";
    if (read_number_file("data/name/tikuid.txt", &prefectures[0].region, sizeof(Prefecture), NUM_PREFECTURES) != 0) {
        *message = region_message;
        return -1;
    }
    for (int p = 0; p < NUM_PREFECTURES; ++p) {
        if (prefectures[p].region < 0 || prefectures[p].region >= NUM_REGIONS) {
            *message = region_message;
            return -1;
        }
    }
    if (read_name_file("data/name/name_tiku.txt", regions[0].name, sizeof(Region), NUM_REGIONS) != 0) {
        *message = "name_tiku.txt読み込みに失敗";
        return -1;
    }
    *message = "";
    return 0;
}

void restore_startup_tables()
{
    init_fixed_tables();
    // The result and the message are dropped. After a failure, the steps that follow it are not
    // run, and their records stay as they were.
    const char* ignored;
    (void)load_name_files(&ignored);
}
