// The weather log: the first twelve bytes name the date looked for, the rest is
// the log; a record found is worded as the past-weather viewer words it.
#include <cstdint>
#include <cstring>

#include "menu/weather_log.h"
#include "tests/fuzz/fuzz_files.h"

static int no_pump()
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    if (size < 12)
        return 0;
    int date[3];
    std::memcpy(date, data, sizeof date);
    fuzz_write(WEATHER_LOG_PATH, data + 12, size - 12);
    WeatherLogRecord rec;
    if (find_weather_record(WEATHER_LOG_PATH, date[0], date[1], date[2], &rec, no_pump) == 1) {
        volatile size_t n = std::strlen(weather_temperature_word(rec.temperature)) + std::strlen(weather_wind_word(rec.wind));
        (void)n;
    }
    return 0;
}
