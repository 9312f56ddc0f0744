// The MENU and its pages driven in-process on the headless backend: the
// holiday prompts, the two inline prompts, the quit confirmation, the
// management switches and their refusals, one settings screen through its
// page, the change-history viewer's scrolling and the past-weather viewer.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/game_values.h"
#include "core/world.h"
#include "menu/change_history.h"
#include "menu/change_history_view.h"
#include "menu/info_pages.h"
#include "menu/management_settings.h"
#include "menu/new_game_reset.h"
#include "menu/menu_screen.h"
#include "menu/settings_screens.h"
#include "core/settings.h"
#include "menu/weather_log.h"
#include "menu/weather_viewer.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/int_bytes.h"
#include "tests/read_file.h"
#include "tests/screen_text.h"

// Scripts are UTF-8 text; a line per event.
static void play(const char* script, void (*screen)())
{
    char err[256] = "";
    int r = headless_load_script_text(script, "t", err, sizeof err);
    CHECK_EQ(r, 0);
    if (r != 0)
        std::fprintf(stderr, "  script error: %s\n", err);
    screen();
    if (getenv("TRACE"))
        std::fprintf(stderr, "played: %.40s\n", script);
}

// The whole file, or "" when it cannot be read.
static std::string file_bytes(const char* path)
{
    std::string b;
    read_file(path, b);
    return b;
}

// Screenshots of the pages go to <build>/shots/menu/ for a look by eye.
static std::string shot_dir;

static void shot(const char* name)
{
    if (shot_dir.empty())
        return;
    CHECK_EQ(headless_save_png((shot_dir + "/" + name + ".png").c_str()), 0);
}

// Lit pixels of the last frame inside a rectangle: where text was drawn.
static int lit_pixels(int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += (g_framebuffer[y][x] & 0xFFFFFF) != 0;
    return n;
}

// Pixels of the clickable green inside a rectangle.
static int green_pixels(int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            int r = (g_framebuffer[y][x] >> 16) & 0xFF, g = (g_framebuffer[y][x] >> 8) & 0xFF;
            n += g > r + 60;
        }
    return n;
}

// The brightest red component inside a rectangle: 200 where grey text
// stands, 100 where only dark grey does.
static int brightest_red(int x1, int y1, int x2, int y2)
{
    int best = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            int r = (g_framebuffer[y][x] >> 16) & 0xFF;
            best = r > best ? r : best;
        }
    return best;
}

static void start_game_state(int mode)
{
    game_mode = mode;
    screen_state = SCREEN_MENU;
    holiday_active = 0;
    holiday_end_year = 0;
    holiday_end_month = 0;
    entry_done = 0;
    current_year = 1;
    current_month = 4;
    current_day = 5;
}

// The MENU before and during a game, and the quit confirmation of each.
static void test_menu_pages()
{
    start_game_state(GAME_MODE_NONE);
    draw_menu_screen();
    shot("menu_before_game");
    // Before a game the two coaching buttons are dark grey, not green.
    CHECK_EQ(green_pixels(550, 500, 694, 566), 0);
    CHECK(green_pixels(550, 600, 694, 616) > 0);
    start_game_state(GAME_MODE_PLAYING);
    current_year = 2;
    current_month = 4;
    draw_menu_screen();
    shot("menu_in_game");
    CHECK(green_pixels(550, 500, 694, 566) > 0);
    CHECK(lit_pixels(240, 600, 336, 616) > 0);  // graduates from April of year 2
    current_month = 3;
    draw_menu_screen();
    CHECK_EQ(lit_pixels(240, 600, 336, 616), 0);

    // The quit confirmation: the note on saving only during a game.
    play("click 250 25\n", menu_screen_loop);
    shot("quit_confirm_in_game");
    CHECK(lit_pixels(10, 40, 400, 64) > 0);
    start_game_state(GAME_MODE_NONE);
    play("click 250 25\n", menu_screen_loop);
    shot("quit_confirm_before_game");
    CHECK_EQ(lit_pixels(10, 40, 400, 64), 0);
    CHECK(lit_pixels(10, 10, 400, 34) > 0);
}

static void test_holiday_mode()
{
    // Accepted answers: 0 years and month 4 from year 1; 50 years and December from year 3.
    struct Holiday {
        int year;
        const char* script;
        int end_year, end_month;
    };
    const Holiday accepted[] = {
        {1, "click 260 505\ntext 0\ntap ENTER\ntext 4\ntap ENTER\n", 1, 4},
        {3, "click 260 505\ntext 50\ntap ENTER\ntext 12\ntap ENTER\n", 53, 12},
    };
    for (const Holiday& h : accepted) {
        start_game_state(GAME_MODE_PLAYING);
        current_year = h.year;
        play(h.script, menu_screen_loop);
        CHECK_EQ(holiday_active, 1);
        CHECK_EQ(screen_state, (int)SCREEN_HOLIDAY);
        CHECK_EQ(holiday_end_year, h.end_year);
        CHECK_EQ(holiday_end_month, h.end_month);
        CHECK_EQ(game_mode, (int)GAME_MODE_PLAYING);
    }

    // ESC in the first prompt, then in the second: holiday mode stays off.
    // The end year is stored once the first answer is in, the end month as
    // the second box returned it (13 on ESC); neither acts while the mode is off.
    struct Escape {
        const char* script;
        int end_year, end_month;
    };
    const Escape escapes[] = {
        {"click 260 505\ntap ESC\n", 0, 0},
        {"click 260 505\ntext 2\ntap ENTER\nshot holiday_second_prompt\ntap ESC\n", 3, 13},
        {"click 260 505\ntext 51\ntap ENTER\ntap ESC\n", 0, 0},  // 51 is asked again, then ESC
    };
    for (const Escape& e : escapes) {
        start_game_state(GAME_MODE_PLAYING);
        play(e.script, menu_screen_loop);
        if (&e == &escapes[0])
            CHECK(lit_pixels(100, 560, 220, 606) > 0);  // the first prompt's warning in red
        CHECK_EQ(holiday_active, 0);
        CHECK_EQ(screen_state, (int)SCREEN_MENU);
        CHECK_EQ(holiday_end_year, e.end_year);
        CHECK_EQ(holiday_end_month, e.end_month);
        CHECK_EQ(game_mode, (int)GAME_MODE_PLAYING);
    }

    // While an entry screen is open: the refusal page, and nothing else.
    start_game_state(GAME_MODE_PLAYING);
    entry_done = 1;
    play("click 260 505\nwait 300\nshot holiday_refused\ntap SPACE\n", menu_screen_loop);
    CHECK_EQ(holiday_active, 0);
    CHECK_EQ(screen_state, (int)SCREEN_MENU);

    // Before a game the button is not there: the prompt page never shows.
    start_game_state(GAME_MODE_NONE);
    play("click 260 505\n", menu_screen_loop);
    CHECK_EQ(lit_pixels(100, 560, 220, 606), 0);
    CHECK(lit_pixels(0, 20, 128, 36) > 0);
}

static void test_inline_prompts()
{
    struct Prompt {
        const char* script;
        const char* path;
        int* value;
        int before, after;
        bool written;
    };
    const Prompt prompts[] = {
        {"click 850 355\ntext 12\ntap ENTER\n", "settei/kegakaifukusettei.dat", &injury_recovery_percent, 6, 12, true},
        {"click 850 355\ntext 101\ntap ENTER\ntext 0\ntap ENTER\n", "settei/kegakaifukusettei.dat",
         &injury_recovery_percent, 6, 0, true},
        {"click 850 355\ntap ESC\n", "settei/kegakaifukusettei.dat", &injury_recovery_percent, 6, 6, false},
        {"click 850 455\ntext 30\ntap ENTER\n", "settei/kakutokumaxsettei.dat", &negotiation_cap, 25, 30, true},
        {"click 850 455\ntap ESC\n", "settei/kakutokumaxsettei.dat", &negotiation_cap, 25, 25, false},
    };
    for (const Prompt& p : prompts) {
        start_game_state(GAME_MODE_NONE);
        std::remove(p.path);
        *p.value = p.before;
        play(p.script, menu_screen_loop);
        CHECK_EQ(*p.value, p.after);
        std::string got = file_bytes(p.path);
        if (p.written)
            CHECK(got == int_bytes({p.after}));
        else
            CHECK(got.empty());
    }
}

static void test_quit()
{
    // A right click on a MENU button opens nothing: the last frame is still the MENU.
    start_game_state(GAME_MODE_NONE);
    play("rclick 850 455\n", menu_screen_loop);
    CHECK_EQ(lit_pixels(10, 10, 400, 16), 0);
    CHECK(lit_pixels(0, 20, 128, 36) > 0);
    play("rclick 250 25\n", menu_screen_loop);
    CHECK_EQ(lit_pixels(10, 10, 400, 16), 0);

    // Before a game: "本当に終了" ends the program without saving.
    start_game_state(GAME_MODE_NONE);
    play("click 250 25\nclick 20 375\n", menu_screen_loop);
    CHECK_EQ(game_mode, (int)GAME_MODE_QUIT);
    CHECK(file_bytes("save/save.dat").empty());

    // During a game whose set cannot be written: the failure message, then
    // the choice; "やっぱり終了しない" and the game goes on.
    std::system("rmdir save && touch save");
    start_game_state(GAME_MODE_PLAYING);
    play("click 250 25\nclick 20 375\nwait 300\ntap SPACE\nwait 300\nshot quit_save_failed\nclick 20 305\n",
         menu_screen_loop);
    CHECK_EQ(game_mode, (int)GAME_MODE_PLAYING);
    // No set was ever saved: none is said to remain.
    CHECK(shows(10, 10, "セーブできませんでした。セーブデータはまだありません。", kTextGrey, font_24, 24));
    CHECK(shows(10, 40, "セーブせずに終了すると、ここまでのプレイは失われます。", kTextGrey, font_24, 24));
    std::system("rm save && mkdir save");

    // "セーブせずに終了" ends the game, the last set as it was (the new one
    // was refused at its first temporary).
    const char* set[] = {"save/save5.dat", "save/save4.dat", "save/save3.dat", "save/save2.dat", "save/save.dat"};
    for (const char* name : set) {
        FILE* f = std::fopen(name, "wb");
        CHECK(f != nullptr);
        if (f) {
            std::fputs(name, f);
            std::fclose(f);
        }
    }
    std::system("mkdir save/save5.dat.tmp");
    start_game_state(GAME_MODE_PLAYING);
    play("click 250 25\nclick 20 375\nwait 300\ntap SPACE\nwait 300\nclick 20 375\n", menu_screen_loop);
    CHECK_EQ(game_mode, (int)GAME_MODE_QUIT);
    CHECK(shows(10, 10, "セーブできませんでした。前回のセーブデータは残っています。", kTextGrey, font_24, 24));
    for (const char* name : set)
        CHECK(file_bytes(name) == name);
    std::system("rm -r save && mkdir save");

    // "やっぱり終了しない" returns to the MENU with nothing changed.
    start_game_state(GAME_MODE_NONE);
    play("click 250 25\nclick 20 305\n", menu_screen_loop);
    CHECK_EQ(game_mode, (int)GAME_MODE_NONE);
}

static void test_management()
{
    // Before a game and while an entry screen is open: refused.
    start_game_state(GAME_MODE_NONE);
    no_university_coaching = 0;
    play("click 600 555\nwait 300\nshot management_refused_before_game\ntap SPACE\nclick 310 205\n", menu_screen_loop);
    CHECK_EQ(no_university_coaching, 0);
    start_game_state(GAME_MODE_PLAYING);
    entry_done = 1;
    play("click 600 555\nwait 300\nshot management_refused_in_entry\ntap SPACE\nclick 310 205\n", menu_screen_loop);
    CHECK_EQ(no_university_coaching, 0);
    // The coach-career button before a game: its own refusal page, which
    // is the last frame when the script ends during its key wait.
    start_game_state(GAME_MODE_NONE);
    play("click 600 505\nwait 300\nshot coach_career_refused\n", menu_screen_loop);
    CHECK(lit_pixels(250, 200, 600, 216) > 0);
    CHECK(lit_pixels(400, 372, 500, 388) > 0);
    CHECK_EQ(lit_pixels(0, 20, 128, 36), 0);

    // A switch holding 2 shows する in grey and しない in dark grey; 1 the reverse.
    start_game_state(GAME_MODE_PLAYING);
    no_recruiting = 2;
    no_joint_practice = 1;
    play("click 20 15\n", management_settings_loop);
    CHECK_EQ(brightest_red(150, 500, 182, 516), 200);
    CHECK_EQ(brightest_red(200, 500, 248, 516), 100);
    CHECK_EQ(brightest_red(150, 400, 182, 416), 100);
    CHECK_EQ(brightest_red(200, 400, 248, 416), 200);
    no_joint_practice = 0;

    // Two clicks leave a switch as it was; 2 from an edited save goes to 0.
    start_game_state(GAME_MODE_PLAYING);
    no_university_coaching = 0;
    no_recruiting = 2;
    no_affiliate_transfer = 0;
    play("click 310 205\nclick 310 205\nclick 310 505\nclick 310 605\nshot management_settings\n", management_settings_loop);
    CHECK_EQ(no_university_coaching, 0);
    CHECK_EQ(no_recruiting, 0);
    CHECK_EQ(no_affiliate_transfer, 1);

    // "戻る" at once changes nothing.
    play("click 20 15\nclick 310 605\n", management_settings_loop);
    CHECK_EQ(no_affiliate_transfer, 1);
    no_affiliate_transfer = 0;
}

static void test_strain_screen()
{
    start_game_state(GAME_MODE_NONE);
    group_run_setting = 8;
    early_push_setting = 14;
    std::remove("settei/murisettei.dat");
    play("click 20 245\ntext 100\ntap ENTER\nclick 20 385\ntext 100\ntap ENTER\nclick 20 15\n",
         strain_settings_loop);
    CHECK(file_bytes("settei/murisettei.dat") == int_bytes({100, 100}));
    CHECK(group_debt_factor == 10.0 && surge_debt_factor == 10.0);
    // Typing alone changes memory; only "戻る" writes.
    std::remove("settei/murisettei.dat");
    play("click 20 245\ntext 5\ntap ENTER\n", strain_settings_loop);
    CHECK_EQ(group_run_setting, 5);
    CHECK(file_bytes("settei/murisettei.dat").empty());
}

// Each settings screen driven through its page: the clicks and typed numbers
// of one edge case, and the bytes of its file afterwards (no file: "").
static void test_settings_screens()
{
    std::string bl(100 * 4, '\0');
    {
        int v[100];
        for (int& x : v)
            x = 1;
        v[1] = 50;
        v[2] = 3;
        bl = int_bytes(v, 100);
    }
    int rates[20], powers[20][4];
    std::memcpy(rates, growth_type_percentages, sizeof rates);
    std::memcpy(powers, growth_type_powers, sizeof powers);
    std::string default_growth = int_bytes(rates, 20) + int_bytes(&powers[0][0], 80);
    rates[0] = 40;
    rates[11] = 10;
    std::string growth_rates_fixed = int_bytes(rates, 20) + int_bytes(&powers[0][0], 80);
    std::memcpy(rates, growth_type_percentages, sizeof rates);
    const int pattern3[4] = {1, 1, 1, 397};
    std::memcpy(powers[3], pattern3, sizeof pattern3);
    std::string growth_powers_fixed = int_bytes(rates, 20) + int_bytes(&powers[0][0], 80);

    struct Screen {
        const char* name;
        void (*screen)();
        const char* script;
        const char* path;
        std::string bytes;
    };
    const Screen cases[] = {
        // Out-of-range numbers are asked again; the boxes cannot be cancelled.
        {"strain", strain_settings_loop,
         "click 20 245\ntext 0\ntap ENTER\ntext 100\ntap ENTER\nclick 20 385\ntext 101\ntap ENTER\ntext 1\ntap ENTER\n"
         "shot settings_strain\nclick 20 15\n",
         "settei/murisettei.dat", int_bytes({100, 1})},
        {"condition and fatigue", condition_fatigue_settings_loop,
         "click 310 205\ntext 50\ntap ENTER\nclick 20 255\ntext 3\ntap ENTER\nshot settings_condition\nclick 20 15\n",
         "settei/blsettei.dat", bl},
        {"condition and fatigue: the pump fails before \"戻る\"", condition_fatigue_settings_loop,
         "click 310 205\ntext 50\ntap ENTER\n", "settei/blsettei.dat", ""},
        {"limit facing: 0 asked again, then 99", limit_face_settings_loop,
         "shot settings_limit_face\ntext 0\ntap ENTER\ntext 99\ntap ENTER\n", "settei/genkaichokumensisuusettei.dat",
         int_bytes({99})},
        {"limit facing: ESC", limit_face_settings_loop, "tap ESC\n", "settei/genkaichokumensisuusettei.dat", ""},
        {"provisional limit: 500", provisional_limit_settings_loop, "text 500\ntap ENTER\n",
         "settei/karijougensettei.dat", int_bytes({500})},
        {"provisional limit: ESC", provisional_limit_settings_loop, "tap ESC\n", "settei/karijougensettei.dat", ""},
        {"injury: ESC on the second keeps the first written", injury_settings_loop,
         "text 70\ntap ENTER\nshot settings_injury\ntap ESC\n", "settei/kegasettei.dat", int_bytes({70, 500})},
        {"injury: both", injury_settings_loop, "text 0\ntap ENTER\ntext 1000000\ntap ENTER\n", "settei/kegasettei.dat",
         int_bytes({0, 1000000})},
        {"injury: ESC on the first", injury_settings_loop, "tap ESC\n", "settei/kegasettei.dat", ""},
        // Pattern 0 at 40 sums to 90: "戻る" is refused; pattern 11 at 10 lets it write.
        {"growth rates", growth_type_settings_loop,
         "shot settings_growth\nclick 170 155\ntext 40\ntap ENTER\nclick 20 45\nwait 300\nshot settings_growth_sum\n"
         "tap SPACE\nclick 170 485\ntext 10\ntap ENTER\nclick 20 45\n",
         "settei/seichouryokusettei.dat", growth_rates_fixed},
        // Powers 100, 100, 100, 99 of pattern 3 are discarded; 1, 1, 1, 397 replace them.
        {"growth powers", growth_type_settings_loop,
         "click 300 245\ntext 100\ntap ENTER\ntext 100\ntap ENTER\ntext 100\ntap ENTER\nshot settings_growth_power\n"
         "text 99\ntap ENTER\nwait 300\ntap SPACE\n"
         "click 600 245\ntext 1\ntap ENTER\ntext 1\ntap ENTER\ntext 1\ntap ENTER\ntext 397\ntap ENTER\nclick 20 45\n",
         "settei/seichouryokusettei.dat", growth_powers_fixed},
        {"growth powers: ESC on the second year", growth_type_settings_loop,
         "click 300 245\ntext 397\ntap ENTER\ntap ESC\nclick 20 45\n", "settei/seichouryokusettei.dat", default_growth},
        {"special training: back unchanged still writes", special_training_settings_loop,
         "shot settings_special_training\nclick 20 205\n", "settei/tokkunkoukasettei.dat", int_bytes({0})},
        {"special training: Aまで", special_training_settings_loop, "click 20 405\nwait 300\ntap SPACE\n",
         "settei/tokkunkoukasettei.dat", int_bytes({1})},
        {"runner yearbooks: back writes nothing", runner_chronicle_settings_loop,
         "shot settings_runner_chronicle\nclick 20 205\n", "settei/senshunenpyou.dat", ""},
        {"runner yearbooks: every runner", runner_chronicle_settings_loop, "click 20 605\nwait 300\ntap SPACE\n",
         "settei/senshunenpyou.dat", std::string(1, '\1')},
        {"window mode: window", window_mode_settings_loop, "shot settings_window_mode\nclick 20 377\nwait 300\ntap SPACE\n",
         "settei/windowmode.dat", std::string(1, '\1')},
        {"window mode: full screen", window_mode_settings_loop, "click 20 305\nwait 300\ntap SPACE\n",
         "settei/windowmode.dat", std::string(1, '\0')},
    };
    for (const Screen& c : cases) {
        start_game_state(GAME_MODE_NONE);
        for (int file = 0; file < SETTINGS_FILE_COUNT; ++file)
            set_settings_defaults(file);
        std::system("rm -f settei/*");
        play(c.script, c.screen);
        std::string got;
        bool exists = read_file(c.path, got);
        bool same = exists == !c.bytes.empty() && got == c.bytes;
        if (!same)
            std::fprintf(stderr, "settings screen case \"%s\": %zu bytes in %s\n", c.name, got.size(), c.path);
        CHECK(same);
    }
    // settei/windowmode.dat cannot be written (a folder stands at its
    // temporary's name): no promise of a switch after restarting, and the
    // report says the screen stays as it is.
    start_game_state(GAME_MODE_NONE);
    std::system("rm -f settei/* && mkdir settei/windowmode.dat.tmp");
    play("click 20 377\nwait 300\n", window_mode_settings_loop);
    CHECK(!shows(300, 400, "ゲーム再起動後にウィンドウ画面に切り替わります。", kTextGrey));
    CHECK(shows(100, 200, "settei/windowmode.datに書き込めませんでした", kTextGrey));
    CHECK(shows(100, 230, "そのため、ゲームを再起動しても画面は切り替わりません", kTextGrey));
    CHECK(!shows(100, 230, "変更した値はこのまま有効ですが、次回起動時には元に戻ります", kTextGrey));
    std::system("rmdir settei/windowmode.dat.tmp");
    for (int file = 0; file < SETTINGS_FILE_COUNT; ++file)
        set_settings_defaults(file);
    update_strain_factors();
}

static void test_change_history_viewer()
{
    // 40 records: a heading, continuation lines and a blank line per entry.
    FILE* f = std::fopen("data/henkourireki.dat", "wb");
    for (int i = 0; i < 40; ++i) {
        ChronicleRecord r;
        std::memset(&r, 0, sizeof r);
        r.kind = i % 4 == 0 ? 0 : i % 4 == 3 ? -2 : -1;
        r.day = 62 - i / 4;
        if (r.kind != -2)
            std::snprintf(r.text, sizeof r.text, "line %d 100%%", i);
        std::fwrite(&r, sizeof r, 1, f);
    }
    std::fwrite("xyz", 1, 3, f);  // a trailing part of a record is left out
    std::fclose(f);

    change_history_position = 0;
    game_mode = GAME_MODE_NONE;
    play("tap DOWN\nwait 250\n"
         "tap DOWN\nwait 250\ntap DOWN\nwait 250\ntap DOWN\nwait 250\ntap DOWN\nwait 250\n"
         "click 20 15\n",
         show_change_history);
    CHECK_EQ(change_history_position, -37);  // at the bound: the last three lines on top
    CHECK_EQ(game_mode, (int)GAME_MODE_NONE);

    // Kept between openings; SHIFT+UP 30; CTRL+HOME; the wheel.
    play("tap UP\nwait 250\npress LSHIFT\ntap UP\nwait 250\nrelease LSHIFT\nclick 20 15\n", show_change_history);
    CHECK_EQ(change_history_position, 0);
    play("press LCTRL\ntap END\nwait 250\nrelease LCTRL\nwheel 1\nwait 50\nclick 20 15\n", show_change_history);
    CHECK_EQ(change_history_position, -35);
    // Row 0 holds line 35, a blank line; row 1 line 36, a heading with its label.
    CHECK_EQ(lit_pixels(2, 50, 1000, 66), 0);
    CHECK(lit_pixels(2, 74, 140, 90) > 0);
    CHECK(lit_pixels(150, 74, 400, 90) > 0);

    // The program's own list: the Ver0.62 heading in the top row of a fresh
    // run or after a new game, and the end of the list at 3 - 302.
    write_change_history();
    CHECK_EQ((int)file_bytes("data/henkourireki.dat").size(), 34126);
    reset_world_for_new_game();
    CHECK_EQ(change_history_position, 0);
    play("wait 50\n", show_change_history);
    shot("change_history_top");
    CHECK(lit_pixels(2, 50, 140, 66) > 0);
    game_mode = GAME_MODE_NONE;
    play("press RCTRL\ntap END\nwait 250\nrelease RCTRL\nclick 20 15\n", show_change_history);
    CHECK_EQ(change_history_position, -299);
    shot("change_history_end");
    CHECK(lit_pixels(150, 50, 600, 114) > 0);   // the last three lines
    CHECK_EQ(lit_pixels(0, 122, 1023, 767), 0);  // and nothing below them

    // A missing file: the message, a key, back.
    std::remove("data/henkourireki.dat");
    game_mode = GAME_MODE_NONE;
    play("wait 100\ntap SPACE\nwait 400\n", show_change_history);
    CHECK_EQ(game_mode, (int)GAME_MODE_NONE);
    CHECK(lit_pixels(240, 372, 600, 390) > 0);
}

static void test_change_history_keys()
{
    struct K {
        int position, count;
        HistoryKeys keys;  // up, down, home, end, shift, ctrl
        int acted, result;
    };
    const K cases[] = {
        {-50, 302, {1, 0, 0, 0, 0, 0}, 1, -40},
        {-5, 302, {1, 0, 0, 0, 0, 0}, 1, 0},        // at most 0
        {0, 302, {1, 0, 0, 0, 0, 0}, 1, 0},         // at the top: still acts (waits and redraws)
        {-295, 302, {0, 1, 0, 0, 0, 0}, 1, -299},   // at least 3 - n
        {-299, 302, {0, 1, 0, 0, 0, 0}, 1, -299},
        {-100, 302, {1, 0, 0, 0, 1, 1}, 1, -70},    // SHIFT+CTRL+UP: the SHIFT test comes first
        {-100, 302, {0, 1, 0, 0, 1, 0}, 1, -130},
        {-100, 302, {1, 0, 0, 0, 0, 1}, 1, 0},      // CTRL+UP: 300
        {0, 302, {0, 1, 0, 0, 0, 1}, 1, -299},      // CTRL+DOWN
        {-100, 302, {0, 0, 1, 0, 0, 1}, 1, 0},      // CTRL+HOME
        {-100, 302, {1, 0, 0, 1, 0, 1}, 1, -299},   // CTRL+END before the arrows
        {-100, 302, {0, 0, 1, 1, 0, 0}, 0, -100},   // HOME or END without CTRL
        {-100, 302, {0, 0, 0, 0, 1, 1}, 0, -100},   // modifiers alone
        {0, 2, {0, 1, 0, 0, 0, 0}, 1, 0},           // shorter than three lines: stays on top
        {0, 1, {0, 0, 0, 1, 0, 1}, 1, 0},
    };
    for (const K& c : cases) {
        int acted = -1;
        int p = change_history_key_position(c.position, c.count, c.keys, &acted);
        CHECK_EQ(acted, c.acted);
        CHECK_EQ(p, c.result);
    }
    // The wheel: two lines a notch, within the same bounds.
    CHECK_EQ(scroll_change_history(-1, 2, 302), 0);
    CHECK_EQ(scroll_change_history(-298, -2, 302), -299);
    CHECK_EQ(scroll_change_history(-10, -2, 302), -12);
}

static void test_past_weather()
{
    const WeatherLogRecord recs[] = {{1, 4, 5, 0, 0}, {1, 4, 15, 3, 4}, {1, 4, 25, 1, 1}};
    FILE* f = std::fopen(WEATHER_LOG_PATH, "wb");
    std::fwrite(recs, sizeof recs[0], 3, f);
    std::fclose(f);

    // Year 1, April, day 10 refused and asked again, then 15: the date line.
    // ENTER still held from the MENU does not leave the page.
    start_game_state(GAME_MODE_PLAYING);
    current_year = 2;
    play("press ENTER\nwait 300\nrelease ENTER\nwait 50\nclick 130 70\ntext 1\ntap ENTER\ntext 4\ntap ENTER\ntext 10\ntap ENTER\ntext 15\ntap ENTER\nwait 500\n",
         show_past_weather);
    shot("past_weather");
    CHECK(lit_pixels(0, 30, 240, 46) > 0);

    // ENTER leaves the page (not the window going away).
    start_game_state(GAME_MODE_PLAYING);
    play("wait 100\ntap ENTER\nwait 300\n", show_past_weather);
    CHECK_EQ(game_mode, (int)GAME_MODE_PLAYING);
    CHECK_EQ(lit_pixels(0, 30, 240, 46), 0);  // opened with no date

    // A cancelled month keeps the year only: no date line.
    play("wait 50\nclick 130 70\ntext 1\ntap ENTER\ntap ESC\nwait 500\n", show_past_weather);
    CHECK_EQ(lit_pixels(0, 30, 240, 46), 0);

    // No log at all: the page says so where the date would stand, and goes on.
    std::remove(WEATHER_LOG_PATH);
    start_game_state(GAME_MODE_PLAYING);
    play("wait 50\nclick 130 70\ntext 1\ntap ENTER\ntext 4\ntap ENTER\ntext 5\ntap ENTER\nwait 500\nshot past_weather_no_log\n"
         "tap ENTER\nwait 300\n",
         show_past_weather);
    CHECK(lit_pixels(240, 30, 400, 46) > 0);  // longer than any date line
    CHECK(lit_pixels(122, 65, 218, 81) > 0);
    CHECK_EQ(game_mode, (int)GAME_MODE_PLAYING);
}

static void test_schedule_and_graduates()
{
    start_game_state(GAME_MODE_NONE);
    play("wait 50\nclick 500 500\n", show_annual_schedule);
    CHECK_EQ(lit_pixels(300, 0, 460, 16), 0);
    start_game_state(GAME_MODE_PLAYING);
    current_year = 3;
    current_month = 6;
    current_day = 15;
    play("wait 50\nclick 500 500\n", show_annual_schedule);
    shot("annual_schedule");
    CHECK(lit_pixels(300, 0, 460, 16) > 0);
    play("wait 50\nclick 500 500\n", show_school_kinds_help);
    shot("school_kinds_help");
    char line[64];
    format_schedule_current_turn(line, sizeof line);
    CHECK(std::strcmp(line, "現在3年6月中旬") == 0);

    holiday_active = 1;
    CHECK_EQ(screen_after_load(), (int)SCREEN_HOLIDAY);
    holiday_active = 0;
    CHECK_EQ(screen_after_load(), (int)SCREEN_NEWS);

    struct G {
        int mode, year, month, shown;
    };
    const G g[] = {{10, 2, 3, 0}, {10, 2, 4, 1}, {10, 2, 12, 1}, {10, 3, 1, 1}, {10, 1, 12, 0}, {0, 5, 4, 0}};
    for (const G& c : g) {
        game_mode = c.mode;
        current_year = c.year;
        current_month = c.month;
        CHECK_EQ(graduates_list_available(), c.shown);
    }
}

int main()
{
    if (const char* bin = std::getenv("KORI_BINARY_DIR")) {
        shot_dir = std::string(bin) + "/shots/menu";
        std::system(("mkdir -p " + shot_dir).c_str());
    }
    char dir_template[] = "/tmp/kori_menu_XXXXXX";
    std::string dir = mkdtemp(dir_template);
    CHECK_EQ(chdir(dir.c_str()), 0);
    std::system("mkdir -p settei save data/tenki");
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    CHECK(font_16 >= 0);
    if (!shot_dir.empty())
        headless_set_shot_dir(shot_dir.c_str());

    test_menu_pages();
    test_holiday_mode();
    test_inline_prompts();
    test_quit();
    test_management();
    test_strain_screen();
    test_settings_screens();
    test_change_history_viewer();
    test_change_history_keys();
    test_past_weather();
    test_schedule_and_graduates();

    DxLib_End();
    std::system(("rm -rf " + dir).c_str());
    return check_summary();
}
