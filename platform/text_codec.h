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
// Bytes of the CP932 character at s: 2 for a lead and trail byte, else 1.
int cp932_char_len(const unsigned char* s);
