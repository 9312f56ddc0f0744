// Character conversions of the platform layer (CP932 is the game's encoding).
#pragma once

#include <cstdint>

void text_codec_init();
// Decodes one CP932 character at *s and advances past it.
uint32_t cp932_decode(const unsigned char** s);
// Decodes one UTF-8 character at *s and advances past it; 0 at the end.
int utf8_decode(const char** s, uint32_t* codepoint);
// One Unicode character as CP932: the byte count, 0 when CP932 cannot hold it.
int cp932_from_unicode(uint32_t codepoint, char out[2]);

// The one rule of CP932 characters, for the platform and the game alike: a
// lead byte makes a two-byte character only with a trail byte after it. A
// lead byte followed by anything else (a NUL, a space, a control byte) is a
// stray byte of its own, which the drawing shows as one unknown character;
// nothing typed next to it may join it.
inline bool cp932_lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

inline bool cp932_trail(unsigned char c)
{
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

// Bytes of the CP932 character at s: 2 for a lead and trail byte, else 1.
// Reads s[1] only after a lead byte.
inline int cp932_char_len(const unsigned char* s)
{
    return cp932_lead(s[0]) && cp932_trail(s[1]) ? 2 : 1;
}

// A lead byte without its trail byte.
inline bool cp932_stray_lead(const unsigned char* s)
{
    return cp932_lead(s[0]) && !cp932_trail(s[1]);
}
