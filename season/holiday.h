// Holiday mode (ルンルン休暇): turns run one after another without screens
// until the chosen month or ESC.
#pragma once

// "%d年%d月までルンルン休暇中(ESCキーで中断)" at (140, 200).
void draw_holiday_notice();

// "現在%d年%d月%d日" with the current date at (140, 240).
void draw_holiday_date();

// The ESC test of holiday mode. In a window without the focus ESC is not
// looked at (typed characters are dropped). ESC down: the return message,
// a key wait, holiday_active 0 and screen_state 3 (news screen).
// 1 when it ended holiday mode, 0 otherwise, -1 when the window went away
// during the key wait (game_mode is then 1).
int test_holiday_escape();
