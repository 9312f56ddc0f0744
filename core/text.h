// CP932 text helpers shared by every screen and writer: cutting on character
// boundaries and searching by whole characters.
#pragma once

// True for a byte that starts a two-byte CP932 character.
bool is_cp932_lead(unsigned char c);

// Bytes of the longest head of s that fits in max bytes without splitting a
// two-byte character.
int cp932_fit(const char* s, int max);

// Copies src into dst (dst_size bytes, NUL included), cut on a character
// boundary; returns the bytes copied.
int copy_text_cut(char* dst, int dst_size, const char* src);

// True when needle occurs in haystack starting on a character boundary of
// haystack. An empty needle matches.
bool text_contains(const char* haystack, const char* needle);
