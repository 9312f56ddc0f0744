// Course loader: the token rule on leg-count and slope files, the echo files,
// the failure message of every caller, and the shipped courses.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/game_values.h"
#include "core/tokens.h"
#include "core/write_failure.h"
#include "entry/course.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "race/step_phases.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/read_file.h"
#include "tests/temp_runtime.h"

static void write_text(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    CHECK(f != nullptr);
    if (!f)
        return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

static std::string file_text(const std::string& path)
{
    std::string s;
    read_file(path, s);
    return s;
}

static void script_one_key()
{
    char err[128];
    headless_load_script_text("tap ENTER\n", "key", err, sizeof err);
}

static std::string shipped_count;
static std::string shipped_yosen;

// Leg-count files of the New Year ekiden (10 legs): only a last value of 10 is
// its course; every other count is a course error.
static void test_leg_count_tokens()
{
    const char* path = "data/kukansuu/ekiden01/kukansuu.txt";
    struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"10\n", true},       {"1 0\n", true},  {"10", true},      {"3,10\n", true}, {"x1x0 legs\r\n", true},
        {"8,9\n", false},     {"10,9\n", false}, {"25\n", false},  {"0\n", false},   {"-3\n", false},
        {"ten\n", false},     {"", false},       {"\xff" "10\n", false}, {"10\n\xff" "9\n", true},
    };
    for (const auto& c : cases) {
        write_text(path, c.text);
        course_leg_count = 77;
        game_mode = GAME_MODE_ADVANCE;
        if (!c.ok)
            script_one_key();
        bool ok = load_course(COURSE_NEW_YEAR);
        CHECK_EQ(ok, c.ok);
        CHECK_EQ(game_mode, c.ok ? GAME_MODE_ADVANCE : GAME_MODE_QUIT);
        if (c.ok)
            CHECK_EQ(course_leg_count, 10);
        else
            CHECK_EQ(course_leg_count, 77);
        if (ok != c.ok)
            std::fprintf(stderr, "  leg count case %s\n", c.text);
    }
    // Missing file.
    std::remove(path);
    game_mode = GAME_MODE_ADVANCE;
    script_one_key();
    CHECK(!load_course(COURSE_NEW_YEAR));
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    write_text(path, shipped_count);
}

// Slope files of the one-leg qualifier course.
static void test_slope_tokens()
{
    const char* path = "data/hyoukousa/yosen01/01.txt";
    std::string lines350;
    for (int i = 0; i < 350; ++i)
        lines350 += "0.001\n";
    std::string digits150(150, '1');
    struct {
        std::string text;
        int length;
        double slope0, slope1;
    } cases[] = {
        {"0.01\n0.02", 1, 0.01, 0.02},  // a last line without LF is not a step
        {lines350, 300, 0.001, 0.001},
        {"0.01,0.03\n", 1, 0.03, 0.0},
        {"0.01\n\xff" "0.03\n0.04\n", 1, 0.01, 0.0},
        {"0e-3\n+0.05\n", 2, 0.0, 0.05},
        {".1%\n0-2\n", 2, 0.1, 0.0},
        {"-.11\n0.11\n", 2, -0.11, 0.11},  // near the steepest slopes a course may have
        {"\n-0.02\r\n", 2, 0.0, -0.02},  // an empty line is a flat step
        {"abc\n.\n", 2, 0.0, 0.0},
        {"-.1\n.-5\n", 2, -0.1, 0.0},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < MAX_LEG_STEPS; ++k)
            course_slopes[0][k] = 9.0;
        course_leg_length[3] = 44;
        write_text(path, c.text);
        game_mode = GAME_MODE_ADVANCE;
        CHECK(load_course(COURSE_NEW_YEAR_QUALIFIER));
        CHECK_EQ(course_leg_count, 1);
        CHECK_EQ(course_leg_length[0], c.length);
        CHECK_EQ(course_leg_length[3], 0);  // nothing of an earlier course survives
        CHECK(course_slopes[0][0] == c.slope0);
        CHECK(course_slopes[0][1] == c.slope1);
        CHECK(course_slopes[0][299] == (c.length == 300 ? 0.001 : 0.0));
    }
    // The echo of the two-line example, byte for byte, and of the cases that
    // write separators of their own.
    struct {
        const char* text;
        const char* echo;
    } echoes[] = {
        {"0.012\n-0.005\n", "kukanbangou=0 gyousuu=0 0.0120000000\nkukanbangou=0 gyousuu=1 -0.0050000000\n"},
        {"0.01,0.03\n", "kukanbangou=0 gyousuu=0 0.0100000000,kukanbangou=0 gyousuu=0 0.0300000000\n"},
        {"x,\n\n0.1", "," "\n" "\n" "kukanbangou=0 gyousuu=2 0.1000000000"},
        {"0.01\n\xff" "0.03\n", "kukanbangou=0 gyousuu=0 0.0100000000\n"},
    };
    for (const auto& e : echoes) {
        write_text(path, e.text);
        CHECK(load_course(COURSE_NEW_YEAR_QUALIFIER));
        std::string echo = file_text("data/hyoukousa/yosen01/test01.txt");
        CHECK(echo == e.echo);
        if (echo != e.echo)
            std::fprintf(stderr, "  echo: [%s]\n", echo.c_str());
    }
    // 150 digits: 100 bytes, then 50, with no separator between them. The
    // slope of 1.1e49 is refused, but the echo shows how it was read.
    write_text(path, digits150 + "\n");
    game_mode = GAME_MODE_ADVANCE;
    script_one_key();
    CHECK(!load_course(COURSE_NEW_YEAR_QUALIFIER));
    std::string echo = file_text("data/hyoukousa/yosen01/test01.txt");
    CHECK(echo.find("kukanbangou=0 gyousuu=0 1111") == 0);
    size_t second = echo.find("kukanbangou=0 gyousuu=0 ", 1);
    CHECK(second != std::string::npos && echo[second - 1] == '0' && echo.back() == '\n');
    CHECK(echo.find(',') == std::string::npos);

    // A file without a step is no course.
    for (const char* empty : {"", "0.01"}) {
        write_text(path, empty);
        game_mode = GAME_MODE_ADVANCE;
        script_one_key();
        CHECK(!load_course(COURSE_NEW_YEAR_QUALIFIER));
        CHECK_EQ(game_mode, GAME_MODE_QUIT);
    }
    write_text(path, shipped_yosen);
}

// The race's message in grey at (100,100), 16 px, on a cleared screen.
static bool shows_message(const char* text)
{
    static uint32_t shown[SCREEN_H][SCREEN_W];
    std::memcpy(shown, g_framebuffer, sizeof shown);
    ClearDrawScreen();
    DrawStringToHandle(100, 100, text, GetColor(200, 200, 200), font_16);
    bool same = std::memcmp(shown, g_framebuffer, sizeof shown) == 0;
    if (!same)
        std::fprintf(stderr, "  message differs\n");
    return same;
}

static bool fails_with(CourseCaller caller, const char* message)
{
    ClearDrawScreen();
    DrawStringToHandle(0, 0, "before", GetColor(255, 255, 255), font_16);
    game_mode = GAME_MODE_ADVANCE;
    script_one_key();
    bool ok = load_course(caller);
    return !ok && game_mode == GAME_MODE_QUIT && headless_script_line() == 0 && shows_message(message);
}

static void rename_checked(const std::string& from, const std::string& to)
{
    CHECK_EQ(std::rename(from.c_str(), to.c_str()), 0);
}

// Every caller's two messages: missing leg-count file, missing slope file of
// the last leg. An echo file of the last leg that cannot be created is a
// failed write: noted (the turn tells it), while the course loads and the
// game goes on.
static void test_messages()
{
    struct {
        CourseCaller caller;
        const char* count;
        const char* slope;
    } rows[] = {
        {COURSE_NEW_YEAR, "kukansuu.txtの読み込みに失敗", "/hyoukousa/ekiden01/10.txtの読み込みに失敗"},
        {COURSE_OCTOBER, "kukansuu.txtの読み込みに失敗", "/hyoukousa/ekiden10/06.txtの読み込みに失敗"},
        {COURSE_NOVEMBER, "kukansuu.txtの読み込みに失敗", "/hyoukousa/ekiden11/08.txtの読み込みに失敗"},
        {COURSE_NEW_YEAR_QUALIFIER, "kukansuu.txtの読み込みに失敗", "/hyoukousa/yosen01/01.txtの読み込みに失敗"},
        {COURSE_STUDENT_HALF, "kukansuu.txtの読み込みに失敗", "/hyoukousa/half03/01.txtの読み込みに失敗"},
        {COURSE_HS_ENTRY, "ekidenkoukou/kukansuu.txtの読み込みに失敗",
         "/hyoukousa/ekidenkoukou/07.txtの読み込みに失敗"},
        {COURSE_HS_RACE, "/kukansuu/ekidenkoukou/kukansuu.txtの読み込みに失敗",
         "/hyoukousa/ekidenkoukou/07.txtの読み込みに失敗"},
        {COURSE_SPRING_ENTRY, "ekidenima/kukansuu.txtの読み込みに失敗", "/hyoukousa/ekidenima/06.txtの読み込みに失敗"},
        {COURSE_SPRING_RACE, "/kukansuu/ekidenima/kukansuu.txtの読み込みに失敗",
         "/hyoukousa/ekidenima/06.txtの読み込みに失敗"},
    };
    for (const auto& r : rows) {
        std::string folder = course_folder(r.caller);
        int legs = course_expected_legs(r.caller);
        char last[16];
        std::snprintf(last, sizeof last, "%02d.txt", legs);
        std::string count = "data/kukansuu/" + folder + "/kukansuu.txt";
        std::string slope = "data/hyoukousa/" + folder + "/" + last;
        std::string echo = "data/hyoukousa/" + folder + "/test" + last;

        game_mode = GAME_MODE_ADVANCE;
        CHECK(load_course(r.caller));
        CHECK_EQ(course_leg_count, legs);

        rename_checked(count, count + ".away");
        CHECK(fails_with(r.caller, r.count));
        // Another race's leg count is no course of this one: the line-ups
        // and records rely on every leg of the race being there.
        for (int other : {legs - 1, legs + 1}) {
            FILE* f = std::fopen(count.c_str(), "wb");
            CHECK(f != nullptr);
            if (f) {
                std::fprintf(f, "%d\n", other);
                std::fclose(f);
            }
            CHECK(fails_with(r.caller, r.count));
        }
        std::remove(count.c_str());
        rename_checked(count + ".away", count);

        rename_checked(slope, slope + ".away");
        CHECK(fails_with(r.caller, r.slope));
        rename_checked(slope + ".away", slope);

        // A folder where the echo file should be cannot be opened for writing.
        std::remove(echo.c_str());
        CHECK_EQ(mkdir(echo.c_str(), 0755), 0);
        forget_write_failure();
        game_mode = GAME_MODE_ADVANCE;
        CHECK(load_course(r.caller));
        CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
        CHECK_EQ(course_leg_count, legs);
        CHECK_EQ(course_leg_length[legs - 1] > 0, true);
        CHECK_EQ(write_failure_noted(), 1);
        forget_write_failure();
        CHECK_EQ(rmdir(echo.c_str()), 0);
    }
}

// Every shipped course loads with the race's leg count and legs of 1..300
// steps; a second load gives the same course.
// The steepest slope a course may hold either way is the climb that halves
// the speed of a runner without climbing skill (about 0.114), so that no step
// of an accepted course takes more than twice its flat time; at 0.225 such a
// runner's steps take 100 times as long. A slope beyond the bound on any line
// of the file, even one past the last step, is no course: the slope file's
// message, as for a missing file.
static void test_slope_bound()
{
    struct Climber {
        int uphill, downhill;
    };
    const Climber none = {0, 0}, best = {100, 100};
    const double flat = slope_step_time(none, 5.0, 0.0, nullptr);
    CHECK(std::fabs(slope_step_time(none, 5.0, MAX_COURSE_SLOPE, nullptr) - flat * 2) < 1e-6);
    CHECK(slope_step_time(best, 5.0, MAX_COURSE_SLOPE, nullptr) < flat * 2);
    CHECK(slope_step_time(best, 5.0, -MAX_COURSE_SLOPE, nullptr) > flat / 2);
    CHECK(std::fabs(slope_step_time(none, 5.0, 0.225, nullptr) - flat / MIN_CLIMB_FACTOR) < 1e-6);

    char at_bound[64], minus_bound[64];
    std::snprintf(at_bound, sizeof at_bound, "0.01\n%.17g\n", MAX_COURSE_SLOPE);
    std::snprintf(minus_bound, sizeof minus_bound, "%.17g\n0.01\n", -MAX_COURSE_SLOPE);
    const char* path = "data/hyoukousa/yosen01/01.txt";
    const char* message = "/hyoukousa/yosen01/01.txtの読み込みに失敗";
    struct {
        const char* name;
        std::string text;
        bool loads;
    } cases[] = {
        {"the bound itself", at_bound, true},
        {"the bound downhill", minus_bound, true},
        {"0.1 as written", "0.1\n-0.1\n", true},
        {"the steepest shipped slope", "0.0725\n-0.0725\n", true},
        {"just beyond the bound", "0.1137\n", false},
        {"just beyond the bound downhill", "0.01\n-0.1137\n", false},
        {"the floor of the uphill factor", "0.225\n", false},
        {"the best climber's floor", "0.31\n", false},
        {"a rise of 0.5", "0.5\n", false},
        {"a rise of 1", "1\n", false},
        {"a fall of 1.5", "0.01\n-1.5\n", false},
        {"the line past the last step", "0.01\n0.02\n0.3", false},
        {"1e99 and more, read in pieces", std::string(310, '9') + "\n", false},
        {"100 digits", "0.01\n" + std::string(100, '1') + "\n", false},
    };
    for (const auto& c : cases) {
        write_text(path, c.text);
        game_mode = GAME_MODE_ADVANCE;
        bool ok = c.loads ? load_course(COURSE_NEW_YEAR_QUALIFIER) : fails_with(COURSE_NEW_YEAR_QUALIFIER, message);
        CHECK(ok);
        if (!ok)
            std::fprintf(stderr, "  slope case: %s\n", c.name);
    }
    write_text(path, shipped_yosen);
    game_mode = GAME_MODE_ADVANCE;
    CHECK(load_course(COURSE_NEW_YEAR_QUALIFIER));
}

static void test_shipped_courses()
{
    for (int c = 0; c < COURSE_CALLERS; ++c) {
        game_mode = GAME_MODE_ADVANCE;
        CHECK(load_course((CourseCaller)c));
        CHECK_EQ(course_leg_count, course_expected_legs((CourseCaller)c));
        for (int i = 0; i < course_leg_count; ++i)
            CHECK(course_leg_length[i] >= 1 && course_leg_length[i] <= MAX_LEG_STEPS);
    }
}

int main()
{
    if (!enter_temp_runtime() || open_game_screen() != 0)
        return 1;
    shipped_count = file_text("data/kukansuu/ekiden01/kukansuu.txt");
    shipped_yosen = file_text("data/hyoukousa/yosen01/01.txt");
    CHECK(!shipped_count.empty() && !shipped_yosen.empty());
    test_shipped_courses();
    test_leg_count_tokens();
    test_slope_tokens();
    test_messages();
    test_slope_bound();
    DxLib_End();
    return check_summary();
}
