// Course files: data/kukansuu/<race>/kukansuu.txt holds the leg count,
// data/hyoukousa/<race>/NN.txt the slope of each 100 m step of leg NN, one
// a line; test NN.txt beside it echoes every value as it was read.
#include "entry/course.h"

#include <cerrno>
#include <cstdarg>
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

// Each leg's echo, made in memory as the leg is read: a course's echo is the
// same at every load, so the file is written only where it differs (a race
// loads its course once a prefecture).
enum { ECHO_BYTES = 64 * 1024 };
static char s_echo[MAX_LEGS][ECHO_BYTES];
static int s_echo_length[MAX_LEGS];
static int s_echo_cut[MAX_LEGS];
static char s_echo_on_disk[ECHO_BYTES];

// Appends to leg's echo; one that would not fit is left off from there.
static void echo_more(int leg, const char* format, ...)
{
    if (s_echo_cut[leg])
        return;
    const int room = ECHO_BYTES - s_echo_length[leg];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(s_echo[leg] + s_echo_length[leg], (size_t)room, format, args);
    va_end(args);
    if (n < 0 || n >= room)
        s_echo_cut[leg] = 1;
    else
        s_echo_length[leg] += n;
}

// One slope file into course_slopes[leg]; the echo gets
// "kukanbangou=%d gyousuu=%d %.10f" for every value and the separator that
// ended it ("," or "\n"). The leg is as long as its line-feed-ended lines.
static bool read_leg(FILE* in, int leg, int* length)
{
    int line = 0;
    s_echo_length[leg] = 0;
    s_echo_cut[leg] = 0;
    while (line < MAX_LEG_STEPS) {
        NumberToken token;
        read_number_token(in, &token);
        if (token.has_digit) {
            double v = token_double(&token);
            course_slopes[leg][line] = v;
            echo_more(leg, "kukanbangou=%d gyousuu=%d %.10f", leg, line, v);
        }
        if (token.end == TOKEN_END_COMMA) {
            echo_more(leg, ",");
        } else if (token.end == TOKEN_END_NEWLINE) {
            echo_more(leg, "\n");
            ++line;
        } else if (token.end == TOKEN_END_FILE) {
            break;
        }
    }
    *length = line;
    return !std::ferror(in);
}

// The course into the globals: 0; -1 for a wrong leg count; else the
// number from 1 of the leg that is no leg. *echoed: the legs read, whose
// echo is made.
static int read_course(const CourseRace& race, int* echoed)
{
    char path[128];
    *echoed = 0;
    std::memset(course_leg_length, 0, sizeof course_leg_length);
    for (int i = 0; i < MAX_LEGS; ++i)
        for (int k = 0; k < MAX_LEG_STEPS; ++k)
            course_slopes[i][k] = 0.0;

    // Only the race's own leg count is a course: the line-ups, the views
    // and the records of every race are made for it.
    int count = 0;
    std::snprintf(path, sizeof path, "data/kukansuu/%s/kukansuu.txt", race.folder);
    if (read_leg_count(path, &count) != 0 || count != race.legs)
        return -1;
    course_leg_count = count;

    for (int i = 0; i < count; ++i) {
        std::snprintf(path, sizeof path, "data/hyoukousa/%s/%02d.txt", race.folder, i + 1);
        FILE* in = platform_open_file(path, "r");
        if (!in)
            return i + 1;
        int length = 0;
        bool read = read_leg(in, i, &length);
        std::fclose(in);
        *echoed = i + 1;
        course_leg_length[i] = length;
        // A slope file without a step is no leg. A slope steeper than
        // MAX_COURSE_SLOPE is no course either: its climbs would slow runners
        // towards a hundredth of their speed, into times no race can produce.
        if (!read || length == 0 || !course_slopes_in_range(course_slopes[i], MAX_LEG_STEPS))
            return i + 1;
    }
    return 0;
}

// 1 when the echo file at path holds leg's echo already.
static int echo_on_disk(const char* path, int leg)
{
    const long long size = platform_file_size(path);
    return size == s_echo_length[leg] && read_file_exact(path, s_echo_on_disk, size) == 0 &&
           std::memcmp(s_echo_on_disk, s_echo[leg], (size_t)size) == 0;
}

// The echoes of the legs read that differ from their files, each replaced
// whole: one step of the history's log (they are history files), their
// records on disk with one sync before the first is written. The echo is
// only a copy of what was read: one that cannot be written, or would not
// fit, is noted (the turn ends after its event and tells it), and the race
// runs on the course as read.
static void write_echoes(const CourseRace& race, int echoed)
{
    char path[128];
    int differs[MAX_LEGS] = {};
    int any = 0;
    for (int i = 0; i < echoed; ++i) {
        echo_path(path, sizeof path, race, i);
        differs[i] = !echo_on_disk(path, i);
        any |= differs[i];
    }
    if (!any)
        return;
    UndoAheadStep step;
    for (int i = 0; i < echoed; ++i) {
        echo_path(path, sizeof path, race, i);
        if (differs[i])
            undo_keep_ahead(path, PLATFORM_CHANGE_REPLACED);
    }
    (void)undo_ahead_on_disk();  // what could not be told ahead is kept as it changes
    for (int i = 0; i < echoed; ++i) {
        echo_path(path, sizeof path, race, i);
        const FileBlock block = {s_echo[i], (size_t)s_echo_length[i]};
        if (differs[i] && write_file_blocks(path, &block, 1) == 0 && s_echo_cut[i])
            note_write_failure(path, EFBIG);
    }
}

bool load_course(CourseCaller caller)
{
    if ((int)caller < 0 || caller >= COURSE_CALLERS)
        caller = COURSE_NEW_YEAR;
    const CourseRace& race = course_races[caller];
    int echoed = 0;
    const int failed = read_course(race, &echoed);
    write_echoes(race, echoed);
    if (failed < 0)
        return course_failure(race.count_message, 0);
    if (failed > 0)
        return course_failure(race.slope_message, failed);
    return true;
}
