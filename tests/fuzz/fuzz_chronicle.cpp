// The chronicle viewer over the coach's career file: the first byte chooses the
// scroll keys pressed, the next four the saved scroll position, the rest is the
// file. The script ends with the viewer still open: the window goes and the
// viewer returns.
#include <cstdint>
#include <cstring>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "platform/platform.h"
#include "records/chronicle_viewer.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    if (size < 5)
        return 0;
    fuzz_script(fuzz_scroll_scripts[data[0] % 4]);
    std::memcpy(&coach_career_position, data + 1, 4);
    fuzz_write(CHRONICLE_COACH_CAREER, data + 5, size - 5);
    show_coach_career();
    game_mode = GAME_MODE_PLAYING;
    return 0;
}
