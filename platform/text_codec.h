// Character conversions of the platform layer (CP932 is the game's encoding).
#pragma once

#include <cstdint>

void text_codec_init();
// Decodes one CP932 character at *s and advances past it.
uint32_t cp932_decode(const unsigned char** s);
// Decodes one UTF-8 character at *s and advances past it; 0 at the end.
int utf8_decode(const char** s, uint32_t* codepoint);
