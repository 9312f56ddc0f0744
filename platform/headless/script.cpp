// The headless input script: parsed whole before the run, then played one
// event per message pump into the input queue, which shows the game each
// press and release in order.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/headless.h"
#include "platform/headless/script.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/text_codec.h"

// Turns script text into an array of Event and plays it back. Loading runs parse_line over each
// line into a new array, and the old script gives way once the whole text has parsed, so a bad
// line leaves the current script as it was. script_pump then walks the array with s_pc, turning
// events into calls on the input layer and holding back while earlier input is still queued.
// Frames, wait, and text with no input box open set s_wait, which still_waiting checks at later
// pumps. The run ends through g_window_gone.
enum Op { OP_TAP, OP_PRESS, OP_RELEASE, OP_MOVE, OP_CLICK, OP_RCLICK, OP_WHEEL, OP_TEXT,
          OP_FRAMES, OP_WAIT, OP_SHOT, OP_QUIT };

// The op decides what a and b hold: a scan code in a for keys, X and Y for the pointer commands,
// notches for the wheel, a count for frames, milliseconds for wait. The text is a heap copy owned
// by the event, and null for ops that have none.
struct Event {
    int op;
    int line;
    long a, b;
    char* text;  // text to type, or the shot's name
};

// A script waiting for flips gives up after this much game time without one.
enum { STALL_MS = 60000 };

// The longest wait and frame count a line may ask for: a whole race view in
// game time, far beyond any screen's own waits, yet a bounded run.
enum { MAX_WAIT_MS = 100000000, MAX_WAIT_FRAMES = 1000000 };

// WAIT_TEXT has no command of its own: script_pump enters it when a text event is next and no
// input box is open.
enum Wait { WAIT_NONE, WAIT_FRAMES, WAIT_MS, WAIT_TEXT };

// Owned here. The array may have more slots than s_count, since blank lines and comments are
// counted when it is allocated but fill no slot.
static Event* s_events = nullptr;
static int s_count = 0;
// Index of the next event to play. During a frames or wait pause it is already past that event;
// during a text wait it still points at the text.
static int s_pc = 0;
static int s_loaded = 0;
static int s_wait = WAIT_NONE;
// A frame count for WAIT_FRAMES, a game time in milliseconds for WAIT_MS; WAIT_TEXT does not use
// it.
static uint64_t s_wait_target = 0;
static uint64_t s_wait_since_ms = 0;
// Kept apart from s_pc, which may have moved on by the time the line has to be reported.
static int s_wait_line = 0;

// Works before the first load too, when the pointer is null and the count 0, and for events
// without text, since free accepts null.
static void free_events()
{
    for (int i = 0; i < s_count; ++i)
        std::free(s_events[i].text);
    std::free(s_events);
    s_events = nullptr;
    s_count = 0;
}

struct KeyName {
    const char* name;
    int code;
};

static const KeyName s_key_names[] = {
    {"ENTER", KEY_INPUT_RETURN}, {"ESC", KEY_INPUT_ESCAPE},   {"SPACE", KEY_INPUT_SPACE},
    {"BACK", KEY_INPUT_BACK},    {"UP", KEY_INPUT_UP},        {"DOWN", KEY_INPUT_DOWN},
    {"LEFT", KEY_INPUT_LEFT},    {"RIGHT", KEY_INPUT_RIGHT},  {"HOME", KEY_INPUT_HOME},
    {"END", KEY_INPUT_END},      {"LSHIFT", KEY_INPUT_LSHIFT}, {"RSHIFT", KEY_INPUT_RSHIFT},
    {"LCTRL", KEY_INPUT_LCONTROL}, {"RCTRL", KEY_INPUT_RCONTROL}, {"TAB", KEY_INPUT_TAB},
    {"DELETE", KEY_INPUT_DELETE}, {"PGUP", KEY_INPUT_PGUP},   {"PGDN", KEY_INPUT_PGDN},
};

// Key name or scan code -> scan code, 0 when unknown.
static int key_code(const char* s)
{
    for (const KeyName& k : s_key_names)
        if (strcasecmp(s, k.name) == 0)
            return k.code;
    // A single character is taken as the key's label before the scan code parse below, so "1"
    // means the digit key. Scan code 1 can still be written as "01".
    if (s[0] && !s[1]) {
        char c = s[0];
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
        const char* rows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        // Relies on scan codes running on without gaps along a letter row: "w" becomes 'W', found
        // at index 1 of the first row, so the result is KEY_INPUT_Q + 1.
        const int first[3] = {KEY_INPUT_Q, KEY_INPUT_A, KEY_INPUT_Z};
        for (int r = 0; r < 3; ++r) {
            const char* at = std::strchr(rows[r], c);
            if (at && c)
                return first[r] + (int)(at - rows[r]);
        }
        if (c >= '1' && c <= '9')
            return KEY_INPUT_1 + (c - '1');
        if (c == '0')
            return KEY_INPUT_0;
    }
    // s[6] is read only after six characters have matched, so the index stays inside the string,
    // at worst on its terminator.
    if (strncasecmp(s, "NUMPAD", 6) == 0 && s[6] >= '0' && s[6] <= '9' && !s[7]) {
        static const int pad[10] = {KEY_INPUT_NUMPAD0, KEY_INPUT_NUMPAD1, KEY_INPUT_NUMPAD2,
                                    KEY_INPUT_NUMPAD3, KEY_INPUT_NUMPAD4, KEY_INPUT_NUMPAD5,
                                    KEY_INPUT_NUMPAD6, KEY_INPUT_NUMPAD7, KEY_INPUT_NUMPAD8,
                                    KEY_INPUT_NUMPAD9};
        return pad[s[6] - '0'];
    }
    char* end;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    // The whole string must be the number: "28" gives 28, "28x" gives 0. Staying below KEY_CODES
    // keeps the code a valid index into the input layer's key tables, and 0 is left out because it
    // means unknown.
    if (*s && !*end && errno == 0 && v > 0 && v < KEY_CODES)
        return (int)v;
    return 0;
}

// Returns 1 and sets *out, or returns 0 and leaves *out alone. Values are held to the range of int
// because script_pump casts most of them to int later.
static int parse_long(const char* s, long* out)
{
    if (!s)
        return 0;
    char* end;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || errno != 0 || v < INT_MIN || v > INT_MAX)
        return 0;
    *out = v;
    return 1;
}

// Always returns -1, so a parser can report and leave in one statement. A null error buffer or a
// size of 0 just drops the message.
static int fail(char* error, int size, const char* name, int line, const char* fmt, ...)
{
    if (error && size > 0) {
        // A fault of the whole file names the file alone; a line's, its number too.
        int n = line > 0 ? std::snprintf(error, (size_t)size, "%s:%d: ", name, line)
                         : std::snprintf(error, (size_t)size, "%s: ", name);
        // snprintf returns the length it wanted to write, so n >= size means the prefix alone
        // filled the buffer and no room is left for the message.
        if (n >= 0 && n < size) {
            va_list ap;
            va_start(ap, fmt);
            std::vsnprintf(error + n, (size_t)(size - n), fmt, ap);
            va_end(ap);
        }
    }
    return -1;
}

// With no slash allowed, the name stays a single path component. "." and ".." need their own test
// because the dot is an allowed character.
static int valid_shot_name(const char* s)
{
    if (!*s || std::strcmp(s, ".") == 0 || std::strcmp(s, "..") == 0)
        return 0;
    for (; *s; ++s)
        if (!((*s >= 'a' && *s <= 'z') || (*s >= 'A' && *s <= 'Z') || (*s >= '0' && *s <= '9') ||
              *s == '_' || *s == '-' || *s == '.'))
            return 0;
    return 1;
}

static int valid_utf8(const char* s)
{
    while (*s) {
        uint32_t cp;
        const char* before = s;
        utf8_decode(&s, &cp);
        // U+FFFD is taken as the decoder's mark for bad bytes, unless the text holds that
        // character itself, which is three bytes long and starts with 0xEF.
        if (cp == 0xFFFD && !(s - before == 3 && (unsigned char)before[0] == 0xEF))
            return 0;
    }
    return 1;
}

// One line into ev; 1 = an event, 0 = blank or comment, -1 = error.
static int parse_line(char* line, const char* name, int lineno, Event* ev, char* error, int size)
{
    size_t len = std::strlen(line);
    // Strips the carriage return as well, so scripts with CRLF line ends parse the same.
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r'))
        line[--len] = 0;
    char* p = line;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (!*p || *p == '#')
        return 0;
    char* cmd = p;
    while (*p && *p != ' ' && *p != '\t')
        ++p;
    // Just one separator is skipped, so "text", two spaces and "hi" types a space and then "hi".
    // With nothing after the command, rest points at the terminator and reads as empty.
    char* rest = p;
    if (*p) {
        *p = 0;
        rest = p + 1;
    }
    std::memset(ev, 0, sizeof *ev);
    ev->line = lineno;
    // Handled before the splitting below, which would cut the text at its spaces.
    if (std::strcmp(cmd, "text") == 0) {
        if (!*rest)
            return fail(error, size, name, lineno, "'text' needs the text to type");
        if (!valid_utf8(rest))
            return fail(error, size, name, lineno, "'text' is not valid UTF-8");
        ev->op = OP_TEXT;
        // Copied because the line sits in the loader's buffer, which the next line overwrites.
        ev->text = strdup(rest);
        return ev->text ? 1 : fail(error, size, name, lineno, "out of memory");
    }
    // The other commands take whitespace-separated arguments.
    char* args[3] = {nullptr, nullptr, nullptr};
    int nargs = 0;
    for (char* tok = std::strtok(rest, " \t"); tok; tok = std::strtok(nullptr, " \t")) {
        // Checked before the store, so a fourth argument is refused and never written past args.
        if (nargs == 3)
            return fail(error, size, name, lineno, "too many arguments for '%s'", cmd);
        args[nargs++] = tok;
    }
    struct Form {
        const char* name;
        int op;
        int nargs;
    };
    static const Form forms[] = {
        {"tap", OP_TAP, 1},       {"press", OP_PRESS, 1},   {"release", OP_RELEASE, 1},
        {"move", OP_MOVE, 2},     {"click", OP_CLICK, 2},   {"rclick", OP_RCLICK, 2},
        {"wheel", OP_WHEEL, 1},   {"frames", OP_FRAMES, 1}, {"wait", OP_WAIT, 1},
        {"shot", OP_SHOT, 1},     {"quit", OP_QUIT, 0},
    };
    const Form* form = nullptr;
    for (const Form& f : forms)
        if (std::strcmp(cmd, f.name) == 0)
            form = &f;
    if (!form)
        return fail(error, size, name, lineno, "unknown command '%s'", cmd);
    if (nargs != form->nargs)
        return fail(error, size, name, lineno, "'%s' takes %d argument%s", cmd, form->nargs,
                    form->nargs == 1 ? "" : "s");
    ev->op = form->op;
    switch (form->op) {
    case OP_TAP:
    case OP_PRESS:
    case OP_RELEASE:
        ev->a = key_code(args[0]);
        // key_code gives 0 for a name it does not know, so a key event that loads has a nonzero
        // code.
        if (!ev->a)
            return fail(error, size, name, lineno, "unknown key '%s'", args[0]);
        break;
    case OP_MOVE:
    case OP_CLICK:
    case OP_RCLICK:
        if (!parse_long(args[0], &ev->a) || !parse_long(args[1], &ev->b))
            return fail(error, size, name, lineno, "'%s' needs two whole numbers X Y", cmd);
        break;
    case OP_WHEEL:
        if (!parse_long(args[0], &ev->a))
            return fail(error, size, name, lineno, "'wheel' needs a whole number");
        break;
    case OP_FRAMES:
    case OP_WAIT: {
        const long most = form->op == OP_WAIT ? MAX_WAIT_MS : MAX_WAIT_FRAMES;
        // Skips a leading '+' so that the digit test below can tell a number that is too big from
        // something that is no number. "wait 100000001" and a value too long for a long both get
        // the "at most" message, while "-5" and "abc" get the other one.
        const char* digits = args[0] + (args[0][0] == '+');
        if (parse_long(args[0], &ev->a) && ev->a >= 0 && ev->a <= most)
            break;
        if (*digits && std::strspn(digits, "0123456789") == std::strlen(digits))
            return fail(error, size, name, lineno, "'%s' takes at most %ld", cmd, most);
        return fail(error, size, name, lineno, "'%s' needs a whole number of 0 or more", cmd);
    }
    case OP_SHOT:
        if (!valid_shot_name(args[0]))
            return fail(error, size, name, lineno, "shot name '%s' may hold only letters, digits, '_', '-' and '.'", args[0]);
        ev->text = strdup(args[0]);
        if (!ev->text)
            return fail(error, size, name, lineno, "out of memory");
        break;
    default:
        break;
    }
    return 1;
}

// Returns 0, or -1 with the message in error. A null text loads as an empty script, which ends the
// run as soon as the input has settled.
int headless_load_script_text(const char* text, const char* name, char* error, int error_size)
{
    if (!text)
        text = "";
    if (!name)
        name = "script";
    // One more than the number of newlines is an upper bound on the events: "a\nb" gives 2. It
    // also keeps the calloc from asking for zero slots.
    int lines = 1;
    for (const char* p = text; *p; ++p)
        lines += (*p == '\n');
    Event* events = (Event*)std::calloc((size_t)lines, sizeof(Event));
    if (!events)
        return fail(error, error_size, name, 0, "out of memory");
    int count = 0;
    int lineno = 0;
    const char* p = text;
    if (std::strncmp(p, "\xEF\xBB\xBF", 3) == 0)
        p += 3;  // a UTF-8 byte-order mark, as some editors write it
    char buf[4096];
    while (*p) {
        ++lineno;
        const char* nl = std::strchr(p, '\n');
        size_t n = nl ? (size_t)(nl - p) : std::strlen(p);
        // The longest line that fits is 4095 bytes, a carriage return included, as the last byte
        // of buf is for the terminator.
        if (n >= sizeof buf) {
            for (int i = 0; i < count; ++i)
                std::free(events[i].text);
            std::free(events);
            return fail(error, error_size, name, lineno, "line too long");
        }
        std::memcpy(buf, p, n);
        buf[n] = 0;
        p = nl ? nl + 1 : p + n;
        int r = parse_line(buf, name, lineno, &events[count], error, error_size);
        // parse_line leaves no text behind in events[count] when it fails, so freeing the first
        // count entries is enough.
        if (r < 0) {
            for (int i = 0; i < count; ++i)
                std::free(events[i].text);
            std::free(events);
            return -1;
        }
        // Adds 0 for a blank line or comment, so the next line reuses the same slot.
        count += r;
    }
    // From here on nothing can fail, so this is the first point where the old script may be let
    // go.
    free_events();
    s_events = events;
    s_count = count;
    s_pc = 0;
    s_loaded = 1;
    s_wait = WAIT_NONE;
    // Input left from an earlier script must not reach this one. platform_release_all clears the
    // queue and what is held, but not the characters already delivered or the wheel total, so the
    // next two calls empty those.
    platform_release_all();
    ClearInputCharBuf();
    GetMouseWheelRotVol(TRUE);
    g_window_gone = 0;
    return 0;
}

int headless_load_script_file(const char* path, char* error, int error_size)
{
    // Through the file layer: a FIFO, a folder or a device is refused at
    // once instead of waiting for a writer that may never come.
    errno = 0;
    FILE* f = platform_open_file(path, "rb");
    if (!f) {
        if (errno == EISDIR || errno == ENXIO)
            return fail(error, error_size, path, 0, "cannot open the script: it is not a regular file");
        return fail(error, error_size, path, 0, "cannot open the script: %s", std::strerror(errno));
    }
    char* text = nullptr;
    size_t len = 0, cap = 0;
    for (;;) {
        // Keeps room for one full read and the terminator. With cap at 8192 and len at 4096, 4096
        // + 4096 + 1 is 8193, so the buffer doubles to 16384 before the second read.
        if (len + 4096 + 1 > cap) {
            cap = cap ? cap * 2 : 8192;
            // Held in its own variable because a failed realloc leaves the old block allocated,
            // and text is still needed to free it.
            char* grown = (char*)std::realloc(text, cap);
            if (!grown) {
                std::free(text);
                std::fclose(f);
                return fail(error, error_size, path, 0, "out of memory");
            }
            text = grown;
        }
        size_t n = std::fread(text + len, 1, 4096, f);
        len += n;
        // A short read means the end of the file or an error; ferror tells which after the loop.
        if (n < 4096)
            break;
    }
    int bad = std::ferror(f);
    std::fclose(f);
    if (bad) {
        std::free(text);
        return fail(error, error_size, path, 0, "cannot read the script");
    }
    text[len] = 0;
    // The text parser stops at the first NUL and would silently lose the rest of the script, so
    // the file is refused, naming the line by the newlines before it.
    if (const char* nul = (const char*)std::memchr(text, 0, len)) {
        int line = 1;
        for (const char* p = text; p < nul; ++p)
            line += (*p == '\n');
        std::free(text);
        return fail(error, error_size, path, line, "the line holds a NUL byte");
    }
    int r = headless_load_script_text(text, path, error, error_size);
    std::free(text);
    return r;
}

int headless_script_line()
{
    // The wait comes first because s_pc may already be past the line being waited on.
    if (s_loaded && s_wait != WAIT_NONE)
        return s_wait_line;
    if (!s_loaded || s_pc >= s_count)
        return 0;
    return s_events[s_pc].line;
}

static void type_text(const char* s)
{
    uint32_t cp;
    // The 0 marks the characters as typed by no key, so reading them leaves held keys alone.
    while (utf8_decode(&s, &cp))
        platform_push_char(cp, 0);
}

// 1 while the script still waits at a frames, wait or text event.
static int still_waiting()
{
    uint64_t now = platform_now_ms();
    switch (s_wait) {
    case WAIT_FRAMES:
        if (headless_frame_count() >= s_wait_target)
            break;
        goto stalled;
    case WAIT_TEXT:
        if (g_text_wanted)
            break;
        goto stalled;
    case WAIT_MS:
        // This wait has no stall limit: it goes on until game time reaches the target.
        if (now >= s_wait_target)
            break;
        return 1;
    default:
        break;
    }
    s_wait = WAIT_NONE;
    return 0;
stalled:
    if (now - s_wait_since_ms > STALL_MS) {
        std::fprintf(stderr, "korimaru2-headless: script line %d: %s in %d s of game time; quitting\n",
                     s_wait_line, s_wait == WAIT_TEXT ? "no input box opened" : "no frame was flipped",
                     STALL_MS / 1000);
        g_window_gone = 1;
        s_wait = WAIT_NONE;
        return 0;
    }
    return 1;
}

// An input the game is not shown for this much game time, or this many
// pumps, ends the run: a loop that waits for something else never takes it.
enum { INPUT_STALL_MS = 600000, INPUT_STALL_PUMPS = 2000000 };
// 1 once the game has been held up for too long by what the script gave it
// (stuck: a change not shown yet, or at the end one not seen yet).
static uint64_t s_stuck_since_ms = 0;
// Stuck pumps in a row. At 0 no stall is being timed, and s_stuck_since_ms means nothing.
static long s_stuck_pumps = 0;

static int input_stalled(int stuck)
{
    if (!stuck) {
        s_stuck_pumps = 0;
        return 0;
    }
    if (s_stuck_pumps++ == 0)
        s_stuck_since_ms = platform_now_ms();
    // Either limit is enough. The pump count also ends a loop in which game time does not move.
    if (platform_now_ms() - s_stuck_since_ms <= INPUT_STALL_MS && s_stuck_pumps <= INPUT_STALL_PUMPS)
        return 0;
    // s_pc is the next event, so the one before it is the last that was played; 0 stands for none
    // yet.
    std::fprintf(stderr, "korimaru2-headless: script line %d: the game never took its input; quitting\n",
                 s_pc > 0 ? s_events[s_pc - 1].line : 0);
    s_stuck_pumps = 0;
    return 1;
}

// Plays at most one input, shot or quit a pump. Frames and wait queue no input, so they go round
// the loop again: "wait 0" followed by a tap delivers the tap in the same pump.
void script_pump()
{
    if (!s_loaded)
        return;
    while (!g_window_gone) {
        if (s_wait != WAIT_NONE && still_waiting())
            return;
        int ended = s_pc >= s_count;
        // While events remain, it is a queue that does not empty that counts as stuck. After the
        // last one, changes already applied but not yet looked at count too.
        if (input_stalled(platform_input_queued() > 0 || (ended && !platform_input_settled()))) {
            g_window_gone = 1;
            return;
        }
        // The next event once the game has been shown the last one's changes:
        // a script plays no faster than the game takes its input.
        if (platform_input_queued() > 0)
            return;
        if (s_pc >= s_count) {
            // The script ended: once the game has seen every change, the
            // window goes as with quit.
            if (platform_input_settled())
                g_window_gone = 1;
            return;
        }
        const Event* ev = &s_events[s_pc];
        // s_pc stays where it is, so the same event is tried again once a box is open.
        if (ev->op == OP_TEXT && !g_text_wanted) {
            // Typed text waits for an input box to read it.
            s_wait = WAIT_TEXT;
            s_wait_line = ev->line;
            s_wait_since_ms = platform_now_ms();
            return;
        }
        // Moved on before the switch because most cases return from inside it; ev still points at
        // the event being played.
        ++s_pc;
        switch (ev->op) {
        // Both changes are queued at once. The input layer holds the release back until the game
        // has looked at the press, so the tap is not lost.
        case OP_TAP:
            platform_key_event((int)ev->a, 1);
            platform_key_event((int)ev->a, 0);
            return;
        case OP_PRESS:
            platform_key_event((int)ev->a, 1);
            return;
        case OP_RELEASE:
            platform_key_event((int)ev->a, 0);
            return;
        case OP_MOVE:
            platform_pointer_event((int)ev->a, (int)ev->b);
            return;
        case OP_CLICK:
        case OP_RCLICK: {
            int button = ev->op == OP_CLICK ? MOUSE_INPUT_LEFT : MOUSE_INPUT_RIGHT;
            platform_pointer_event((int)ev->a, (int)ev->b);
            platform_button_event(button, 1, (int)ev->a, (int)ev->b);
            platform_button_event(button, 0, (int)ev->a, (int)ev->b);
            return;
        }
        case OP_WHEEL:
            platform_wheel((int)ev->a);
            return;
        case OP_TEXT:
            type_text(ev->text);
            return;
        case OP_FRAMES:
            s_wait = WAIT_FRAMES;
            // Counted from now: at frame 100, "frames 3" waits for frame 103.
            s_wait_target = headless_frame_count() + (uint64_t)ev->a;
            break;
        case OP_WAIT:
            s_wait = WAIT_MS;
            s_wait_target = platform_now_ms() + (uint64_t)ev->a;
            break;
        case OP_SHOT:
            headless_take_shot(ev->text);
            return;
        case OP_QUIT:
            g_window_gone = 1;
            return;
        }
        // Reached by frames and wait alone, as the other cases return.
        s_wait_since_ms = platform_now_ms();
        s_wait_line = ev->line;
    }
}
