// Shared pieces of creation and growth: bounded draws, the new curve, and the
// full-screen message of a limit break or an awakening with its wait.
#include <climits>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "platform/platform.h"

enum { KEY_ENTER = 28 };

// Both ends are inclusive, and a negative bound gives 0. Clamping comes before the cast, so a
// large 64-bit bound cannot wrap.
int rand_upto(long long n)
{
    if (n < 0)
        n = 0;
    if (n > INT_MAX)
        n = INT_MAX;
    return GetRand((int)n);
}

void draw_new_runner_curve(double base_power, double* curve_a, double* curve_b, int* growth_limit)
{
    int w, e;
    // 99 draws in 100 give w from 1601 to 1680; the rest give 1550 to 1600.
    if (GetRand(99) >= 1) {
        w = 1601 + GetRand(79);
        e = 800 + GetRand(1000);
    } else {
        w = 1550 + GetRand(50);
        e = 100 + GetRand(700);
    }
    *curve_a = ((long long)limit_curve(w, base_power) + e) * 1e-9;
    *curve_b = w * 1e-4;
    *growth_limit = w;
    // Only the common branch exceeds 1600. With w 1680 and e 800, 7345 / 4.5 truncates to a limit
    // of 1632; the curve itself keeps w.
    if (w > 1600 && GetRand(99) < limit_face_index) {
        int cap = (int)((8145 - e) / 4.5);
        *growth_limit = cap < w ? cap : w;
    }
}

int wait_growth_message(int x, int y, const char* text)
{
    ClearDrawScreen();
    DrawStringToHandle(x, y, text, GetColor(200, 200, 200), font_16);
    ScreenFlip();
    WaitKey();
    for (;;) {
        if (GetActiveFlag() != 1 && GetWindowModeFlag() != 0) {
            ClearInputCharBuf();
        } else if (CheckHitKey(KEY_ENTER) == 1) {
            int pump_failed = 0;
            // Waiting for release keeps one press from also dismissing the next message.
            while (CheckHitKey(KEY_ENTER) == 1) {
                Sleep(1);
                if (ProcessMessage() != 0) {
                    game_mode = GAME_MODE_PUMP_FAILED;
                    pump_failed = 1;
                    break;
                }
            }
            // After a failed pump the outer loop carries on, and its own ProcessMessage call
            // decides whether to return 0.
            if (!pump_failed)
                return 1;
        }
        Sleep(1);
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return 0;
        }
    }
}
