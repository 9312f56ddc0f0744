// The records screen and the record pages on a small hand-made world: the
// rankings (ties, grade filters, averages with missing times), the pages'
// texts compared glyph for glyph with the expected strings, the record book
// read at its byte offsets, the winners files (dates, pages, stray bytes,
// missing files) and the loop's hot-spots driven by scripts.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/game_values.h"
#include "menu/record_init.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "records/record_pages.h"
#include "records/records_draw.h"
#include "records/records_rank.h"
#include "records/records_screen.h"
#include "season/recruit_cards.h"
#include "team/school_links.h"
#include "tests/check.h"
#include "team/race_record_page.h"
#include "tests/game_screen.h"
#include "tests/screen_text.h"

namespace fs = std::filesystem;


static int hs_index(int school, int slot) { return slot * NUM_HIGH_SCHOOLS + school; }
static int univ_index(int university, int slot) { return slot * NUM_UNIVERSITIES + university; }

// Every school with its fifteen runners, five a grade, in the pool's layout;
// the records of a new game. Times are set apart by pool index so that no
// two are equal unless a test makes them so.
static void reset_world()
{
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        r.school = i % NUM_HIGH_SCHOOLS;
        r.grade = i / NUM_HIGH_SCHOOLS / HS_RUNNERS_PER_GRADE + 1;
        r.best_1500 = 240.0 + i * 0.01;
        r.best_5000 = NO_RECORD_D;
        r.best_10000 = NO_RECORD_D;
        std::snprintf(r.name, sizeof r.name, "H%d", i);
        for (int k = 0; k < 3; ++k)
            r.best_1500_date[k] = r.best_5000_date[k] = r.best_10000_date[k] = 0;
    }
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        std::snprintf(high_schools[s].name, sizeof high_schools[s].name, "S%d", s);
        high_schools[s].prefecture = s % NUM_PREFECTURES;
        high_schools[s].fame = 0;
    }
    for (int p = 0; p < NUM_PREFECTURES; ++p) {
        std::snprintf(prefectures[p].name, sizeof prefectures[p].name, "P%d", p);
        prefectures[p].region = p % NUM_REGIONS;
    }
    for (int r = 0; r < NUM_REGIONS; ++r)
        std::snprintf(regions[r].name, sizeof regions[r].name, "R%d", r);
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.university = i % NUM_UNIVERSITIES;
        r.grade = i / NUM_UNIVERSITIES / UNIV_RUNNERS_PER_GRADE + 1;
        r.best_5000 = r.recent_5000 = 800 + i;
        r.best_10000 = r.best_half = r.recent_10000 = r.recent_half = NO_RECORD;
        std::snprintf(r.name, sizeof r.name, "U%d", i);
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        std::snprintf(universities[u].name, sizeof universities[u].name, "Univ%d", u);
        universities[u].fame = 0;
    }
    init_school_records();
    init_area_records();
    init_record_books();
    records_hs_grade_filter = records_univ_grade_filter = records_winners_page = 0;
    current_year = 1;
    current_month = 4;
    current_day = 5;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_RECORDS;
    entry_done = 0;
}

static void draw_kind(int kind, int category)
{
    // A window that stays up: the winners lists pump messages.
    headless_load_script_text("wait 100000\n", "draw", nullptr, 0);
    game_mode = GAME_MODE_PLAYING;
    records_screen_kind = kind;
    records_screen_category = category;
    draw_records_screen();
    keep_frame();
}

// ---- rankings ---------------------------------------------------------------------

static int order_hs[HS_RUNNERS];
static int order_univ[UNIV_RUNNERS];

static void test_runner_rankings()
{
    reset_world();
    // Equal bests keep pool order; a grade filter keeps that grade only.
    int a = hs_index(30, 7), b = hs_index(12, 9), c = hs_index(900, 3);  // grades 2, 2, 1
    high_school_runners[a].best_5000 = 850.0;
    high_school_runners[b].best_5000 = 850.0;
    high_school_runners[c].best_5000 = 849.5;
    rank_hs_runners(4, 0, order_hs);
    CHECK_EQ(order_hs[0], c);
    CHECK_EQ(order_hs[1], a);  // the lower pool index of the tie first
    CHECK_EQ(order_hs[2], b);
    rank_hs_runners(4, 2, order_hs);
    CHECK_EQ(order_hs[0], a);
    CHECK_EQ(order_hs[1], b);
    for (int i = 0; i < 1741 * 5; ++i)
        CHECK(high_school_runners[order_hs[i]].grade == 2 || i < 0);
    CHECK_EQ(high_school_runners[order_hs[1741 * 5]].grade, 1);  // then the others, in pool order
    // No 10000 m yet: everyone at 59940 in pool order.
    rank_hs_runners(5, 0, order_hs);
    CHECK_EQ(order_hs[0], 0);
    CHECK_EQ(order_hs[HS_RUNNERS - 1], HS_RUNNERS - 1);

    // University: filter 4 in category 3, ignored by category 6.
    int u1 = univ_index(5, 35), u2 = univ_index(2, 38);  // grade 4 both
    university_runners[u1].best_5000 = university_runners[u2].best_5000 = 700;
    university_runners[univ_index(0, 0)].recent_5000 = 600;  // grade 1
    rank_univ_runners(3, 4, order_univ);
    CHECK_EQ(order_univ[0], u1);
    CHECK_EQ(order_univ[1], u2);
    for (int i = 0; i < 400; ++i)
        CHECK(university_runners[order_univ[i]].grade == 4 || i < 0);
    records_univ_grade_filter = 4;
    rank_univ_runners(6, 4, order_univ);
    CHECK_EQ(order_univ[0], univ_index(0, 0));
    // Runners with a time first, then 59940s in pool order.
    university_runners[univ_index(9, 20)].best_10000 = 1700;
    rank_univ_runners(4, 0, order_univ);
    CHECK_EQ(order_univ[0], univ_index(9, 20));
    CHECK_EQ(order_univ[1], 0);
    CHECK_EQ(order_univ[2], 1);
}

static void test_averages()
{
    reset_world();
    static int order[NUM_HIGH_SCHOOLS];
    static double sums[NUM_HIGH_SCHOOLS];
    // School 3: seven at 500 (its slower ones do not count); school 1 the
    // same sum; school 2 four times and three runners without a time.
    for (int k = 0; k < 15; ++k) {
        high_school_runners[hs_index(3, k)].best_5000 = k < 7 ? 500.0 : 510.0;
        high_school_runners[hs_index(1, k)].best_5000 = k < 7 ? 500.0 : 400.0 + 200.0 * (k == 14);
    }
    for (int k = 0; k < 4; ++k)
        high_school_runners[hs_index(2, k)].best_5000 = 100.0;
    rank_hs_schools_by_best7(15, order, sums);
    CHECK(sums[3] == 3500.0);
    CHECK(sums[1] == 7 * 400.0);  // the seven best: 400 x 7 of its eight at 400
    CHECK_EQ(order[0], 1);
    CHECK_EQ(order[1], 3);
    CHECK(sums[2] == 400.0 + 3 * NO_RECORD_D);
    CHECK(sums[0] == 7 * NO_RECORD_D);
    CHECK_EQ(order[2], 2);
    CHECK_EQ(order[3], 0);  // equal 7 x 59940: school index order
    CHECK_EQ(order[4], 4);

    // Universities: the ten best, an integer average; equal sums by index.
    long long usums[NUM_UNIVERSITIES];
    int uorder[NUM_UNIVERSITIES];
    for (int k = 0; k < 40; ++k) {
        university_runners[univ_index(7, k)].best_half = k < 10 ? 3725 + (k == 0) : 4000;
        university_runners[univ_index(6, k)].best_half = k < 10 ? 3725 + (k == 9) : k == 39 ? 3000 : 4000;
    }
    rank_universities_by_best10(16, uorder, usums);
    CHECK_EQ(usums[7], 37251LL);
    CHECK_EQ(usums[6], 3000LL + 9 * 3725);
    CHECK_EQ(uorder[0], 6);
    CHECK_EQ(uorder[1], 7);
    CHECK_EQ(usums[0], 10LL * NO_RECORD);
    CHECK_EQ(uorder[2], 0);
    CHECK_EQ(uorder[3], 1);
    draw_kind(1, 16);
    CHECK_TEXTS(
        {200, 100, GREY, " 1位"},
        {250, 100, GREY, "Univ6"},
        {380, 130, GREY, "62分05秒"},  // 37251 / 10 = 3725
        {600, 100, GREY, "21位"});
}

// ---- the high-school pages --------------------------------------------------------

static void put_int(void* base, long offset, int v) { std::memcpy((char*)base + offset, &v, 4); }
static void put_double(void* base, long offset, double v) { std::memcpy((char*)base + offset, &v, 8); }
static void put_name(void* base, long offset, const char* s) { std::strncpy((char*)base + offset, s, 12); }

static void test_hs_record_book_bytes()
{
    reset_world();
    current_year = 5;  // the records below were set in years up to 4
    // One distinct entry in each of the seven parts, written at its offset.
    void* book = &hs_record_book;
    put_double(book, 0 + 8 * 2, 795.5);        // 5000 m, place 3
    put_name(book, 0 + 200 + 13 * 2, "FiveK");
    put_double(book, 504 + 0, 221.9);          // 1500 m, place 1
    put_name(book, 504 + 200, "Miler");
    put_int(book, 504 + 460, 3);
    put_int(book, 504 + 80, 4);
    put_int(book, 504 + 120, 9);
    put_int(book, 504 + 160, 15);
    put_double(book, 1008 + 8 * 9, 1801.0);    // 10000 m, place 10
    put_int(book, 1508 + 4 * (3 * 10 + 0), 1234);  // national leg 4 record
    put_name(book, 1508 + 1600 + 13 * (3 * 10 + 0), "Nat4");
    put_int(book, 9108 + 4 * (5 * 10 + 0), 905);   // spring leg 6 record
    put_int(book, 9108 + 4 * (5 * 10 + 1), 906);   // spring leg 6 second
    put_int(book, 16708, 7512);                    // national race record
    put_int(book, 16708 + 4, 3);
    put_name(book, 16708 + 8, "NatTeam");
    put_int(book, 16732, 8000);                    // spring race record

    draw_kind(0, 0);
    CHECK(shows(300, 60, GREY, "高校歴代1500mトップ10"));
    CHECK(shows(250, 100, GREY, " 3分41秒"));
    CHECK(!shows(250, 100, GREY, " 3分42秒"));  // the comparison tells digits and colours apart
    CHECK(!shows(250, 100, GREEN, " 3分41秒"));
    CHECK_TEXTS(
        {350, 100, GREY, "Miler(3)"},
        {650, 100, GREY, "4年9月15日記録"},
        {250, 130, GREY, "999分00秒"},
        {350, 130, GREY, "(0)"},
        {650, 130, GREY, "0年0月0日記録"},
        {0, 60, GREY, "歴代1500"},      // the selection in grey
        {0, 80, GREEN, "歴代5000"});
    draw_kind(0, 1);
    CHECK(shows(250, 160, GREY, "13分15秒"));
    CHECK(shows(350, 160, GREY, "FiveK(0)"));
    draw_kind(0, 2);
    CHECK(shows(250, 370, GREY, "30分01秒"));
    draw_kind(0, 11);
    CHECK_TEXTS(
        {300, 60, GREY, "年末駅伝チーム記録・区間記録"},
        {200, 100, GREY, "チーム記録 2時間05分12秒"},
        {440, 100, GREY, "3年"},
        {500, 100, GREY, "NatTeam"},
        {250, 230, GREEN, "20分34秒"},
        {350, 230, GREY, "Nat4(0) "},
        {250, 140, GREEN, "999分00秒"},
        {700, 140, GREY, "0年に記録"},
        {200, 320, GREY, " 7区"});
    CHECK(blank(150, 345, 1024, 768));
    draw_kind(0, 12);
    CHECK(shows(200, 100, GREY, "チーム記録 2時間13分20秒"));
    CHECK(shows(250, 290, GREEN, "15分05秒"));
    CHECK(blank(150, 315, 1024, 768));  // six legs
    // A new game's race record.
    hs_record_book.spring_race_record.time = NO_TIME;
    draw_kind(0, 12);
    CHECK(shows(200, 100, GREY, "チーム記録 100時間00分01秒"));
    CHECK(shows(440, 100, GREY, "0年"));
}

static void test_hs_pages()
{
    reset_world();
    current_year = 5;  // the records below were set in years up to 4
    HighSchool& s = high_schools[50];  // prefecture 3, region 3
    s.spring_leg_records.time[5] = 1805;
    s.spring_leg_records.year[5] = 4;
    s.spring_leg_records.grade[5] = 2;
    std::strcpy(s.spring_leg_records.holder[5], "Own6");
    s.team_best_time[1] = 7384;
    s.team_best_year[1] = 4;
    draw_hs_own_records(50, 3);
    keep_frame();
    CHECK_TEXTS(
        {0, 18, GREEN, "戻る"},
        {200, 50, GREY, "居間駅伝　S50の高校記録"},
        {200, 80, GREY, "総合タイム 4年 2時間03分04秒"},
        {150, 290, GREY, " 4年"},
        {250, 290, GREY, "Own6(2)"},
        {450, 290, GREY, "0時間30分05秒"});
    CHECK(blank(0, 315, 1024, 768));
    draw_hs_own_records(50, 2);
    keep_frame();
    CHECK_TEXTS(
        {200, 50, GREY, "高校駅伝R3地区大会　S50の高校記録"},
        {200, 80, GREY, "総合タイム 0年 100時間00分01秒"},
        {450, 140, GREY, "16時間39分00秒"},
        {250, 140, GREY, "(0)"},
        {100, 320, GREY, " 7区"});
    draw_hs_own_records(50, 0);
    keep_frame();
    CHECK(shows(200, 50, GREY, "高校駅伝P3予選　S50の高校記録"));

    // Race records: the school's prefecture and region; the book for the two ekidens.
    std::strcpy(prefectures[3].team_best_school[2], "PrefBest");
    prefectures[3].team_best_year[2] = 2;
    prefectures[3].team_best_time[2] = 7500;
    std::strcpy(prefectures[3].qualifier_leg_records.holder_school[0], "LegSchool");
    std::strcpy(regions[3].team_best_school[2], "RegBest");
    draw_hs_race_records(50, 0);
    keep_frame();
    CHECK_TEXTS(
        {200, 50, GREY, "高校駅伝P3予選　記録"},
        {200, 80, GREY, "総合タイム 2年 PrefBest 2時間05分00秒"},
        {400, 140, GREY, "LegSchool"});
    draw_hs_race_records(50, 2);
    keep_frame();
    CHECK(shows(200, 50, GREY, "高校駅伝R3地区大会　記録"));
    CHECK(shows(200, 80, GREY, "総合タイム 0年 RegBest 100時間00分01秒"));
    draw_hs_race_records(51, 2);  // prefecture 4, region 4
    keep_frame();
    CHECK(shows(200, 50, GREY, "高校駅伝R4地区大会　記録"));
    draw_hs_race_records(50, 3);
    keep_frame();
    CHECK(shows(200, 50, GREY, "居間駅伝　記録"));
    CHECK(shows(550, 140, GREY, "16時間39分00秒"));
    CHECK(blank(0, 315, 1024, 768));

    // Codes outside the set, a leg beyond the race: "戻る" alone.
    struct { int kind, school, code, leg; } alone[] = {
        {0, 50, 4, 0}, {0, 50, -1, 0}, {1, 50, 7, 0}, {1, 50, -2, 0}, {0, NUM_HIGH_SCHOOLS, 1, 0},
        {2, 0, 0, 0}, {2, 0, 2, 0}, {2, 0, 3, 6}, {2, 0, 1, 7}, {2, 0, 1, -1},
    };
    for (const auto& c : alone) {
        headless_load_script_text("", "none", nullptr, 0);
        if (c.kind == 0)
            draw_hs_own_records(c.school, c.code);
        else if (c.kind == 1)
            draw_hs_race_records(c.school, c.code);
        else
            show_hs_leg_top10(c.code, c.leg);
        game_mode = GAME_MODE_PLAYING;
        keep_frame();
        CHECK(shows(0, 18, GREEN, "戻る"));
        CHECK(blank(60, 0, 1024, 768));
    }

    // A leg's top 10 of the national ekiden.
    hs_record_book.national_leg_top10.time[6][9] = 1001;
    std::strcpy(hs_record_book.national_leg_top10.school[6][9], "Tenth");
    headless_load_script_text("", "none", nullptr, 0);
    show_hs_leg_top10(1, 6);
    game_mode = GAME_MODE_PLAYING;
    keep_frame();
    CHECK_TEXTS(
        {200, 100, GREY, "年末駅伝　7区歴代10傑"},
        {200, 410, GREY, "10位"},
        {250, 410, GREY, "16分41秒"},
        {350, 410, GREY, "(0) Tenth"},
        {250, 140, GREY, "999分00秒"},
        {700, 140, GREY, "0年に記録"});
}

// ---- the university pages ----------------------------------------------------------

static void test_univ_pages()
{
    reset_world();
    current_year = 5;  // the records below were set in years up to 4
    // Categories 11..13 share the school screen's drawing with the years swapped.
    october_leg_top10_time[5][0] = 1803;
    std::strcpy(october_leg_top10_name[5][0], "Oct6");
    october_leg_top10_grade[5][0] = 3;
    std::strcpy(october_leg_top10_team[5][0], "UnivX");
    october_leg_top10_year[5][0] = 2;
    draw_kind(1, 11);
    CHECK_TEXTS(
        {300, 60, GREY, "10月駅伝チーム記録・区間記録、下段は一年生記録"},
        {200, 100, GREY, "チーム記録 100時間00分01秒"},
        {440, 100, GREY, "0年"},
        {250, 290, GREEN, "30分03秒"},
        {350, 290, GREY, "Oct6(3) UnivX"},
        {700, 290, GREY, "2年に記録"},
        {250, 440, GREY, "6000分01秒"},  // first-year leg record of a new game
        {350, 440, GREY, "(1) "},
        {700, 440, GREY, "0年に記録"});
    CHECK(blank(150, 620, 1024, 768));
    draw_kind(1, 13);
    CHECK(shows(200, 710, GREY, "10区"));
    draw_kind(1, 12);
    CHECK(shows(0, 300, GREY, "11月駅伝"));
    CHECK(shows(200, 350, GREY, " 8区"));

    // Track top 10 with the first-year record.
    half_top10_time[0] = 3725;
    std::strcpy(half_top10_runner[0], "Halfer");
    half_top10_grade[0] = 4;
    draw_kind(1, 2);
    CHECK_TEXTS(
        {300, 60, GREY, "大学歴代ハーフトップ10"},
        {250, 100, GREY, "62分05秒"},
        {350, 100, GREY, "Halfer(4)"},
        {250, 130, GREY, "999分00秒"},
        {300, 500, GREY, "1年生記録ハーフ"},
        {350, 530, GREY, "(1)"},
        {300, 751, GREY, "※学年は記録時の学年です。"});

    // The school screen's page keeps its own year texts.
    draw_univ_race_records(10);
    keep_frame();
    CHECK(shows(440, 100, GREY, "0年に記録"));
    CHECK(shows(700, 290, GREY, "2年"));

    // Own records, 6, 8 and 10 legs; a code outside the set shows "戻る" alone.
    shown_university = 4;
    struct { int code, legs; const char* title; } own[] = {
        {10, 6, "10月駅伝　Univ4の大学記録"}, {11, 8, "11月駅伝　Univ4の大学記録"}, {1, 10, "正月駅伝　Univ4の大学記録"},
    };
    for (const auto& c : own) {
        headless_load_script_text("", "none", nullptr, 0);
        open_univ_own_records(c.code);
        game_mode = GAME_MODE_PLAYING;
        keep_frame();
        CHECK(shows(300, 50, GREY, c.title));
        CHECK(shows(200, 80, GREY, "総合タイム 0年 100時間00分01秒"));
        int y = 140 + 30 * (c.legs - 1);
        CHECK_TEXTS(
            {450, y, GREY, "16時間39分00秒"},
            {250, y, GREY, "(0)"},
            {700, y, GREY, "(1)"},
            {900, y, GREY, "16時間39分00秒"});
        CHECK(blank(0, y + 25, 1024, 768));
    }
    for (int code : {0, 2, 3, 101}) {
        headless_load_script_text("", "none", nullptr, 0);
        open_univ_own_records(code);
        game_mode = GAME_MODE_PLAYING;
        keep_frame();
        CHECK(blank(60, 0, 1024, 768));
        headless_load_script_text("", "none", nullptr, 0);
        open_univ_leg_top10(code, 0);
        game_mode = GAME_MODE_PLAYING;
        keep_frame();
        CHECK(blank(60, 0, 1024, 768));
    }
    headless_load_script_text("", "none", nullptr, 0);
    open_univ_leg_top10(11, 8);  // the November ekiden has 8 legs
    game_mode = GAME_MODE_PLAYING;
    keep_frame();
    CHECK(blank(60, 0, 1024, 768));
    headless_load_script_text("", "none", nullptr, 0);
    open_univ_leg_top10(11, 7);
    game_mode = GAME_MODE_PLAYING;
    keep_frame();
    CHECK(shows(200, 100, GREY, "11月駅伝　8区歴代10傑"));
    CHECK(shows(250, 410, GREY, "999分00秒"));
}

// ---- winners ----------------------------------------------------------------------

static void write_winners(const char* path, std::initializer_list<int> years, int stray_bytes)
{
    FILE* f = std::fopen(path, "wb");
    for (int y : years) {
        WinnerRecord w = {};
        w.edition_year = y;
        std::snprintf(w.winner, sizeof w.winner, "W%d", y);
        w.team_time = 3600.0 * 5 + y + 0.9;
        std::fwrite(&w, sizeof w, 1, f);
    }
    for (int k = 0; k < stray_bytes; ++k)
        std::fputc(0x41, f);
    std::fclose(f);
}

static void test_last_20_winners()
{
    reset_world();
    // The October ekiden has run five times: rows 1..5 hold winners.
    for (int k = 0; k < 5; ++k) {
        universities[10 + k].october_history.place_by_year[k] = 0;
        universities[10 + k].october_history.time_by_year[k] = 5 * 3600 + k + 0.7;
    }
    high_schools[1700].spring_history.place_by_year[19] = 0;
    high_schools[1700].spring_history.time_by_year[19] = 7200.0;
    draw_kind(1, 20);
    for (int k = 1; k <= 20; ++k) {
        char label[16];
        std::snprintf(label, sizeof label, "%2d回前", k);
        int y = 100 + 30 * (k - 1);
        CHECK(shows(180, y, GREY, label));
        CHECK(shows(740, y, GREY, label));
        if (k <= 5) {
            char name[16], time[32];
            std::snprintf(name, sizeof name, "Univ%d", 9 + k);
            std::snprintf(time, sizeof time, "5時間00分%02d秒", k - 1);
            CHECK(shows(234, y, GREY, name));
            CHECK(shows(340, y, GREY, time));
        } else {
            CHECK(blank(234, y, 460, y + 18));
        }
        CHECK(blank(514, y, 740, y + 18));
    }
    draw_kind(0, 20);
    CHECK(shows(514, 670, GREY, "S1700"));
    CHECK(shows(620, 670, GREY, "2時間00分00秒"));
    CHECK(blank(234, 100, 450, 690));
}

// A winners file with team times no race gives, and record times no race
// gives: each drawn as dashes in its own form.
static void test_extreme_times()
{
    const double times[] = {-1.0, NAN, INFINITY, -INFINITY, 1e300, -1e300, -1e30, 2147483648.0};
    const char* path = "data/kako/ekiden10/rekidaiyuushou.dat";
    FILE* f = std::fopen(path, "wb");
    for (int k = 0; k < 8; ++k) {
        WinnerRecord w = {};
        w.edition_year = k + 1;
        std::snprintf(w.winner, sizeof w.winner, "W%d", k);
        w.team_time = times[k];
        std::fwrite(&w, sizeof w, 1, f);
    }
    std::fclose(f);
    ClearDrawScreen();
    CHECK_EQ(draw_winners_column(path, 0, 0, 100, 200, 300), 1);
    keep_frame();
    for (int k = 0; k < 8; ++k)
        CHECK(shows(300, 100 + 30 * k, GREY, "--時間--分--秒"));
    for (int k = 0; k < 8; ++k) {
        ClearDrawScreen();
        draw_track_time(10, 10, GetColor(200, 200, 200), times[k]);
        draw_team_time(10, 30, GetColor(200, 200, 200), times[k]);
        draw_leg_time(10, 50, GetColor(200, 200, 200), k % 2 ? INT_MIN : -1);
        keep_frame();
        CHECK(shows(10, 10, GREY, "--分--秒"));
        CHECK(shows(10, 30, GREY, "--時間--分--秒"));
        CHECK(shows(10, 50, GREY, "--分--秒"));
    }
}

static void test_all_winners()
{
    reset_world();
    write_winners("data/kako/ekiden10/rekidaiyuushou.dat", {1, 2, 3, 20, 21, 40, 41, 141}, 0);
    write_winners("data/kako/ekiden11/rekidaiyuushou.dat", {1, 2, 3}, 10);  // a torn last record
    write_winners("data/kako/ekiden01/rekidaiyuushou.dat", {2, 21, 22, 41, 42}, 0);
    std::remove("data/kako/ekidenkoukou/rekidaiyuushou.dat");           // missing
    write_winners("data/kako/ekidenima/rekidaiyuushou.dat", {2, 3}, 0);

    // Before January 15 of year 2: labels only, even with records on file.
    current_year = 2;
    current_month = 1;
    current_day = 5;
    records_winners_page = 0;
    draw_kind(1, 21);
    CHECK(shows(460, 30, GREY, "1頁目(↑↓でページ変更)"));
    CHECK(shows(794, 60, GREY, "正月駅伝優勝校"));
    CHECK(blank(150, 95, 1024, 768));

    current_day = 15;
    struct { int page; int october_rows, november_rows, new_year_rows; int first_oct, first_ny; } pages[] = {
        {0, 4, 3, 2, 1, 2},     // October 1, 2, 3, 20; New Year 2, 21
        {1, 2, 0, 2, 21, 22},   // 21, 40; New Year 22, 41
        {7, 1, 0, 0, 141, 0},
        {3, 0, 0, 0, 0, 0},
    };
    for (const auto& p : pages) {
        records_winners_page = p.page;
        draw_kind(1, 21);
        char label[48], year[16], name[16];
        std::snprintf(label, sizeof label, "%d頁目(↑↓でページ変更)", p.page + 1);
        CHECK(shows(460, 30, GREY, label));
        for (int row = 0; row < 20; ++row) {
            int y = 100 + 30 * row;
            CHECK((row < p.october_rows) == !blank(180, y, 450, y + 18));
            CHECK((row < p.november_rows) == !blank(530, y, 760, y + 18));
            CHECK((row < p.new_year_rows) == !blank(794, y, 1024, y + 18));
        }
        if (p.first_oct) {
            std::snprintf(year, sizeof year, "%d年度", p.first_oct);
            std::snprintf(name, sizeof name, "W%d", p.first_oct);
            CHECK(shows(180, 100, GREY, year));
            CHECK(shows(250, 100, GREY, name));
            char time[32];
            std::snprintf(time, sizeof time, "5時間00分%02d秒", p.first_oct % 60);
            if (p.first_oct < 60)
                CHECK(shows(356, 100, GREY, time));
        }
        if (p.first_ny) {
            std::snprintf(name, sizeof name, "W%d", p.first_ny);
            CHECK(shows(794, 100, GREY, name));
        }
    }

    // A winner's name filling its 13 bytes, its last a lead byte: cut at a
    // whole character before drawing.
    {
        WinnerRecord w = {};
        w.edition_year = 5;
        std::memset(w.winner, 'A', 12);
        w.winner[12] = (char)0x82;
        w.team_time = 3600.0;
        FILE* f = std::fopen("data/kako/ekiden11/rekidaiyuushou.dat", "wb");
        std::fwrite(&w, sizeof w, 1, f);
        std::fclose(f);
        records_winners_page = 0;
        draw_kind(1, 21);
        CHECK(shows(530, 100, GREY, "AAAAAAAAAAAA"));
        CHECK(blank(630, 100, 636, 118));
        CHECK(shows(636, 100, GREY, "1時間00分00秒"));
    }

    // The window going away while a file is read: game_mode 1 and no flip
    // after the notice.
    headless_load_script_text("", "gone", nullptr, 0);
    game_mode = GAME_MODE_PLAYING;
    uint64_t frames = headless_frame_count();
    draw_records_screen();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(headless_frame_count(), frames + 1);

    // High schools: from March 25 of year 2; a missing national file is an
    // empty column. The rows are the file's, a later edition's too.
    records_winners_page = 0;
    current_month = 3;
    current_day = 15;
    draw_kind(0, 21);
    CHECK(blank(150, 95, 1024, 768));
    current_day = 25;
    draw_kind(0, 21);
    CHECK(blank(180, 95, 500, 768));
    CHECK(shows(530, 100, GREY, "W2"));
    CHECK(shows(530, 130, GREY, "W3"));
    CHECK(blank(530, 160, 1024, 768));
}

// ---- the loop -------------------------------------------------------------------------

static void run_loop(const char* script)
{
    char err[256] = "";
    int r = headless_load_script_text(script, "records", err, sizeof err);
    CHECK_EQ(r, 0);
    if (r != 0) {
        std::fprintf(stderr, "  script error: %s\n", err);
        return;
    }
    game_mode = GAME_MODE_PLAYING;
    records_screen_loop();
    keep_frame();
}

#define WAKE "tap SPACE\nwait 300\n"

// A new-game world with the screen on a kind and a category.
static void fresh(int kind, int category)
{
    reset_world();
    records_screen_kind = kind;
    records_screen_category = category;
}

static void test_loop()
{
    // A kind switch keeps the category: 居間駅伝 becomes 11月駅伝.
    fresh(0, 12);
    run_loop(WAKE "click 340 38\nwait 300\n");
    CHECK_EQ(records_screen_kind, 1);
    CHECK_EQ(records_screen_category, 12);
    CHECK_TEXTS(
        {0, 300, GREY, "11月駅伝"},
        {330, 30, GREY, "大学"},
        {290, 30, GREEN, "高校"},
        {290, 0, GREY, "記録画面"});

    // Page keys only in category 21; ↑ stays on page 0, ↓ has no last page.
    fresh(1, 20);
    run_loop(WAKE "tap DOWN\nwait 300\n");
    CHECK_EQ(records_winners_page, 0);
    records_screen_category = 21;
    run_loop(WAKE "tap UP\nwait 300\n");
    CHECK_EQ(records_winners_page, 0);
    CHECK(shows(460, 30, GREY, "1頁目(↑↓でページ変更)"));
    run_loop(WAKE "tap DOWN\nwait 300\ntap DOWN\nwait 300\n");
    CHECK_EQ(records_winners_page, 2);
    CHECK(shows(460, 30, GREY, "3頁目(↑↓でページ変更)"));

    // Category rows: a click selects; an unlabelled row shows the frame alone.
    fresh(0, 0);
    run_loop(WAKE "click 10 190\nwait 300\n");
    CHECK_EQ(records_screen_category, 6);
    CHECK(blank(150, 50, 1024, 768));

    // Grade buttons in categories 3..5 only; each kind keeps its own filter.
    fresh(0, 4);
    run_loop(WAKE "click 530 38\nwait 300\n");
    CHECK_EQ(records_hs_grade_filter, 2);
    CHECK_TEXTS(
        {520, 30, GREY, "2年生"},
        {400, 30, GREEN, "全学年"},
        {350, 100, GREEN, "H8705(2)"},  // the fastest second-year runner
        {300, 751, GREY, "※学年は今現在の学年です。記録時の学年ではありません。"});
    records_screen_kind = 1;
    run_loop(WAKE "click 650 38\nwait 300\n");
    CHECK_EQ(records_univ_grade_filter, 4);
    CHECK_EQ(records_hs_grade_filter, 2);
    CHECK(shows(640, 30, GREY, "4年生"));
    records_screen_category = 6;
    run_loop(WAKE "click 530 38\nwait 300\n");
    CHECK_EQ(records_univ_grade_filter, 4);
    CHECK(blank(400, 30, 700, 47));
    CHECK(shows(350, 100, GREY, "U0(1)"));  // names grey, every grade

    // A runner row opens the player screen on him.
    fresh(0, 3);
    records_hs_grade_filter = 3;
    run_loop(WAKE "click 360 138\n");
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(player_screen_kind, 0);
    CHECK_EQ(shown_high_school_runner, hs_index(1, 10));
    CHECK_EQ(shown_high_school, 1);
    fresh(1, 3);
    university_runners[univ_index(33, 17)].best_5000 = 700;
    run_loop(WAKE "click 360 108\n");
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(player_screen_kind, 1);
    CHECK_EQ(shown_university_runner, univ_index(33, 17));
    CHECK_EQ(shown_university, 33);
    // Category 6 has no runner rows.
    fresh(1, 6);
    run_loop(WAKE "click 360 108\nwait 300\n");
    CHECK_EQ(screen_state, SCREEN_RECORDS);

    // A leg time opens its top 10; 戻る comes back to the screen.
    fresh(1, 12);
    run_loop(WAKE "click 260 178\nwait 300\n");
    CHECK(shows(200, 100, GREY, "11月駅伝　2区歴代10傑"));
    run_loop(WAKE "click 260 178\nwait 300\ntap SPACE\nwait 100\nclick 20 25\nwait 300\n");
    CHECK(shows(0, 300, GREY, "11月駅伝"));
    records_screen_kind = 0;
    records_screen_category = 11;
    run_loop(WAKE "click 260 328\nwait 300\n");
    CHECK(shows(200, 100, GREY, "年末駅伝　7区歴代10傑"));

    // 進む(ENTER): the news screen, or the turn once an entry screen was opened.
    reset_world();
    run_loop(WAKE "tap ENTER\n");
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    reset_world();
    entry_done = 1;
    run_loop(WAKE "click 950 8\n");
    CHECK_EQ(screen_state, SCREEN_RECORDS);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    // The header row; 記録画面 itself does nothing here.
    reset_world();
    run_loop(WAKE "click 300 8\nwait 300\n");
    CHECK_EQ(screen_state, SCREEN_RECORDS);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    reset_world();
    run_loop(WAKE "click 140 8\n");
    CHECK_EQ(screen_state, SCREEN_SCHOOL);
}

// The pages the school screen and the high-school card open through their links.
static void test_links()
{
    reset_world();
    shown_high_school = 50;
    struct { void (*open)(int); int code; const char* title; } links[] = {
        {open_hs_own_records, 1, "全国高校駅伝　S50の高校記録"},
        {open_hs_race_records, 1, "全国高校駅伝　記録"},
        {open_hs_race_records, 0, "高校駅伝P3予選　記録"},
    };
    for (const auto& l : links) {
        game_mode = GAME_MODE_PLAYING;
        CHECK_EQ(headless_load_script_text(WAKE "click 20 25\nwait 300\n", "link", nullptr, 0), 0);
        uint64_t frames = headless_frame_count();
        l.open(l.code);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);  // left through 戻る, not the end of the script
        CHECK(headless_frame_count() > frames);
        game_mode = GAME_MODE_PLAYING;
        CHECK_EQ(headless_load_script_text("", "link", nullptr, 0), 0);
        l.open(l.code);
        keep_frame();
        CHECK(shows(200, 50, GREY, l.title));
    }
    // The high-school card: right click on a relay, its own records; SHIFT +
    // right, the race records.
    struct { const char* script; const char* title; } card[] = {
        {"rclick 310 120\nwait 300\n", "高校駅伝R3地区大会　S50の高校記録"},
        {"press LSHIFT\nrclick 460 120\nrelease LSHIFT\nwait 300\n", "全国高校駅伝　記録"},
    };
    for (const auto& c : card) {
        game_mode = GAME_MODE_PLAYING;
        CHECK_EQ(headless_load_script_text(c.script, "card", nullptr, 0), 0);
        hs_school_card_loop();
        keep_frame();
        CHECK_TEXTS({0, 18, GREEN, "戻る"}, {200, 50, GREY, c.title});
    }

    // A right click on 戻る does nothing.
    game_mode = GAME_MODE_PLAYING;
    CHECK_EQ(headless_load_script_text(WAKE "rclick 20 25\nwait 300\n", "link", nullptr, 0), 0);
    open_hs_own_records(3);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
}

int main()
{
    char dir[] = "/tmp/kori_records_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0)
        return 2;
    for (const char* d : {"ekiden10", "ekiden11", "ekiden01", "ekidenkoukou", "ekidenima"})
        fs::create_directories(fs::path("data/kako") / d);
    if (open_game_screen() != 0)
        return 2;
    test_runner_rankings();
    test_averages();
    test_hs_record_book_bytes();
    test_hs_pages();
    test_univ_pages();
    test_last_20_winners();
    test_all_winners();
    test_extreme_times();
    test_loop();
    test_links();
    DxLib_End();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return check_summary();
}
