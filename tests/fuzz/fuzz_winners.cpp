// The winners lists (rekidaiyuushou.dat): the first four bytes choose the
// page of the records screen's all-time winners, the fifth the list, the
// rest is its file. Both screens' pages draw every list; then a winner is
// appended as a race appends one, which must leave whole records only.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "race/univ_history.h"
#include "records/records_screen.h"
#include "tests/fuzz/fuzz_files.h"

static const char* const lists[] = {
    "data/kako/ekiden10/rekidaiyuushou.dat",     "data/kako/ekiden11/rekidaiyuushou.dat",
    "data/kako/ekiden01/rekidaiyuushou.dat",     "data/kako/ekidenkoukou/rekidaiyuushou.dat",
    "data/kako/ekidenima/rekidaiyuushou.dat",
};
enum { LISTS = sizeof lists / sizeof lists[0], WINNERS_CATEGORY = 21 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    if (size < 5)
        return 0;
    // A script still running: the pump after each record goes on.
    fuzz_script("wait 50\n");
    unsigned page;
    std::memcpy(&page, data, 4);
    records_winners_page = (int)(page % (2147483647u / 20));  // as far as the screen's keys go
    const char* list = lists[data[4] % LISTS];
    for (const char* other : lists)
        std::remove(other);
    fuzz_write(list, data + 5, size - 5);
    draw_univ_records_category(WINNERS_CATEGORY);
    draw_hs_records_category(WINNERS_CATEGORY);
    game_mode = GAME_MODE_PLAYING;

    static const char winner[NAME_LEN] = "winner";  // a name field, as the race passes it
    if (append_winner(list, winner, 3600.5) != 0)
        std::abort();
    FILE* f = std::fopen(list, "rb");
    if (!f || std::fseek(f, 0, SEEK_END) != 0)
        std::abort();
    const long length = std::ftell(f);
    std::fclose(f);
    if (length % (long)sizeof(WinnerRecord) != 0 || length < (long)((size - 5) / sizeof(WinnerRecord) + 1) * (long)sizeof(WinnerRecord))
        std::abort();  // a record cut, or whole ones lost
    return 0;
}
