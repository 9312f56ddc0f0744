/*
 * Draws the MENU, sends clicks to the pages behind it, and handles holiday mode and quitting.
 * menu_screen_loop alternates menu_pass, the message pump and a redraw until a pass returns 1 or
 * the game is ending; screen_state and game_mode carry the outcome to the caller. Which buttons
 * work depends on game_mode. Apart from the settings column, which has a table, button positions
 * stand both in draw_menu_screen and in menu_pass and must be kept the same.
 */
#include "menu/menu_screen.h"

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/input.h"
#include "core/save_game.h"
#include "core/settings.h"
#include "core/write_failure.h"
#include "menu/change_history_view.h"
#include "menu/info_pages.h"
#include "menu/management_settings.h"
#include "menu/menu_common.h"
#include "menu/new_game.h"
#include "menu/settings_actions.h"
#include "menu/settings_screens.h"
#include "menu/weather_viewer.h"
#include "platform/platform.h"
#include "records/chronicle_viewer.h"
#include "team/graduates_list.h"

// The list opens in April of year 2: year 2, month 3 gives 0, while year 2, month 4 and year 3,
// month 1 give 1. The drawing and the click test both ask here, so the button is shown exactly
// when it works.
int graduates_list_available()
{
    if (game_mode < GAME_MODE_PLAYING)
        return 0;
    return current_year >= 3 || (current_year == 2 && current_month >= 4);
}

int screen_after_load()
{
    // A game saved in holiday mode goes on with it rather than stopping on
    // the news screen with holiday mode still marked as running.
    return holiday_active == 1 ? SCREEN_HOLIDAY : SCREEN_NEWS;
}

// ---- the page -----------------------------------------------------------------

static const char* const menu_information_lines[12] = {
    "Ver0.51から、大学の選手についてはスピードとスタミナの表示ではなく、基本走力と適性距離の",
    "表示になりました。 基本走力、適性距離ともタイム計算のおおもとになる能力です",
    "適性距離は練習目標の距離に応じて変化します",
    "また、大学の選手については、「長距離粘り」と「スパート力」の能力が加わりました",
    "長距離粘りは、15km以上走る場合にのみ適用されます",
    "長距離粘りは練習目標をロード23kmにしていると徐々に上がっていきます",
    "スパート力は全ての距離に適用されます",
    "スパート力は練習目標をトラック5千mにしているとほんの少し上がるかもしれません",
    "駅伝のタイム計算は駅伝レース中にBキー押下で表示されるタイム分析画面でご確認ください",
    "目標を達成したと思ったら、他の学校の監督になって再度目標にチャレンジするのも面白いかも",
    "監督するしない設定で一緒に練習、熱烈勧誘、付属高校をすべて「しない」にし、さらに選手獲",
    "得イベントでも一切選手を獲得しなければ、コンピュータとガチンコの勝負になります",
};

// The settings buttons of the right-hand column, drawn in every state.
// Top to bottom, which is also the order the MENU tests them in.
struct MenuButton {
    // x2 is the right edge of the clickable area; its bottom is taken as y + 16, so no fourth
    // coordinate is kept.
    int x, y, x2;
    const char* text;
    void (*open)();
};

// Declared ahead because the table below needs their addresses and they are defined further down.
static void ask_injury_recovery_percent();
static void ask_negotiation_cap();

// A new row is enough to add a button: the drawing and the click test both loop over this table.
static const MenuButton menu_settings_buttons[] = {
    {800, 100, 928, "特訓効果設定", special_training_settings_loop},
    {800, 200, 960, "限界直面指数設定", limit_face_settings_loop},
    {800, 250, 960, "仮限界点設定", provisional_limit_settings_loop},
    {800, 300, 960, "怪我しやすさ設定", injury_settings_loop},
    {800, 350, 960, "怪我からの復帰率設定", ask_injury_recovery_percent},
    {800, 400, 960, "成長タイプ設定", growth_type_settings_loop},
    {800, 450, 960, "最大交渉成功確率設定", ask_negotiation_cap},
    {800, 500, 960, "調子・疲労影響度調整", condition_fatigue_settings_loop},
    {800, 550, 960, "無理した影響設定", strain_settings_loop},
};

void draw_menu_screen()
{
    unsigned grey = color_grey();
    unsigned green = color_green();
    int playing = game_mode >= GAME_MODE_PLAYING;
    ClearDrawScreen();
    if (game_mode == GAME_MODE_NONE) {
        DrawStringToHandle(0, 20, "つづきから始める", green, font_16);
        DrawStringToHandle(240, 100, "新規スタート", green, font_16);
    }
    // 今のゲームに戻る takes the same spot as つづきから始める; the two belong to different game modes and are not
    // drawn together.
    if (playing) {
        DrawStringToHandle(0, 20, "今のゲームに戻る", green, font_16);
        DrawStringToHandle(240, 500, "ルンルン休暇", green, font_16);
        if (graduates_list_available())
            DrawStringToHandle(240, 600, "卒業生表示", green, font_16);
        DrawStringToHandle(240, 700, "過去天候確認", green, font_16);
    }
    DrawStringToHandle(240, 20, "終了", green, font_16);
    DrawStringToHandle(240, 400, "WindowモードONOFF", green, font_16);
    DrawStringToHandle(300, 748, "変更履歴表示", green, font_16);
    DrawStringToHandle(550, 400, "選手年表記録設定", green, font_16);
    // Dark grey before a game, but still clickable: menu_pass then answers with a page that says
    // why it is refused.
    DrawStringToHandle(550, 500, "監督としての実績", playing ? green : color_dark_grey(), font_16);
    DrawStringToHandle(550, 550, "監督するしない設定", playing ? green : color_dark_grey(), font_16);
    DrawStringToHandle(550, 600, "年間スケジュール", green, font_16);
    DrawStringToHandle(550, 650, "高校と大学の違い", green, font_16);
    for (const MenuButton& b : menu_settings_buttons)
        DrawStringToHandle(b.x, b.y, b.text, green, font_16);

    DrawStringToHandle(0, 120, "【情報】", grey, font_16);
    // Twelve lines from y 140 to 360, which ends just above the buttons at y 400. More lines would
    // run into them.
    for (int i = 0; i < 12; ++i)
        DrawStringToHandle(0, 140 + 20 * i, menu_information_lines[i], grey, font_16);
    DrawStringToHandle(0, 728, "ゲームの終了は必ずこの画面上部の「終了」で終了願います(そのタイミングでデータを保存するため)",
                       grey, font_16);
    DrawStringToHandle(0, 748, "コリマル2バージョン0.62", grey, font_16);
    ScreenFlip();
}

// ---- holiday mode and the two prompts ------------------------------------------

static void start_holiday_mode()
{
    platform_wait_repeat(200);
    // Holiday mode is refused while an entry screen is open; nothing has been changed at this
    // point.
    if (entry_done == 1) {
        show_refusal_page("エントリー画面の時はルンルン休暇に入れませんm(__)m");
        return;
    }
    unsigned grey = color_grey();
    ClearDrawScreen();
    DrawFormatStringToHandle(100, 170, grey, font_16, "現在 %d年 %d月 です", current_year, current_month);
    DrawStringToHandle(100, 200, "何年後（0～50）までスキップしますか？（ESCキーでキャンセル）", grey, font_16);
    DrawStringToHandle(100, 560, "100年プレイで10GB程度ハードディスクの容量を必要とします。", color_red(), font_16);
    DrawStringToHandle(100, 590, "ハードディスクの残容量にはご注意くださいませ。", color_red(), font_16);
    ScreenFlip();
    int years = KeyInputNumber(100, 230, 50, 0, TRUE);
    // Checked on both sides, so that a cancelled entry is caught whichever way it falls outside
    // the range. The holiday fields are then still untouched.
    if (years < 0 || years > 50)
        return;
    // An answer of 10 in year 3 makes the end year 13; 0 stays within the current year.
    holiday_end_year = current_year + years;

    ClearDrawScreen();
    DrawFormatStringToHandle(100, 170, grey, font_16, "現在 %d年 %d月 です", current_year, current_month);
    DrawFormatStringToHandle(100, 200, grey, font_16,
                             "%d年後である%d年の何月（1～12）までスキップしますか？（ESCキーでキャンセル）", years,
                             holiday_end_year);
    ScreenFlip();
    // Both end values are kept as answered, a cancel included; they act only
    // once holiday_active is 1.
    holiday_end_month = KeyInputNumber(100, 230, 12, 1, TRUE);
    if (holiday_end_month < 1 || holiday_end_month > 12)
        return;
    // Set only after both answers have passed their range checks, so a cancel at either question
    // leaves the screen and the mode as they were.
    screen_state = SCREEN_HOLIDAY;
    holiday_active = 1;
}

static void ask_injury_recovery_percent()
{
    unsigned grey = color_grey();
    ClearDrawScreen();
    DrawStringToHandle(10, 10, "怪我をしている選手の怪我からの復帰の確率の設定ですが、毎ターン(年36回)怪我から復帰するかどうか抽選しています。",
                       grey, font_16);
    DrawStringToHandle(10, 30, "何％の確率で怪我から復帰させるかを決めてください。", grey, font_16);
    DrawStringToHandle(10, 90, "なお、直ちに有効になります(全チーム)", grey, font_16);
    DrawStringToHandle(10, 110, "初期値は6です。", grey, font_16);
    DrawFormatStringToHandle(10, 200, grey, font_16,
                             "値を0～100で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）",
                             injury_recovery_percent);
    ScreenFlip();
    // The answer is passed on as it comes, with no range check here. Only a failed write needs a
    // reaction: the player is told which file it was.
    if (apply_injury_recovery_answer(KeyInputNumber(100, 230, 100, 0, TRUE)) == SETTING_NOT_WRITTEN)
        report_settings_write_failure(settings_file_path(SETTINGS_KEGAKAIFUKU));
}

static void ask_negotiation_cap()
{
    unsigned grey = color_grey();
    ClearDrawScreen();
    DrawStringToHandle(10, 10, "選手獲得イベントでの交渉成功確率の最大値を設定できます。", grey, font_16);
    DrawStringToHandle(10, 30, "初期値は25%です(Ver0.28までは50%でした)", grey, font_16);
    DrawStringToHandle(10, 90, "なお、直ちに有効になります。", grey, font_16);
    DrawFormatStringToHandle(10, 200, grey, font_16,
                             "値を1～50で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）", negotiation_cap);
    ScreenFlip();
    // Works like the recovery prompt above, except that the lowest value asked for is 1 and not 0.
    if (apply_negotiation_cap_answer(KeyInputNumber(100, 230, 50, 1, TRUE)) == SETTING_NOT_WRITTEN)
        report_settings_write_failure(settings_file_path(SETTINGS_KAKUTOKUMAX));
}

// ---- the loop ---------------------------------------------------------------------

static int clicked(int x1, int y1, int x2, int y2)
{
    return wait_click_in_rect(x1, y1, x2, y2) == 1;
}

// One pass over the buttons. 1 when the MENU is to be left.
static int menu_pass()
{
    if (clicked(550, 400, 694, 416))
        runner_chronicle_settings_loop();
    // A page opened above may have ended the game. This test is repeated after such pages so that
    // no further button is tried once the window is gone.
    if (game_is_ending())
        return 1;
    if (clicked(300, 748, 412, 764))
        show_change_history();
    if (game_is_ending())
        return 1;
    if (clicked(550, 500, 694, 516)) {
        if (game_mode >= GAME_MODE_PLAYING) {
            show_coach_career();
        } else {
            show_refusal_page("ゲーム開始(再開)前は表示できませんm(__)m");
        }
        // Gives the player time to let go, so that the press that closed the page does not count
        // as a click on the MENU.
        platform_wait_repeat(300);
    }
    if (clicked(550, 650, 694, 666)) {
        show_school_kinds_help();
        platform_wait_repeat(300);
    }
    if (clicked(550, 600, 694, 616)) {
        show_annual_schedule();
        platform_wait_repeat(300);
    }
    if (clicked(550, 550, 694, 566)) {
        // Two separate refusals: no game is running yet, or an entry screen is open. Only
        // otherwise can the management switches be changed.
        if (game_mode < GAME_MODE_PLAYING)
            show_refusal_page("ゲーム開始(再開)前は変更できませんm(__)m");
        else if (entry_done == 1)
            show_refusal_page("エントリー画面の時は変更できませんm(__)m");
        else
            management_settings_loop();
        platform_wait_repeat(300);
    }
    if (game_is_ending())
        return 1;
    if (game_mode == GAME_MODE_NONE && clicked(0, 20, 128, 36)) {
        load_game();
        // After a failed load the pass carries on with the other buttons, and the player stays in
        // the MENU. After a good one, screen_after_load decides whether the news or holiday mode
        // comes next.
        if (load_failed != 1) {
            screen_state = screen_after_load();
            return 1;
        }
    }
    if (game_is_ending())
        return 1;
    if (game_mode >= GAME_MODE_PLAYING) {
        if (clicked(0, 20, 128, 36)) {
            platform_wait_repeat(200);
            screen_state = SCREEN_NEWS;
            return 1;
        }
        if (clicked(240, 500, 336, 516)) {
            start_holiday_mode();
            // The MENU is left even if holiday mode was refused or cancelled; screen_state then
            // keeps the value it had.
            return 1;
        }
        // Availability is asked first, so a click on the empty spot does nothing before the list
        // exists.
        if (graduates_list_available() && clicked(240, 600, 336, 616))
            graduates_list_loop();
        if (game_is_ending())
            return 1;
        if (clicked(240, 700, 336, 716))
            show_past_weather();
        if (game_is_ending())
            return 1;
    }
    if (clicked(240, 400, 400, 416)) {
        window_mode_settings_loop();
        return 1;
    }
    // Tested only when no game is loaded, which is also when the button is drawn; a running game
    // cannot be replaced from here by accident.
    if (game_mode == GAME_MODE_NONE && clicked(240, 100, 400, 116)) {
        start_new_game();
        return 1;
    }
    if (clicked(240, 20, 400, 36)) {
        quit_confirm_loop();
        return 1;
    }
    // Tested last and in table order. Whichever settings page is opened, the MENU is left once it
    // returns.
    for (const MenuButton& b : menu_settings_buttons)
        if (clicked(b.x, b.y, b.x2, b.y + 16)) {
            b.open();
            return 1;
        }
    return 0;
}

void menu_screen_loop()
{
    draw_menu_screen();
    // Waits for the press that opened the MENU to be released, so that it does not hit a button
    // here. The page is then drawn again before the first pass.
    if (wait_fresh_press() != 0)
        return;
    draw_menu_screen();
    if (game_is_ending())
        return;
    for (;;) {
        if (menu_pass())
            return;
        if (pump_page_loop() != 0)
            return;
        // Redrawn after every pass, because a page opened in menu_pass that returned 0 has left
        // its own picture on the screen.
        draw_menu_screen();
        if (game_is_ending())
            return;
    }
}

// ---- quit -----------------------------------------------------------------------

// After a quit whose save did not finish, what became of the play: a failed
// save left the last set as it was (or none, before the first save) and the
// play since it unsaved; a partial one committed the play, and the next
// start-up puts the set in place.
static const char* const unsaved_lines[] = {
    "セーブできませんでした。前回のセーブデータは残っています。",
    "セーブせずに終了すると、前回のセーブから後のプレイは失われます。",
};
static const char* const never_saved_lines[] = {
    "セーブできませんでした。セーブデータはまだありません。",
    "セーブせずに終了すると、ここまでのプレイは失われます。",
};
static const char* const waiting_lines[] = {
    "セーブデータの書き換えを完了できませんでした。",
    "ここまでのプレイはセーブされていて、次回の起動時に書き換えを完了します。",
};

// Stay in the game, or end. 1 to end.
static int quit_after_failed_save_loop(int result)
{
    int partial = result == SAVE_PARTIAL;
    // A partial save comes first; otherwise the text depends on whether an earlier save exists to
    // fall back on.
    const char* const* lines = partial ? waiting_lines : save_set_on_disk() ? unsaved_lines : never_saved_lines;
    ClearDrawScreen();
    for (int i = 0; i < 2; ++i)
        DrawStringToHandle(10, 10 + 30 * i, lines[i], color_grey(), font_24);
    // What helps against what stopped the commit, before the next start-up.
    if (partial)
        DrawFormatStringToHandle(10, 70, color_grey(), font_24, "その前に%sください。",
                                 write_failure_remedy(file_set_failure_errno()));
    DrawStringToHandle(0, 300, "やっぱり終了しない", color_green(), font_16);
    // After a partial save the button says only 終了, because the play is already committed and
    // ending loses nothing more.
    DrawStringToHandle(0, 372, partial ? "終了" : "セーブせずに終了", color_green(), font_16);
    ScreenFlip();
    // A lost window returns 0 here and in the loop below, although that otherwise means staying.
    // This does no harm to the ending, as the wait has already set game_mode to GAME_MODE_QUIT.
    if (wait_fresh_press() != 0)
        return 0;
    for (;;) {
        if (clicked(0, 300, 160, 316)) {
            WaitTimer(200);
            return 0;
        }
        if (clicked(0, 372, 160, 388))
            return 1;
        if (pump_page_loop() != 0)
            return 0;
    }
}

// Leaves game_mode alone unless the player confirms, so that backing out returns to the same game.
// The save happens inside the confirm branch and not before the question.
void quit_confirm_loop()
{
    ClearDrawScreen();
    DrawStringToHandle(10, 10, "本当に終了しますか？", color_grey(), font_24);
    if (game_mode >= GAME_MODE_PLAYING)
        DrawStringToHandle(10, 40, "なお、終了時にデータは自動保存されます。", color_grey(), font_24);
    DrawStringToHandle(0, 300, "やっぱり終了しない", color_green(), font_16);
    DrawStringToHandle(0, 372, "本当に終了", color_green(), font_16);
    ScreenFlip();
    if (wait_fresh_press() != 0)
        return;
    for (;;) {
        if (clicked(0, 300, 160, 316)) {
            platform_wait_repeat(200);
            return;
        }
        if (clicked(0, 372, 160, 388)) {
            // A game whose save did not finish keeps running unless the
            // player ends it; save_game has said why.
            int saved = game_mode >= GAME_MODE_PLAYING ? save_game() : SAVE_OK;
            // With no game running, saved is SAVE_OK and nothing is written. The second question
            // appears only after a failed or partial save; answering it with 0 returns before the
            // quit mode is set.
            if ((saved == SAVE_FAILED || saved == SAVE_PARTIAL) && !quit_after_failed_save_loop(saved))
                return;
            // Set last, once the save has finished or the player has chosen to end regardless.
            game_mode = GAME_MODE_QUIT;
            return;
        }
        if (pump_page_loop() != 0)
            return;
    }
}
