// CP932 text helpers shared by every screen and writer: cutting on character
// boundaries and searching by whole characters.
#pragma once

// Bytes of the longest head of s that fits in max bytes without splitting a
// two-byte character; a lead byte without its trail byte at the end of the
// head is left out. Reads no further than s[max], so a field of max + 1
// bytes need not hold a NUL.
int cp932_fit(const char* s, int max);

// A text field of size bytes read from a file, where it may fill the whole
// field or be damaged: ended within the field on a character boundary. The
// text ends at its first NUL, at its first byte that starts no character the
// game writes (a lead byte without its trail byte, 0x7F, 0x80, 0xA0,
// 0xFD..0xFF), or at the last whole character that leaves room for the NUL;
// a text cut so has every byte after its end zeroed, so that two damaged
// copies of a field read alike and nothing of the damage is copied on. A
// whole text ended by its NUL is left as it is, with the bytes after it:
// text the game wrote reads, and is written on, exactly as it was.
void end_file_text(char* field, int size);
// The same for count fields of size bytes back to back (char[count][size]).
void end_file_texts(char* fields, int size, int count);

// Copies src into dst (dst_size bytes, NUL included), cut on a character
// boundary; returns the bytes copied.
int copy_text_cut(char* dst, int dst_size, const char* src);

// True when needle occurs in haystack starting on a character boundary of
// haystack. An empty needle matches.
bool text_contains(const char* haystack, const char* needle);
