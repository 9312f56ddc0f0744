// A scripted stand-in for the platform calls the runner model makes: GetRand
// answers from a queue (then from a seeded generator), drawn text is kept,
// and the key and message-pump results can be scripted. Include it in exactly
// one source file of a test program; that program then needs no window.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace fake {
inline std::deque<int> rand_script;      // next GetRand results
inline std::vector<int> rand_bounds;     // bound of every GetRand call, in order
inline int rand_script_errors = 0;       // scripted values outside 0..bound
inline uint64_t rng_state = 1;
inline std::vector<std::string> drawn_text;
inline int flips = 0;
inline int wait_keys = 0;
inline std::deque<int> pump_script;      // next ProcessMessage results, then 0
inline std::deque<int> enter_script;     // next CheckHitKey(28) results, then pressed / released in turn
inline int enter_toggle = 0;
inline long long loop_guard = 0;

inline void reset()
{
    rand_script.clear();
    rand_bounds.clear();
    rand_script_errors = 0;
    drawn_text.clear();
    flips = 0;
    wait_keys = 0;
    pump_script.clear();
    enter_script.clear();
    enter_toggle = 0;
    loop_guard = 0;
}

inline void script(std::initializer_list<int> values)
{
    for (int v : values)
        rand_script.push_back(v);
}

inline uint64_t next_u64()
{
    uint64_t z = (rng_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace fake

int GetRand(int max)
{
    fake::rand_bounds.push_back(max);
    if (!fake::rand_script.empty()) {
        int v = fake::rand_script.front();
        fake::rand_script.pop_front();
        if (v < 0 || v > (max < 0 ? 0 : max)) {
            ++fake::rand_script_errors;
            std::fprintf(stderr, "scripted GetRand value %d outside 0..%d\n", v, max);
        }
        return v;
    }
    if (max <= 0)
        return 0;
    return (int)(fake::next_u64() % ((uint64_t)max + 1));
}

void platform_seed_rand(uint64_t seed)
{
    fake::rng_state = seed;
}

int ClearDrawScreen()
{
    return 0;
}

int ScreenFlip()
{
    ++fake::flips;
    return 0;
}
long long platform_since_flip_ms()
{
    return 0;
}

unsigned GetColor(int r, int g, int b)
{
    return (unsigned)(r << 16 | g << 8 | b);
}

int DrawStringToHandle(int, int, const char* text, unsigned, int, unsigned, int)
{
    fake::drawn_text.push_back(text);
    return 0;
}

int DrawFormatStringToHandle(int, int, unsigned, int, const char* format, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    fake::drawn_text.push_back(buf);
    return 0;
}

int DrawBox(int, int, int, int, unsigned, int)
{
    return 0;
}

int DrawLine(int, int, int, int, unsigned, int)
{
    return 0;
}

int DrawString(int, int, const char* text, unsigned, unsigned)
{
    fake::drawn_text.push_back(text);
    return 0;
}

// The number box: the window is gone, as a failed pump would report it.
int KeyInputNumber(int, int, int, int min, int)
{
    return min - 1;
}

int WaitKey()
{
    ++fake::wait_keys;
    return 0;
}

int GetActiveFlag()
{
    return 1;
}

int GetWindowModeFlag()
{
    return 1;
}

int ClearInputCharBuf()
{
    return 0;
}

int CheckHitKey(int key)
{
    if (++fake::loop_guard > 1000000) {
        std::fprintf(stderr, "message wait never ends\n");
        std::exit(2);
    }
    if (key != KEY_INPUT_RETURN)
        return 0;
    if (!fake::enter_script.empty()) {
        int v = fake::enter_script.front();
        fake::enter_script.pop_front();
        return v;
    }
    fake::enter_toggle ^= 1;
    return fake::enter_toggle;
}

// No mouse, and any key only as CheckHitKey reports ENTER: a choice by
// click waits until the pump fails.
int CheckHitKeyAll(int)
{
    return CheckHitKey(KEY_INPUT_RETURN);
}

int platform_held_from_before()
{
    return CheckHitKeyAll(DX_CHECKINPUT_ALL);
}

int GetMouseInput()
{
    return 0;
}

int GetMousePoint(int* x, int* y)
{
    *x = *y = -1;
    return 0;
}

void Sleep(unsigned)
{
}

int ProcessMessage()
{
    if (!fake::pump_script.empty()) {
        int v = fake::pump_script.front();
        fake::pump_script.pop_front();
        return v;
    }
    return 0;
}
