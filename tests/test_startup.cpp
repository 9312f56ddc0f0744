// Start-up run in-process on the headless backend: the silent end without
// settei/windowmode.dat, a missing name file, a full start, the two title
// screens and the unexpected-mode page, checked on the framebuffer; a write
// of the start-up that fails, told there.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <jpeglib.h>

#include "core/game_values.h"
#include "core/main_loop.h"
#include "core/models.h"
#include "core/settings.h"
#include "core/win_main.h"
#include "core/write_failure.h"
#include "entry/leg_time_net.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/frame_check.h"
#include "tests/screen_text.h"

static std::string base;

static void run_in_fresh_copy(const char* name)
{
    const char* runtime = std::getenv("KORI_RUNTIME_DIR");
    std::string dir = base + "/" + name;
    std::string cmd = "cp -r '" + std::string(runtime ? runtime : "game") + "' '" + dir + "' && rm -f '" + dir +
                      "'/settei/*.dat '" + dir + "'/title.jpg '" + dir + "'/data/henkourireki.dat && printf '\\001' > '" + dir +
                      "/settei/windowmode.dat'";
    if (std::system(cmd.c_str()) != 0 || chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "cannot set up %s\n", dir.c_str());
        std::exit(1);
    }
}

static void load_script(const char* text)
{
    char error[256];
    if (headless_load_script_text(text, "test", error, sizeof error) != 0) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

static int files_in_settei()
{
    int n = 0;
    for (int f = 0; f < SETTINGS_FILE_COUNT; ++f)
        n += access(settings_file_path(f), F_OK) == 0;
    return n;
}

// Pixels inside x1 <= x < x2, y1 <= y < y2 drawn in this colour over the
// background: at least halfway from the background to the colour in every
// channel (text edges are blended).
static int count_colour(int x1, int y1, int x2, int y2, unsigned colour, unsigned background = 0)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            unsigned p = g_framebuffer[y][x];
            int ok = p != background || colour == background;
            for (int shift = 0; shift < 24 && ok; shift += 8) {
                int pc = (p >> shift) & 255, cc = (colour >> shift) & 255, bc = (background >> shift) & 255;
                if (cc == bc)
                    ok = pc == bc;
                else
                    ok = 2 * (pc - bc) * (cc > bc ? 1 : -1) >= (cc > bc ? cc - bc : bc - cc) &&
                         (cc > bc ? pc <= cc : pc >= cc);
            }
            n += ok;
        }
    return n;
}

static const unsigned RED = 0xff0000, BLACK = 0x000000;

static void test_no_window_mode_file()
{
    run_in_fresh_copy("no_windowmode");
    std::remove("settei/windowmode.dat");
    uint64_t frames = headless_frame_count();
    CHECK_EQ(win_main(), 0);
    CHECK(headless_frame_count() == frames);  // nothing was ever shown
    CHECK_EQ(files_in_settei(), 0);
    CHECK(access("data/henkourireki.dat", F_OK) != 0);  // the library was never started
}

static void test_missing_name_file()
{
    run_in_fresh_copy("no_tikuid");
    std::remove("data/name/tikuid.txt");
    load_script("tap ENTER\n");
    leg_time_net_output_bias = 0.0;
    leg_time_net_output_weights[2] = 0.0;
    CHECK_EQ(win_main(), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(headless_script_line(), 0);  // the key was taken
    // The start filled the leg-time network's weights before the name files.
    CHECK(leg_time_net_output_bias == 0.08186673546875599);
    CHECK(leg_time_net_output_weights[2] == 0.024591089455589604);
    // "tikuid.txtの読み込みに失敗" in grey at (100, 100), nothing else on screen.
    CHECK(count_colour(100, 100, 400, 117, GREY) > 100);
    CHECK_EQ(count_colour(0, 0, 1024, 99, GREY), 0);
    CHECK_EQ(count_colour(0, 118, 1024, 768, GREY), 0);
    CHECK_EQ(files_in_settei(), 0);  // settings neither read nor created
}

// A full start for each kind of settei/windowmode.dat byte: 1 runs in a
// window whose close box does nothing and that keeps running without the
// focus; any other byte runs full screen with neither flag set.
static void test_full_start()
{
    const struct {
        const char* dir;
        unsigned char byte;
        int window, close_enabled, always_run;
    } cases[] = {{"full_window", 1, 1, 0, 1}, {"full_screen", 0, 0, 1, 0}, {"full_screen2", 2, 0, 1, 0}};
    for (const auto& c : cases) {
        run_in_fresh_copy(c.dir);
        FILE* f = std::fopen("settei/windowmode.dat", "wb");
        std::fputc(c.byte, f);
        std::fclose(f);
        // The library's settings as a fresh process has them.
        ChangeWindowMode(FALSE);
        SetWindowUserCloseEnableFlag(TRUE);
        SetAlwaysRunFlag(FALSE);
        SetMouseDispFlag(FALSE);
        SetMainWindowText("");
        game_mode = 77;
        screen_state = 5;
        holiday_active = 1;
        // A key passes the title; the end of the script closes the window.
        load_script("tap ENTER\n");
        CHECK_EQ(win_main(), 0);
        CHECK_EQ(game_mode, GAME_MODE_QUIT);
        CHECK_EQ(holiday_active, 0);
        CHECK_EQ(screen_state, SCREEN_MENU);
        CHECK_EQ(files_in_settei(), SETTINGS_FILE_COUNT);
        CHECK(access("data/henkourireki.dat", F_OK) == 0);
        CHECK_EQ(window_mode, c.byte);
        CHECK_EQ(GetWindowModeFlag(), c.window);
        CHECK_EQ(g_user_close_enabled, c.close_enabled);
        CHECK_EQ(g_always_run, c.always_run);
        CHECK_EQ(g_mouse_visible, 1);
        CHECK(std::strcmp(g_window_title, "KORIMARU2") == 0);
    }
    ChangeWindowMode(FALSE);
    SetWindowUserCloseEnableFlag(TRUE);
    SetAlwaysRunFlag(FALSE);
}

// data/henkourireki.dat cannot be written (a folder stands at its
// temporary's name): the start says so before the title, naming that cause
// in words for the start, and the failure is not told again later.
static void test_startup_write_failure()
{
    run_in_fresh_copy("startup_write");
    mkdir("data/henkourireki.dat.tmp", 0755);
    headless_set_max_frames(1);  // the window goes with the first frame shown
    load_script("");
    CHECK_EQ(win_main(), 0);
    headless_set_max_frames(0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(write_failure_noted(), 0);  // told
    static uint32_t first[SCREEN_H][SCREEN_W];
    std::memcpy(first, g_framebuffer, sizeof first);
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    std::memcpy(g_framebuffer, first, sizeof first);
    CHECK(shows(80, 315, "data/henkourireki.datの書き込みに失敗しました", kTextRed));
    CHECK(shows(80, 345, "ファイルの場所にフォルダがあります。ゲームはこのまま始められます。", kTextGrey));
    CHECK(shows(80, 370, "その場所にあるものを移すまで、このファイルは書き込まれません。", kTextGrey));
    CHECK(!shows(80, 345, "ファイルの場所にフォルダがあります。進行中のターンはここで終わります。", kTextGrey));
    CHECK(access("data/henkourireki.dat", F_OK) != 0);
    DxLib_End();

    // A key passes the message, then the title; the MENU shows nothing more.
    run_in_fresh_copy("startup_write_keys");
    mkdir("data/henkourireki.dat.tmp", 0755);
    load_script("tap ENTER\nwait 300\ntap ENTER\nwait 300\n");
    CHECK_EQ(win_main(), 0);
    CHECK_EQ(write_failure_noted(), 0);
    CHECK_EQ(headless_script_line(), 0);
}

static void write_white_jpeg(const char* path)
{
    FILE* f = std::fopen(path, "wb");
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = 1024;
    c.image_height = 768;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    static unsigned char row[1024 * 3];
    std::memset(row, 255, sizeof row);
    JSAMPROW rows[1] = {row};
    while (c.next_scanline < c.image_height)
        jpeg_write_scanlines(&c, rows, 1);
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

static void test_title_screens()
{
    run_in_fresh_copy("title");
    CHECK_EQ(DxLib_Init(), 0);
    font_40 = CreateFontToHandle(nullptr, 40, 3);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);

    // Without title.jpg: the text title, the hint, "Hit Any Key", the notice at the bottom.
    draw_title_screen();
    CHECK(count_colour(435, 30, 700, 72, GREY) > 100);     // "コリマル2"
    CHECK(count_colour(10, 678, 1024, 695, GREY) > 300);   // the hint line
    CHECK(count_colour(462, 708, 620, 733, GREY) > 100);   // "Hit Any Key"
    CHECK(count_colour(10, 756, 1024, 768, GREY) > 300);   // the notice
    CHECK_EQ(count_colour(0, 0, 1024, 29, GREY), 0);
    CHECK_EQ(count_colour(0, 80, 1024, 670, GREY), 0);

    // With it: the picture, the "2" laid over it and the notice at the top, in black.
    write_white_jpeg("title.jpg");
    draw_title_screen();
    CHECK(g_framebuffer[400][100] >= 0xf0f0f0);
    const unsigned WHITE = 0xffffff;
    CHECK(count_colour(620, 698, 680, 740, BLACK, WHITE) > 50);  // the "2" after five full-width spaces
    CHECK_EQ(count_colour(420, 698, 610, 740, BLACK, WHITE), 0);  // the spaces draw nothing
    CHECK(count_colour(10, 0, 1024, 13, BLACK, WHITE) > 300);     // the notice
    CHECK_EQ(count_colour(0, 20, 1024, 690, BLACK, WHITE), 0);    // no text title, no hint
    CHECK_EQ(count_colour(0, 740, 1024, 768, BLACK, WHITE), 0);
    DxLib_End();
}

static void test_unexpected_mode()
{
    run_in_fresh_copy("mode");
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    const int modes[] = {-1, 2, 9};
    for (int mode : modes) {
        load_script("tap ENTER\n");
        game_mode = mode;
        screen_state = SCREEN_MENU;
        game_main_root();
        CHECK_EQ(game_mode, GAME_MODE_QUIT);
        CHECK_EQ(headless_script_line(), 0);  // it waited for the key
        // "エラー: game_main_root内で想定外のmode%d" in red at (140, 200), "Hit Any Key" in grey at (240, 240).
        CHECK(count_colour(140, 200, 600, 217, RED) > 200);
        CHECK(count_colour(240, 240, 360, 257, GREY) > 50);
        CHECK_EQ(count_colour(0, 0, 1024, 199, RED), 0);
    }
    // Holiday mode: one frame with the target and the date, then a turn is
    // asked for (the window closes after that frame, so no turn runs here).
    load_script("");
    headless_set_max_frames(1);
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_HOLIDAY;
    holiday_active = 1;
    holiday_end_year = 3;
    holiday_end_month = 8;
    current_year = 2;
    current_month = 11;
    current_day = 15;
    game_main_root();
    headless_set_max_frames(0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(holiday_active, 1);
    CHECK_EQ(screen_state, SCREEN_HOLIDAY);
    CHECK(count_colour(140, 200, 500, 217, GREY) > 200);  // "3年8月までルンルン休暇中(ESCキーで中断)"
    CHECK(count_colour(140, 240, 280, 257, GREY) > 50);   // "現在2年11月15日"
    CHECK_EQ(count_colour(0, 0, 1024, 768, RED), 0);

    // A number no screen has shows the
    // MENU of a running game instead of idling; screen_state 5 runs the
    // records screen: its notice, then the screen with 記録画面 grey.
    const unsigned GREEN = 0x00c800;
    for (int state : {7, (int)SCREEN_RECORDS}) {
        int records = state == SCREEN_RECORDS;
        load_script("");
        headless_set_max_frames(records ? 2 : 1);
        game_mode = GAME_MODE_PLAYING;
        screen_state = state;
        game_main_root();
        headless_set_max_frames(0);
        CHECK_EQ(game_mode, GAME_MODE_QUIT);
        if (records) {
            CHECK_EQ(screen_state, SCREEN_RECORDS);
            CHECK(count_colour(290, 0, 354, 17, GREY) > 50);  // "記録画面"
            CHECK_EQ(count_colour(290, 0, 354, 17, GREEN), 0);
            CHECK(count_colour(0, 0, 32, 17, GREEN) > 20);    // "MENU"
            continue;
        }
        CHECK_EQ(screen_state, SCREEN_MENU);
        CHECK(count_colour(0, 20, 128, 37, GREEN) > 100);    // "今のゲームに戻る"
        CHECK(count_colour(240, 500, 336, 517, GREEN) > 50); // "ルンルン休暇"
    }

    // game_mode 1 on entry: returns at once, nothing drawn.
    uint64_t frames = headless_frame_count();
    game_mode = GAME_MODE_QUIT;
    game_main_root();
    CHECK(headless_frame_count() == frames);
    DxLib_End();
}


// The pool models share one file but not their colours: recolouring pool
// model 5 leaves model 6 as it was drawn.
static void test_pool_models_coloured_apart()
{
    run_in_fresh_copy("pool");
    CHECK_EQ(DxLib_Init(), 0);
    load_university_models();
    load_hs_models();
    keep_camera_defaults();
    SetCameraPositionAndTarget_UpVecY(VGet(0.0f, 10.0f, -150.0f), VGet(0.0f, 10.0f, 0.0f));
    int m5 = hs_model_handles[5], m6 = hs_model_handles[6];
    CHECK(m5 != m6 && m5 >= 0 && m6 >= 0);
    MV1SetPosition(m6, VGet(0.0f, 0.0f, 0.0f));
    ClearDrawScreen();
    MV1DrawModel(m6);
    uint64_t before = frame_hash();
    CHECK(lit_pixels() > 200);  // the model is in view
    apply_uniform_colours(m5, 255, 0, 0, 255, 0, 0);
    ClearDrawScreen();
    MV1DrawModel(m6);
    CHECK(frame_hash() == before);
    apply_uniform_colours(m6, 255, 0, 0, 255, 0, 0);
    ClearDrawScreen();
    MV1DrawModel(m6);
    CHECK(frame_hash() != before);
    delete_runner_models();
    DxLib_End();
}

int main()
{
    char dir[] = "/tmp/kori_startup_XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    base = dir;
    test_no_window_mode_file();
    test_missing_name_file();
    test_full_start();
    test_startup_write_failure();
    test_title_screens();
    test_unexpected_mode();
    test_pool_models_coloured_apart();
    if (chdir("/") == 0)
        std::system((std::string("rm -rf ") + base).c_str());
    return check_summary();
}
