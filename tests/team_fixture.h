// A small, complete world for the team-screen tests: every school named,
// every runner placed by the pool layout with its grade, no race run yet,
// and the headless platform with its fonts, driven by in-process scripts.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_values.h"
#include "core/tables.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/check.h"

// Zeroes the whole field, then copies at most size - 1 bytes, so the text ends in a zero byte and
// nothing of a longer earlier name stays behind. Text that is too long is cut at a byte, which can
// split a multibyte character.
inline void set_name(char* field, int size, const char* text)
{
    std::memset(field, 0, (size_t)size);
    for (int i = 0; i + 1 < size && text[i]; ++i)
        field[i] = text[i];
}

// Puts the no-race values into each grade's slots. Call it after the runner's memset, never
// before: the memset would turn them back into zeros.
inline void clear_hs_history(HighSchoolRunner& r)
{
    for (int g = 0; g < HS_GRADES; ++g) {
        r.national_leg[g] = r.spring_leg[g] = r.prefecture_leg[g] = r.regional_leg[g] = -1;
        r.national_leg_place[g] = r.spring_leg_place[g] = r.prefecture_leg_place[g] = r.regional_leg_place[g] = -1;
        r.national_meet1500_place[g] = r.national_meet5000_place[g] = -1;
        r.national_leg_time[g] = r.spring_leg_time[g] = r.prefecture_leg_time[g] = r.regional_leg_time[g] = 360001.0;
        r.national_meet1500_time[g] = r.national_meet5000_time[g] = 360001.0;
    }
    r.best_1500 = r.best_5000 = r.best_10000 = 59940.0;
}

// Tests call this first, so that edits by an earlier test don't carry over. Runners are zeroed
// whole, but regions, prefectures, schools and universities only get the fields written here; a
// test that changes another field of theirs must restore it itself.
inline void fill_team_fixture()
{
    static const char* const letters[6] = {"S", "A", "B", "C", "D", "E"};
    // Size 2 leaves room for one letter and its closing zero.
    for (int i = 0; i < 6; ++i)
        set_name(rating_letters[i], 2, letters[i]);
    char text[32];
    for (int g = 0; g < NUM_REGIONS; ++g) {
        std::snprintf(text, sizeof text, "地区%d", g);
        set_name(regions[g].name, NAME_LEN, text);
    }
    // Dealt out in turn, so prefectures p and p + NUM_REGIONS share a region; schools go to
    // prefectures the same way below.
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        prefectures[p].region = p % NUM_REGIONS;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        std::snprintf(text, sizeof text, "高校%04d", s);
        set_name(high_schools[s].name, NAME_LEN, text);
        high_schools[s].prefecture = s % NUM_PREFECTURES;
        high_schools[s].coaching = 100;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        std::snprintf(text, sizeof text, "大学%02d", u);
        set_name(universities[u].name, NAME_LEN, text);
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        std::memset(&r, 0, sizeof r);
        r.school = i % NUM_HIGH_SCHOOLS;
        // The slot number holds both school and grade: the remainder is the school, the quotient
        // the seat within it, and seats fill grade by grade. Slot 7 is seat 0 of school 7, grade
        // 1; that school's first second-year is slot 7 + NUM_HIGH_SCHOOLS * HS_RUNNERS_PER_GRADE.
        r.grade = 1 + (i / NUM_HIGH_SCHOOLS) / HS_RUNNERS_PER_GRADE;
        std::snprintf(text, sizeof text, "H%05d", i);
        set_name(r.name, NAME_LEN, text);
        r.curve_a = 4.5e-6;
        r.curve_b = 0.1575;
        r.growth_limit = 1500;
        r.base_running_power = 2000;
        r.condition = 50;
        r.uphill = r.downhill = r.solo_running = r.willpower = r.charisma = 50;
        r.wind_tolerance = r.heat_tolerance = r.cold_tolerance = r.stability = r.recovery = 50;
        clear_hs_history(r);
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& u = university_runners[i];
        std::memset(&u, 0, sizeof u);
        u.university = i % NUM_UNIVERSITIES;
        u.grade = 1 + (i / NUM_UNIVERSITIES) / UNIV_RUNNERS_PER_GRADE;
        // Kept apart from the pool index, so that mixing up the two shows: runner 3 has id 5003.
        u.id = 5000 + i;
        std::snprintf(text, sizeof text, "U%04d", i);
        set_name(u.name, NAME_LEN, text);
        u.curve_a = 1.3e-6;
        // As the ability editor stores it, (x + 1450) * 0.0001, this is a distance aptitude of
        // 125.
        u.curve_b = 0.1575;
        u.training_target = 1500;
        u.base_running_power = 98470;
        u.tenacity = u.spurt = u.uphill = u.downhill = 60;
        for (int g = 0; g < UNIV_GRADES; ++g) {
            u.october_leg[g] = u.november_leg[g] = u.new_year_leg[g] = -1;
            u.october_leg_place[g] = u.november_leg_place[g] = u.new_year_leg_place[g] = -1;
            u.october_leg_time[g] = u.november_leg_time[g] = u.new_year_leg_time[g] = 360001.0;
            u.league_5000_place[g] = 10004;
        }
        u.best_5000 = u.best_10000 = u.best_half = u.recent_5000 = u.recent_10000 = u.recent_half = 59940;
        university_special_training[i] = 0;
        HighSchoolRunner& c = university_runner_hs_careers[i];
        std::memset(&c, 0, sizeof c);
        // Careers share the index of university_runners. Every third one has no school in the pool
        // (-1), so both cases occur: runner 3 gets -1, runner 4 gets school 4.
        c.school = i % 3 == 0 ? -1 : i % NUM_HIGH_SCHOOLS;
        set_name(c.name, NAME_LEN, "Career");
        clear_hs_history(c);
    }
    // An empty entry must be -1, since 0 is a valid runner index.
    for (int i = 0; i < RECENT_CHOICES; ++i)
        recent_joint_practice_runners[i] = recent_recruit_targets[i] = -1;
    player_high_school = 7;
    player_university = 3;
    shown_high_school = 7;
    // Slot 7 is a first-year of school 7, and university slot 3 one of university 3, so the
    // runners shown belong to the player's own teams.
    shown_high_school_runner = 7;
    shown_university = 3;
    shown_university_runner = 3;
    player_screen_kind = 0;
    player_screen_hs_page = player_screen_univ_page = player_screen_runner_page = 0;
    current_year = 1;
    current_month = 4;
    current_day = 5;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_PLAYER;
    joint_practice_done = recruit_done = 0;
    joint_practice_recruit_auto = 0;
    entry_done = 0;
}

inline void start_platform()
{
    // One flag serves the whole program, as the function is inline. DxLib_End does not clear it,
    // so a later call does nothing.
    static int started = 0;
    if (started)
        return;
    started = 1;
    DxLib_Init();
    init_fixed_tables();
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_12 = CreateFontToHandle(nullptr, 12, -1);
}

// Scripts are UTF-8 (the game's own literals are CP932).
inline void load_script(const char* script)
{
    char err[256] = "";
    int r = headless_load_script_text(script, "t", err, sizeof err);
    CHECK_EQ(r, 0);
    if (r != 0)
        std::fprintf(stderr, "  script error: %s\n", err);
}

// Takes u8 literals, which in C++20 no longer convert to const char*. The cast changes the type
// only, not the bytes.
inline void load_script(const char8_t* script)
{
    load_script((const char*)script);
}

// A script of n taps of SPACE, enough to pass that many dialogs.
inline std::string space_taps(int n)
{
    // Pass the result to load_script through c_str(). An n of 0 or less gives an empty text.
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "tap SPACE\n";
    return s;
}

// Saves the back buffer under shots/ in the test's working folder.
inline void save_shot(const char* name)
{
    // Does nothing if the folder exists. Only shots/ itself is made, so name should hold no
    // subfolder, and no extension either: "page" becomes shots/page.png.
    std::filesystem::create_directories("shots");
    std::string path = std::string("shots/") + name + ".png";
    CHECK_EQ(headless_save_png(path.c_str()), 0);
}
