// The history files are not part of the save set: after an older save is
// put back (the autosave of April, year 2, loaded once the New Year relay of
// year 3 has run), the load cuts that relay from the chronicle, and
// 前回大会 → 大学駅伝の年表 shows nothing of it.
#include <string>

#include "core/chronicle.h"
#include "core/save_game.h"
#include "platform/platform.h"
#include "records/previous_races.h"
#include "tests/screen_text.h"
#include "tests/season_fixture.h"

static void load_script_text(const char* text)
{
    char error[128];
    CHECK(headless_load_script_text(text, "years", error, sizeof error) == 0);
}

int main()
{
    std::string root = enter_season_world(17);

    // The autosave of April 5, year 2.
    current_year = 2, current_month = 4, current_day = 5;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;
    ekiden_chronicle_position = 0;
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);

    // A year on, the New Year relay of year 3 enters the chronicle.
    const long long saved_size = platform_file_size(CHRONICLE_EKIDEN);
    current_year = 3, current_month = 1, current_day = 5;
    FILE* f = chronicle_open(CHRONICLE_EKIDEN);
    CHECK(f != nullptr);
    chronicle_first(f, "大学 正月駅伝  (%s %s)", "晴れ", "無風");
    chronicle_more(f, "総合%2d位 %s大学 %d時間%02d分%02d秒", 1, "北都", 10, 59, 30);
    chronicle_end(f);

    // The older set put back: that relay belongs to a play the set never
    // ran, so the chronicle is as the set left it and the menu shows none of it.
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK(current_year == 2 && current_month == 4);
    CHECK_EQ(platform_file_size(CHRONICLE_EKIDEN), saved_size);
    load_script_text("wait 300\nclick 820 175\nwait 1000\n");
    game_mode = GAME_MODE_PLAYING;
    previous_race_menu_loop();
    CHECK(!shows(2, 50, "3年1月上旬", kTextGrey));
    CHECK(!shows(150, 50, "大学 正月駅伝  (晴れ 無風)", kTextGrey));

    leave_season_world(root);
    return check_summary();
}
