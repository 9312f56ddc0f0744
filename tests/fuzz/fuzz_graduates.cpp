// The graduates list: the first byte chooses the row shown on the card, the
// rest is repeated over ten archived graduates of one university and year.
// The list, the card and the high-school career card are drawn, so that every
// number of a record reaches the texts the screens make of it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "season/graduates.h"
#include "team/career_card.h"
#include "team/graduates_list.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    if (size < 2)
        return 0;
    enum { RECORDS = GRADUATE_VIEW_COUNT };
    std::vector<uint8_t> bytes(RECORDS * sizeof(GraduateRecord));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = data[1 + i % (size - 1)];
    const int university = 3, year = 2;
    for (int k = 0; k < RECORDS; ++k) {
        uint8_t* at = &bytes[k * sizeof(GraduateRecord) + offsetof(GraduateRecord, runner)];
        std::memcpy(at + offsetof(UniversityRunner, university), &university, sizeof university);
        std::memcpy(at + offsetof(UniversityRunner, graduation_year), &year, sizeof year);
    }
    fuzz_write(GRADUATES_FILE, bytes.data(), bytes.size());
    // The archive scan pumps messages: the window stays up while it runs.
    char error[128];
    if (headless_load_script_text("wait 60000\n", "fuzz", error, sizeof error) != 0)
        std::abort();
    graduate_view_university = university;
    graduate_view_year = year;
    graduate_view_row = data[0] % RECORDS;
    draw_graduates_list();
    draw_graduate_hs_career();
    game_mode = GAME_MODE_PLAYING;
    return 0;
}
