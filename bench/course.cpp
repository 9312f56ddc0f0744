// The course of the New Year ekiden: loading its ten slope files with their
// echo files, and drawing its course page. Run in the runtime folder (the
// echo files are written beside the shipped slope files, as in the game).
#include <cstdio>

#include "bench/bench.h"
#include "core/game_values.h"
#include "entry/course.h"
#include "entry/course_page.h"
#include "platform/platform.h"

int main()
{
    if (SetGraphMode(1024, 768, 16, 60) != 0 || DxLib_Init() != 0)
        return 1;
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    game_mode = GAME_MODE_ADVANCE;
    int failed = 0;
    double load = bench_median_ms(51, [&](int) { failed += !load_course(COURSE_NEW_YEAR); });
    if (failed) {
        std::fprintf(stderr, "the New Year course did not load (run in the runtime folder)\n");
        DxLib_End();
        return 1;
    }
    draw_ekiden_course_info();  // fills the glyph cache
    double page = bench_median_ms(51, [&](int) { draw_ekiden_course_info(); });
    std::printf("load ekiden01 with its echo files: median %.3f ms (goal < 10 ms)\n", load);
    std::printf("draw its course page:              median %.3f ms (goal < 8 ms)\n", page);
    DxLib_End();
    return 0;
}
