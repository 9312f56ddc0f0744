// The build itself: string literals are CP932 and the runtime folder is laid out.
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "tests/check.h"

// Checks the bytes the compiler stored for a string literal, then takes the runtime folder from
// KORI_RUNTIME_DIR and looks under it for the listed folders and a settings file. An unset
// variable is one failed check and skips the rest.
static bool is_dir(const std::string& p)
{
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int main()
{
    // "監督" in CP932 is 8A C4 93 C2.
    const unsigned char* s = (const unsigned char*)"監督";
    // Two characters of two bytes each; as UTF-8 they would take six.
    CHECK(std::strlen((const char*)s) == 4);
    CHECK(s[0] == 0x8A && s[1] == 0xC4 && s[2] == 0x93 && s[3] == 0xC2);

    const char* rt = std::getenv("KORI_RUNTIME_DIR");
    CHECK(rt != nullptr);
    if (rt) {
        std::string root = rt;
        const char* dirs[] = {"settei", "save", "data/kako", "data/tenki", "data/r",
                              "data/kako/ekiden01", "data/kako/ekidenima", "data/kako/tikutaikai",
                              "data/hyoukousa/ekiden01", "data/kukansuu/half03"};
        for (const char* d : dirs)
            CHECK(is_dir(root + "/" + d));
        FILE* f = std::fopen((root + "/settei/windowmode.dat").c_str(), "rb");
        CHECK(f != nullptr);
        if (f) {
            // An empty file gives EOF, which is negative and fails too.
            int c = std::fgetc(f);
            CHECK(c == 0 || c == 1);
            std::fclose(f);
        }
    }
    return check_summary();
}
