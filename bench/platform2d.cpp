// 2-D drawing speed: a full screen of 16-px text (64 full-width columns x 48
// rows) and a screen of 1331 filled boxes. Prints the median of each.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "bench/bench.h"
#include "platform/platform.h"

int main()
{
    if (DxLib_Init() != 0)
        return 1;
    int font16 = CreateFontToHandle(nullptr, 16, -1);
    // 64 full-width characters a row, the kind of text the screens show.
    const char* words = "駅伝監督選手大学高校区間記録名声育成力走り込み中です予選会正月十一月学生ハーフ";
    char row[48][64 * 2 + 1];
    size_t wl = std::strlen(words);
    for (int r = 0; r < 48; ++r) {
        size_t start = (size_t)(r * 6) % wl & ~(size_t)1;
        for (int c = 0; c < 64; ++c) {
            size_t at = (start + (size_t)c * 2) % wl;
            row[r][c * 2] = words[at];
            row[r][c * 2 + 1] = words[at + 1];
        }
        row[r][128] = 0;
    }
    unsigned grey = GetColor(200, 200, 200);
    // The first screen fills the glyph cache; the median measures steady drawing.
    double text = bench_median_ms(101, [&](int) {
        ClearDrawScreen();
        for (int r = 0; r < 48; ++r)
            DrawStringToHandle(0, r * 16, row[r], grey, font16);
    });
    double boxes = bench_median_ms(101, [&](int run) {
        ClearDrawScreen();
        for (int i = 0; i < 1331; ++i) {
            int x = (i * 37 + run) % 1000, y = (i * 53) % 740;
            DrawBox(x, y, x + 24, y + 18, GetColor(i & 255, 50, 0), TRUE);
        }
    });
    std::printf("full screen of 16-px text (64x48): median %.3f ms (goal < 2 ms)\n", text);
    std::printf("1331 filled boxes:                 median %.3f ms (goal < 2 ms)\n", boxes);
    DxLib_End();
    return 0;
}
