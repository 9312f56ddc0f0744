// The number tokens of the shipped text tables (course files, fame tables,
// initial values): digits, '-' and '.' are kept, every other byte is dropped;
// a token ends at a line feed, a comma, the end of the file, a byte 0xFF or
// after 100 bytes that did not end it (kept or dropped alike).
#pragma once

#include <cstddef>
#include <cstdio>

enum {
    TOKEN_MAX_BYTES = 100,
};

enum TokenEnd {
    TOKEN_END_LIMIT,    // 100 bytes read: no separator, the line goes on
    TOKEN_END_COMMA,    // another value of the same line follows
    TOKEN_END_NEWLINE,  // the line is over
    TOKEN_END_FILE,     // end of file or a byte 0xFF
};

struct NumberToken {
    char text[TOKEN_MAX_BYTES + 1];  // the kept bytes, NUL-ended
    int has_digit;                   // only a token with a digit is a value
    TokenEnd end;
};

// Reads the next token from f.
void read_number_token(FILE* f, NumberToken* token);

// C-locale conversions of a token's leading number ("1-2" reads 1, "-" 0).
// The int saturates at INT_MIN / INT_MAX; the double is correctly rounded.
int token_int(const NumberToken* token);
double token_double(const NumberToken* token);

// How several values of one line count in a one-value-a-line table.
enum LineValueRule {
    LINE_LAST_VALUE,   // each value replaces the line's entry: the last wins
    LINE_EVERY_VALUE,  // each value is added to the line's entry
};

// Reads one integer a line into count ints that lie stride bytes apart
// (entry k = line k, 0-based), by rule. A line without a digit leaves its
// entry alone; lines past count are not read; a last line without a line
// feed still counts. 0, or -1 when the file cannot be opened or a read
// failed (the entries read before the failure keep their values).
int read_line_values(const char* path, int* first, size_t stride, int count, LineValueRule rule);
// The same, also marking in given[0..count-1] the entries a line gave a value.
int read_line_values_marked(const char* path, int* first, size_t stride, int count, LineValueRule rule,
                            unsigned char* given);
