/*
 * Shows five switches and changes one for each click on its 変更. The table holds pointers into
 * game_state, so a change takes effect at once and there is nothing to confirm or cancel. Drawing
 * and hit-testing both walk this table with the same row spacing.
 */
#include "menu/management_settings.h"

#include "core/game_values.h"
#include "core/input.h"
#include "menu/menu_common.h"
#include "menu/settings_actions.h"
#include "platform/platform.h"

struct SwitchRow {
    const char* label;
    int* value;
};

// Top to bottom at y 200, 300, ..., 600.
static const SwitchRow switch_rows[5] = {
    {"大学の監督を", game_state + GS_NO_UNIVERSITY_COACHING},
    {"高校の監督を", game_state + GS_NO_HIGH_SCHOOL_COACHING},
    {"一緒に練習を", game_state + GS_NO_JOINT_PRACTICE},
    {"熱烈勧誘を", game_state + GS_NO_RECRUITING},
    {"付属高校に", game_state + GS_NO_AFFILIATE_TRANSFER},
};

static void draw_management_page()
{
    unsigned grey = color_grey();
    unsigned dark = color_dark_grey();
    ClearDrawScreen();
    DrawStringToHandle(10, 10, "戻る", color_green(), font_16);
    DrawStringToHandle(10, 50, "高校や大学のチーム運営を自分でするかどうかの設定や、", grey, font_16);
    DrawStringToHandle(10, 70, "「一緒に練習」「熱烈勧誘」をするかしないかの設定を行えます。", grey, font_16);
    DrawStringToHandle(10, 90, "自分の高校を自分の大学の付属にするかしないかの設定もできます(初期設定は「する」です)。", grey, font_16);
    DrawStringToHandle(10, 110, "付属高校にすると優秀な選手は自動的に自分の大学に入学します。", grey, font_16);
    DrawStringToHandle(10, 130, "また、自分の大学の名声が増えると、自分の高校の名声も少し増えます。", grey, font_16);
    DrawStringToHandle(10, 150, "高校の監督、一緒に練習、熱烈勧誘、付属高校を全て「しない」にすると、1(無印)とほぼ同じ状態になります。", grey, font_16);
    for (int i = 0; i < 5; ++i) {
        int y = 200 + 100 * i;
        // The flags are stored in the negative: 1 means しない. The choice in force is drawn in grey
        // and the other one in dark grey.
        int off = *switch_rows[i].value == 1;
        DrawStringToHandle(10, y, switch_rows[i].label, grey, font_16);
        DrawStringToHandle(150, y, "する", off ? dark : grey, font_16);
        DrawStringToHandle(200, y, "しない", off ? grey : dark, font_16);
        DrawStringToHandle(300, y, "変更", color_green(), font_16);
    }
    DrawStringToHandle(0, 680, "※監督を「しない」にしても、施設更新や選手獲得イベントは行っていただきます。", grey, font_16);
    DrawStringToHandle(0, 700, "※一緒に練習や熱烈勧誘を「しない」と、「する」通常の場合に比べて不利になり、", grey, font_16);
    DrawStringToHandle(0, 720, "　コンピュータが運営する他の学校と同じ条件になります。", grey, font_16);
    DrawStringToHandle(0, 740, "　(もともとコンピュータの学校は一緒に練習や熱烈勧誘をしない)", grey, font_16);
    ScreenFlip();
}

void management_settings_loop()
{
    for (;;) {
        draw_management_page();
        // Every change comes back here: the page is redrawn, and the button has to be released and
        // pressed again. Without this wait, one long click could flip the switch back and forth.
        if (wait_fresh_press() != 0)
            return;
        int changed = 0;
        while (!changed) {
            if (wait_click_in_rect(10, 10, 58, 26) == 1)
                return;
            for (int i = 0; i < 5 && !changed; ++i) {
                // Must agree with the rows in draw_management_page: i = 3 gives y 500.
                int y = 200 + 100 * i;
                if (wait_click_in_rect(300, y, 348, y + 16) == 1) {
                    *switch_rows[i].value = next_switch_value(*switch_rows[i].value);
                    changed = 1;
                }
            }
            // Pumped only while nothing has changed; after a change the outer loop takes over at
            // once.
            if (!changed && pump_page_loop() != 0)
                return;
        }
    }
}
