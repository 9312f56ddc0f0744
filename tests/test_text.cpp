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

    // A lead byte pairs only with a trail byte (0x40..0xFC but 0x7F). One
    // without it inside the text is a byte of its own; at the end of a cut it
    // goes, so that nothing put after it can join it.
    struct Fit {
        const char* s;
        int max;
        int want;
    } fits[] = {
        {"a\x82", 12, 1},
        {"a\x82 b", 12, 4},
        {"a\x82 b", 2, 1},
        {"\x82\x7F\x82\xFD", 12, 4},
        {"\x82\x40", 1, 0},
    };
    for (const Fit& f : fits)
        CHECK_EQ(cp932_fit(f.s, f.max), f.want);

    // A field read from a file: ended within its size, on a character
    // boundary, reading nothing past it (each field is its own allocation);
    // a damaged field ends at its first byte that starts no character, and
    // every byte after the end is zeroed; a whole text keeps what follows
    // its NUL.
    struct End {
        const char* bytes;   // the field's bytes, no NUL unless written
        int size;
        const char* want;
    } ends[] = {
        {"abcdefghijklm", 13, "abcdefghijkl"},                      // full, one-byte text
        {"あいうえおか\x82", 13, "あいうえおか"},                   // full, ends in a lead byte
        {"aあいうえおか", 13, "aあいうえお"},                       // a pair on the last two bytes
        {"あいうえおかa", 13, "あいうえおか"},
        {"ab\x82\0zzzzzzzzz", 13, "ab"},                           // a lone lead byte before the NUL
        {"あいう\0\x82\x82\x82\x82\x82\x82", 13, "あいう"},    // bytes after the NUL stay
        {"x", 1, ""},
        {"a\x82 b\0zzzzzzzz", 13, "a"},                         // a stray lead byte inside ends it
        {"abcdefghijk\x82\x7F", 13, "abcdefghijk"},              // one that would end the text goes
        {"ab\xFF\xFF\xFF\x7F" "cdefghi", 13, "ab"},                  // INT_MAX's bytes and INT_MIN's
        {"ab\0\0\0\x80" "cdefghi", 13, "ab"},                        // end a name alike
        {"\x82\xA0\x80z\0zzzzzzzz", 13, "\x82\xA0"},              // 0x80 after a whole pair
        {"ｱｲ\xA0ｳ\0zzzzzzzz", 13, "ｱｲ"},                         // half-width kana, then 0xA0
        {"ab\x7F" "c\0zzzzzzzz", 13, "ab"},
        {"東京\xFD" "a\0zzzzzzz", 13, "東京"},
    };
    for (const End& e : ends) {
        char* field = new char[e.size];
        memcpy(field, e.bytes, (size_t)e.size);
        end_file_text(field, e.size);
        CHECK(strcmp(field, e.want) == 0);
        // A whole text ended by its NUL keeps the bytes after it; one cut
        // has them zeroed.
        const int end = (int)strlen(e.want);
        const bool whole = end < e.size && e.bytes[end] == '\0';
        for (int k = end; k < e.size; ++k)
            CHECK_EQ(field[k], whole ? e.bytes[k] : 0);
        delete[] field;
    }
    // A whole table of fields, and cp932_fit on a field without its NUL.
    char table[3][4];
    memcpy(table, "abcdあいab\x82" "c", sizeof table);
    end_file_texts(&table[0][0], 4, 3);
    CHECK(strcmp(table[0], "abc") == 0 && strcmp(table[1], "あ") == 0 && strcmp(table[2], "ab") == 0);
    char* full = new char[4];
    memcpy(full, "abc\x82", 4);
    CHECK_EQ(cp932_fit(full, 3), 3);
    delete[] full;

    // "ア" (83 41) followed by "A": the byte pair 41 'A'... must not match "A" inside
    // the character; "ー" is 81 5B and "[" is 5B.
    CHECK(text_contains("東京", "京"));
    CHECK(!text_contains("ー", "["));   // trail byte 5B is not a '['
    CHECK(text_contains("ー[", "["));
    CHECK(text_contains("\x82 x", " x"));  // a lead byte before a space is no character with it
    CHECK(text_contains("abc", ""));
    CHECK(!text_contains("", "a"));
    return check_summary();
}
