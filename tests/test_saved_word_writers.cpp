// A saved word holds what the game's writers write there, and nothing else
// loads: a value no writer writes, which a screen would then report falsely,
// is refused with the load's message; the values the writers do write (the
// "none" they use included) load and are told truly. The joint-practice
// partner and the recruiting target of auto mode are pool indices from the
// player screen (a new game leaves runner 0): -1 is none of them, and a save
// holding it once loaded and had the news check tell the player that his
// target was of his own school, his partner of another.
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
    int verdict;  // when loaded: what the news check of auto mode then says
};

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
        CHECK_EQ(*c.field, c.value);
        const NewsAdvanceCheck judged = judge_news_advance();
        if (judged.verdict != c.verdict)
            std::fprintf(stderr, "%s at %d: verdict %d, not %d\n", c.name, c.value, judged.verdict, c.verdict);
        CHECK_EQ(judged.verdict, c.verdict);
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
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);

    const Case cases[] = {
        // As the player screen leaves them: nothing to tell.
        {"recruiting target of another school", &recruit_target, OTHER_RUNNER, LOADED, NEWS_ADVANCE_GO},
        {"joint-practice partner of the own school", &joint_practice_runner, OWN_RUNNER, LOADED, NEWS_ADVANCE_GO},
        // A new game's runner 0, of the player's school here: told, and true.
        {"recruiting target of a new game", &recruit_target, 0, LOADED, NEWS_RECRUIT_TARGET_OWN_SCHOOL},
        // Written by no writer.
        {"recruiting target -1", &recruit_target, -1, REFUSED, 0},
        {"joint-practice partner -1", &joint_practice_runner, -1, REFUSED, 0},
        {"recruiting target past the pool", &recruit_target, HS_RUNNERS, REFUSED, 0},
        // The recent lists' "empty", as every new game writes it.
        {"recent recruiting target empty", &recent_recruit_targets[0], -1, LOADED, NEWS_ADVANCE_GO},
    };
    for (const Case& c : cases)
        run_case(c);
    DxLib_End();
    return check_summary();
}
