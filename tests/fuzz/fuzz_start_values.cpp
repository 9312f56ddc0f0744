// The fame and coaching values a new game starts from (data/meisei/ and
// data/ikuseiryoku/ shokiti.txt and their _koukou twins), read as the new
// game reads them: the first byte chooses the file, the rest is its text;
// the other three are the shipped ones. What a read accepts lies in the
// range the game computes with.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/game_values.h"
#include "core/world.h"
#include "menu/new_game_inputs.h"
#include "season/turn.h"
#include "tests/fuzz/fuzz_files.h"

static const char* const files[4] = {"meisei/shokiti.txt", "ikuseiryoku/shokiti.txt", "meisei/shokiti_koukou.txt",
                                     "ikuseiryoku/shokiti_koukou.txt"};
static std::string shipped[4];

static void check_range(const int* first, size_t stride, int count, int lo, int hi)
{
    for (int i = 0; i < count; ++i) {
        const int v = *(const int*)((const char*)first + (size_t)i * stride);
        if (v < lo || v > hi)
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    if (shipped[0].empty())
        fuzz_lay_shipped(files, 4, shipped);
    if (size < 1)
        return 0;
    const int which = data[0] % 4;
    const std::string path = std::string("data/") + files[which];
    fuzz_write(path.c_str(), data + 1, size - 1);
    // Values the file does not give keep what they held: a sound start.
    for (University& u : universities)
        u.fame = u.coaching = 100;
    for (HighSchool& h : high_schools)
        h.fame = h.coaching = 100;
    fuzz_script("wait 1\n");
    if (read_initial_values()) {
        check_range(&universities[0].fame, sizeof(University), NUM_UNIVERSITIES, -FAME_CAP, FAME_CAP);
        check_range(&universities[0].coaching, sizeof(University), NUM_UNIVERSITIES, 0, COACHING_MAX);
        check_range(&high_schools[0].fame, sizeof(HighSchool), NUM_HIGH_SCHOOLS, -FAME_CAP, FAME_CAP);
        check_range(&high_schools[0].coaching, sizeof(HighSchool), NUM_HIGH_SCHOOLS, 0, COACHING_MAX);
    }
    game_mode = GAME_MODE_PLAYING;
    fuzz_write(path.c_str(), (const uint8_t*)shipped[which].data(), shipped[which].size());
    return 0;
}
