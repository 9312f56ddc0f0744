// The number tokens of the shipped text tables.
#include "core/tokens.h"

#include <charconv>
#include <climits>

#include "platform/platform.h"

void read_number_token(FILE* f, NumberToken* token)
{
    int len = 0, counted = 0;
    token->has_digit = 0;
    token->end = TOKEN_END_LIMIT;
    // Dropped bytes count too, so at most 100 are kept and the NUL fits. If a line feed comes
    // right after the 100th byte, the next call returns an empty token that ends the line.
    while (counted < TOKEN_MAX_BYTES) {
        int c = std::fgetc(f);
        if (c == EOF || c == 0xff) {
            token->end = TOKEN_END_FILE;
            break;
        }
        if (c == '\n') {
            token->end = TOKEN_END_NEWLINE;
            break;
        }
        if (c == ',') {
            token->end = TOKEN_END_COMMA;
            break;
        }
        ++counted;
        if (c >= '0' && c <= '9') {
            token->text[len++] = (char)c;
            token->has_digit = 1;
        } else if (c == '-' || c == '.') {
            token->text[len++] = (char)c;
        }
    }
    token->text[len] = 0;
}

int token_int(const NumberToken* token)
{
    const char* s = token->text;
    int neg = 0;
    if (*s == '-') {
        neg = 1;
        ++s;
    }
    long long v = 0;
    while (*s >= '0' && *s <= '9') {
        v = v * 10 + (*s++ - '0');
        // Capped at each digit so that v * 10 cannot overflow. The cap is one above INT_MAX so
        // that negation can reach INT_MIN; a positive value is lowered to INT_MAX at the end.
        if (v > (long long)INT_MAX + 1)
            v = (long long)INT_MAX + 1;
    }
    if (neg)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    return (int)v;
}

double token_double(const NumberToken* token)
{
    const char* s = token->text;
    const char* end = s;
    while (*end)
        ++end;
    double v = 0.0;
    // Reads no exponent and ignores the locale; it stops at the first byte that does not fit, so
    // "1.5-2" gives 1.5.
    std::from_chars_result r = std::from_chars(s, end, v, std::chars_format::fixed);
    if (r.ec != std::errc())
        return 0.0;  // no leading number (".-5"), or beyond a double
    return v;
}

int read_line_values(const char* path, int* first, size_t stride, int count, LineValueRule rule)
{
    return read_line_values_marked(path, first, stride, count, rule, nullptr);
}

int read_line_values_marked(const char* path, int* first, size_t stride, int count, LineValueRule rule,
                            unsigned char* given)
{
    // Cleared before the file is opened, so the marks are all 0 even when the open fails.
    if (given)
        for (int i = 0; i < count; ++i)
            given[i] = 0;
    FILE* f = platform_open_file(path, "r");
    if (!f)
        return -1;
    int line = 0;
    while (line < count) {
        NumberToken token;
        read_number_token(f, &token);
        if (token.has_digit) {
            int* entry = (int*)((char*)first + (size_t)line * stride);
            int v = token_int(&token);
            if (given)
                given[line] = 1;
            if (rule == LINE_LAST_VALUE) {
                *entry = v;
            } else {
                // Added to what the entry already holds: "4,5" on an entry of 10 leaves 19, where
                // LINE_LAST_VALUE leaves 5.
                long long sum = (long long)*entry + v;
                *entry = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : (int)sum;
            }
        }
        // Only a line feed moves to the next entry, so an empty line uses one up; after a comma or
        // the byte limit the same entry goes on.
        if (token.end == TOKEN_END_NEWLINE)
            ++line;
        else if (token.end == TOKEN_END_FILE)
            break;
    }
    // A read error also ends the loop as TOKEN_END_FILE, so the stream is asked, before it is
    // closed, which of the two it was.
    int failed = std::ferror(f);
    std::fclose(f);
    return failed ? -1 : 0;
}
