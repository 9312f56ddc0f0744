// korimaru2-headless: runs the game (win_main) on the headless backend, with
// no display, virtual time and input from a script. Its exit status is the
// game's; 2 for a bad option or a bad script.
//
//   korimaru2-headless [--dir DIR] [--seed N] [--script FILE] [--shots DIR] [--max-frames N]
//
//   --dir DIR        run in DIR (the runtime folder); FILE and the shots folder
//                    are taken relative to the folder the runner was started in
//   --seed N         seed GetRand with N (otherwise from the clock)
//   --script FILE    the input script (none: the window is gone at the first pump)
//   --shots DIR      where "shot NAME" writes NAME.png (default: the current folder;
//                    created when missing)
//   --max-frames N   after N flips the window is gone
//
// Script: one event per line; blank lines and lines starting with # are skipped.
// Each event goes into the input queue at a message pump of its own, once the
// game has been shown the changes of the one before; the game sees them in
// order, each press and release at its own look, as it sees keys typed on a
// keyboard (platform/input.cpp).
//   tap KEY        press and release KEY: the key is down until the game has
//                  tested it (CheckHitKey, CheckHitKeyAll, or an input box taking
//                  its character) or has passed it over in two passes that look
//                  at other input; then it is up
//   press KEY      press KEY and keep it down
//   release KEY    release KEY
//   move X Y       put the mouse pointer at (X, Y)
//   click X Y      move there, press and release the left button; the click is
//                  seen there, pressed and then released, as tap is
//   rclick X Y     the same with the right button
//   wheel N        turn the wheel N notches (positive away from the user)
//   text STRING    type the UTF-8 text after "text " (as an input method would);
//                  it waits until an input box or an active text field reads it
//   frames N       wait until the game has flipped N more frames (N at most 1000000)
//   wait MS        wait until MS more milliseconds of game time have passed
//                  (MS at most 100000000)
//   shot NAME      save the frame on screen (the last one flipped) as NAME.png;
//                  put "frames 1" before it to catch the next frame instead
//   quit           the window is gone: ProcessMessage fails from now on
// KEY: ENTER ESC SPACE BACK UP DOWN LEFT RIGHT HOME END LSHIFT RSHIFT LCTRL
// RCTRL TAB DELETE PGUP PGDN, A..Z, 0..9 (main row), NUMPAD0..NUMPAD9, or a
// scan code 1..255. In an open input box ENTER confirms, ESC cancels, BACK
// and DELETE remove the character before and after the cursor, and LEFT,
// RIGHT, HOME and END move it. When the script ends with the game still
// running, it ends as quit does once the game has seen every change. A frames,
// shot or text event that waits 60 s of game time in vain ends the run the
// same way, with a note on stderr. Game time advances only with Sleep,
// WaitTimer and flips (1/60 s each, paced).
//
// A press that comes while a screen still waits for a key or button held from
// before to be released is swallowed there, as from a real keyboard; one that
// reached the game before (while the last action still ran) is the new
// screen's first press. After an action that changes the screen, wait 300
// before the next input to act on the new screen as a player would.
//
// An event whose changes the game is not shown within 600 s of game time (a
// loop that waits for another key only) ends the run as quit does, with a
// note on stderr naming its line.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/win_main.h"
#include "platform/headless.h"
#include "platform/platform.h"

static int usage(const char* why)
{
    std::fprintf(stderr, "korimaru2-headless: %s\n"
                         "usage: korimaru2-headless [--dir DIR] [--seed N] [--script FILE] [--shots DIR] [--max-frames N]\n",
                 why);
    return 2;
}

static int parse_number(const char* s, long long lo, long long hi, long long* out)
{
    char* end;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (!*s || *end || errno != 0 || v < lo || v > hi)
        return 0;
    *out = v;
    return 1;
}

int main(int argc, char** argv)
{
    const char* dir = nullptr;
    const char* script = nullptr;
    const char* shots = nullptr;
    long long seed = 0, max_frames = 0;
    int have_seed = 0;
    for (int i = 1; i < argc; ++i) {
        const char* opt = argv[i];
        const char* val = i + 1 < argc ? argv[i + 1] : nullptr;
        int known = !std::strcmp(opt, "--dir") || !std::strcmp(opt, "--seed") ||
                    !std::strcmp(opt, "--script") || !std::strcmp(opt, "--shots") ||
                    !std::strcmp(opt, "--max-frames");
        if (!known) {
            char why[300];
            std::snprintf(why, sizeof why, "unknown option '%.200s'", opt);
            return usage(why);
        }
        if (!val)
            return usage("an option is missing its value");
        ++i;
        if (!std::strcmp(opt, "--dir")) {
            dir = val;
        } else if (!std::strcmp(opt, "--script")) {
            script = val;
        } else if (!std::strcmp(opt, "--shots")) {
            shots = val;
        } else if (!std::strcmp(opt, "--seed")) {
            if (!parse_number(val, 0, LLONG_MAX, &seed))
                return usage("--seed needs a whole number of 0 or more");
            have_seed = 1;
        } else if (!parse_number(val, 1, LONG_MAX, &max_frames)) {
            return usage("--max-frames needs a whole number of 1 or more");
        }
    }

    // The script and the shots folder are named relative to where we started.
    char error[512];
    if (headless_load_script_text(nullptr, "script", error, sizeof error) != 0)
        return usage(error);
    if (script && headless_load_script_file(script, error, sizeof error) != 0) {
        std::fprintf(stderr, "korimaru2-headless: %s\n", error);
        return 2;
    }
    if (shots) {
        if (mkdir(shots, 0777) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "korimaru2-headless: cannot create %s: %s\n", shots, std::strerror(errno));
            return 2;
        }
        char* abs = realpath(shots, nullptr);
        if (!abs) {
            std::fprintf(stderr, "korimaru2-headless: cannot use %s: %s\n", shots, std::strerror(errno));
            return 2;
        }
        headless_set_shot_dir(abs);
        std::free(abs);
    } else {
        char* here = getcwd(nullptr, 0);
        headless_set_shot_dir(here ? here : ".");
        std::free(here);
    }
    if (dir && chdir(dir) != 0) {
        std::fprintf(stderr, "korimaru2-headless: cannot enter %s: %s\n", dir, std::strerror(errno));
        return 2;
    }
    if (have_seed)
        platform_seed_rand((uint64_t)seed);
    headless_set_max_frames((long)max_frames);

    int status = win_main();
    int line = headless_script_line();
    if (line > 0)
        std::fprintf(stderr, "korimaru2-headless: the game ended with the script at line %d\n", line);
    return status;
}
