// CP932 <-> Unicode. Decoding goes through a table built once with iconv, so
// drawing a string costs a lookup per character; encoding a typed character
// asks iconv directly.
#include <cerrno>
#include <cstring>

#include <iconv.h>

#include "platform/internal.h"
#include "platform/text_codec.h"

// Converts characters between CP932, Unicode and UTF-8. text_codec_init fills s_double, which
// cp932_decode reads for two-byte characters, so it has to run first: before that each valid pair
// comes out as the middle dot. cp932_from_unicode opens its own iconv descriptor when first needed
// and keeps it, and utf8_decode shares no state.
static uint16_t s_double[0x10000];  // lead << 8 | trail -> code point, 0 = invalid
static int s_ready = 0;
static iconv_t s_to_cp932 = (iconv_t)-1;

void text_codec_init()
{
    if (s_ready)
        return;
    // Set before the open, so a failed open is not tried again and the table stays zero.
    s_ready = 1;
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == (iconv_t)-1)
        return;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932_lead((unsigned char)lead))
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (!cp932_trail((unsigned char)trail))
                continue;
            char in[2] = {(char)lead, (char)trail};
            unsigned char out[8];
            char* ip = in;
            char* op = (char*)out;
            size_t il = 2, ol = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // One UTF-32 code point takes 4 of the 8 bytes, so a pair that gives more than one
            // stays 0.
            if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1 || ol != 4)
                continue;
            uint32_t cp = out[0] | (out[1] << 8) | (out[2] << 16) | ((uint32_t)out[3] << 24);
            if (cp > 0 && cp < 0x10000)
                s_double[lead << 8 | trail] = (uint16_t)cp;
        }
    }
    iconv_close(cd);
}

uint32_t cp932_decode(const unsigned char** s)
{
    const unsigned char* p = *s;
    if (cp932_char_len(p) == 2) {
        *s = p + 2;
        uint16_t cp = s_double[p[0] << 8 | p[1]];
        return cp ? cp : 0x30FB;  // an unmapped pair shows as a middle dot
    }
    *s = p + 1;
    if (p[0] < 0x80)
        return p[0];
    if (p[0] >= 0xA1 && p[0] <= 0xDF)
        return 0xFF61 + (p[0] - 0xA1);  // half-width katakana
    // Stray lead bytes, 0x80, 0xA0 and 0xFD to 0xFF end here, one byte used.
    return '?';
}

int cp932_from_unicode(uint32_t codepoint, char out[2])
{
    if (codepoint < 0x80) {
        out[0] = (char)codepoint;
        return 1;
    }
    if ((codepoint >= 0xD800 && codepoint <= 0xDFFF) || codepoint > 0x10FFFF)
        return 0;
    // Unlike the table, a failed open is tried again at the next call.
    if (s_to_cp932 == (iconv_t)-1) {
        s_to_cp932 = iconv_open("CP932", "UTF-32LE");
        if (s_to_cp932 == (iconv_t)-1)
            return 0;
    }
    unsigned char in[4] = {(unsigned char)codepoint, (unsigned char)(codepoint >> 8),
                           (unsigned char)(codepoint >> 16), (unsigned char)(codepoint >> 24)};
    char buf[8];
    char* ip = (char*)in;
    char* op = buf;
    size_t il = 4, ol = sizeof buf;
    iconv(s_to_cp932, nullptr, nullptr, nullptr, nullptr);
    if (iconv(s_to_cp932, &ip, &il, &op, &ol) == (size_t)-1)
        return 0;
    size_t n = sizeof buf - ol;
    if (n < 1 || n > 2)
        return 0;
    out[0] = buf[0];
    if (n == 2)
        out[1] = buf[1];
    return (int)n;
}

int utf8_decode(const char** s, uint32_t* codepoint)
{
    const unsigned char* p = (const unsigned char*)*s;
    if (!p[0])
        return 0;
    uint32_t c = p[0];
    // The top bits give the length: for E3 81 82, 0xE3 >> 4 is 14, so n is 3, c is masked to 3 and
    // the loop makes 0x3042.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0) {
        *s += 1;
        *codepoint = 0xFFFD;
        return 1;
    }
    if (n > 1)
        c &= 0x3F >> (n - 1);
    for (int i = 1; i < n; ++i) {
        // A NUL fails this test too, so a cut sequence is not read past the string's end; the byte
        // that broke it is left for the next call.
        if ((p[i] & 0xC0) != 0x80) {
            *s += i;
            *codepoint = 0xFFFD;
            return 1;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    *s += n;
    *codepoint = c;
    return 1;
}
