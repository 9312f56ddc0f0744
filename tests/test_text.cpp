// CP932 cutting and searching never split a two-byte character.
#include <cstring>

#include "core/text.h"
#include "tests/check.h"

int main()
{
    // "あいう" is three two-byte characters; "Aあ" mixes widths.
    struct Cut {
        const char* src;
        int size;
        const char* want;
    } cuts[] = {
        {"あいう", 7, "あいう"},
        {"あいう", 6, "あい"},
        {"あいう", 5, "あい"},
        {"Aあ", 3, "A"},
        {"Aあ", 4, "Aあ"},
        {"abc", 1, ""},
    };
    for (const Cut& c : cuts) {
        char buf[16];
        memset(buf, 'x', sizeof buf);
        copy_text_cut(buf, c.size, c.src);
        CHECK(strcmp(buf, c.want) == 0);
    }

    // A lone lead byte at the end counts as one byte.
    const char tail[] = {'a', (char)0x82, 0};
    CHECK_EQ(cp932_fit(tail, 12), 2);

    // "ア" (83 41) followed by "A": the byte pair 41 'A'... must not match "A" inside
    // the character; "ー" is 81 5B and "[" is 5B.
    CHECK(text_contains("東京", "京"));
    CHECK(!text_contains("ー", "["));   // trail byte 5B is not a '['
    CHECK(text_contains("ー[", "["));
    CHECK(text_contains("abc", ""));
    CHECK(!text_contains("", "a"));
    return check_summary();
}
