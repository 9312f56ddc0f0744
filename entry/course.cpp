// Course files: data/kukansuu/<race>/kukansuu.txt holds the leg count,
// data/hyoukousa/<race>/NN.txt the slope of each 100 m step of leg NN, one
// a line; test NN.txt beside it echoes every value as it was read.
#include "entry/course.h"

#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/tokens.h"
#include "core/undo_log.h"
#include "menu/new_game_screen.h"
#include "core/write_failure.h"
#include "platform/platform.h"

struct CourseRace {
    const char* folder;
    int legs;
    const char* count_message;
    const char* slope_message;  // %02d = leg number from 1
};

static const CourseRace course_races[COURSE_CALLERS] = {
    {"ekiden01", COURSE_LEGS_NEW_YEAR, "kukansuu.txtの読み込みに失敗", "/hyoukousa/ekiden01/%02d.txtの読み込みに失敗"},
    {"ekiden10", COURSE_LEGS_OCTOBER, "kukansuu.txtの読み込みに失敗", "/hyoukousa/ekiden10/%02d.txtの読み込みに失敗"},
    {"ekiden11", COURSE_LEGS_NOVEMBER, "kukansuu.txtの読み込みに失敗", "/hyoukousa/ekiden11/%02d.txtの読み込みに失敗"},
    {"yosen01", COURSE_LEGS_NEW_YEAR_QUALIFIER, "kukansuu.txtの読み込みに失敗",
     "/hyoukousa/yosen01/%02d.txtの読み込みに失敗"},
    {"half03", COURSE_LEGS_STUDENT_HALF, "kukansuu.txtの読み込みに失敗", "/hyoukousa/half03/%02d.txtの読み込みに失敗"},
    {"ekidenkoukou", COURSE_LEGS_HS, "ekidenkoukou/kukansuu.txtの読み込みに失敗",
     "/hyoukousa/ekidenkoukou/%02d.txtの読み込みに失敗"},
    {"ekidenkoukou", COURSE_LEGS_HS, "/kukansuu/ekidenkoukou/kukansuu.txtの読み込みに失敗",
     "/hyoukousa/ekidenkoukou/%02d.txtの読み込みに失敗"},
    {"ekidenima", COURSE_LEGS_SPRING, "ekidenima/kukansuu.txtの読み込みに失敗",
     "/hyoukousa/ekidenima/%02d.txtの読み込みに失敗"},
    {"ekidenima", COURSE_LEGS_SPRING, "/kukansuu/ekidenima/kukansuu.txtの読み込みに失敗",
     "/hyoukousa/ekidenima/%02d.txtの読み込みに失敗"},
};

const char* course_folder(CourseCaller caller)
{
    return course_races[caller].folder;
}

int course_expected_legs(CourseCaller caller)
{
    return course_races[caller].legs;
}

// Leg i's echo file.
static void echo_path(char* path, int size, const CourseRace& race, int i)
{
    std::snprintf(path, (size_t)size, "data/hyoukousa/%s/test%02d.txt", race.folder, i + 1);
}

// Clear screen, the message in grey at (100,100), a key, game_mode 1.
static bool course_failure(const char* format, int leg_number)
{
    char text[160];
    std::snprintf(text, sizeof text, format, leg_number);
    show_new_game_failure(100, 100, text);
    return false;
}

// The leg count: the last token with a digit wins; none leaves *count alone.
static int read_leg_count(const char* path, int* count)
{
    FILE* f = platform_open_file(path, "r");
    if (!f)
        return -1;
    NumberToken token;
    do {
        read_number_token(f, &token);
        if (token.has_digit)
            *count = token_int(&token);
    } while (token.end != TOKEN_END_FILE);
    int failed = std::ferror(f);
    std::fclose(f);
    return failed ? -1 : 0;
}

// One slope file into course_slopes[leg]; the echo file gets
// "kukanbangou=%d gyousuu=%d %.10f" for every value and the separator that
// ended it ("," or "\n"). The leg is as long as its line-feed-ended lines.
// An echo that cannot be written (null, or a write refused) is left off from
// there, with *echo_ok 0: the course itself is read all the same.
static bool read_leg(FILE* in, FILE* echo, int leg, int* length, int* echo_ok)
{
    int line = 0;
    *echo_ok = echo != nullptr;
    while (line < MAX_LEG_STEPS) {
        NumberToken token;
        read_number_token(in, &token);
        if (token.has_digit) {
            double v = token_double(&token);
            course_slopes[leg][line] = v;
            if (*echo_ok && std::fprintf(echo, "kukanbangou=%d gyousuu=%d %.10f", leg, line, v) < 0)
                *echo_ok = 0;
        }
        if (token.end == TOKEN_END_COMMA) {
            if (*echo_ok && std::fputc(',', echo) == EOF)
                *echo_ok = 0;
        } else if (token.end == TOKEN_END_NEWLINE) {
            if (*echo_ok && std::fputc('\n', echo) == EOF)
                *echo_ok = 0;
            ++line;
        } else if (token.end == TOKEN_END_FILE) {
            break;
        }
    }
    *length = line;
    return !std::ferror(in);
}

static bool read_course(const CourseRace& race)
{
    char path[128];

    std::memset(course_leg_length, 0, sizeof course_leg_length);
    for (int i = 0; i < MAX_LEGS; ++i)
        for (int k = 0; k < MAX_LEG_STEPS; ++k)
            course_slopes[i][k] = 0.0;

    // Only the race's own leg count is a course: the line-ups, the views
    // and the records of every race are made for it.
    int count = 0;
    std::snprintf(path, sizeof path, "data/kukansuu/%s/kukansuu.txt", race.folder);
    if (read_leg_count(path, &count) != 0 || count != race.legs)
        return course_failure(race.count_message, 0);
    course_leg_count = count;

    for (int i = 0; i < count; ++i) {
        std::snprintf(path, sizeof path, "data/hyoukousa/%s/%02d.txt", race.folder, i + 1);
        FILE* in = platform_open_file(path, "r");
        if (!in)
            return course_failure(race.slope_message, i + 1);
        // The echo is only a copy of what was read: one that cannot be
        // written is noted (the turn ends after its event and tells it),
        // and the race runs on the course as read. It replaces the last
        // one whole, never leaving half an echo.
        echo_path(path, sizeof path, race, i);
        FILE* echo = open_file_replacing(path);
        int length = 0, echo_ok = 0;
        bool read = read_leg(in, echo, i, &length, &echo_ok);
        std::fclose(in);
        if (echo)
            (void)close_file_replacing(echo, path, echo_ok ? 0 : failed_call_errno());
        course_leg_length[i] = length;
        // A slope file without a step is no leg. A slope steeper than
        // MAX_COURSE_SLOPE is no course either: its climbs would slow runners
        // towards a hundredth of their speed, into times no race can produce.
        if (!read || length == 0 || !course_slopes_in_range(course_slopes[i], MAX_LEG_STEPS))
            return course_failure(race.slope_message, i + 1);
    }
    return true;
}

bool load_course(CourseCaller caller)
{
    if ((int)caller < 0 || caller >= COURSE_CALLERS)
        caller = COURSE_NEW_YEAR;
    const CourseRace& race = course_races[caller];
    // The echoes are history files: one step of the history's log, their
    // records on disk with one sync before the first is replaced.
    char path[128];
    undo_ahead_begins();
    for (int i = 0; i < race.legs; ++i) {
        echo_path(path, sizeof path, race, i);
        undo_keep_ahead(path, PLATFORM_CHANGE_REPLACED);
    }
    (void)undo_ahead_on_disk();  // what could not be told ahead is kept as it changes
    const bool loaded = read_course(race);
    undo_ahead_ends();
    return loaded;
}
