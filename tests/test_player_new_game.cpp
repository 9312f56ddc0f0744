// The player screen on a freshly generated world: both tabs, the 88th school
// page and a runner whose distance code is 1701, saved as shots; then the
// high-school list, the search and the runner lists on real names.
#include <cstring>

#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/text.h"
#include "menu/new_game_script.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "team/player_actions.h"
#include "team/player_screen.h"
#include "tests/check.h"
#include "tests/new_game_fixture.h"

// The six shipped name files, as start-up reads them.
static void load_shipped_names()
{
    const char* src = std::getenv("KORI_SOURCE_DIR");
    CHECK(src != nullptr);
    if (!src)
        return;
    for (const char* f : {"name_univ.txt", "name_koukou.txt", "todoufukenid.txt", "name_todoufuken.txt",
                          "tikuid.txt", "name_tiku.txt"}) {
        std::error_code ec;
        fs::copy_file(fs::path(src) / "assets/data/name" / f, fs::path("data/name") / f, ec);
        CHECK(!ec);
    }
    const char* message = nullptr;
    CHECK_EQ(load_name_files(&message), 0);
}

static void shot(const char* name)
{
    const char* dir = std::getenv("KORI_BINARY_DIR");
    fs::path out = fs::path(dir ? dir : ".") / "shots";
    fs::create_directories(out);
    CHECK_EQ(headless_save_png((out / (std::string(name) + ".png")).c_str()), 0);
}

int main()
{
    std::string root = enter_scratch_runtime();
    platform_seed_rand(1234);
    DxLib_Init();
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    init_fixed_tables();
    load_shipped_names();
    StartChoices choices = {1, 1, 5, 321, 0};   // easy start in edit mode
    script_idle();
    CHECK_EQ(start_new_game_scripted(&choices), 1);

    // The new game opens the player screen's tabs on the player's schools.
    shown_high_school = player_high_school;
    shown_high_school_runner = first_hs_runner_of_school(player_high_school);
    player_screen_hs_page = player_high_school / 20;
    shown_university = player_university;
    shown_university_runner = first_univ_runner_of_school(player_university);
    CHECK(valid_hs_runner(shown_high_school_runner));
    CHECK(valid_univ_runner(shown_university_runner));
    player_screen_kind = 0;
    draw_player_screen();
    shot("new_game_hs_tab");
    player_screen_kind = 1;
    draw_player_screen();
    shot("new_game_univ_tab");

    // The 88th page holds school 1740 alone.
    player_screen_kind = 0;
    player_screen_hs_page = 87;
    shown_high_school = 1740;
    shown_high_school_runner = first_hs_runner_of_school(1740);
    draw_player_screen();
    shot("new_game_hs_page88");

    // A runner whose distance code is 1701: the aptitude reads "err".
    player_screen_kind = 1;
    ability_display_mode = 1;
    university_runners[shown_university_runner].curve_b = 0.17015;
    CHECK_EQ(distance_code(university_runners[shown_university_runner].curve_b), 1701);
    draw_player_screen();
    shot("new_game_code1701");

    // Every school and university lists its whole roster on real names.
    int list[40];
    for (int s = 0; s < NUM_HIGH_SCHOOLS; s += 97)
        CHECK_EQ(list_hs_runners(s, list), 15);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        CHECK_EQ(list_univ_runners(u, list), 40);
    // The search hits the lowest-numbered school whose name holds the text.
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, high_schools[1500].name);
    int hit = find_school_by_name(name);
    CHECK(hit >= 0 && hit <= 1500);
    for (int s = 0; s < hit; ++s)
        CHECK(!text_contains(high_schools[s].name, name));

    DxLib_End();
    leave_scratch_runtime(root);
    return check_summary();
}
