// Input boxes: the modal number box and text box, and the text fields the
// game drives itself (MakeKeyInput and its companions). Typed characters come
// from the typed-character queue as Unicode and are stored as CP932, never
// split; a character CP932 cannot hold is refused. Each box edits at a cursor
// that stands between whole characters: the arrows, Home and End move it,
// BackSpace and Delete remove the character before and after it, and typed
// text goes in where it stands.
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/text_codec.h"

enum { MAX_FIELDS = 16, FIELD_BYTES = 1024, NUMBER_DIGITS = 9, CURSOR_BLINK_MS = 5000 };

struct Field {
    int in_use;
    int max_bytes;
    int cancel_valid;
    int single_byte_only;
    int digits_only;
    int number;  // the number box: an optional leading minus and up to 9 digits
    int state;   // 0 typing, 1 ENTER, 2 ESC
    int len;
    int cursor;  // byte offset of the cursor, on a character boundary
    uint64_t keyed_ms;  // when it opened or last took a key: the cursor blinks from then
    char text[FIELD_BYTES + 1];
};

static Field s_fields[MAX_FIELDS];
static int s_active = -1;
int g_text_wanted = 0;

static void field_start(Field* f, int max_bytes, int cancel_valid, int single_byte_only, int digits_only)
{
    std::memset(f, 0, sizeof *f);
    f->in_use = 1;
    f->max_bytes = max_bytes < 0 ? 0 : (max_bytes > FIELD_BYTES ? FIELD_BYTES : max_bytes);
    f->cancel_valid = cancel_valid ? 1 : 0;
    f->single_byte_only = single_byte_only ? 1 : 0;
    f->digits_only = digits_only ? 1 : 0;
    f->keyed_ms = platform_now_ms();
}

static int char_len_at(const Field* f, int at)
{
    return at < f->len ? cp932_char_len((const unsigned char*)f->text + at) : 0;
}

// Start of the character before the cursor. Walked from the start: a trail
// byte alone does not tell where its character begins.
static int char_before_cursor(const Field* f)
{
    int i = 0, last = 0;
    while (i < f->cursor) {
        last = i;
        i += char_len_at(f, i);
    }
    return last;
}

static void field_remove(Field* f, int at, int n)
{
    std::memmove(f->text + at, f->text + at + n, (size_t)(f->len - at - n + 1));
    f->len -= n;
    if (f->cursor > at)
        f->cursor = at;
}

static void field_insert(Field* f, const char* bytes, int n)
{
    std::memmove(f->text + f->cursor + n, f->text + f->cursor, (size_t)(f->len - f->cursor + 1));
    std::memcpy(f->text + f->cursor, bytes, (size_t)n);
    f->len += n;
    f->cursor += n;
}

static void field_clear(Field* f)
{
    f->len = f->cursor = 0;
    f->text[0] = 0;
}

// 1 when the key moved the cursor or removed a character.
static int field_edit_key(Field* f, uint32_t cp)
{
    switch (cp) {
    case CHAR_LEFT:
        f->cursor = char_before_cursor(f);
        return 1;
    case CHAR_RIGHT:
        f->cursor += char_len_at(f, f->cursor);
        return 1;
    case CHAR_HOME:
        f->cursor = 0;
        return 1;
    case CHAR_END:
        f->cursor = f->len;
        return 1;
    case CHAR_BACK:
        if (f->cursor > 0) {
            int at = char_before_cursor(f);
            field_remove(f, at, f->cursor - at);
        }
        return 1;
    case CHAR_DELETE:
        if (f->cursor < f->len)
            field_remove(f, f->cursor, char_len_at(f, f->cursor));
        return 1;
    default:
        return 0;
    }
}

static int count_digits(const Field* f)
{
    int n = 0;
    for (int i = 0; i < f->len; ++i)
        n += (f->text[i] >= '0' && f->text[i] <= '9');
    return n;
}

// One typed character into the field.
static void field_type(Field* f, uint32_t cp)
{
    if (f->state != 0)
        return;
    if (cp == CHAR_ENTER) {
        f->state = 1;
        return;
    }
    if (cp == CHAR_ESC) {
        if (f->cancel_valid)
            f->state = 2;
        return;
    }
    if (field_edit_key(f, cp))
        return;
    if (cp < 0x20 || cp == 0x7F || cp >= 0x110000)
        return;
    if (f->number || f->digits_only) {
        if (cp >= 0xFF10 && cp <= 0xFF19)
            cp = '0' + (cp - 0xFF10);  // full-width digits from an input method
        else if (cp == 0xFF0D || cp == 0x2212)
            cp = '-';
    }
    if (f->number) {
        // One minus sign, in front; nothing goes before it.
        int in_front = f->cursor == 0, has_sign = f->text[0] == '-';
        int fits = cp == '-' ? in_front && !has_sign
                             : cp >= '0' && cp <= '9' && count_digits(f) < NUMBER_DIGITS && !(in_front && has_sign);
        if (!fits)
            return;
    } else if (f->digits_only && !(cp >= '0' && cp <= '9')) {
        return;
    }
    char bytes[2];
    int n = cp932_from_unicode(cp, bytes);
    if (n == 0 || (n == 2 && f->single_byte_only) || f->len + n > f->max_bytes)
        return;
    field_insert(f, bytes, n);
}

static void field_take_chars(Field* f)
{
    uint32_t cp;
    while (f->state == 0 && platform_pop_char(&cp)) {
        field_type(f, cp);
        f->keyed_ms = platform_now_ms();
    }
}

static void draw_field(const Field* f, int x, int y, int with_cursor)
{
    unsigned white = GetColor(255, 255, 255);
    // A byte is 8 px wide in the 16-px font (a double-byte character 16).
    int cursor_x = x + f->cursor * 8;
    if (with_cursor)
        backend_text_area(cursor_x, y, 2, 16);  // the input method's candidates go below the cursor
    DrawString(x, y, f->text, white);
    // The cursor blinks twice a second; once the box has taken no key for
    // CURSOR_BLINK_MS it stays shown, as the desktop's text boxes do, and the
    // picture stops changing by itself.
    if (!with_cursor)
        return;
    uint64_t now = platform_now_ms();
    int blinking = now - f->keyed_ms < CURSOR_BLINK_MS;
    if (!blinking || (now / 500) % 2 == 0)
        DrawBox(cursor_x, y, cursor_x + 2, y + 16, white, TRUE);
    if (blinking)
        g_picture_due_ms = (now / 500 + 1) * 500;
}

// The modal loop shared by the number box and the text box: over the
// screen saved in bg, until ENTER, a cancelling ESC or the window is gone
// (-1). The box's last text stays drawn over it.
static int run_modal(Field* f, int x, int y, const SavedRect* bg)
{
    ClearInputCharBuf();
    g_text_wanted = 1;
    int result;
    for (;;) {
        if (ProcessMessage() != 0) {
            result = -1;
            break;
        }
        field_take_chars(f);
        if (f->state != 0) {
            result = f->state;
            break;
        }
        saved_rect_restore(bg);
        draw_field(f, x, y, 1);
        ScreenFlip();
    }
    g_text_wanted = 0;
    saved_rect_restore(bg);
    draw_field(f, x, y, 0);
    return result;
}

static void take_box_background(SavedRect* bg, const Field* f, int x, int y)
{
    saved_rect_take(bg, x, y, f->max_bytes * 8 + 4, 16);
}

int KeyInputNumber(int x, int y, int max, int min, int cancel_valid)
{
    Field f;
    field_start(&f, NUMBER_DIGITS + 1, cancel_valid, 1, 0);
    f.number = 1;
    // Asked again over the screen as it was before the first ask: a refused
    // number leaves nothing behind.
    SavedRect bg;
    take_box_background(&bg, &f, x, y);
    int result;
    for (;;) {
        int r = run_modal(&f, x, y, &bg);
        if (r == -1) {
            result = min == INT32_MIN ? min : min - 1;
            break;
        }
        if (r == 2) {
            result = max == INT32_MAX ? max : max + 1;
            break;
        }
        // ENTER: a number inside the range ends the box; anything else asks again.
        if (count_digits(&f) > 0) {
            long v = std::strtol(f.text, nullptr, 10);
            if (v >= min && v <= max) {
                result = (int)v;
                break;
            }
        }
        f.state = 0;
        field_clear(&f);
    }
    saved_rect_free(&bg);
    return result;
}

int KeyInputString(int x, int y, int max_bytes, char* buffer, int cancel_valid)
{
    if (!buffer || max_bytes <= 0)
        return -1;
    Field f;
    field_start(&f, max_bytes, cancel_valid, 0, 0);
    SavedRect bg;
    take_box_background(&bg, &f, x, y);
    int r = run_modal(&f, x, y, &bg);
    saved_rect_free(&bg);
    if (r == 1)
        std::memcpy(buffer, f.text, (size_t)f.len + 1);
    return r;
}

static Field* field_at(int handle)
{
    if (handle < 0 || handle >= MAX_FIELDS || !s_fields[handle].in_use)
        return nullptr;
    return &s_fields[handle];
}

int MakeKeyInput(int max_bytes, int cancel_valid, int single_byte_only, int digits_only)
{
    if (max_bytes <= 0)
        return -1;
    for (int i = 0; i < MAX_FIELDS; ++i) {
        if (s_fields[i].in_use)
            continue;
        field_start(&s_fields[i], max_bytes, cancel_valid, single_byte_only, digits_only);
        return i;
    }
    return -1;
}

int SetActiveKeyInput(int handle)
{
    Field* f = field_at(handle);
    if (!f)
        return -1;
    s_active = handle;
    g_text_wanted = 1;
    f->state = 0;
    f->keyed_ms = platform_now_ms();
    ClearInputCharBuf();  // what was typed before the field opened is not its text
    return 0;
}

int SetKeyInputString(const char* text, int handle)
{
    Field* f = field_at(handle);
    if (!f)
        return -1;
    field_clear(f);
    if (!text)
        return 0;
    // Whole characters only, up to the field's size; the cursor after them.
    // A lead byte without its trail byte is left out, so that nothing typed
    // next to it can become its trail byte.
    const unsigned char* p = (const unsigned char*)text;
    while (*p) {
        int n = cp932_char_len(p);
        if (cp932_stray_lead(p)) {
            p += n;
            continue;
        }
        if (f->len + n > f->max_bytes)
            break;
        field_insert(f, (const char*)p, n);
        p += n;
    }
    return 0;
}

int CheckKeyInput(int handle)
{
    Field* f = field_at(handle);
    if (!f || g_window_gone)
        return -1;
    if (handle == s_active)
        field_take_chars(f);
    return f->state;
}

int GetKeyInputString(char* buffer, int handle)
{
    Field* f = field_at(handle);
    if (!f || !buffer)
        return -1;
    std::memcpy(buffer, f->text, (size_t)f->len + 1);
    return 0;
}

int DrawKeyInputString(int x, int y, int handle)
{
    Field* f = field_at(handle);
    if (!f)
        return -1;
    if (handle == s_active)
        field_take_chars(f);
    draw_field(f, x, y, handle == s_active && f->state == 0);
    return 0;
}

int DrawKeyInputModeString(int, int)
{
    // The desktop's input method shows its own mode and candidates.
    return 0;
}

int DeleteKeyInput(int handle)
{
    Field* f = field_at(handle);
    if (!f)
        return -1;
    f->in_use = 0;
    if (s_active == handle) {
        s_active = -1;
        g_text_wanted = 0;
    }
    return 0;
}
