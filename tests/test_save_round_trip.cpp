// What the game wrote reads back exactly: a played season saved at several
// points of the calendar, loaded in a fresh process and saved again at once,
// gives the same bytes in every file of the save set. The points: once a
// month, after the New Year qualifier's entries (the player's non-entrants
// marked), after the New Year relay, after the rollover, and the entries'
// set put back once the season has written its later files.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "platform/headless.h"
#include "tests/season_fixture.h"

extern char** environ;

// The files of the set, as a save writes them.
static std::vector<std::string> set_files()
{
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) {
        const char* name = save_set_file_name(i);
        if (name[0])
            names.push_back(name);
    }
    return names;
}

// Copies every file of the set from one folder to another ("" is the game's),
// its id file too, as a player copies a save: the id file records each file
// of its own save, and a set with another save's is refused.
static void copy_set(const std::string& from_prefix, const std::string& to_prefix)
{
    std::vector<std::string> names = set_files();
    names.push_back(SAVE_ID_FILE);
    for (const std::string& n : names) {
        std::error_code ec;
        fs::path from = from_prefix + n, to = to_prefix + n;
        fs::create_directories(to.parent_path(), ec);
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        CHECK(!ec);
    }
}

// A table of the world with its name, for naming a differing byte.
struct Table {
    const char* name;
    const void* first;
    long stride;
    int count;
};

#define NAMES(g) {#g, &(g), NAME_LEN, (int)(sizeof(g) / NAME_LEN)}
static const Table kTables[] = {
    {"university_runners", university_runners, sizeof(UniversityRunner), UNIV_RUNNERS},
    {"last_race_university_runners", last_race_university_runners, sizeof(UniversityRunner), UNIV_RUNNERS},
    {"high_school_runners", high_school_runners, sizeof(HighSchoolRunner), HS_RUNNERS},
    {"university_runner_hs_careers", university_runner_hs_careers, sizeof(HighSchoolRunner), UNIV_RUNNERS},
    {"hs_race_runners", hs_race_runners, sizeof(HighSchoolRunner), HS_RACE_MAX_RUNNERS},
    {"universities", universities, sizeof(University), NUM_UNIVERSITIES},
    {"last_race_universities", last_race_universities, sizeof(University), NUM_UNIVERSITIES},
    {"high_schools", high_schools, sizeof(HighSchool), NUM_HIGH_SCHOOLS},
    {"hs_race_schools", hs_race_schools, sizeof(HighSchool), HS_RACE_MAX_TEAMS},
    {"prefectures", prefectures, sizeof(Prefecture), NUM_PREFECTURES},
    {"regions", regions, sizeof(Region), NUM_REGIONS},
    {"hs_record_book", &hs_record_book, sizeof hs_record_book, 1},
    NAMES(track5000_record_runner),
    NAMES(track5000_record_team),
    NAMES(track10000_record_runner),
    NAMES(track10000_record_team),
    NAMES(half_record_runner),
    NAMES(half_record_team),
    NAMES(track5000_top10_runner),
    NAMES(track5000_top10_team),
    NAMES(track10000_top10_runner),
    NAMES(track10000_top10_team),
    NAMES(half_top10_runner),
    NAMES(half_top10_team),
    NAMES(new_year_race_record_team),
    NAMES(new_year_leg_top10_name),
    NAMES(new_year_leg_top10_team),
    NAMES(new_year_freshman_leg_record_name),
    NAMES(new_year_freshman_leg_record_team),
    NAMES(october_race_record_team),
    NAMES(october_leg_top10_name),
    NAMES(october_leg_top10_team),
    NAMES(october_freshman_leg_record_name),
    NAMES(october_freshman_leg_record_team),
    NAMES(november_race_record_team),
    NAMES(november_leg_top10_name),
    NAMES(november_leg_top10_team),
    NAMES(november_freshman_leg_record_name),
    NAMES(november_freshman_leg_record_team),
};

static void name_byte(int file, long offset)
{
    for (const Table& t : kTables) {
        int f;
        long at;
        if (locate_saved_field(t.first, &f, &at) != 0 || f != file)
            continue;
        if (offset >= at && offset < at + t.stride * t.count) {
            std::printf("    %s[%ld] byte %ld\n", t.name, (offset - at) / t.stride, (offset - at) % t.stride);
            return;
        }
    }
    std::printf("    offset %ld\n", offset);
}

// The count of bytes that differ between two files (the first few named).
static long differing_bytes(const std::string& a, const std::string& b, int file)
{
    FILE* fa = std::fopen(a.c_str(), "rb");
    FILE* fb = std::fopen(b.c_str(), "rb");
    CHECK(fa && fb);
    if (!fa || !fb)
        return -1;
    static char ba[1 << 20], bb[1 << 20];
    long at = 0, differ = 0;
    int named = 0;
    for (;;) {
        size_t na = std::fread(ba, 1, sizeof ba, fa), nb = std::fread(bb, 1, sizeof bb, fb);
        if (na != nb)
            differ += 1;
        size_t n = na < nb ? na : nb;
        if (std::memcmp(ba, bb, n) != 0)
            for (size_t i = 0; i < n; ++i)
                if (ba[i] != bb[i]) {
                    if (named++ < 8)
                        name_byte(file, at + (long)i);
                    ++differ;
                }
        at += (long)n;
        if (n < sizeof ba)
            break;
    }
    std::fclose(fa);
    std::fclose(fb);
    return differ;
}

// The child: continue the saved game and save at once.
static int reload_and_save()
{
    SetGraphMode(1024, 768, 16);
    DxLib_Init();
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    prepare_world_memory();
    int loaded = load_game_files(nullptr);
    int saved = loaded == SAVE_OK ? save_game_files(nullptr) : SAVE_FAILED;
    DxLib_End();
    return loaded == SAVE_OK && saved == SAVE_OK ? 0 : 1;
}

static bool run_child()
{
    char arg0[] = "/proc/self/exe", arg1[] = "--reload-and-save";
    char* argv[] = {arg0, arg1, nullptr};
    pid_t pid;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The set in save/ (as the game last saved it) continued in a fresh process
// and saved again: the same bytes in every file.
static void check_round_trip(const char* point)
{
    std::printf("round trip: %s\n", point);
    copy_set("", "written/");
    CHECK(run_child());
    std::vector<std::string> names = set_files();
    for (size_t i = 0; i < names.size(); ++i) {
        long differ = differing_bytes("written/" + names[i], names[i], (int)i);
        if (differ != 0)
            std::printf("  %s: %ld bytes differ\n", names[i].c_str(), differ);
        CHECK_EQ(differ, 0L);
    }
}

static void save_and_check(const char* point)
{
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    check_round_trip(point);
}

// Whether the player's runners hold both marks of the New Year qualifier's
// entry: some entered (0), some not (-1).
static bool entries_split()
{
    bool in = false, out = false;
    for (const UniversityRunner& r : university_runners)
        if (r.university == player_university && r.grade >= 1 && r.grade <= UNIV_GRADES) {
            int mark = r.new_year_qualifier_entry[r.grade - 1];
            in |= mark == 0;
            out |= mark == -1;
        }
    return in && out;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--reload-and-save") == 0)
        return reload_and_save();
    std::string root = enter_season_world(63);
    joint_practice_recruit_auto = 1;
    start_holiday(1, 4);
    bool entries_checked = false, relay_checked = false;
    int turns = run_season_loop(
        40,
        [](int n) {
            if (n == 35)
                answer_holiday_close();
        },
        [&](int n) {
            char point[64];
            std::snprintf(point, sizeof point, "%d/%d/%d", current_year, current_month, current_day);
            if (!entries_checked && entries_split()) {
                entries_checked = true;
                save_and_check((std::string(point) + ", after the New Year qualifier's entries").c_str());
                copy_set("written/", "entries/");
            } else if (!relay_checked && current_month == 1 && current_day == 15) {
                relay_checked = true;
                save_and_check((std::string(point) + ", after the New Year relay").c_str());
            } else if (n % 3 == 2 && n < 33) {
                // Once a month, after the meets and relays of its turns.
                save_and_check(point);
            }
        });
    CHECK_EQ(turns, 36);
    CHECK(entries_checked && relay_checked);
    CHECK(current_year == 2 && current_month == 4);
    save_and_check("after the rollover");
    copy_set("entries/", "");
    check_round_trip("the set of the entries put back");
    leave_season_world(root);
    return check_summary();
}
