// Screenshots of the school screen and the screens around it on a whole
// world from the scripted new game, with the runner models and the shipped
// name files: the high-school page, both university views with the preview
// model, both rosters, the race record page and the graduates list.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_values.h"
#include "core/models.h"
#include "core/settings.h"
#include "core/tables.h"
#include "menu/new_game_script.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "team/graduates_list.h"
#include "team/hs_roster.h"
#include "team/player_screen.h"
#include "team/race_record_page.h"
#include "team/school_screen.h"
#include "team/univ_roster.h"
#include "tests/check.h"
#include "tests/new_game_fixture.h"

namespace fs = std::filesystem;

static std::string shot_dir;

static void save_shot(const char* name)
{
    std::string path = shot_dir + "/" + name + ".png";
    CHECK_EQ(headless_save_png(path.c_str()), 0);
}

// Pixels that are not black inside a rectangle of the frame.
static int lit_pixels(int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += (g_framebuffer[y][x] & 0xFFFFFF) != 0;
    return n;
}

static void set_up_world(const fs::path& assets)
{
    for (const char* f : {"name_univ.txt", "name_koukou.txt", "todoufukenid.txt", "name_todoufuken.txt", "tikuid.txt",
                          "name_tiku.txt"})
        fs::copy_file(assets / "data/name" / f, fs::path("data/name") / f, fs::copy_options::overwrite_existing);
    fs::create_directory_symlink(assets / "mmd", "mmd");
    fs::create_directories("settei");
    DxLib_Init();
    init_fixed_tables();
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    const char* failure = nullptr;
    CHECK_EQ(load_name_files(&failure), 0);
    load_university_models();
    load_hs_models();
    keep_camera_defaults();
    read_startup_settings();
    StartChoices easy = {1, 0, 3, 7, 0};
    script_idle();
    CHECK_EQ(start_new_game_scripted(&easy), 1);
}

// Ten graduates of the player's university in year 2, as the rollover writes them.
static void write_graduates()
{
    FILE* f = std::fopen(GRADUATES_FILE, "wb");
    CHECK(f != nullptr);
    int n = 0;
    for (int i = 0; i < UNIV_RUNNERS && n < 10; ++i) {
        UniversityRunner u = university_runners[i];
        if (u.university != player_university || u.grade != 4)
            continue;
        u.graduation_year = 2;
        int growth = university_growth_patterns[i];
        std::fwrite(&u, sizeof u, 1, f);
        std::fwrite(&university_runner_hs_careers[i], sizeof(HighSchoolRunner), 1, f);
        std::fwrite(&growth, sizeof growth, 1, f);
        n += 1;
    }
    std::fclose(f);
}

int main()
{
    const char* src = std::getenv("KORI_SOURCE_DIR");
    fs::path assets = src ? fs::path(src) / "assets" : fs::current_path() / "assets";
    shot_dir = (fs::current_path() / "shots").string();
    fs::create_directories(shot_dir);
    std::string root = enter_scratch_runtime();
    platform_seed_rand(20261212);
    set_up_world(assets);

    // The new game puts freshmen in any free slot of the pool: the lists
    // find every runner of a school by his school field.
    int hs_list[HS_RUNNERS_PER_SCHOOL], univ_list[40];
    CHECK_EQ(list_hs_runners(player_high_school, hs_list), 15);
    CHECK_EQ(high_school_runners[hs_list[14]].grade, 1);
    CHECK_EQ(list_univ_runners(player_university, univ_list), 40);
    CHECK_EQ(order_hs_roster(player_high_school, hs_list), 15);
    school_screen_kind = 0;
    shown_high_school = player_high_school;
    high_school_select_page = player_high_school / 20;
    draw_school_screen();
    save_shot("school_hs_page");
    shown_high_school = 100;
    draw_school_screen();
    save_shot("school_hs_other");

    // The university page: the model stands only in the facilities view.
    school_screen_kind = 1;
    shown_university = player_university;
    school_screen_view = 0;
    draw_school_screen();
    save_shot("school_univ_records");
    school_screen_view = 1;
    draw_school_screen();
    save_shot("school_univ_facilities");
    int model = university_model_handles[player_university];
    university_model_handles[player_university] = -1;
    draw_school_screen();
    int without_model = lit_pixels(300, 200, 700, 660);
    university_model_handles[player_university] = model;
    draw_school_screen();
    CHECK(lit_pixels(300, 200, 700, 660) > without_model + 1000);

    runner_list_view = 5;
    draw_univ_roster(player_university);
    save_shot("univ_roster");
    university_list_paged = 1;
    university_list_page = 1;
    ability_display_mode = 0;
    draw_univ_roster(player_university);
    save_shot("univ_roster_page2");
    draw_hs_roster(player_high_school);
    save_shot("hs_roster");
    draw_univ_race_records(1);
    save_shot("race_record_new_year");

    write_graduates();
    current_year = 3;
    graduate_view_university = player_university;
    graduate_view_year = 2;
    graduate_view_row = 0;
    draw_graduates_list();
    CHECK_EQ(graduate_list_shown, 1);
    save_shot("graduates_list");

    delete_runner_models();
    DxLib_End();
    leave_scratch_runtime(root);
    return check_summary();
}
