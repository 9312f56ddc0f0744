// The change history (data/henkourireki.dat) in its viewer: the first byte
// chooses the scroll keys pressed, the next four the kept position, the rest
// is the file. The script ends with the viewer open: the window goes and
// the viewer returns.
#include <cstdint>
#include <cstring>

#include "core/game_values.h"
#include "menu/change_history_view.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    if (size < 5)
        return 0;
    fuzz_script(fuzz_scroll_scripts[data[0] % 4]);
    std::memcpy(&change_history_position, data + 1, 4);
    fuzz_write("data/henkourireki.dat", data + 5, size - 5);
    show_change_history();
    game_mode = GAME_MODE_PLAYING;
    return 0;
}
