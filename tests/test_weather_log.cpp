// The weather log look-up of the past-weather viewer: dates found in a small
// log, the first of a date played twice, a missing log, a cut-off record and
// a window that goes away during the scan.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "menu/weather_log.h"
#include "tests/check.h"

static int pumps = 0;
static int fail_after = -1;

static int counting_pump()
{
    ++pumps;
    return fail_after >= 0 && pumps >= fail_after ? -1 : 0;
}

static void write_log(const std::string& path, const WeatherLogRecord* recs, int n, int extra_bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(recs, sizeof *recs, (size_t)n, f);
    static const unsigned char junk[19] = {1, 2, 3};
    std::fwrite(junk, 1, (size_t)extra_bytes, f);
    std::fclose(f);
}

int main()
{
    char dir_template[] = "/tmp/kori_weather_XXXXXX";
    std::string dir = mkdtemp(dir_template);
    std::string log = dir + "/tenki.dat";

    const WeatherLogRecord recs[] = {
        {1, 4, 5, 0, 1},
        {1, 4, 15, 2, 3},
        {1, 4, 25, 4, 4},
        {1, 4, 15, 1, 0},  // the same date again: a game loaded from an older save
        {1, 5, 5, 3, 2},
    };
    write_log(log, recs, 5, 0);

    struct Case {
        int y, m, d;
        int found, temperature, wind;
    };
    const Case cases[] = {
        {1, 4, 5, 1, 0, 1},    // the first turn of a game
        {1, 4, 15, 1, 2, 3},   // played twice: the first record in the file
        {1, 5, 5, 1, 3, 2},    // the last record
        {1, 5, 15, 0, 0, 0},   // not played yet
        {0, 0, 0, 0, 0, 0},    // the viewer's opening target
        {1, 4, 0, 0, 0, 0},    // year and month only
    };
    for (const Case& c : cases) {
        WeatherLogRecord out = {-9, -9, -9, -9, -9};
        int r = find_weather_record(log.c_str(), c.y, c.m, c.d, &out, counting_pump);
        CHECK_EQ(r, c.found);
        if (r == 1) {
            CHECK_EQ(out.year, c.y);
            CHECK_EQ(out.month, c.m);
            CHECK_EQ(out.day, c.d);
            CHECK_EQ(out.temperature, c.temperature);
            CHECK_EQ(out.wind, c.wind);
        } else {
            CHECK_EQ(out.year, -9);  // nothing written on a miss
        }
    }

    // A missing log is told apart from a log without the date.
    WeatherLogRecord out;
    CHECK_EQ(find_weather_record((dir + "/none.dat").c_str(), 1, 4, 5, &out, counting_pump), (int)WEATHER_LOG_MISSING);

    // A record cut off at the end is not read; the whole ones before it are.
    write_log(log, recs, 2, 19);
    CHECK_EQ(find_weather_record(log.c_str(), 1, 4, 15, &out, counting_pump), 1);
    CHECK_EQ(find_weather_record(log.c_str(), 1, 4, 25, &out, counting_pump), 0);

    // The window goes during the scan: the scan stops and says so.
    write_log(log, recs, 5, 0);
    pumps = 0;
    fail_after = 2;
    CHECK_EQ(find_weather_record(log.c_str(), 1, 5, 5, &out, counting_pump), -1);
    CHECK_EQ(pumps, 2);
    fail_after = -1;

    // The words, with out-of-range classes read as the mild ones.
    CHECK(std::string(weather_temperature_word(0)) == "適温");
    CHECK(std::string(weather_temperature_word(3)) == "酷暑");
    CHECK(std::string(weather_temperature_word(4)) == "極寒");
    CHECK(std::string(weather_temperature_word(7)) == "適温");
    CHECK(std::string(weather_wind_word(4)) == "暴風");
    CHECK(std::string(weather_wind_word(-1)) == "無風");

    std::remove(log.c_str());
    rmdir(dir.c_str());
    return check_summary();
}
