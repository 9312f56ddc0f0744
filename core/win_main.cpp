// Start-up and shutdown: the window, the constant data, fonts, images, runner
// models and settings, the title, the main loop, and the release of it all.
#include "core/win_main.h"

#include "core/game_values.h"
#include "core/main_loop.h"
#include "core/models.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "entry/leg_time_net.h"
#include "menu/change_history.h"
#include "platform/platform.h"

static const char notice_text[] =
    "※このゲームに登場する人物・団体は架空のものであり、実在の人物・団体とは一切関係ありません。";

static void create_fonts()
{
    font_40 = CreateFontToHandle(nullptr, 40, 3, -1, -1, -1, FALSE, -1);
    font_24 = CreateFontToHandle(nullptr, 24, -1, -1, -1, -1, FALSE, -1);
    font_12 = CreateFontToHandle(nullptr, 12, -1, -1, -1, -1, FALSE, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1, -1, -1, -1, FALSE, -1);
}

static void delete_fonts_and_images()
{
    DeleteFontToHandle(font_40);
    DeleteFontToHandle(font_24);
    DeleteFontToHandle(font_12);
    DeleteFontToHandle(font_16);
    DeleteGraph(image_hito);
    DeleteGraph(image_hito16);
}

// The title picture with its overlay, or the text title when it is missing.
void draw_title_screen()
{
    ClearDrawScreen();
    if (LoadGraphScreen(0, 0, "title.jpg", FALSE) != -1) {
        unsigned black = GetColor(0, 0, 0);
        DrawStringToHandle(420, 698, "　　　　　2", black, font_40);
        DrawStringToHandle(10, 0, notice_text, black, font_12);
    } else {
        unsigned grey = GetColor(200, 200, 200);
        DrawStringToHandle(435, 30, "コリマル2", grey, font_40);
        DrawStringToHandle(10, 678,
                           "このままでもゲームに支障はありませんが、title.jpgを実行ファイルと同じフォルダに入れると"
                           "起動時に画像が表示されます。",
                           grey, font_16);
        DrawStringToHandle(462, 708, "Hit Any Key", grey, font_24);
        DrawStringToHandle(10, 756, notice_text, grey, font_12);
    }
    ScreenFlip();
}

// Another copy of the game owns this folder: said in a window of its own,
// and nothing of the folder is read or written.
static void show_folder_in_use()
{
    ChangeWindowMode(TRUE);
    SetOutApplicationLogValidFlag(FALSE);
    if (DxLib_Init() == -1)
        return;
    SetDrawScreen(DX_SCREEN_BACK);
    int font = CreateFontToHandle(nullptr, 16, -1, -1, -1, -1, FALSE, -1);
    unsigned grey = GetColor(200, 200, 200);
    ClearDrawScreen();
    DrawStringToHandle(100, 100, "このフォルダのコリマル2は既に起動しています。", grey, font);
    DrawStringToHandle(100, 130, "同じフォルダで二つ同時には遊べません。起動中のゲームを使ってください。", grey, font);
    DrawStringToHandle(100, 170, "Hit Any Key", grey, font);
    ScreenFlip();
    WaitKey();
    DeleteFontToHandle(font);
    DxLib_End();
}

int win_main()
{
    SetGraphMode(1024, 768, 16, 60);
    SetMainWindowText("KORIMARU2");
    // One copy of the game at a time owns the folder: two would write the
    // same temporaries, and a second start-up's recovery would remove the
    // first one's save in progress.
    if (platform_own_folder() != 0) {
        show_folder_in_use();
        return 1;
    }
    if (!read_window_mode_file())
        return 0;  // no settei/windowmode.dat: end silently, before any window
    if (window_mode == 1) {
        ChangeWindowMode(TRUE);
        SetWindowUserCloseEnableFlag(FALSE);
        SetAlwaysRunFlag(TRUE);
    }
    // The window first: a start where none can be had ends before the
    // folder is touched.
    if (SetOutApplicationLogValidFlag(FALSE) == -1)
        return -1;
    if (DxLib_Init() == -1)
        return -1;
    // A save cut off by a crash or a power loss is finished (or dropped)
    // before anything reads save/.
    recover_save_set();
    // From here on every change under data/ is kept for the save it belongs to.
    start_undo_log();
    SetDrawScreen(DX_SCREEN_BACK);
    SetMouseDispFlag(TRUE);

    init_leg_time_net_weights();
    write_change_history();
    init_fixed_tables();
    create_fonts();
    image_hito = LoadGraph("gazou/hito.png", FALSE);
    image_hito16 = LoadGraph("gazou/hito16.png", FALSE);

    const char* failure = nullptr;
    if (load_name_files(&failure) != 0) {
        ClearDrawScreen();
        DrawStringToHandle(100, 100, failure, GetColor(200, 200, 200), font_16);
        ScreenFlip();
        WaitKey();
        game_mode = GAME_MODE_QUIT;
        delete_fonts_and_images();
        DxLib_End();
        return 0;
    }

    load_university_models();
    load_hs_models();
    keep_camera_defaults();
    read_startup_settings();
    // The start-up's own writes (the change history, missing settings
    // files) that failed are told here, before the title.
    int window_gone = write_failure_noted() && !tell_write_failure(WRITE_TOLD_AT_START);

    // The world tables are mapped in the background while the title and the
    // MENU wait for the player (once the title shows, so as not to delay it).
    int key = -1;
    if (!window_gone) {
        draw_title_screen();
        prepare_world_memory();
        key = WaitKey();
    }

    game_mode = GAME_MODE_NONE;
    holiday_active = 0;
    screen_state = SCREEN_MENU;
    if (key == -1)
        game_mode = GAME_MODE_QUIT;  // the window went while the title waited
    game_main_root();

    stop_world_memory_prefault();
    delete_fonts_and_images();
    delete_runner_models();
    DxLib_End();
    return 0;
}
