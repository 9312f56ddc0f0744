// The year rollover on a whole new world, on the headless platform: ten
// rollovers in a row in holiday mode with the invariants after each (the
// graduates file, 10 and 5 new runners a team, valid names, no runner lost
// or duplicated), the fame carry-over cases, the recent lists, the shown
// runners, the yearbooks; then one rollover with both recruiting events
// played by a script: paging, a cancelled and two won negotiations, and the
// refusal for funds; a first-year won and one of the player's five given up.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <algorithm>
#include <ctime>
#include <vector>
#include <unistd.h>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/save_game.h"
#include "core/write_failure.h"
#include "core/settings.h"
#include "core/tables.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "season/draft.h"
#include "season/graduates.h"
#include "season/recruit_event.h"
#include "season/rollover.h"
#include "season/turn.h"
#include "season/viewer_links.h"
#include "tests/check.h"
#include "menu/new_game_script.h"
#include "tests/new_game_fixture.h"

static void load_script(const char* script)
{
    char err[256] = "";
    int r = headless_load_script_text(script, "t", err, sizeof err);
    CHECK_EQ(r, 0);
    if (r != 0)
        std::fprintf(stderr, "script error: %s\n", err);
}

// The first runner in pool order of the team with the grade (university
// pool when univ is 1).
static int first_runner(int univ, int team, int grade)
{
    int n = univ ? UNIV_RUNNERS : HS_RUNNERS;
    for (int i = 0; i < n; ++i) {
        int t = univ ? university_runners[i].university : high_school_runners[i].school;
        int g = univ ? university_runners[i].grade : high_school_runners[i].grade;
        if (t == team && g == grade)
            return i;
    }
    return -1;
}

static long long file_size(const char* path)
{
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : (long long)n;
}

static double seconds_now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

static std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Valid CP932 of at most 12 bytes before the NUL.
static bool valid_name(const char* name)
{
    int n = 0;
    while (n < NAME_LEN && name[n])
        ++n;
    if (n >= NAME_LEN || n == 0)
        return false;
    for (int i = 0; i < n; ++i) {
        unsigned char c = (unsigned char)name[i];
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            unsigned char t = (unsigned char)name[i + 1];
            if (i + 1 >= n || t < 0x40 || t == 0x7F || t > 0xFC)
                return false;
            ++i;
        } else if (c < 0x20 || c == 0x7F || c == 0x80 || c == 0xA0 || c > 0xFC) {
            return false;
        }
    }
    return true;
}

static void check_invariants(int year)
{
    int univ_count[NUM_UNIVERSITIES][UNIV_GRADES] = {};
    std::set<int> ids;
    int bad_names = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        CHECK(r.grade >= 1 && r.grade <= 4 && r.university >= 0 && r.university < NUM_UNIVERSITIES);
        if (r.grade >= 1 && r.grade <= 4 && r.university >= 0 && r.university < NUM_UNIVERSITIES)
            ++univ_count[r.university][r.grade - 1];
        ids.insert(r.id);
        bad_names += !valid_name(r.name);
        if (r.grade == 1)
            CHECK_EQ(r.graduation_year, 0);
    }
    CHECK_EQ((int)ids.size(), UNIV_RUNNERS);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int g = 0; g < UNIV_GRADES; ++g)
            CHECK_EQ(univ_count[u][g], UNIV_RUNNERS_PER_GRADE);

    static int school_count[NUM_HIGH_SCHOOLS][HS_GRADES];
    std::memset(school_count, 0, sizeof school_count);
    for (int h = 0; h < HS_RUNNERS; ++h) {
        const HighSchoolRunner& r = high_school_runners[h];
        CHECK(r.grade >= 1 && r.grade <= 3 && r.school >= 0 && r.school < NUM_HIGH_SCHOOLS);
        if (r.grade >= 1 && r.grade <= 3 && r.school >= 0 && r.school < NUM_HIGH_SCHOOLS)
            ++school_count[r.school][r.grade - 1];
        if (r.id != h)
            CHECK_EQ(r.id, h);
        bad_names += !valid_name(r.name);
    }
    int off = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        for (int g = 0; g < HS_GRADES; ++g)
            off += school_count[s][g] != HS_RUNNERS_PER_GRADE;
    CHECK_EQ(off, 0);
    CHECK_EQ(bad_names, 0);

    // Each freshman came from a distinct graduating runner of this year.
    std::set<int> careers;
    for (int u = 0; u < UNIV_RUNNERS; ++u) {
        if (university_runners[u].grade != 1)
            continue;
        const HighSchoolRunner& c = university_runner_hs_careers[u];
        careers.insert(c.id);
        CHECK_EQ(c.graduation_year, year);
        CHECK_EQ(c.grade, 3);
    }
    CHECK_EQ((int)careers.size(), UNIV_FRESHMEN);
}

static void test_ten_holiday_rollovers()
{
    StartChoices hard = {0, 0, 3, 100, 0};
    script_idle();
    CHECK_EQ(start_new_game_scripted(&hard), 1);
    holiday_active = 1;
    current_month = 3;
    current_day = 25;
    game_mode = GAME_MODE_PLAYING;
    // The player screen shows a fourth-year of university 3 and a third-year of school 100.
    shown_university_runner = first_runner(1, 3, 4);
    shown_high_school_runner = first_runner(0, 100, 3);

    // Yearbooks of the graduating third-years, to be copied to the freshmen.
    for (int h = 0; h < HS_RUNNERS; ++h) {
        if (high_school_runners[h].grade != 3)
            continue;
        char path[64];
        std::snprintf(path, sizeof path, "data/tenki/n_s_koukou%d.dat", h);
        FILE* f = std::fopen(path, "wb");
        std::fprintf(f, "yearbook %d", h);
        std::fclose(f);
    }
    const int leaving = first_runner(0, 7, 3);
    const int staying = first_runner(0, 7, 2);
    const int first_year = first_runner(0, 8, 1);
    int fourth = 0;                                     // the first fourth-year in pool order
    while (university_runners[fourth].grade != 4)
        ++fourth;
    char fourth_name[NAME_LEN];
    std::memcpy(fourth_name, university_runners[fourth].name, NAME_LEN);
    int recent[RECENT_CHOICES] = {staying, leaving, -1, first_year, first_runner(0, 9, 3)};
    std::memcpy(recent_recruit_targets, recent, sizeof recent);
    std::memcpy(recent_joint_practice_runners, recent, sizeof recent);

    const int shown_univ_before = shown_university_runner;
    const int shown_hs_before = shown_high_school_runner;
    struct Year {
        int fame_change;
        int no_transfer;
        int expected_gain;
    };
    // A rise of 25 gives 3; the switch off gives nothing; a fall gives nothing;
    // a rise of 9 gives 1; no change gives nothing.
    const Year years[10] = {{25, 0, 3}, {40, 1, 0}, {-30, 0, 0}, {9, 0, 1}, {0, 0, 0},
                            {10, 0, 2}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    long long size = 0;
    double slowest = 0;
    for (int y = 1; y <= 10; ++y) {
        current_year = y;
        const Year& yr = years[y - 1];
        universities[player_university].fame += yr.fame_change;
        no_affiliate_transfer = yr.no_transfer;
        int hs_fame = high_schools[player_high_school].fame;
        int id_before = next_runner_id;
        load_script("wait 100000000\n");
        double t0 = seconds_now();
        run_year_rollover();
        double secs = seconds_now() - t0;
        slowest = secs > slowest ? secs : slowest;
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        CHECK_EQ(high_schools[player_high_school].fame, hs_fame + yr.expected_gain);
        CHECK_EQ(last_university_fame, universities[player_university].fame);
        CHECK_EQ(next_runner_id, id_before + UNIV_FRESHMEN);
        long long now = file_size(GRADUATES_FILE);
        CHECK_EQ(now - size, (long long)UNIV_FRESHMEN * 72540);
        CHECK_EQ(graduate_record_count(GRADUATES_FILE), (long long)y * UNIV_FRESHMEN);
        size = now;
        check_invariants(y);

        if (y == 1) {
            // The first graduate: the first fourth-year in pool order, with no
            // high-school career.
            static GraduateRecord rec;
            CHECK_EQ(read_graduate_record(GRADUATES_FILE, 0, &rec), 1);
            CHECK(std::memcmp(rec.runner.name, fourth_name, NAME_LEN) == 0);
            CHECK_EQ(rec.runner.grade, 4);
            CHECK_EQ(rec.runner.graduation_year, 1);
            CHECK_EQ(rec.career.school, -1);
            CHECK_EQ(read_graduate_record(GRADUATES_FILE, UNIV_FRESHMEN, &rec), 0);

            const int kept[RECENT_CHOICES] = {staying, -1, -1, first_year, -1};
            for (int k = 0; k < RECENT_CHOICES; ++k) {
                CHECK_EQ(recent_recruit_targets[k], kept[k]);
                CHECK_EQ(recent_joint_practice_runners[k], kept[k]);
            }
            CHECK_EQ(shown_university_runner, first_runner(1, 3, 4));
            CHECK_EQ(shown_high_school_runner, first_runner(0, 100, 3));
            CHECK(shown_university_runner != shown_univ_before);
            CHECK(shown_high_school_runner != shown_hs_before);

            // Freshmen's yearbooks are copies of their high-school ones; the
            // new first-years start empty.
            int copied = 0;
            for (int u = 0; u < UNIV_RUNNERS; ++u) {
                if (university_runners[u].grade != 1)
                    continue;
                std::string got = slurp("data/tenki/n_s_univ" + std::to_string(u) + ".dat");
                copied += got == "yearbook " + std::to_string(university_runner_hs_careers[u].id);
            }
            CHECK_EQ(copied, UNIV_FRESHMEN);
            for (int h = 0; h < HS_RUNNERS; h += 97)
                if (high_school_runners[h].grade == 1)
                    CHECK_EQ(file_size(("data/tenki/n_s_koukou" + std::to_string(h) + ".dat").c_str()), 0);
        }
    }
    std::printf("slowest holiday rollover: %.2f s\n", slowest);
}

// One freshman's yearbook copy refused (its temporary's name is taken by a
// folder, as a full disk refuses a copy that needs room): it costs only that
// file, left empty. Every other freshman still gets his high-school lines,
// every new first-year an empty yearbook: none keeps his predecessor's lines.
static void test_refused_yearbook_copy()
{
    holiday_active = 1;
    current_year = 11;
    current_month = 3;
    current_day = 25;
    game_mode = GAME_MODE_PLAYING;
    for (int u = 0; u < UNIV_RUNNERS; ++u) {
        FILE* f = std::fopen(("data/tenki/n_s_univ" + std::to_string(u) + ".dat").c_str(), "wb");
        std::fprintf(f, "univ %d", u);
        std::fclose(f);
    }
    for (int h = 0; h < HS_RUNNERS; ++h) {
        FILE* f = std::fopen(("data/tenki/n_s_koukou" + std::to_string(h) + ".dat").c_str(), "wb");
        std::fprintf(f, "koukou %d", h);
        std::fclose(f);
    }
    int refused = 0;   // the first freshman in pool order
    while (university_runners[refused].grade != 4)
        ++refused;
    const std::string blocked = "data/tenki/n_s_univ" + std::to_string(refused) + ".dat.tmp";
    fs::create_directories(blocked);
    forget_write_failure();
    load_script("wait 100000000\n");
    run_year_rollover();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(write_failure_noted(), 1);
    forget_write_failure();
    CHECK_EQ(university_runners[refused].grade, 1);

    int stale = 0, copied = 0;
    for (int u = 0; u < UNIV_RUNNERS; ++u) {
        if (university_runners[u].grade != 1)
            continue;
        std::string got = slurp("data/tenki/n_s_univ" + std::to_string(u) + ".dat");
        if (u == refused)
            CHECK(got.empty());
        else
            copied += got == "koukou " + std::to_string(university_runner_hs_careers[u].id);
        stale += got.rfind("univ ", 0) == 0;
    }
    CHECK_EQ(copied, UNIV_FRESHMEN - 1);
    for (int h = 0; h < HS_RUNNERS; ++h)
        if (high_school_runners[h].grade == 1)
            stale += file_size(("data/tenki/n_s_koukou" + std::to_string(h) + ".dat").c_str()) != 0;
    CHECK_EQ(stale, 0);
    fs::remove(blocked);
}

// 1 when some pixel of the back buffer's rectangle is green text (0, 200, 0).
static int green_text_in(int x1, int y1, int x2, int y2)
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            uint32_t c = g_framebuffer[y][x];
            int r = (int)(c >> 16 & 255), g = (int)(c >> 8 & 255), b = (int)(c & 255);
            if (g >= 120 && r < 80 && b < 80)
                return 1;
        }
    return 0;
}

// One rollover outside holiday mode with both events played by a script.
static void test_scripted_events()
{
    holiday_active = 0;
    current_year = 11;
    no_affiliate_transfer = 0;
    last_university_fame = universities[player_university].fame;
    universities[player_university].funds = 12;
    recruit_sort_mode = SORT_BEST_5000;
    recruit_page = 0;
    game_mode = GAME_MODE_PLAYING;
    // Every other school at fame 0 and no cap: a first-year of another school
    // is won for sure (s, 0), so the high-school event can be scripted too.
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        if (s != player_high_school)
            high_schools[s].fame = 0;
    high_schools[player_high_school].fame = 500;
    const int saved_cap = negotiation_cap;
    negotiation_cap = 100;
    // Positions 400 and up of the 5000 m order are free graduates: page 20.
    load_script("wait 300\n"
                "tap UP\n"            // page 0 -> 435
                "wait 300\n"
                "tap DOWN\n"          // 435 -> 0
                "wait 300\n"
                "press LSHIFT\n"
                "tap DOWN\n"          // 10
                "wait 300\n"
                "tap DOWN\n"          // 20
                "wait 300\n"
                "release LSHIFT\n"
                "wait 300\n"
                "shot recruit_univ_list\n"
                "click 50 152\n"      // the runner card of row 0 ...
                "wait 300\n"
                "shot recruit_runner_card\n"
                "click 50 35\n"       // ... 戻る
                "wait 300\n"
                "click 150 152\n"     // the school card of row 0 ...
                "wait 300\n"
                "shot recruit_school_card\n"
                "click 50 35\n"       // ... 戻る
                "wait 300\n"
                "click 800 152\n"     // 交渉する, row 0
                "wait 300\n"
                "shot recruit_confirm\n"
                "click 610 305\n"     // やっぱりやめる
                "wait 300\n"
                "click 800 152\n"     // 交渉する, row 0 again
                "wait 300\n"
                "click 310 305\n"     // 交渉する: a sure success
                "wait 300\n"
                "tap ENTER\n"
                "wait 300\n"
                "shot recruit_offer_list\n"
                "click 800 152\n"     // 内定取消 on the first committed graduate
                "wait 300\n"
                "click 310 305\n"     // 取消しする
                "wait 300\n"
                "click 800 177\n"     // 交渉する, row 1
                "wait 300\n"
                "click 310 305\n"
                "wait 300\n"
                "tap ENTER\n"
                "wait 300\n"
                "click 800 152\n"
                "wait 300\n"
                "click 310 305\n"
                "wait 300\n"
                "click 800 202\n"     // row 2: funds 2, refused
                "wait 300\n"
                "tap ENTER\n"
                "wait 300\n"
                "tap ENTER\n"         // end: no funds left, at once
                "wait 3000\n"
                "shot recruit_hs_list\n"
                "click 800 152\n"     // the high-school event: 交渉する, row 0
                "wait 300\n"
                "click 310 305\n"     // 交渉する: a sure success
                "wait 300\n"
                "tap ENTER\n"
                "wait 300\n"
                "shot recruit_hs_offer_list\n"
                "click 800 152\n"     // 内定取消 on the first of the player's five
                "wait 300\n"
                "click 310 305\n"     // 取消しする: the two exchange schools
                "wait 300\n"
                "click 950 130\n"     // 検索高校順
                "wait 300\n"
                "text School5\n"
                "tap ENTER\n"
                "wait 300\n"
                "tap ENTER\n"         // tries left, so ...
                "wait 300\n"
                "tap ENTER\n"         // ... confirm the end
                "wait 60000\n");
    // The two wins take the free graduates at positions 400 and 401 of the
    // 5000 m order (stable, pool order on ties).
    std::vector<std::pair<double, int>> order;
    for (int h = 0; h < HS_RUNNERS; ++h)
        if (high_school_runners[h].grade == 3)
            order.push_back({high_school_runners[h].best_5000, h});
    std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    const int want[2] = {order[400].second, order[401].second};

    run_year_rollover();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK(headless_script_line() != 0);        // the script did not run dry
    // The wins on page 20 (0 -> 435 -> 0 -> 10 -> 20) took free graduates at
    // sure odds; the high-school search then listed its schools from page 0.
    CHECK_EQ(recruit_page, 0);
    CHECK_EQ(recruit_sort_mode, SORT_SEARCHED_SCHOOL);
    CHECK(std::strcmp(school_search_text, "School5") == 0);
    CHECK_EQ(universities[player_university].funds, 2);   // two tries; the third refused
    check_invariants(11);
    int won = 0;
    for (int u = 0; u < UNIV_RUNNERS; ++u) {
        if (university_runners[u].grade != 1 || university_runners[u].university != player_university)
            continue;
        int h = university_runner_hs_careers[u].id;
        won += h == want[0] || h == want[1];
    }
    CHECK_EQ(won, 2);
    negotiation_cap = saved_cap;

    // The high-school event: one try, one first-year won into the player's
    // school, and (checked above) still five first-years in every school.
    CHECK_EQ(negotiation_tries_used, 1);
    int signed_count = 0;
    for (int h = 0; h < HS_RUNNERS; ++h) {
        if (negotiation_signed[h] != 1)
            continue;
        ++signed_count;
        CHECK_EQ(high_school_runners[h].grade, 1);
        CHECK_EQ(high_school_runners[h].school, player_high_school);
    }
    CHECK_EQ(signed_count, 1);

    // The cards left the shown runner and school on the row that opened them.
    CHECK(shown_high_school_runner >= 0 && shown_high_school_runner < HS_RUNNERS);
    // Names are green where they open a card (the third-years' list) and
    // grey where they do not (the first-years' list).
    recruit_page = 0;
    draw_univ_recruiting_event();
    CHECK(green_text_in(2, 150, 98, 166));
    draw_hs_recruiting_event();
    CHECK(!green_text_in(2, 150, 98, 166));
    CHECK(green_text_in(770, 150, 850, 166) || high_school_runners[row_runner_ids[0]].school == player_high_school);
}

// Keys of the sort codes, the school search on character boundaries, and
// the page wrap.
static void test_list_keys()
{
    int h = 12 * NUM_HIGH_SCHOOLS + 5;
    HighSchoolRunner& r = high_school_runners[h];
    int old_school = r.school;
    r.school = 5;
    r.best_5000 = 900.5;
    r.best_1500 = 250.25;
    r.best_10000 = 1900;
    r.uphill = 11;
    r.recovery = 88;
    r.friendship = 30;
    r.destination_university = player_university;
    recruit_school_filter = 5;
    struct Case {
        int code;
        int hs_list;
        double key;
    };
    double b = r.curve_b, a = r.curve_a;
    const Case cases[] = {
        {SORT_BEST_5000, 0, 900.5},
        {SORT_BEST_1500, 0, 250.25},
        {SORT_BEST_10000, 0, 1900},
        {SORT_SPEED, 0, a * 1500 * 1500 + b * 1500},
        {SORT_STAMINA, 0, a * 42195.0 * 42195.0 + b * 42195},
        {SORT_SPEED, 1, apply_hs_time_curve(a * 1500 * 1500 + b * 1500, 1500)},
        {SORT_STAMINA, 1, apply_hs_time_curve(a * 10000.0 * 10000.0 + b * 10000, 10000)},
        {SORT_TRAIT_FIRST, 0, -11},
        {SORT_TRAIT_LAST, 1, -88},
        {SORT_SCHOOL, 0, 5},
        {SORT_FILTERED_SCHOOL, 0, 5},
        {SORT_FILTERED_SCHOOL, 1, NO_TIME_D},
        {SORT_PLAYER_SCHOOL, 0, NO_TIME_D},
        {SORT_DESTINATION, 0, (double)player_university},
        {SORT_PLAYER_UNIVERSITY, 0, (double)player_university},
        {SORT_FRIENDSHIP, 0, -30},
        {SORT_BEST_5000, 1, NO_TIME_D},
        {999, 0, NO_TIME_D},
    };
    for (const Case& c : cases)
        CHECK(recruit_sort_key(h, c.code, c.hs_list) == c.key);

    // "A" occurs in the bytes of a two-byte character but not as a character.
    char saved[NAME_LEN];
    std::memcpy(saved, high_schools[5].name, NAME_LEN);
    std::strcpy(high_schools[5].name, "\x83\x41\x83\x42");
    std::strcpy(school_search_text, "A");
    CHECK(recruit_sort_key(h, SORT_SEARCHED_SCHOOL, 0) == NO_TIME_D);
    std::strcpy(school_search_text, "\x83\x42");
    CHECK(recruit_sort_key(h, SORT_SEARCHED_SCHOOL, 0) == 5);
    std::strcpy(school_search_text, "");
    CHECK(recruit_sort_key(h, SORT_SEARCHED_SCHOOL, 1) == 5);
    std::memcpy(high_schools[5].name, saved, NAME_LEN);
    r.school = old_school;

    // An empty search lists every third-year by school.
    int n = build_recruit_list(3, SORT_SEARCHED_SCHOOL, 0);
    CHECK_EQ(n, HS_FIRST_YEARS);
    int ordered = 1;
    for (int i = 1; i < n; ++i) {
        const HighSchoolRunner& x = high_school_runners[hs_sort_ids[i - 1]];
        const HighSchoolRunner& y = high_school_runners[hs_sort_ids[i]];
        ordered &= x.school < y.school || (x.school == y.school && hs_sort_ids[i - 1] < hs_sort_ids[i]);
    }
    CHECK(ordered);

    const int pages[][3] = {{0, -1, 435}, {435, 1, 0}, {5, -10, 435}, {430, 10, 0}, {20, 10, 30}, {1, -1, 0}};
    for (const auto& p : pages)
        CHECK_EQ(wrap_recruit_page(p[0], p[1]), p[2]);
}

// The date the save set on disk holds.
static void saved_date(int* year, int* month, int* day)
{
    int* fields[3] = {&current_year, &current_month, &current_day};
    int* out[3] = {year, month, day};
    for (int k = 0; k < 3; ++k) {
        *out[k] = -1;
        int file;
        long offset;
        CHECK_EQ(locate_saved_field(fields[k], &file, &offset), 0);
        FILE* f = std::fopen(save_set_file_name(file), "rb");
        CHECK(f != nullptr);
        if (!f)
            continue;
        CHECK_EQ(std::fseek(f, offset, SEEK_SET), 0);
        CHECK_EQ(std::fread(out[k], sizeof(int), 1, f), 1u);
        std::fclose(f);
    }
}

static int count_grade(int grade)
{
    int n = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        n += university_runners[i].grade == grade;
    return n;
}

// The turn of March 25 of year 2 in holiday mode with a disk that refuses
// writes. The graduates file refused: the turn ends before the rollover
// changes anything, the player is told and stays in the game (the holiday
// ends, the news screen, no autosave), and a save then holds the year. A
// new first-year's yearbook refused: the rollover and the turn run to their
// end, the player is told, and the autosave of April 5 is not made.
static void test_turn_write_failures()
{
    // Keys now and then: the holiday's key tests pass over the ones that
    // come before the message.
    std::string key_then_idle;
    for (int k = 0; k < 300; ++k)
        key_then_idle += "tap ENTER\nwait 200\n";
    key_then_idle += "wait 3600000\n";
    fs::create_directories("save");
    fs::create_directories("settei");
    current_year = 2;
    current_month = 3;
    current_day = 25;
    holiday_active = 1;
    screen_state = SCREEN_HOLIDAY;
    game_mode = GAME_MODE_ADVANCE;
    forget_write_failure();
    fs::rename(GRADUATES_FILE, "data/r/kept.dat");
    fs::create_directories(GRADUATES_FILE);
    const long long graduates = graduate_record_count("data/r/kept.dat");
    const int fourth_years = count_grade(4);
    load_script(key_then_idle.c_str());
    advance_turn();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(holiday_active, 0);
    CHECK(current_year == 2 && current_month == 3 && current_day == 25);
    CHECK_EQ(count_grade(4), fourth_years);
    CHECK_EQ(write_failure_noted(), 0);   // told
    CHECK(!fs::exists("save/save.dat"));

    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    int year, month, day;
    saved_date(&year, &month, &day);
    CHECK(year == 2 && month == 3 && day == 25);

    // The disk has room again for the graduates, not for a yearbook.
    fs::remove(GRADUATES_FILE);
    fs::rename("data/r/kept.dat", GRADUATES_FILE);
    int leaving = 0;
    while (high_school_runners[leaving].grade != 3)
        ++leaving;
    char yearbook[64];
    std::snprintf(yearbook, sizeof yearbook, "data/tenki/n_s_koukou%d.dat", leaving);
    fs::remove(yearbook);
    fs::create_directories(yearbook);
    holiday_active = 1;
    screen_state = SCREEN_HOLIDAY;
    game_mode = GAME_MODE_ADVANCE;
    load_script(key_then_idle.c_str());
    advance_turn();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(holiday_active, 0);
    CHECK(current_year == 2 && current_month == 4 && current_day == 5);
    CHECK_EQ(high_school_runners[leaving].grade, 1);
    CHECK_EQ(graduate_record_count(GRADUATES_FILE), graduates + fourth_years);
    CHECK_EQ(write_failure_noted(), 0);
    saved_date(&year, &month, &day);
    CHECK(year == 2 && month == 3 && day == 25);   // no autosave after the failure
    fs::remove(yearbook);
    fs::remove_all("save");
    fs::remove_all("settei");
}

// A name file that cannot be read and a graduates file that cannot be
// written end the game with a message; nothing is half-written.
static void test_file_failures()
{
    game_mode = GAME_MODE_PLAYING;
    fs::rename("data/name/name_ato.dat", "data/name/away.dat");
    script_one_key();
    CHECK_EQ(name_first_years(), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    fs::rename("data/name/away.dat", "data/name/name_ato.dat");
    write_text("data/name/name_mae.dat", std::string(13 * 1999, 'a'));   // one record short
    game_mode = GAME_MODE_PLAYING;
    script_one_key();
    CHECK_EQ(name_first_years(), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);

    fs::create_directories("data/r/blocked.dat");
    CHECK_EQ(append_graduates("data/r/blocked.dat"), 0);
    long long before = file_size(GRADUATES_FILE);
    CHECK_EQ(append_graduates(GRADUATES_FILE), 1);
    CHECK_EQ(file_size(GRADUATES_FILE) - before, (long long)UNIV_FRESHMEN * 72540);
    CHECK_EQ(graduate_record_count("data/r/missing.dat"), 0);
    static GraduateRecord rec;
    CHECK_EQ(read_graduate_record("data/r/missing.dat", 0, &rec), 0);
    CHECK_EQ(read_graduate_record(GRADUATES_FILE, -1, &rec), 0);

    // Some 74 years of graduates pass 2 GiB: records beyond it are appended
    // and read back at their place (a sparse file stands for the years).
    const long long years = 30000;   // records, 2.18 GB
    FILE* big = std::fopen("data/r/big.dat", "wb");
    CHECK(big != nullptr);
    if (!big)
        return;
    CHECK_EQ(ftruncate(fileno(big), (off_t)(years * 72540)), 0);
    std::fclose(big);
    CHECK_EQ(append_graduates("data/r/big.dat"), 1);
    CHECK_EQ(graduate_record_count("data/r/big.dat"), years + UNIV_FRESHMEN);
    int last = UNIV_RUNNERS - 1;
    while (university_runners[last].grade != 4)
        --last;
    CHECK_EQ(read_graduate_record("data/r/big.dat", years + UNIV_FRESHMEN - 1, &rec), 1);
    CHECK(std::memcmp(rec.runner.name, university_runners[last].name, NAME_LEN) == 0);
    CHECK_EQ(rec.runner.id, university_runners[last].id);
    CHECK_EQ(read_graduate_record("data/r/big.dat", years + UNIV_FRESHMEN, &rec), 0);
    fs::remove("data/r/big.dat");
}

int main()
{
    std::string root = enter_scratch_runtime();
    const char* bin = std::getenv("KORI_BINARY_DIR");
    std::string shots = std::string(bin ? bin : ".") + "/shots";
    fs::create_directories(shots);
    headless_set_shot_dir(shots.c_str());
    CHECK_EQ(DxLib_Init(), 0);
    font_24 = CreateFontToHandle(nullptr, 24, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    // The shipped team and region names, so that the shots read as the game's.
    const char* src = std::getenv("KORI_SOURCE_DIR");
    fs::path names = fs::path(src ? src : "..") / "assets/data/name";
    for (const char* f : {"name_univ.txt", "name_koukou.txt", "todoufukenid.txt", "name_todoufuken.txt", "tikuid.txt",
                          "name_tiku.txt"})
        fs::copy_file(names / f, fs::path("data/name") / f, fs::copy_options::overwrite_existing);
    const char* failure = nullptr;
    CHECK_EQ(load_name_files(&failure), 0);
    platform_seed_rand(2026);
    test_ten_holiday_rollovers();
    test_refused_yearbook_copy();
    test_scripted_events();
    test_list_keys();
    test_turn_write_failures();
    test_file_failures();
    DxLib_End();
    leave_scratch_runtime(root);
    return check_summary();
}
