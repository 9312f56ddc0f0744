/*
 * The picker screens' blocking helpers live here: waits, a number dialog, a rename field, a school
 * search, a check of squad counts and a model preview. Those that wait for input report a closed
 * window in one way: they set game_mode to GAME_MODE_QUIT and return a failure value, so the
 * caller can leave its own loop. The search hands its text over in school_search_text, which
 * find_school_by_search then reads.
 */
#include "menu/picker_common.h"

#include <cstring>

#include "core/game_values.h"
#include "core/input.h"
#include "core/models.h"
#include "core/text.h"
#include "core/world.h"
#include "menu/school_search.h"
#include "platform/platform.h"

unsigned grey_colour()
{
    return GetColor(200, 200, 200);
}

unsigned green_colour()
{
    return GetColor(0, 200, 0);
}

int picker_game_ending()
{
    // Every negative mode is folded into GAME_MODE_QUIT, so later tests need to compare with one
    // value only.
    if (game_mode < 0)
        game_mode = GAME_MODE_QUIT;
    return game_mode == GAME_MODE_QUIT;
}

int picker_pump()
{
    Sleep(1);
    if (ProcessMessage() == 0)
        return 1;
    game_mode = GAME_MODE_QUIT;
    return 0;
}

int wait_screen_start()
{
    if (wait_release_then_press() == 0)
        return 1;
    game_mode = GAME_MODE_QUIT;
    return 0;
}

int wait_enter_down_and_up()
{
    // Down first, then up: the text box can return with ENTER still held, and waiting for the
    // release keeps that press from reaching the next screen. An inactive window ends either wait.
    while (!window_inactive() && CheckHitKey(KEY_INPUT_RETURN) == 0)
        if (!picker_pump())
            return 0;
    while (!window_inactive() && CheckHitKey(KEY_INPUT_RETURN) != 0)
        if (!picker_pump())
            return 0;
    return 1;
}

int ask_number(const char* line1, const char* line2, int min, int max)
{
    ClearDrawScreen();
    DrawStringToHandle(100, 150, line1, grey_colour(), font_16);
    DrawStringToHandle(100, 170, line2, grey_colour(), font_16);
    ScreenFlip();
    // KeyInputNumber takes the maximum before the minimum. With min 0 and max 100 a closed window
    // gives -1 and ESC gives 101; both are returned as -1, so only game_mode tells the caller
    // which it was.
    int v = KeyInputNumber(200, 200, max, min, TRUE);
    if (v < min) {
        game_mode = GAME_MODE_QUIT;
        return min - 1;
    }
    return v > max ? min - 1 : v;
}

static void draw_rename_page(const char* name, const char* const hints[3], int field)
{
    unsigned grey = grey_colour();
    ClearDrawScreen();
    DrawFormatStringToHandle(300, 150, grey, font_16, "%sの名前変更", name);
    DrawStringToHandle(300, 180, "全角6文字以内で入力してください（ESCでキャンセル、ENTERで確定）", grey, font_16);
    for (int i = 0; i < 3; ++i)
        DrawStringToHandle(0, 708 + 20 * i, hints[i], grey, font_16);
    DrawKeyInputModeString(640, 480);
    DrawKeyInputString(280, 417, field);
    ScreenFlip();
}

const char* const hs_rename_hints[3] = {
    "※新たに新規ゲームスタートさせても高校名の変更を保持させたい場合には、",
    "　data>nameフォルダの中のname_koukou.txtを弄る必要があります。",
    "　ただし、自己責任でお願いします。",
};

const char* const univ_rename_hints[3] = {
    "※新たに新規ゲームスタートさせても大学名の変更を保持させたい場合には、",
    "　data>nameフォルダの中のname_univ.txtを弄る必要があります。",
    "　ただし、自己責任でお願いします。",
};

int rename_school_field(char* name, const char* const hints[3])
{
    char shown[NAME_LEN];
    // A copy for the page title and the field's first text; name itself stays untouched until
    // ENTER confirms.
    copy_text_cut(shown, NAME_LEN, name);
    int field = MakeKeyInput(NAME_LEN - 1, TRUE, FALSE, FALSE);
    // Without an input handle the name is kept and 1 returned, because the program is not ending.
    if (field < 0)
        return 1;
    SetKeyInputString(shown, field);
    SetActiveKeyInput(field);
    int state;
    // CheckKeyInput gives 0 during typing, 1 on ENTER, 2 on ESC and a negative value on an error.
    // ESC thus skips both branches below and reaches the waiting page with the old name.
    while ((state = CheckKeyInput(field)) == 0) {
        draw_rename_page(shown, hints, field);
        if (ProcessMessage() != 0) {
            DeleteKeyInput(field);
            game_mode = GAME_MODE_QUIT;
            return 0;
        }
    }
    if (state == 1) {
        char typed[64] = {0};
        GetKeyInputString(typed, field);
        copy_text_cut(name, NAME_LEN, typed);
    }
    DeleteKeyInput(field);
    if (state < 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    ClearDrawScreen();
    DrawStringToHandle(300, 180, "少々お待ちください…", grey_colour(), font_16);
    ScreenFlip();
    WaitTimer(1000);
    return 1;
}

int read_school_search_text()
{
    DrawBox(0, 600, 800, 767, GetColor(0, 50, 0), TRUE);
    DrawStringToHandle(10, 660, "検索する高校名を全角6文字以内で入力してください(ENTERで確定、ESCでキャンセル)",
                       grey_colour(), font_16);
    char typed[NAME_LEN] = {0};
    int r = KeyInputString(10, 680, NAME_LEN - 1, typed, TRUE);
    if (r < 0) {
        game_mode = GAME_MODE_QUIT;
        return -1;
    }
    if (r != 1)
        return 0;
    copy_text_cut(school_search_text, NAME_LEN, typed);
    return 1;
}

int run_school_search_box()
{
    int r = read_school_search_text();
    if (r < 0)
        return -2;
    if (r == 0)
        return -1;
    if (!wait_enter_down_and_up())
        return -2;
    return find_school_by_search();
}

int draw_squad_check_failure(const int* first_team, int stride, int runners, int teams, int squad,
                             const char* first_name, int name_stride, const char* kind)
{
    // Static, so it still holds the previous call's counts until zeroed. teams must not exceed
    // NUM_HIGH_SCHOOLS.
    static int count[NUM_HIGH_SCHOOLS];
    for (int t = 0; t < teams; ++t)
        count[t] = 0;
    int total = 0;
    for (int i = 0; i < runners; ++i) {
        // The stride is in bytes, hence the char pointer: with a stride of 100, runner 2 is read
        // 200 bytes after first_team.
        int t = *(const int*)((const char*)first_team + (long)i * stride);
        if (t >= 0 && t < teams) {
            ++count[t];
            ++total;
        }
    }
    unsigned grey = grey_colour();
    // Runners with a team number out of range are missing from total: one among 1600 gives 1599.
    // If the total is right, a lopsided exchange leaves one team short and another over, and the
    // loop below reports the lower-numbered.
    if (total != runners) {
        ClearDrawScreen();
        DrawFormatStringToHandle(0, 150, grey, font_16, "入れ替えに失敗、合計人数%d Hit Any Key", total);
        return 1;
    }
    for (int t = 0; t < teams; ++t)
        if (count[t] != squad) {
            ClearDrawScreen();
            DrawFormatStringToHandle(0, 150, grey, font_16, "入れ替えに失敗、%s%s割振り人数%d Hit Any Key",
                                     first_name + (long)t * name_stride, kind, count[t]);
            return 1;
        }
    return 0;
}

void draw_uniform_preview(int model, float x, float y, float z)
{
    SetCameraViewMatrix(default_camera_matrix);
    SetLightDirection(default_light_direction);
    SetLightPosition(default_light_position);
    MV1SetPosition(model, VGet(x, y, z));
    MV1SetRotationXYZ(model, VGet(0.0f, 0.0f, 0.0f));
    MV1SetScale(model, VGet(20.0f, 20.0f, 20.0f));
    MV1DrawModel(model);
    // Rotation and scale are put back after the draw, but the position is not: whoever draws the
    // model next must place it.
    MV1SetRotationXYZ(model, VGet(0.0f, -3.14159265f / 2.0f, 0.0f));
    MV1SetScale(model, VGet(1.0f, 1.0f, 1.0f));
}
