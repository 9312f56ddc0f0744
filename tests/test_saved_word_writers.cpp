// A saved word holds what the game's writers write there, and nothing else
// loads: a value no writer writes, which a screen would then report falsely,
// is refused with the load's message; the values the writers do write (the
// "none" they use included) load and are told truly. The joint-practice
// partner and the recruiting target of auto mode are pool indices from the
// player screen (a new game leaves runner 0): -1 is none of them, and a save
// holding it once loaded and had the news check tell the player that his
// target was of his own school, his partner of another. A league division is
// 1..4 for every university at once, or 0 for all in a save from before the
// league: one university at 0 in a current save ran in no division and was
// written into the chronicles as of division 0.
#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "core/save_game.h"
#include "core/world.h"
#include "season/news_screen.h"
#include "tests/check.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/loadable_world.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"

enum { OWN_SCHOOL = 7, OTHER_SCHOOL = 8, OWN_RUNNER = 100, OTHER_RUNNER = 200 };

enum Outcome { REFUSED, LOADED };

struct Case {
    const char* name;
    int* field;
    int value;
    int outcome;
    bool (*told_truly)();  // when loaded: what the player then meets is true
};

// The news check of auto mode says nothing, or that the target is of the
// player's own school, which is true.
static bool news_says_nothing()
{
    return judge_news_advance().verdict == NEWS_ADVANCE_GO;
}

static bool news_says_target_of_own_school()
{
    const NewsAdvanceCheck c = judge_news_advance();
    return c.verdict == NEWS_RECRUIT_TARGET_OWN_SCHOOL &&
           high_school_runners[recruit_target].school == player_high_school;
}

// Every university in a division, ten in each.
static bool ten_in_each_division()
{
    int per[5] = {};
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        if (league_division[u] < 1 || league_division[u] > 4)
            return false;
        ++per[league_division[u]];
    }
    return per[1] == 10 && per[2] == 10 && per[3] == 10 && per[4] == 10;
}

static const char* const kRefusedText = "セーブデータが壊れているため読み込めません Hit any key";

static void run_case(const Case& c)
{
    int old;
    CHECK(patch(c.field, c.value, &old));
    char err[64];
    CHECK_EQ(headless_load_script_text("tap ENTER\n", "key", err, sizeof err), 0);
    current_year = 5;
    game_mode = GAME_MODE_PLAYING;
    load_game();
    const bool told = shows(240, 372, kRefusedText, kTextGrey);
    if (c.outcome == REFUSED) {
        if (load_failed != 1 || !told)
            std::fprintf(stderr, "%s at %d: not refused\n", c.name, c.value);
        CHECK_EQ(load_failed, 1);
        CHECK(told);
        CHECK_EQ(current_year, 5);  // the game that was running goes on
    } else {
        if (load_failed != 0)
            std::fprintf(stderr, "%s at %d: refused\n", c.name, c.value);
        CHECK_EQ(load_failed, 0);
        if (!c.told_truly())
            std::fprintf(stderr, "%s at %d: not told truly\n", c.name, c.value);
        CHECK(c.told_truly());
    }
    patch(c.field, old, &old);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    make_plain_loadable_world(3);
    // Auto mode, with a second-year of the player's school to practise with
    // and a first-year of another school to recruit; runner 0 (a new game's
    // choice for both) is of the player's school.
    player_high_school = OWN_SCHOOL;
    for (int i = 0; i < HS_RUNNERS; ++i)
        high_school_runners[i].school = OTHER_SCHOOL + 1;
    high_school_runners[0].school = OWN_SCHOOL;
    high_school_runners[OWN_RUNNER].school = OWN_SCHOOL;
    high_school_runners[OWN_RUNNER].grade = 2;
    high_school_runners[OTHER_RUNNER].school = OTHER_SCHOOL;
    high_school_runners[OTHER_RUNNER].grade = 1;
    joint_practice_recruit_auto = 1;
    no_joint_practice = no_recruiting = 0;
    joint_practice_runner = OWN_RUNNER;
    recruit_target = OTHER_RUNNER;
    for (int i = 0; i < RECENT_CHOICES; ++i)
        recent_joint_practice_runners[i] = recent_recruit_targets[i] = -1;

    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        league_division[u] = u / 10 + 1;
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);

    const Case cases[] = {
        // As the player screen leaves them: nothing to tell.
        {"recruiting target of another school", &recruit_target, OTHER_RUNNER, LOADED, news_says_nothing},
        {"joint-practice partner of the own school", &joint_practice_runner, OWN_RUNNER, LOADED, news_says_nothing},
        // A new game's runner 0, of the player's school here: told, and true.
        {"recruiting target of a new game", &recruit_target, 0, LOADED, news_says_target_of_own_school},
        // Written by no writer.
        {"recruiting target -1", &recruit_target, -1, REFUSED, nullptr},
        {"joint-practice partner -1", &joint_practice_runner, -1, REFUSED, nullptr},
        {"recruiting target past the pool", &recruit_target, HS_RUNNERS, REFUSED, nullptr},
        // The recent lists' "empty", as every new game writes it.
        {"recent recruiting target empty", &recent_recruit_targets[0], -1, LOADED, news_says_nothing},
        // A division in range for each word, but no writer leaves one
        // university without while the others have theirs: it takes its
        // place back.
        {"league division of one university 0", &league_division[5], 0, LOADED, ten_in_each_division},
        {"league division past division 4", &league_division[5], 5, REFUSED, nullptr},
    };
    for (const Case& c : cases)
        run_case(c);
    DxLib_End();
    return check_summary();
}
