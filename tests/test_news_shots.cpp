// Screenshots of the news screen, written to KORI_BINARY_DIR/news_shots/*.png
// for review: on a whole new world generated with fixed start choices (April 5
// of year 1, a league date and an ordinary date), then on a hand-made world
// with the shipped names (April 5 with both freshman pages, the league dates,
// the November qualifiers, an attribute ranking, the summer camp, an ordinary
// date).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/game_values.h"
#include "core/tables.h"
#include "core/text.h"
#include "menu/new_game_script.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "season/news_screen.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/new_game_fixture.h"

// Puts the game's global state on a chosen date, draws the news screen from it and saves the frame
// as a PNG, once for each shot. The drawings are compared with nothing: checks cover only the
// setup, the generated start date and the saving, so a changed layout shows in the images alone.
// Both worlds live in the same globals, so the shots of the generated one are taken before
// build_world writes over it.
enum { NAME_RECORD = 13 };

static char family_names[2000][NAME_RECORD];
static char given_names[2232][NAME_RECORD];

// Returns the number of whole records read, at most max; a file that can't be opened gives 0, and
// a partial record at the end isn't counted.
static int read_records(const char* path, char (*out)[NAME_RECORD], int max)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return 0;
    int n = (int)std::fread(out, NAME_RECORD, (size_t)max, f);
    std::fclose(f);
    // The last byte of each record is overwritten with a terminator, leaving at most 12 bytes of
    // name for the %s in make_name.
    for (int i = 0; i < n; ++i)
        out[i][NAME_RECORD - 1] = 0;
    return n;
}

// Steps through the two lists at different strides, so neighbouring k differ in both parts: with
// 2000 families and 2232 givens, k = 1000 takes family 1000 and given 1840. Both counts must be
// above zero, as they are divisors.
static void make_name(char* dst, int k, int families, int givens)
{
    char full[32];
    std::snprintf(full, sizeof full, "%s%s", family_names[(k * 7) % families], given_names[(k * 13) % givens]);
    copy_text_cut(dst, NAME_LEN, full);
}

static void build_world()
{
    int families = read_records("data/name/name_mae.dat", family_names, 2000);
    int givens = read_records("data/name/name_ato.dat", given_names, 2232);
    CHECK(families > 0 && givens > 0);
    if (families == 0 || givens == 0)
        return;
    // A fixed seed keeps the shots comparable between runs; a GetRand call added or moved below
    // shifts the values drawn after it.
    platform_seed_rand(12);
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        r.school = i % NUM_HIGH_SCHOOLS;
        // Consecutive runners go to consecutive schools, so the grade rises only after every
        // school has received HS_RUNNERS_PER_GRADE runners.
        r.grade = i / NUM_HIGH_SCHOOLS / HS_RUNNERS_PER_GRADE + 1;
        // GetRand includes its upper bound: 235.00 to 285.00 in hundredths.
        r.entry_1500 = 235.0 + GetRand(5000) / 100.0;
        make_name(r.name, i, families, givens);
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.university = i % NUM_UNIVERSITIES;
        r.grade = i / NUM_UNIVERSITIES / UNIV_RUNNERS_PER_GRADE + 1;
        r.entry_5000 = 820 + GetRand(120);
        r.willpower = 1 + GetRand(98);
        r.charisma = 1 + GetRand(98);
        r.wind_tolerance = 1 + GetRand(98);
        r.heat_tolerance = 1 + GetRand(98);
        r.cold_tolerance = 1 + GetRand(98);
        r.solo_running = 1 + GetRand(98);
        // Continues the numbering after the high school runners instead of starting their name
        // sequence again.
        make_name(r.name, i + HS_RUNNERS, families, givens);
        // Every ninth runner has -1 in place of a school index.
        university_runner_hs_careers[i].school = i % 9 == 0 ? -1 : GetRand(NUM_HIGH_SCHOOLS - 1);
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        league_division[u] = u / 10 + 1;
        league_points[u] = GetRand(60);
        previous_league_division[u] = u / 10 + 1;
        previous_league_place[u] = u % 10 + 1;
        previous_league_points[u] = 70 - 6 * (u % 10);
        RaceHistory& h = universities[u].november_qualifier_history;
        // Multiplying by 3 modulo 8 shuffles the first eight without a tie: 0, 3, 6, 1, 4, 7, 2,
        // 5. The others start at 16.
        h.place_by_year[0] = u < 8 ? (u * 3) % 8 : 8 + u;
        // Seconds: place 3 gives 15000 + 105 + 0.6 = 15105.6.
        h.time_by_year[0] = 4 * 3600 + 600 + 35.0 * h.place_by_year[0] + 0.6;
    }
    league_points[1] = league_points[2];  // a shared place
    player_university = 3;
    player_high_school = 812;
    current_year = 2;
    current_temperature = 2;
    current_wind = 1;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;
}

// Leaves date and page set afterwards; the year is whatever the caller last put in current_year.
static void shoot(const std::string& dir, const char* name, int month, int day, int page)
{
    current_month = month;
    current_day = day;
    result_page = page;
    draw_news_screen();
    std::string path = dir + "/" + name + ".png";
    CHECK_EQ(headless_save_png(path.c_str()), 0);
}

int main()
{
    const char* runtime = std::getenv("KORI_RUNTIME_DIR");
    const char* bin = std::getenv("KORI_BINARY_DIR");
    std::string dir = std::string(bin ? bin : ".") + "/news_shots";
    CHECK_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    CHECK(runtime && chdir(runtime) == 0);
    CHECK_EQ(open_game_screen(), 0);
    const char* message = nullptr;
    CHECK_EQ(load_name_files(&message), 0);

    // A whole new world, generated in a scratch runtime folder.
    std::string root = enter_scratch_runtime();
    platform_seed_rand(20261212);
    script_idle();
    StartChoices choices = {0, 0, 3, 812, 500};
    CHECK_EQ(start_new_game_scripted(&choices), 1);
    // Checked before the first shot, since shoot sets the month and day itself and would hide a
    // wrong start date.
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(current_year, 1);
    CHECK_EQ(current_month, 4);
    CHECK_EQ(current_day, 5);
    shoot(dir, "newgame_0405_freshmen_all", 4, 5, 0);
    shoot(dir, "newgame_0405_freshmen_own", 4, 5, 1);
    shoot(dir, "newgame_0515_league_standings", 5, 15, 0);
    shoot(dir, "newgame_0715_ordinary", 7, 15, 0);
    leave_scratch_runtime(root);

    // The hand-made world.
    CHECK(chdir(runtime) == 0);
    // Reads the name lists by relative path, so the working directory must be the runtime folder
    // again.
    build_world();
    shoot(dir, "0405_freshmen_all", 4, 5, 0);
    shoot(dir, "0405_freshmen_own", 4, 5, 1);
    shoot(dir, "0505_league_start", 5, 5, 0);
    shoot(dir, "0515_league_standings", 5, 15, 0);
    shoot(dir, "0605_league_final", 6, 5, 0);
    shoot(dir, "0625_november_qualifiers", 6, 25, 0);
    shoot(dir, "0705_ordinary", 7, 5, 0);
    shoot(dir, "0805_summer_camp", 8, 5, 0);
    shoot(dir, "0215_wind_ranking", 2, 15, 0);
    // Only the year changes; the previous league results filled in by build_world remain.
    current_year = 1;
    shoot(dir, "y1_0405_freshmen_all", 4, 5, 0);

    DxLib_End();
    return check_summary();
}
