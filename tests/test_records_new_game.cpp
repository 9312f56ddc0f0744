// The records screen on a whole new world: reached from the news screen
// through 記録画面, every labelled category of both kinds drawn with the new
// game's values (empty top-10 places, race records of 360001 s, first-year
// leg records, runners without a 10000 m time), the selection grey, runner
// names and leg times green. Shots go to KORI_BINARY_DIR/records_shots/ for
// review.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/game_values.h"
#include "core/main_loop.h"
#include "core/text.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "records/records_screen.h"
#include "tests/check.h"
#include "tests/screen_text.h"
#include "tests/season_fixture.h"

static std::string shot_dir;

static void script(const char* text)
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(text, "records", err, sizeof err), 0);
}

static void draw_category(int kind, int category)
{
    script("wait 100000\n");  // the window stays up while the lists pump messages
    game_mode = GAME_MODE_PLAYING;
    records_screen_kind = kind;
    records_screen_category = category;
    draw_records_screen();
    keep_frame();
    if (!shot_dir.empty()) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/%s_%02d.png", shot_dir.c_str(), kind ? "univ" : "hs", category);
        headless_save_png(path);
    }
    CHECK(shows(0, 60 + 20 * category, GREY, records_category_label(kind, category)));
    CHECK(shows(290, 0, GREY, "記録画面"));
}

static bool shows_name(int x, int y, unsigned colour, const char* field, int grade)
{
    char name[NAME_LEN], text[32];
    copy_text_cut(name, NAME_LEN, field);
    std::snprintf(text, sizeof text, "%s(%d)", name, grade);
    return shows(x, y, colour, text);
}

int main()
{
    std::string root = enter_season_world(11);
    if (const char* bin = std::getenv("KORI_BINARY_DIR")) {
        shot_dir = std::string(bin) + "/records_shots";
        fs::create_directories(shot_dir);
    }

    // From the news screen through 記録画面.
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;
    records_screen_kind = 0;
    records_screen_category = 0;
    script("wait 200\ntap SPACE\nwait 300\nclick 300 8\nwait 600\n");
    game_main_root();
    CHECK_EQ(screen_state, SCREEN_RECORDS);
    keep_frame();
    CHECK_TEXTS(
        {290, 0, GREY, "記録画面"},
        {0, 60, GREY, "歴代1500"},
        {290, 30, GREY, "高校"});

    // Every labelled category of both kinds.
    for (int kind = 0; kind < 2; ++kind)
        for (int k = 0; k < RECORDS_CATEGORIES; ++k)
            if (records_category_label(kind, k)[0] != '\0')
                draw_category(kind, k);

    // The new game's values.
    draw_category(0, 0);
    CHECK_TEXTS(
        {250, 100, GREY, "999分00秒"},
        {350, 100, GREY, "(0)"},
        {650, 370, GREY, "0年0月0日記録"});
    draw_category(0, 11);
    CHECK_TEXTS(
        {200, 100, GREY, "チーム記録 100時間00分01秒"},
        {440, 100, GREY, "0年"},
        {250, 320, GREEN, "999分00秒"},
        {700, 320, GREY, "0年に記録"});
    draw_category(1, 13);
    CHECK_TEXTS(
        {250, 140, GREEN, "999分00秒"},
        {250, 710, GREY, "6000分01秒"},
        {350, 710, GREY, "(1) "});
    draw_category(1, 1);
    CHECK(shows(250, 100, GREY, "999分00秒"));
    CHECK(shows(250, 530, GREY, "999分00秒"));

    // Current bests: green names of the ranked runners; nobody has run
    // 10000 m yet, so the pool order stands with 999分00秒.
    draw_category(0, 3);
    for (int i = 0; i < RECORDS_LISTED; ++i) {
        const HighSchoolRunner& r = high_school_runners[records_listed_runners[i]];
        CHECK(shows_name(350, 100 + 30 * i, GREEN, r.name, r.grade));
    }
    CHECK(high_school_runners[records_listed_runners[0]].best_1500 <=
          high_school_runners[records_listed_runners[9]].best_1500);
    draw_category(1, 4);
    for (int i = 0; i < RECORDS_LISTED; ++i) {
        CHECK_EQ(records_listed_runners[i], i);
        CHECK(shows(250, 100 + 30 * i, GREY, "999分00秒"));
        CHECK(shows_name(350, 100 + 30 * i, GREEN, university_runners[i].name, university_runners[i].grade));
    }
    draw_category(1, 7);
    CHECK(shows_name(350, 100, GREY, university_runners[0].name, university_runners[0].grade));

    // A runner row of a university category opens the player screen on him.
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_RECORDS;
    records_screen_category = 3;
    records_univ_grade_filter = 0;
    script("wait 200\ntap SPACE\nwait 300\nclick 360 168\n");
    records_screen_loop();
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(player_screen_kind, 1);
    CHECK_EQ(shown_university_runner, records_listed_runners[2]);
    CHECK_EQ(shown_university, university_runners[records_listed_runners[2]].university);

    leave_season_world(root);
    return check_summary();
}
