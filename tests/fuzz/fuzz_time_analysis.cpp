// The time analysis of the November ekiden: the first byte chooses the sort
// column, the rest is repeated over both analysis files, every record on the
// shown leg. Each page of columns is drawn, so that every number of the file
// reaches the texts and sums the screen makes of it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "race/univ_race.h"
#include "race_info/info_rows.h"
#include "race_info/race_info.h"
#include "tests/fuzz/fuzz_files.h"

static void write_repeated(const char* path, const uint8_t* data, size_t size, size_t length, size_t record)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = data[i % size];
    const int leg = 0;
    for (size_t at = 0; record && at + record <= length; at += record)
        std::memcpy(&bytes[at + offsetof(RaceAnalysisRecord, leg)], &leg, sizeof leg);
    fuzz_write(path, bytes.data(), bytes.size());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    if (size < 2)
        return 0;
    write_repeated("data/kako/ekiden11/eikyou.dat", data + 1, size - 1, ANALYSIS_FILE_SIZE,
                   sizeof(RaceAnalysisRecord));
    write_repeated("data/kako/ekiden11/eikyou2.dat", data + 1, size - 1, ANALYSIS_EXTRA_FILE_SIZE, 0);
    analysis_leg = 0;
    analysis_sort_column = data[0] % 20;
    for (int scroll : {0, -800, -1600}) {
        analysis_scroll_x = scroll;
        draw_univ_time_analysis(11);
    }
    analysis_scroll_x = 0;
    return 0;
}
