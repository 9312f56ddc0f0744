// The history files after a save is loaded hold what the save's play wrote:
// a play that was never saved leaves none of its chronicle, yearbook, coach's
// career, weather log or graduates records behind. Each case saves a world
// on a date with its turn flags, writes what that play had written, then
// what a lost play wrote after the save, and loads the save again.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/save_game.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "season/calendar.h"
#include "season/graduates.h"
#include "season/turn.h"
#include "season/weather.h"
#include "tests/check.h"
#include "tests/loadable_world.h"
#include "tests/read_file.h"
#include "tests/temp_runtime.h"

static void on(int year, int month, int day)
{
    current_year = year;
    current_month = month;
    current_day = day;
}

static std::string yearbook()
{
    char path[CHRONICLE_PATH_LEN];
    yearbook_university_runner_path(path, 0);
    return path;
}

static std::string school_chronicle()
{
    char path[CHRONICLE_PATH_LEN];
    chronicle_high_school_path(path, 0);
    return path;
}

// A runner's own entry of the turn's end: three lines and the empty one.
static void yearbook_entry(int year, int month, int day)
{
    on(year, month, day);
    FILE* f = chronicle_open(yearbook().c_str());
    chronicle_first(f, "椿ヶ丘大学 1年生");
    chronicle_more(f, "基本走力C");
    chronicle_more(f, "best5千 14分00秒");
    chronicle_end(f);
}

static void race_block(int year, int month, int day)
{
    on(year, month, day);
    append_race_yearbook(yearbook().c_str(), "10月駅伝 1区 3位");
}

static void entry(const char* path, int year, int month, int day, const char* text)
{
    on(year, month, day);
    chronicle_entry(path, "%s", text);
}

static void weather(int year, int month, int day)
{
    on(year, month, day);
    CHECK_EQ(append_weather_log(), 0);
}

static void graduates(int year)
{
    for (UniversityRunner& r : university_runners)
        r.grade = 0;
    university_runners[0].grade = 4;
    university_runners[0].graduation_year = year;
    CHECK_EQ(append_graduates(GRADUATES_FILE), 1);
    university_runners[0].grade = 1;
}

static long long records(const char* path, long long size)
{
    long long n = platform_file_size(path);
    return n < 0 ? 0 : n / size;
}

static long long lines(const std::string& path)
{
    return records(path.c_str(), (long long)sizeof(ChronicleRecord));
}

struct SavedDate {
    int year, month, day;
    int university_done, hs_done;
};

// Saves the world on the date with its flags; the writes of the play
// before the save must already be on disk.
static void save_on(const SavedDate& s)
{
    make_plain_loadable_world(s.year);
    on(s.year, s.month, s.day);
    clear_turn_flags();
    university_event_done = s.university_done;
    race_simulated = s.hs_done;
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
}

static void load()
{
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
}

static void clear_files()
{
    for (std::string p : {std::string(CHRONICLE_EKIDEN), std::string(CHRONICLE_HS_EKIDEN),
                          std::string(CHRONICLE_COACH_CAREER), std::string(WEATHER_LOG_FILE),
                          std::string(GRADUATES_FILE), yearbook(), school_chronicle()})
        std::remove(p.c_str());
}

// Saved on the October ekiden's date before it ran; the lost play ran it
// and went on a turn.
static void test_race_not_run()
{
    clear_files();
    entry(CHRONICLE_EKIDEN, 2, 9, 25, "9月の大会");
    entry(CHRONICLE_COACH_CAREER, 2, 9, 25, "9月の大会");
    yearbook_entry(2, 10, 5);   // the turn's end that stepped to the save's date
    weather(2, 9, 25);
    graduates(2);
    save_on({2, 10, 5, 0, 0});

    entry(CHRONICLE_EKIDEN, 2, 10, 5, "大学 10月駅伝");
    entry(CHRONICLE_COACH_CAREER, 2, 10, 5, "10月駅伝");
    race_block(2, 10, 5);
    weather(2, 10, 5);
    yearbook_entry(2, 10, 15);
    entry(CHRONICLE_EKIDEN, 2, 10, 15, "大学 正月駅伝予選");
    load();

    CHECK_EQ(lines(CHRONICLE_EKIDEN), 2);          // September's entry
    CHECK_EQ(lines(CHRONICLE_COACH_CAREER), 2);
    CHECK_EQ(lines(yearbook()), 4);                // the entry dated the save's date stays
    CHECK_EQ(records(WEATHER_LOG_FILE, WEATHER_LOG_RECORD_SIZE), 1);
    CHECK_EQ(records(GRADUATES_FILE, (long long)sizeof(GraduateRecord)), 1);
}

// Saved on a shared date after its university part: the university race's
// entries stay, the high-school part's go, in the coach's career too.
static void test_shared_date_half_run()
{
    clear_files();
    entry(CHRONICLE_EKIDEN, 2, 10, 25, "大学 1万m");
    race_block(2, 10, 25);
    entry(CHRONICLE_COACH_CAREER, 2, 10, 25, "1万m");
    save_on({2, 10, 25, 1, 0});

    entry(CHRONICLE_HS_EKIDEN, 2, 10, 25, "高校駅伝都道府県予選");
    entry(school_chronicle().c_str(), 2, 10, 25, "高校駅伝都道府県予選");
    entry(CHRONICLE_COACH_CAREER, 2, 10, 25, "高校駅伝都道府県予選");
    entry(CHRONICLE_EKIDEN, 2, 11, 5, "大学 11月駅伝");
    load();

    CHECK_EQ(lines(CHRONICLE_EKIDEN), 2);
    CHECK_EQ(lines(yearbook()), 4);
    CHECK_EQ(lines(CHRONICLE_HS_EKIDEN), 0);
    CHECK_EQ(lines(school_chronicle()), 0);
    CHECK_EQ(lines(CHRONICLE_COACH_CAREER), 2);
}

// The autosave of April 5, whose turn (the high-school 1500m) has not run:
// the freshman lists that the turn before wrote stay, the lost meet goes;
// the graduates of March 25 stay.
static void test_april_save()
{
    clear_files();
    graduates(2);
    entry(school_chronicle().c_str(), 3, 4, 5, "椿ヶ丘" CHRONICLE_HS_FRESHMEN);
    entry(CHRONICLE_COACH_CAREER, 3, 4, 5, "椿ヶ丘" CHRONICLE_HS_FRESHMEN);
    weather(3, 3, 25);
    save_on({3, 4, 5, 0, 0});

    entry(school_chronicle().c_str(), 3, 4, 5, "高校1500m");
    entry(CHRONICLE_COACH_CAREER, 3, 4, 5, "高校1500m");
    weather(3, 4, 5);
    load();

    CHECK_EQ(lines(school_chronicle()), 2);
    CHECK_EQ(lines(CHRONICLE_COACH_CAREER), 2);
    CHECK_EQ(records(WEATHER_LOG_FILE, WEATHER_LOG_RECORD_SIZE), 1);
    CHECK_EQ(records(GRADUATES_FILE, (long long)sizeof(GraduateRecord)), 1);
}

// Saved on January 5 before the New Year ekiden: a yearbook's block of that
// race under December's line lies in the next year (the year turns on
// January 5) and goes; the rollover of March 25 a lost play reached goes.
static void test_year_turn()
{
    clear_files();
    graduates(2);
    yearbook_entry(2, 12, 25);
    save_on({3, 1, 5, 0, 0});

    race_block(3, 1, 5);
    graduates(3);
    load();

    CHECK_EQ(records(GRADUATES_FILE, (long long)sizeof(GraduateRecord)), 1);
    CHECK_EQ(lines(yearbook()), 4);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    test_race_not_run();
    test_shared_date_half_run();
    test_april_save();
    test_year_turn();
    return check_summary();
}
