// The high-school track meets on the small team world: times through the
// factor G and the high-school curve, the ranking with its ties, places,
// fatigue, personal bests, the record book written in place (the relay books
// behind it untouched), school and area records, the national 5000 m with
// its fame and chronicles, a missing fame table, and the entry and results
// screens with the player coaching. Shots go to KORI_BINARY_DIR/hs_meet_shots/.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/runner_model.h"
#include "core/settings.h"
#include "meets/hs_meets.h"
#include "meets/meet_common.h"
#include "season/calendar.h"
#include "tests/check.h"
#include "tests/screen_text.h"
#include "tests/team_fixture.h"

namespace fs = std::filesystem;

enum { SCHOOL = 7 };

static std::string shot_dir;

static int pool(int school, int slot)
{
    return slot * NUM_HIGH_SCHOOLS + school;
}

static bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-9 * std::max(1.0, std::fabs(b));
}

// Nobody entered, tired enough that the entry step keeps it so, holiday mode.
static void world(int month, int day)
{
    fill_team_fixture();
    for (HighSchoolRunner& r : high_school_runners) {
        r.fatigue = 20;
        r.meet1500_entry = r.meet5000_entry = r.meet10000_entry = 0;
    }
    for (HighSchool& s : high_schools) {
        s.fame = 0;
        for (SchoolTrackRecord& t : s.track_records)
            t.time = 59940.0;
    }
    for (Prefecture& p : prefectures)
        for (AreaTrackRecord& t : p.track_records)
            t.time = 59940.0;
    for (Region& g : regions)
        for (AreaTrackRecord& t : g.track_records)
            t.time = 59940.0;
    for (int i = 0; i < 4; ++i)
        bl_settings[i] = 1;
    current_month = month;
    current_day = day;
    current_temperature = current_wind = 0;
    holiday_active = 1;
    no_high_school_coaching = 0;
    race_simulated = entry_done = 0;
    yearbook_all = 0;
    result_page = 0;
    runner_list_view = 5;
    player_high_school = shown_high_school = SCHOOL;
    headless_set_max_frames(0);
}

static void enter(int p, int HighSchoolRunner::*flag, double curve_b, int condition = 50)
{
    HighSchoolRunner& r = high_school_runners[p];
    r.*flag = 1;
    r.fatigue = 0;
    r.curve_b = curve_b;
    r.condition = condition;
}

// The time the meet must give: base B on the curve, v = d / B, (d / v) G + d / v.
static double expected_time(const HighSchoolRunner& r, double d, double g)
{
    double b = apply_hs_time_curve(r.curve_a * d * d + r.curve_b * d, d);
    double v = d / b;
    return (d / v) * g + d / v;
}

static void test_times_places_and_bests()
{
    // G through the formula: condition, fatigue, injury, wind and heat by class.
    struct Case {
        int condition, fatigue, injured, wind, heat;
        double g;
    } cases[] = {
        {100, 0, 0, 0, 0, 0.0},
        {40, 10, 0, 0, 0, 60 * 3e-4 + 10 * 3e-4},
        {100, 0, 1, 1, 0, 0.2 + 50 * 5e-5},
        {100, 0, 0, 2, 3, 50 * 1.5e-4 + 0.005 + 50 * 3e-4 + 0.015},
        {100, 0, 0, 4, 4, 50 * 5e-4 + 0.03},   // 極寒: no term on a track
        {90, 5, 0, 3, 1, 10 * 3e-4 + 5 * 3e-4 + 50 * 3e-4 + 0.015 + 50 * 5e-5},
    };
    for (const Case& c : cases) {
        world(4, 15);
        current_wind = c.wind;
        current_temperature = c.heat;
        HighSchoolRunner& r = high_school_runners[pool(3, 2)];
        enter(pool(3, 2), &HighSchoolRunner::meet5000_entry, 0.16, c.condition);
        r.fatigue = c.fatigue;
        r.injured = c.injured;
        run_hs_5000m_meet();
        CHECK(near(r.meet_time, expected_time(r, 5000, c.g)));
        CHECK(near(r.leg_base_speed, 5000 / apply_hs_time_curve(r.curve_a * 25e6 + r.curve_b * 5000, 5000)));
        CHECK_EQ(r.fatigue, c.fatigue + 10);
        CHECK_EQ(r.meet_place, 0);
    }

    // bl_settings weigh the condition and fatigue terms.
    world(4, 25);
    bl_settings[0] = 2;
    bl_settings[3] = 4;
    HighSchoolRunner& w = high_school_runners[pool(5, 0)];
    enter(pool(5, 0), &HighSchoolRunner::meet10000_entry, 0.16, 60);
    w.fatigue = 8;
    run_hs_10000m_meet();
    CHECK(near(w.meet_time, expected_time(w, 10000, 40 * 3e-4 * 2 + 8 * 3e-4 / 4)));
    CHECK_EQ(w.fatigue, 23);

    // Ties keep pool order; non-entrants come after every entrant; the
    // player's bests listed, stability +3..+6 capped at 99, dates set.
    world(6, 5);
    int a = pool(SCHOOL, 4), b = pool(2, 0), c = pool(SCHOOL, 1), slow = pool(SCHOOL, 9);
    enter(a, &HighSchoolRunner::meet1500_entry, 0.16);
    enter(b, &HighSchoolRunner::meet1500_entry, 0.16);
    enter(c, &HighSchoolRunner::meet1500_entry, 0.15);
    enter(slow, &HighSchoolRunner::meet1500_entry, 0.17);
    high_school_runners[a].stability = 98;
    high_school_runners[c].best_1500 = 1.0;   // not beaten
    current_year = 3;
    run_hs_1500m_meet();
    CHECK_EQ(high_school_runners[c].meet_place, 0);
    CHECK_EQ(high_school_runners[b].meet_place, 1);   // b < a in the pool, same time
    CHECK_EQ(high_school_runners[a].meet_place, 2);
    CHECK_EQ(high_school_runners[slow].meet_place, 3);
    CHECK(high_school_runners[pool(0, 0)].meet_place >= 4);
    CHECK_EQ(high_school_runners[c].best_1500, 1.0);
    CHECK_EQ(high_school_runners[c].stability, 50);
    CHECK_EQ(high_school_runners[a].best_1500, high_school_runners[a].meet_time);
    CHECK_EQ(high_school_runners[a].stability, 99);
    int sb = high_school_runners[b].stability;
    CHECK(sb >= 53 && sb <= 56);
    CHECK(high_school_runners[a].best_1500_date[0] == 3 && high_school_runners[a].best_1500_date[1] == 6 &&
          high_school_runners[a].best_1500_date[2] == 5);
    CHECK(hs_meet_pb_runners[0] == a && hs_meet_pb_runners[1] == slow && hs_meet_pb_runners[2] == -1);
    CHECK_EQ(race_simulated, 1);
    CHECK_EQ(high_school_runners[pool(0, 0)].fatigue, 20);
}

// ---- the record book ------------------------------------------------------------

struct TopEntry {
    double time;
    int year, month, day, grade;
    char runner[NAME_LEN], school[NAME_LEN];
};

static void put_entry(unsigned char* book, int base, int k, const TopEntry& e)
{
    std::memcpy(book + base + 8 * k, &e.time, 8);
    std::memcpy(book + base + 80 + 4 * k, &e.year, 4);
    std::memcpy(book + base + 120 + 4 * k, &e.month, 4);
    std::memcpy(book + base + 160 + 4 * k, &e.day, 4);
    std::memcpy(book + base + 200 + 13 * k, e.runner, NAME_LEN);
    std::memcpy(book + base + 330 + 13 * k, e.school, NAME_LEN);
    std::memcpy(book + base + 460 + 4 * k, &e.grade, 4);
}

static TopEntry entry_of(double time, int year, int month, int day, const char* runner, const char* school, int grade)
{
    TopEntry e;
    std::memset(&e, 0, sizeof e);
    e.time = time;
    e.year = year;
    e.month = month;
    e.day = day;
    e.grade = grade;
    std::strncpy(e.runner, runner, NAME_LEN - 1);
    std::strncpy(e.school, school, NAME_LEN - 1);
    return e;
}

// Each table: an old entry 0, an old entry 1 equal to one of the new times,
// then empty places; twelve entrants of as many schools; the expected table
// is the old entries followed by the new in time order, equal times keeping
// the old first, cut at ten. Every byte outside the three tables (the pads
// at 500 and 1004 and the relay books from 1508) keeps its pattern.
static void test_record_book_bytes()
{
    struct Event {
        int month, day, base;
        int HighSchoolRunner::*flag;
        double d;
        void (*run)();
    } events[3] = {
        {4, 15, 0, &HighSchoolRunner::meet5000_entry, 5000, run_hs_5000m_meet},
        {4, 5, 504, &HighSchoolRunner::meet1500_entry, 1500, run_hs_1500m_meet},
        {4, 25, 1008, &HighSchoolRunner::meet10000_entry, 10000, run_hs_10000m_meet},
    };
    static unsigned char expected[sizeof(HsRecordBook)];
    for (size_t i = 0; i < sizeof expected; ++i)
        expected[i] = (unsigned char)(i * 7 + 3);
    world(4, 5);
    current_year = 2;
    std::memcpy(&hs_record_book, expected, sizeof expected);
    for (const Event& ev : events) {
        world(ev.month, ev.day);
        current_year = 2;
        std::vector<TopEntry> all;
        int last = 0;
        for (int i = 0; i < 12; ++i) {
            int p = pool(20 + i, (i * 4) % 15);
            enter(p, ev.flag, 0.150 + 0.001 * ((i * 5) % 12));
            last = p;
        }
        const HighSchoolRunner& tie = high_school_runners[last];
        double tie_time = expected_time(tie, ev.d, 50 * 3e-4);
        all.push_back(entry_of(ev.d * 0.1, 1, 4, 5, "OLD0", "OLDSCHOOL", 3));
        all.push_back(entry_of(tie_time, 1, 6, 5, "OLD1", "OLDSCHOOL", 2));
        unsigned char* book = (unsigned char*)&hs_record_book;
        std::memset(book + ev.base, 0, 500);
        for (int k = 0; k < TOP10; ++k)
            put_entry(book, ev.base, k, entry_of(59940.0, 0, 0, 0, "", "", 0));
        put_entry(book, ev.base, 0, all[0]);
        put_entry(book, ev.base, 1, all[1]);

        ev.run();
        CHECK_EQ(race_simulated, 1);
        std::vector<std::pair<int, TopEntry>> fresh;
        for (int p = 0; p < HS_RUNNERS; ++p) {
            const HighSchoolRunner& r = high_school_runners[p];
            if (r.*ev.flag != 1)
                continue;
            CHECK(near(r.meet_time, expected_time(r, ev.d, 50 * 3e-4)));
            fresh.push_back({r.meet_place, entry_of(r.meet_time, 2, ev.month, ev.day, r.name,
                                                    high_schools[r.school].name, r.grade)});
        }
        std::sort(fresh.begin(), fresh.end(), [](auto& x, auto& y) { return x.first < y.first; });
        for (auto& f : fresh)
            all.push_back(f.second);
        std::stable_sort(all.begin(), all.end(), [](const TopEntry& x, const TopEntry& y) { return x.time < y.time; });
        std::memset(expected + ev.base, 0, 500);
        for (int k = 0; k < TOP10; ++k)
            put_entry(expected, ev.base, k, all[k]);
        // The equal new time sits right below the old entry.
        for (int k = 0; k + 1 < TOP10; ++k)
            if (std::strcmp(all[k].runner, "OLD1") == 0)
                CHECK(all[k + 1].time == tie_time && std::strcmp(all[k + 1].runner, tie.name) == 0);
    }
    CHECK(std::memcmp(&hs_record_book, expected, sizeof expected) == 0);
    for (int base : {0, 504, 1008})
        for (int k = 0; k < 500; ++k)
            if (((unsigned char*)&hs_record_book)[base + k] != expected[base + k]) {
                std::fprintf(stderr, "  table at %d differs at byte %d\n", base, k);
                break;
            }
    unsigned char sentinel = (unsigned char)(1508 * 7 + 3);
    CHECK_EQ(((unsigned char*)&hs_record_book)[1508], sentinel);

    // School, prefecture and region records of the last meet (10000 m).
    const HighSchoolRunner& best = high_school_runners[hs_sort_ids[0]];
    const HighSchool& s = high_schools[best.school];
    CHECK(s.track_records[2].time == best.meet_time && s.track_records[2].grade == best.grade);
    CHECK(std::strcmp(s.track_records[2].holder, best.name) == 0);
    const AreaTrackRecord& pr = prefectures[s.prefecture].track_records[2];
    CHECK(pr.time == best.meet_time && std::strcmp(pr.holder_school, s.name) == 0 && pr.year == 2 &&
          pr.month == 4 && pr.day == 25);
    CHECK(regions[prefectures[s.prefecture].region].track_records[2].time == best.meet_time);
    CHECK_EQ(s.track_records[0].time, 59940.0);   // the 5000 m record of a school that did not run then
}

// ---- national races ---------------------------------------------------------------

static std::vector<ChronicleRecord> read_chronicle(const char* path)
{
    std::vector<ChronicleRecord> lines;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return lines;
    ChronicleRecord rec;
    while (std::fread(&rec, sizeof rec, 1, f) == 1)
        lines.push_back(rec);
    std::fclose(f);
    return lines;
}

static long file_size(const char* path)
{
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : (long)n;
}

static void test_national_5000m()
{
    fs::remove_all("data/kako");
    fs::create_directories("data/kako");
    world(8, 5);
    current_year = 4;
    // 150 entrants of 150 schools, each faster than the next by school number;
    // the player's school runs one of them at place 3.
    for (int i = 0; i < 150; ++i) {
        int school = i == 3 ? SCHOOL : 200 + i;
        enter(pool(school, 10), &HighSchoolRunner::meet5000_entry, 0.150 + 0.0001 * i);
    }
    run_hs_5000m_meet();
    CHECK_EQ(race_simulated, 1);
    for (int k = 0; k < 150; ++k) {
        const HighSchoolRunner& r = high_school_runners[hs_sort_ids[k]];
        CHECK_EQ(r.meet_place, k);
        CHECK_EQ(r.national_meet5000_place[2], k);
        CHECK_EQ(r.national_meet5000_time[2], r.meet_time);
        CHECK_EQ(high_schools[r.school].fame, k < 100 ? 100 - k : 0);
    }
    CHECK_EQ(high_school_runners[pool(0, 10)].national_meet5000_place[2], -1);

    // Chronicles: the player's school with its line, a school outside the
    // first 100 with "なし", the coach's career; whole records only.
    char text[64];
    auto own = read_chronicle("data/kako/nenpyou_koukou7.dat");
    CHECK_EQ((int)own.size(), 3);
    if (own.size() == 3) {
        CHECK_EQ(own[0].kind, 4);
        CHECK(std::strcmp(own[0].text, "高校 全体5000m  (適温 無風)") == 0);
        const HighSchoolRunner& r = high_school_runners[pool(SCHOOL, 10)];
        int t = trunc_to_int(r.meet_time);
        std::snprintf(text, sizeof text, "4位 高校0007高校 %s(3) %d分%02d秒", r.name, t / 60, t % 60);
        CHECK(std::strcmp(own[1].text, text) == 0);
        CHECK_EQ(own[1].kind, -1);
        CHECK_EQ(own[2].kind, -2);
    }
    auto none = read_chronicle("data/kako/nenpyou_koukou340.dat");   // place 140
    CHECK(none.size() == 3 && std::strcmp(none[1].text, "高校0340高校は100位以内なし") == 0);
    CHECK_EQ(read_chronicle("data/kantokukeireki.dat").size(), 3u);
    long total = 0;
    for (int s : {0, 7, 250, 1740}) {
        char path[64];
        std::snprintf(path, sizeof path, "data/kako/nenpyou_koukou%d.dat", s);
        CHECK_EQ(file_size(path) % 113, 0);
        total += file_size(path);
    }
    CHECK_EQ(total, 4 * 3 * 113);
    // The player's yearbook: frame, line, frame, blank.
    auto book = read_chronicle(("data/tenki/n_s_koukou" + std::to_string(pool(SCHOOL, 10)) + ".dat").c_str());
    CHECK_EQ((int)book.size(), 4);
    if (book.size() == 4) {
        CHECK_EQ((int)std::strlen(book[0].text), 47);
        CHECK(std::strncmp(book[1].text, "高校 全体5000m 4位 ", std::strlen("高校 全体5000m 4位 ")) == 0);
    }

    // The 10000 m time trial writes no fame, national results or chronicles.
    fs::remove_all("data/kako");
    fs::create_directories("data/kako");
    world(9, 15);
    enter(pool(3, 3), &HighSchoolRunner::meet10000_entry, 0.15);
    run_hs_10000m_meet();
    CHECK_EQ(high_schools[3].fame, 0);
    CHECK(!fs::exists("data/kako/nenpyou_koukou3.dat"));

    // 1500 m on July 25 with 30 entrants: the lines past them count for nobody.
    world(7, 25);
    for (int i = 0; i < 30; ++i)
        enter(pool(400 + i, 0), &HighSchoolRunner::meet1500_entry, 0.150 + 0.0001 * i);
    run_hs_1500m_meet();
    long fame = 0;
    for (const HighSchool& h : high_schools)
        fame += h.fame;
    CHECK_EQ(fame, (100 + 71) * 30 / 2);
    CHECK_EQ(high_schools[400].fame, 100);
    CHECK_EQ(high_school_runners[pool(400, 0)].national_meet1500_place[0], 0);

    // A missing table: its message, a key, the game ends, the meet not done.
    fs::rename("data/meisei/zentai1500.txt", "data/meisei/away.txt");
    world(7, 25);
    enter(pool(400, 0), &HighSchoolRunner::meet1500_entry, 0.150);
    load_script("tap SPACE\n");
    run_hs_1500m_meet();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(race_simulated, 0);
    CHECK(shows(100, 100, "data/meisei/zentai1500.txtの読み込みに失敗", kTextGrey));
    CHECK_EQ(high_schools[400].fame, 0);
    fs::rename("data/meisei/away.txt", "data/meisei/zentai1500.txt");
}

// ---- screens --------------------------------------------------------------------------

static int own_entrants(int HighSchoolRunner::*flag)
{
    int n = 0;
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot)
        n += high_school_runners[pool(SCHOOL, slot)].*flag == 1;
    return n;
}

static void test_screens()
{
    for (int kind : {EVENT_HS_1500M, EVENT_HS_5000M, EVENT_HS_10000M})
        CHECK(season_event_ready(kind));

    world(4, 15);
    holiday_active = 0;
    for (int slot : {0, 1, 2, 3, 4, 5})
        high_school_runners[pool(SCHOOL, slot)].fatigue = 0;
    high_school_runners[pool(SCHOOL, 5)].injured = 1;
    high_school_runners[pool(SCHOOL, 6)].fatigue = 16;
    high_school_runners[pool(SCHOOL, 7)].fatigue = 15;
    high_school_runners[pool(3, 0)].fatigue = 0;
    game_mode = GAME_MODE_ADVANCE;

    // The announcement, then the roster: a left click enters the first row
    // (a third-year who was too tired), ENTER goes on.
    load_script("tap SPACE\nwait 600\ntap SPACE\nwait 300\nshot entry_first\nclick 20 55\nwait 300\ntap ENTER\nwait 300\n");
    hs_5000m_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(entry_done, 1);
    CHECK_EQ(high_school_runners[pool(3, 0)].meet5000_entry, 1);
    CHECK_EQ(high_school_runners[pool(SCHOOL, 5)].meet5000_entry, 0);
    CHECK_EQ(high_school_runners[pool(SCHOOL, 6)].meet5000_entry, 0);
    CHECK_EQ(high_school_runners[pool(SCHOOL, 7)].meet5000_entry, 1);
    CHECK_EQ(list_row_runners[0], pool(SCHOOL, 10));
    CHECK_EQ(high_school_runners[pool(SCHOOL, 10)].meet5000_entry, 1);
    CHECK_EQ(own_entrants(&HighSchoolRunner::meet5000_entry), 7);
    CHECK(shows(10, 670, "7人選択済", kTextGrey));
    CHECK(shows(0, 30, "5000m記録会", kTextGrey));
    CHECK(shows(2, 50, "出場", kTextGreen));
    save_screen_shot(shot_dir, "entry_5000m");

    // Back again (no announcement): a right click takes the row out, then
    // 全て不出場 and MENU leave with the entries kept.
    game_mode = GAME_MODE_ADVANCE;
    load_script("tap SPACE\nwait 300\nrclick 20 55\nwait 300\n");
    hs_5000m_entry_loop();
    CHECK_EQ(high_school_runners[pool(SCHOOL, 10)].meet5000_entry, 0);
    CHECK(shows(10, 670, "6人選択済", kTextGrey));
    CHECK(shows(2, 50, "不出場", kTextGreen));
    game_mode = GAME_MODE_ADVANCE;
    load_script("tap SPACE\nwait 300\nclick 100 22\nwait 300\nclick 10 5\nwait 300\n");
    hs_5000m_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_MENU);
    CHECK_EQ(own_entrants(&HighSchoolRunner::meet5000_entry), 0);
    CHECK(shows(10, 670, "0人選択済", kTextGrey));
    game_mode = GAME_MODE_ADVANCE;
    load_script("tap SPACE\nwait 300\nclick 20 22\nwait 300\ntap ENTER\nwait 300\n");
    hs_5000m_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(own_entrants(&HighSchoolRunner::meet5000_entry), 15);
    CHECK(shows(10, 670, "15人選択済", kTextGrey));

    // The results: page 0, Down to page 1, Up and Up wrap round to 1.
    load_script("wait 300\ntap SPACE\nwait 300\ntap DOWN\nwait 300\nshot results_own\ntap UP\nwait 300\ntap UP\n"
                "wait 300\ntap ENTER\nwait 300\n");
    run_hs_5000m_meet();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(result_page, 1);
    CHECK(shows(100, 50, "あなたの高校　高校0007の選手の結果", kTextGrey));
    CHECK(shows(380, 80, "※PB", kTextGrey));
    int first = -1;
    for (int slot = 0; slot < HS_RUNNERS_PER_SCHOOL; ++slot) {
        int p = pool(SCHOOL, slot);
        if (first < 0 || high_school_runners[p].meet_place < high_school_runners[first].meet_place)
            first = p;
    }
    char line[32];
    std::snprintf(line, sizeof line, "%4d位", high_school_runners[first].meet_place + 1);
    CHECK(shows(100, 80, line, kTextGrey));
    save_screen_shot(shot_dir, "results_own");
    result_page = 0;
    draw_hs_5000m_results();
    CHECK(shows(10, 80, " 1位", kTextGrey, font_24, 24));
    CHECK(shows(0, 30, "5000m記録会", kTextGrey));
    CHECK(shows(100, 751, "↑↓で全体上位表示とあなたの高校の結果表示を切替", kTextGrey));
    CHECK(!shows(10, 731, "全体上位100名の所属高校には名声ポイントが与えられます(1位100、2位99…100位1)", kTextGrey));
    save_screen_shot(shot_dir, "results_top");
    current_month = 8;
    current_day = 5;
    draw_hs_5000m_results();
    CHECK(shows(0, 30, "全体5000m", kTextGrey));
    CHECK(shows(10, 731, "全体上位100名の所属高校には名声ポイントが与えられます(1位100、2位99…100位1)", kTextGrey));

    // No coaching of the high school: no announcement, no screen.
    world(6, 5);
    holiday_active = 0;
    no_high_school_coaching = 1;
    high_school_runners[pool(SCHOOL, 0)].fatigue = 0;
    game_mode = GAME_MODE_ADVANCE;
    headless_set_max_frames(0);
    hs_1500m_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(own_entrants(&HighSchoolRunner::meet1500_entry), 1);
}

int main()
{
    char dir[] = "/tmp/kori_hsmeets_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0)
        return 2;
    const char* src = std::getenv("KORI_SOURCE_DIR");
    fs::path assets = fs::path(src ? src : ".") / "assets/data";
    fs::create_directories("data/meisei");
    fs::create_directories("data/tenki");
    fs::create_directories("data/kako");
    for (const char* f : {"zentai5000.txt", "zentai1500.txt"})
        fs::copy_file(assets / "meisei" / f, fs::path("data/meisei") / f);
    const char* bin = std::getenv("KORI_BINARY_DIR");
    shot_dir = std::string(bin ? bin : fs::current_path().c_str()) + "/hs_meet_shots";
    start_platform();
    test_times_places_and_bests();
    test_record_book_bytes();
    test_national_5000m();
    test_screens();
    DxLib_End();
    if (chdir("/") == 0)
        fs::remove_all(dir);
    return check_summary();
}
