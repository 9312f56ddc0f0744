// One frame of a university relay view: header, position at the clock, the
// 3-D scene with its lines and panels or the 2-D map, the start box, flip.
#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/tables.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "platform/platform.h"

// Draws one complete frame of a university race view, from clearing the screen to flipping it. The
// live and replay entry points fill a source on the stack and pass it, with their race kind, to
// draw_univ_race_frame. That draws the header and title, works out where the teams stand at
// race_clock, then draws either the 3-D scene with its panels or the 2-D map. Map and panels read
// the positions from shared globals such as team_distance, so compute_univ_positions has to run
// before them in the frame.
void draw_view_header(const char* back_label, int temperature, int wind, int switch_help)
{
    unsigned grey = view_grey(), green = view_green();
    view_text(890, 0, green, font_16, "%s", back_label);
    view_text(550, 30, grey, font_16, "EでEntries,Rで順位表示");
    view_text(800, 30, green, font_16, "コース紹介");
    // A value outside 1 to 4 falls back to entry 0, so an unexpected code cannot index past the
    // word table; the wind is handled the same way.
    view_text(150, 30, grey, font_16, "%s", temperature_words[temperature >= 1 && temperature <= 4 ? temperature : 0]);
    view_text(200, 30, grey, font_16, "%s", wind_words[wind >= 1 && wind <= 4 ? wind : 0]);
    view_text(10, 751, grey, font_16,
              "スペースキーで一時停止/再開、←→キーで経過時間1分ずつ変更、SHIFTキー同時押しで10分、CTRLキー同時押しで1時間");
    if (switch_help)
        view_text(770, 50, grey, font_16, "BackSpaceキーで2D/3D切替");
    // Each unit is taken from what the larger ones leave: a clock of 3725.4 gives 1 hour, 2
    // minutes and 5 seconds.
    long long h = trunc_to_int(race_clock / 3600.0);
    long long m = trunc_to_int((race_clock - 3600.0 * h) / 60.0);
    long long sec = trunc_to_int(race_clock - (3600.0 * h + 60.0 * m));
    view_text(300, 30, grey, font_16, "経過時間：%02lld時間%02lld分%02lld秒", h, m, sec);
    int y = view_3d == 1 ? 100 : 65;
    if (race_paused == 1)
        view_text(500, y, view_yellow(), font_16, "一時停止中(SPACEキーで再開)");
    else
        view_text(500, y, grey, font_16, "↑↓で再生速度調整(%+d)", replay_speed_level);
}

void draw_view_key_help()
{
    unsigned grey = view_grey();
    view_text(260, 584, grey, VIEW_FONT_DEFAULT, "8と2でカメラターゲット変更、4と6でカメラ向き変更");
    view_text(260, 604, grey, VIEW_FONT_DEFAULT, "7で定点追従切替、9で定点位置設定、Qで大きな速度調整");
    view_text(260, 624, grey, VIEW_FONT_DEFAULT, "0で拡大縮小、5で定点表示時個人順総合順表示切替");
    view_text(260, 644, grey, VIEW_FONT_DEFAULT, "Tで1位追従、Yで自分の学校追従、Gで順位推移グラフ");
    view_text(260, 664, grey, VIEW_FONT_DEFAULT, "Eキー出場選手、Rキー途中経過、Bキー分析画面");
}

void draw_univ_race_frame(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    ClearDrawScreen();
    draw_view_header(kind.back_label, s.temperature, s.wind, 1);
    // The title is itself the format string: with title_has_month set it must take the year and
    // then the month, otherwise the year alone.
    if (kind.title_has_month)
        view_text(0, 30, view_grey(), font_16, kind.title, s.year, s.month);
    else
        view_text(0, 30, view_grey(), font_16, kind.title, s.year);
    compute_univ_positions(kind, s);
    if (view_3d == 1) {
        draw_univ_scene(kind, s);
        draw_univ_top_block(kind, s);
        draw_view_key_help();
        draw_univ_panels(kind, s);
        if (kind.after_panels)
            kind.after_panels(kind, s);
        // The animation clocks stand still during a pause and in the 2-D view, and they move on
        // after the scene and panels are drawn.
        if (race_paused == 0)
            advance_univ_anim_clocks();
    } else {
        draw_univ_map(kind, s);
    }
    draw_view_start_box();
    ScreenFlip();
}

void draw_view_start_box()
{
    // The clock test limits the box to the pause before the start; a pause later in the race
    // leaves it out.
    if (race_paused == 1 && race_clock < 0.00001) {
        DrawBox(300, 300, 700, 340, GetColor(0, 0, 0), TRUE);
        view_text(300, 300, view_yellow(), font_40, "SPACEキーでスタート");
    }
}

static void draw_live(const UnivRaceKind& kind)
{
    UnivRaceSource source;
    live_univ_source(&source);
    draw_univ_race_frame(kind, source);
}

static void draw_replay(const UnivRaceKind& kind)
{
    UnivRaceSource source;
    last_race_univ_source(&source);
    draw_univ_race_frame(kind, source);
}

void draw_november_ekiden_live_view() { draw_live(november_ekiden_live); }
void draw_new_year_ekiden_live_view() { draw_live(new_year_ekiden_live); }
void draw_october_ekiden_live_view() { draw_live(october_ekiden_live); }
void draw_november_ekiden_replay() { draw_replay(november_ekiden_replay); }
void draw_new_year_ekiden_replay() { draw_replay(new_year_ekiden_replay); }
void draw_october_ekiden_replay() { draw_replay(october_ekiden_replay); }
