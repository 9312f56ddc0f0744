// A season in manual mode through the screens, the way the main loop runs
// them: each turn the news screen's 進む(ENTER)＞＞ finds the recruiting and
// then the joint practice still open, opens the player screen on the runner
// concerned, the player acts there, ENTER brings the news screen back, and
// once both are made 進む plays the turn; on August 5 the turn opens the
// summer camp first.
#include <string>

#include "core/save_game.h"
#include "platform/headless.h"
#include "season/news_screen.h"
#include "team/player_screen.h"
#include "tests/season_fixture.h"

static void script(const std::string& text)
{
    char error[128];
    CHECK(headless_load_script_text(text.c_str(), "season", error, sizeof error) == 0);
}

static std::string taps(const char* key, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string("tap ") + key + "\n";
    return s;
}

int main()
{
    std::string root = enter_season_world(2027);
    joint_practice_recruit_auto = 0;
    no_joint_practice = no_recruiting = 0;
    // The relays' entries are made by the computer (their screens have their own tests).
    no_high_school_coaching = 1;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;

    int turns = 0, practice_visits = 0, recruit_visits = 0, stray = 0;
    int last_practised = -1, last_recruited = -1;
    while (turns < 36 && game_mode != GAME_MODE_QUIT && stray == 0) {
        if (game_mode == GAME_MODE_ADVANCE) {
            // The check let the turn start only once both were made.
            CHECK(joint_practice_done == 1 && recruit_done == 1);
            // On August 5 the summer camp asks for its days first (0), then
            // its roster takes ENTER and the confirmation ENTER again.
            std::string camp = current_month == 8 && current_day == 5 ? "text 0\n" : "";
            // The meets' entry fees never stop the scripted turn.
            universities[kSeasonPlayerUniversity].funds = 100000;
            // The qualifiers want their teams picked on the roster; as a
            // seed the player's university skips them.
            if (current_month == 6 && current_day == 15)
                universities[kSeasonPlayerUniversity].november_seed = 1;
            if (current_month == 10 && current_day == 15)
                universities[kSeasonPlayerUniversity].new_year_seed = 1;
            // The relays of the date run after their entry screen: the
            // script must outlast them (its end closes the window). A
            // high-school relay of the player's area takes three of the ten
            // ENTER taps: its prediction, then its live view's end and the
            // confirmation.
            // As a seed the player's university runs the November and New
            // Year ekidens: the computer lines it up (the entry screens have
            // their own tests), and an ENTER from time to time ends the live
            // view and confirms.
            const bool ekiden = (current_month == 11 || current_month == 1) && current_day == 5;
            std::string view;
            if (ekiden)
                for (int k = 0; k < 200; ++k)
                    view += "wait 100\ntap ENTER\n";
            no_university_coaching = ekiden;
            script(camp + taps("ENTER", 10) + view + "wait 3600000\n");
            advance_turn();
            no_university_coaching = 0;
            ++turns;
            CHECK(joint_practice_done == 0 && recruit_done == 0);
            CHECK_EQ(screen_state, SCREEN_NEWS);
        } else if (screen_state == SCREEN_NEWS) {
            // 進む, then a key for the message that names what is missing.
            script("wait 1\ntap ENTER\nwait 300\ntap ENTER\n");
            news_screen_loop();
        } else if (screen_state == SCREEN_PLAYER) {
            CHECK_EQ(player_screen_kind, 0);
            int shown = shown_high_school_runner;
            int own = valid_hs_runner(shown) && high_school_runners[shown].school == player_high_school;
            CHECK_EQ(shown_high_school, valid_hs_runner(shown) ? high_school_runners[shown].school : -1);
            // Practice with a third-year (the top row; March 25 allows no
            // other), recruit a first-year (the bottom row); the dialogs take
            // ENTER (a burst on March 25 can bring many growth messages), and
            // the next ENTER is the header's 進む back to the news.
            int row = own ? 0 : 14;
            int list[HS_RUNNERS_PER_SCHOOL];
            CHECK_EQ(list_hs_runners(shown_high_school, list), 15);
            script("click 120 " + std::to_string(128 + 24 * row + 5) + "\nwait 300\nclick 310 155\n" +
                   taps("ENTER", 400));
            player_screen_loop();
            CHECK_EQ(screen_state, SCREEN_NEWS);
            if (own) {
                ++practice_visits;
                last_practised = list[row];
                CHECK_EQ(recent_joint_practice_runners[0], last_practised);
                CHECK_EQ((int)joint_practice_done, 1);
            } else {
                ++recruit_visits;
                last_recruited = list[row];
                CHECK_EQ(recent_recruit_targets[0], last_recruited);
                CHECK_EQ((int)recruit_done, 1);
            }
        } else {
            stray = 1;
        }
        if (practice_visits + recruit_visits > 2 * 36)
            stray = 1;
    }
    CHECK_EQ(stray, 0);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(turns, 36);
    CHECK(current_year == 2 && current_month == 4 && current_day == 5);
    // Every turn: recruiting first, then joint practice, each once.
    CHECK_EQ(recruit_visits, 36);
    CHECK_EQ(practice_visits, 36);
    CHECK(high_school_runners[last_recruited].friendship > 0);

    // The autosave of April 5, after a season the player coached himself,
    // passes every check of the load and loads.
    CHECK_EQ(check_save_set_values(), 0);
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);

    leave_season_world(root);
    return check_summary();
}
