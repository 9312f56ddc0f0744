// The graduates list: the first byte chooses the row shown on the card, the
// rest is repeated over ten archived graduates of one university and year.
// The list, the card and the high-school career card are drawn, so that every
// number of a record reaches the texts the screens make of it. The archive
// (ten records of 72 KB) is laid down once and each input's records are
// written where it lies.
#include <cstdint>
#include <cstring>
#include <string>

#include "season/graduates.h"
#include "team/career_card.h"
#include "team/graduates_list.h"
#include "tests/fuzz/fuzz_files.h"

enum { RECORDS = GRADUATE_VIEW_COUNT };
static FuzzPatchedFile archive;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    if (!archive.mapped) {
        archive.path = GRADUATES_FILE;
        fuzz_lay_file(archive, std::string(RECORDS * sizeof(GraduateRecord), '\0'));
    }
    if (size < 2)
        return 0;
    fuzz_repeat(archive.mapped, archive.image.size(), data + 1, size - 1);
    const int university = 3, year = 2;
    for (int k = 0; k < RECORDS; ++k) {
        uint8_t* at = archive.mapped + k * sizeof(GraduateRecord) + offsetof(GraduateRecord, runner);
        std::memcpy(at + offsetof(UniversityRunner, university), &university, sizeof university);
        std::memcpy(at + offsetof(UniversityRunner, graduation_year), &year, sizeof year);
    }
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
