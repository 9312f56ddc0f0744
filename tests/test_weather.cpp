// Date advance, the monthly weather tables with exact draws, the forced
// weather of the resort dates, the distribution over many seeded draws, and
// the weather log records (appended, and skipped when the log cannot be opened).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/world.h"
#include "platform/platform.h"
#include "season/weather.h"
#include "tests/check.h"
#include "tests/read_file.h"
#include "tests/scripted_draws.h"

static void test_date_steps()
{
    struct Case {
        int y, m, d, ny, nm, nd;
    } cases[] = {
        {1, 4, 5, 1, 4, 15},   {1, 4, 15, 1, 4, 25}, {1, 4, 25, 1, 5, 5},  {1, 12, 25, 2, 1, 5},
        {2, 1, 25, 2, 2, 5},   {2, 3, 25, 2, 4, 5},  {3, 3, 15, 3, 3, 25},
    };
    for (const Case& c : cases) {
        int y = c.y, m = c.m, d = c.d;
        step_game_date(&y, &m, &d);
        CHECK(y == c.ny && m == c.nm && d == c.nd);
    }
    // 36 turns make a year.
    int y = 1, m = 4, d = 5;
    for (int i = 0; i < 36; ++i)
        step_game_date(&y, &m, &d);
    CHECK(y == 2 && m == 4 && d == 5);
}

// Temperature and wind from exact draws: the bounds of each month's table.
static void test_weather_tables()
{
    struct Case {
        int month, c, temperature;
    } temps[] = {
        {1, 0, 4},   {1, 29, 4}, {1, 30, 0},  {1, 89, 0}, {1, 90, 1}, {1, 99, 1}, {2, 9, 4},   {2, 10, 0},
        {2, 80, 1},  {3, 4, 4},  {3, 5, 0},   {3, 50, 1}, {4, 9, 0},  {4, 10, 1}, {4, 79, 1},  {4, 80, 2},
        {5, 2, 0},   {5, 3, 1},  {5, 70, 2},  {6, 29, 1}, {6, 30, 2}, {6, 90, 3}, {7, 9, 1},   {7, 10, 2},
        {7, 70, 3},  {8, 9, 1},  {8, 69, 2},  {8, 70, 3}, {9, 30, 2}, {9, 90, 3}, {10, 69, 1}, {10, 70, 2},
        {10, 95, 3}, {11, 29, 0}, {11, 30, 1}, {11, 95, 2}, {12, 9, 4}, {12, 10, 0}, {12, 90, 1},
    };
    for (const Case& c : temps) {
        script_draws(c.c, 50);
        draw_weather(c.month, c.month == 9 ? 15 : 5);  // off the resort dates
        CHECK_EQ(current_temperature, c.temperature);
        CHECK_EQ(current_wind, 1);
        CHECK_EQ(g_draws_taken, 2);
        CHECK(g_draw_bounds[0] == 99 && g_draw_bounds[1] == 99);
    }
    int winds[][2] = {{0, 0}, {9, 0}, {10, 1}, {69, 1}, {70, 2}, {84, 2}, {85, 3}, {96, 3}, {97, 4}, {99, 4}};
    for (auto& w : winds) {
        script_draws(0, w[0]);
        draw_weather(6, 15);
        CHECK_EQ(current_wind, w[1]);
    }
    // The resort dates draw both numbers and then take mild, still weather.
    int resort[][2] = {{8, 15}, {8, 25}, {9, 5}};
    for (auto& r : resort) {
        script_draws(99, 99);
        draw_weather(r[0], r[1]);
        CHECK(current_temperature == 0 && current_wind == 0);
        CHECK_EQ(g_draws_taken, 2);
    }
}

// Many seeded draws for every date of a year: the forced dates never move,
// the others follow the tables.
static void test_weather_distribution()
{
    season_rand = GetRand;
    platform_seed_rand(20261212);
    const int draws = 4000;
    for (int month = 1; month <= 12; ++month)
        for (int day = 5; day <= 25; day += 10) {
            int temp_count[5] = {}, wind_count[5] = {};
            for (int i = 0; i < draws; ++i) {
                draw_weather(month, day);
                CHECK(current_temperature >= 0 && current_temperature <= 4);
                CHECK(current_wind >= 0 && current_wind <= 4);
                ++temp_count[current_temperature];
                ++wind_count[current_wind];
            }
            bool resort = (month == 8 && day != 5) || (month == 9 && day == 5);
            if (resort) {
                CHECK_EQ(temp_count[0], draws);
                CHECK_EQ(wind_count[0], draws);
                continue;
            }
            // 極寒 only from December to March; August 5 never draws 適温.
            if (month >= 4 && month <= 11)
                CHECK_EQ(temp_count[4], 0);
            else
                CHECK(temp_count[4] > 0);
            if (month == 8)
                CHECK_EQ(temp_count[0], 0);
            // Wind: 10 %, 60 %, 15 %, 12 %, 3 %, within 3 points.
            const int expected[5] = {10, 60, 15, 12, 3};
            for (int k = 0; k < 5; ++k)
                CHECK(std::abs(wind_count[k] * 100 - expected[k] * draws) <= 3 * draws);
        }
    // One month's temperature shares: October 70 % 小暑, 25 % 中暑, 5 % 酷暑.
    int count[5] = {};
    for (int i = 0; i < draws; ++i) {
        draw_weather(10, 5);
        ++count[current_temperature];
    }
    CHECK(std::abs(count[1] * 100 - 70 * draws) <= 3 * draws);
    CHECK(std::abs(count[2] * 100 - 25 * draws) <= 3 * draws);
    CHECK(std::abs(count[3] * 100 - 5 * draws) <= 3 * draws);
}

static int32_t le32(const std::string& s, size_t at)
{
    const unsigned char* p = (const unsigned char*)s.data() + at;
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

static void test_weather_log()
{
    char dir[] = "/tmp/kori_weather_XXXXXX";
    CHECK(mkdtemp(dir) != nullptr);
    CHECK(chdir(dir) == 0);

    // No data/tenki folder: the record is skipped, nothing is created.
    current_year = 1, current_month = 10, current_day = 5, current_temperature = 2, current_wind = 3;
    CHECK_EQ(append_weather_log(), -1);
    struct stat st;
    CHECK(stat("data", &st) != 0);

    CHECK(mkdir("data", 0755) == 0 && mkdir("data/tenki", 0755) == 0);
    CHECK_EQ(append_weather_log(), 0);
    // The next turn's record comes after it.
    script_draws(0, 0);
    advance_date_and_weather();
    CHECK(current_month == 10 && current_day == 15 && current_temperature == 1 && current_wind == 0);
    CHECK_EQ(append_weather_log(), 0);

    std::string log;
    CHECK(read_file(WEATHER_LOG_FILE, log));
    CHECK_EQ(log.size(), 40u);
    if (log.size() == 40) {
        const int want[10] = {1, 10, 5, 2, 3, 1, 10, 15, 1, 0};
        for (int i = 0; i < 10; ++i)
            CHECK_EQ(le32(log, 4 * i), want[i]);
    }
    std::remove(WEATHER_LOG_FILE);
    rmdir("data/tenki");
    rmdir("data");
    CHECK(chdir("/") == 0);
    rmdir(dir);
}

int main()
{
    test_date_steps();
    test_weather_tables();
    test_weather_distribution();
    test_weather_log();
    return check_summary();
}
