// The save set's commit marker (save/commit.dat) as the start-up's recovery
// reads it: the first two bytes choose which files of the set have a
// temporary waiting, the rest is the marker. A marker naming the set
// exactly (this version's, or the earlier one's without the id) puts every
// temporary in place; any other is dropped with the temporaries, the set
// as it was. Either way no marker or temporary of the set's is left.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/file_io.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/read_file.h"

enum { SET_FILES = NUM_SAVE_FILES + 1 };

static const char* set_name(int i)
{
    return i < NUM_SAVE_FILES ? save_set_file_name(i) : SAVE_ID_FILE;
}

static std::string read_all(const std::string& path)
{
    std::string s;
    return read_file(path, s) ? s : "(missing)";
}

static std::string marker_of(int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += std::string(set_name(i)) + "\n";
    return s;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    if (size < 2)
        return 0;
    const unsigned waiting = data[0] | (unsigned)data[1] << 8;
    for (int i = 0; i < SET_FILES; ++i) {
        const std::string old = "old " + std::to_string(i), fresh = "new " + std::to_string(i);
        fuzz_write(set_name(i), (const uint8_t*)old.data(), old.size());
        const std::string tmp = std::string(set_name(i)) + ".tmp";
        if (waiting >> i & 1)
            fuzz_write(tmp.c_str(), (const uint8_t*)fresh.data(), fresh.size());
        else
            std::remove(tmp.c_str());
    }
    fuzz_write(SAVE_COMMIT_MARKER, data + 2, size - 2);
    const std::string marker((const char*)data + 2, size - 2);
    const int whole = marker == marker_of(SET_FILES) || marker == marker_of(NUM_SAVE_FILES);
    if (recover_save_set() != (whole ? FILE_SET_DONE : FILE_SET_KEPT))
        std::abort();
    if (platform_file_exists(SAVE_COMMIT_MARKER))
        std::abort();
    for (int i = 0; i < SET_FILES; ++i) {
        const int renamed = whole && (waiting >> i & 1) && (i < NUM_SAVE_FILES || marker == marker_of(SET_FILES));
        if (read_all(set_name(i)) != (renamed ? "new " : "old ") + std::to_string(i))
            std::abort();
        // The earlier version's marker leaves the id's temporary, which it
        // never wrote, to the next save.
        if (platform_file_exists((std::string(set_name(i)) + ".tmp").c_str()) && !(i == NUM_SAVE_FILES && whole))
            std::abort();
    }
    return 0;
}
