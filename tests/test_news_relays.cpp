// The relay news of the news screen on small hand-made worlds and files: the
// university headlines, the New Year halves, the own-result page from a
// compact and a full snapshot and from a damaged one, the high-school pages
// from summary and overview files written byte by byte, and files whose
// write in this run was refused.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/game_values.h"
#include "core/write_failure.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "season/news_screen.h"
#include "tests/check.h"
#include "tests/game_screen.h"
#include "tests/screen_text.h"

static const int PLAYER_UNIV = 3, OTHER_UNIV = 4, PLAYER_SCHOOL = 5;

static void no_history(RaceHistory& h)
{
    for (int e = 0; e < HISTORY_EDITIONS; ++e) {
        h.place_by_year[e] = -1;
        h.time_by_year[e] = 0;
    }
}

static void reset_world()
{
    std::memset(universities, 0, sizeof universities);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& uni = universities[u];
        std::snprintf(uni.name, sizeof uni.name, "Univ%d", u);
        no_history(uni.october_history);
        no_history(uni.november_history);
        no_history(uni.new_year_history);
        no_history(uni.new_year_qualifier_history);
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        std::memset(&r, 0, sizeof r);
        r.university = i % NUM_UNIVERSITIES;
        r.grade = i / NUM_UNIVERSITIES / 10 + 1;
        std::snprintf(r.name, sizeof r.name, "U%d", i);
        for (int g = 0; g < UNIV_GRADES; ++g) {
            r.october_leg[g] = r.november_leg[g] = r.new_year_leg[g] = r.new_year_qualifier_entry[g] = -1;
            r.october_leg_place[g] = r.november_leg_place[g] = r.new_year_leg_place[g] = -1;
        }
    }
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k) {
        HighSchool& hs = high_schools[k];
        std::snprintf(hs.name, sizeof hs.name, "HS%d", k);
        hs.prefecture = k % NUM_PREFECTURES;
        no_history(hs.prefecture_history);
        no_history(hs.regional_history);
        no_history(hs.national_history);
        no_history(hs.spring_history);
        hs.berth_via_regional = 0;
    }
    std::memset(course_leg_length, 0, sizeof course_leg_length);
    std::memset(leg_record_broken, 0, sizeof leg_record_broken);
    course_record_broken = 0;
    player_university = PLAYER_UNIV;
    player_high_school = PLAYER_SCHOOL;
    current_year = 3;
    result_page = 0;
    new_year_summary_page = 0;
    game_mode = GAME_MODE_PLAYING;
}

static void draw_on(int month, int day)
{
    current_month = month;
    current_day = day;
    ClearDrawScreen();
    CHECK_EQ(draw_relay_news(), 1);
    keep_frame();
}

static const int banner_size = 40;

// ---- university headlines ---------------------------------------------------------

static void test_univ_headlines()
{
    struct Case {
        const char* what;
        int month, day;
        int october_places[2], november_places[2], new_year_places[2];  // latest two editions of Univ3
        int x;
        const char* text;   // null: no headline
    } cases[] = {
        {"triple crown beats the streak", 1, 15, {0, -1}, {0, -1}, {0, 0}, 0, "正月駅伝もUniv3　今年度駅伝3冠達成！！！！"},
        {"double crown", 11, 15, {0, -1}, {0, 0}, {-1, -1}, 50, "11月駅伝もUniv3　10月駅伝との2冠達成！！"},
        {"streak of two", 10, 15, {0, 0}, {-1, -1}, {-1, -1}, 200, "10月駅伝はUniv3 2連覇達成！！"},
        {"New Year without November", 1, 15, {0, -1}, {3, -1}, {0, 2}, 300, "正月駅伝はUniv3"},
        {"plain", 11, 15, {2, -1}, {0, 1}, {-1, -1}, 300, "11月駅伝はUniv3"},
        {"no winner", 10, 15, {-1, -1}, {-1, -1}, {-1, -1}, 0, nullptr},
    };
    for (const Case& c : cases) {
        reset_world();
        University& uni = universities[PLAYER_UNIV];
        for (int e = 0; e < 2; ++e) {
            uni.october_history.place_by_year[e] = c.october_places[e];
            uni.november_history.place_by_year[e] = c.november_places[e];
            uni.new_year_history.place_by_year[e] = c.new_year_places[e];
        }
        draw_on(c.month, c.day);
        const bool ok = c.text ? shows(c.x, 60, c.text, kTextGrey, font_40, banner_size) : blank(0, 60, 1023, 100);
        CHECK(ok);
        if (!ok)
            std::fprintf(stderr, "  case: %s\n", c.what);
    }
}

// ---- the New Year page 1 ------------------------------------------------------------

static void test_new_year_halves()
{
    reset_world();
    for (int l = 0; l < 10; ++l)
        course_leg_length[l] = 2;
    // Univ0 wins overall but is slow in the first half; Univ1 leads the first
    // half and Univ2 did not run.
    const double first_half[3] = {400.0, 100.0, 50.0}, second_half[3] = {100.0, 900.0, 10.0};
    for (int u = 0; u < 3; ++u) {
        for (int l = 0; l < 10; ++l)
            universities[u].step_team_time[l][0] = (l < 5 ? first_half[u] : second_half[u]) / 5;
        universities[u].step_team_time[0][2] = 9999.0;  // past the leg's steps: not counted
        universities[u].new_year_history.place_by_year[0] = u < 2 ? u : -1;
    }
    universities[1].new_year_history.place_by_year[0] = 1;
    new_year_summary_page = 1;
    draw_on(1, 15);
    CHECK(shows(370, 130, "前半区間(1～5区)成績", kTextGrey));
    CHECK(shows(370, 150, " 1位 Univ1  0時間01分40秒", kTextGrey));
    CHECK(shows(370, 174, " 2位 Univ0  0時間06分40秒", kTextGrey));
    CHECK(shows(700, 150, " 1位 Univ0  0時間01分40秒", kTextGrey));
    CHECK(shows(700, 174, " 2位 Univ1  0時間15分00秒", kTextGrey));
    CHECK(shows(2, 150, " 1位 Univ0  0時間00分00秒", kTextGrey));
    // the headline stands on page 1 too
    CHECK(shows(300, 60, "正月駅伝はUniv0", kTextGrey, font_40, banner_size));
}

// ---- the own-result page from the snapshot --------------------------------------------

static unsigned frame_copy[SCREEN_H][SCREEN_W];

static void october_race()
{
    reset_world();
    course_leg_count = 6;
    for (int l = 0; l < 6; ++l)
        course_leg_length[l] = 3;
    for (int u : {PLAYER_UNIV, OTHER_UNIV}) {
        universities[u].runs_october = 1;
        universities[u].october_history.place_by_year[0] = u == OTHER_UNIV ? 0 : 1;
        for (int l = 0; l < 6; ++l)
            for (int s = 0; s < 3; ++s)
                universities[u].step_team_time[l][s] = u == PLAYER_UNIV ? 60.0 + l : 61.0;
        // the first six runners of the university run legs 0..5
        for (int l = 0; l < 6; ++l) {
            UniversityRunner& r = university_runners[u + NUM_UNIVERSITIES * l];
            r.october_leg[r.grade - 1] = l;
            for (int s = 0; s < 3; ++s)
                r.step_time[r.grade - 1][s] = u == PLAYER_UNIV ? 60.0 + l : 61.0;
        }
    }
}

static void test_own_result_from_snapshot()
{
    mkdir("data", 0755);
    mkdir("data/kako", 0755);
    mkdir("data/kako/ekiden10", 0755);
    const UnivSnapshotFile& file = *univ_snapshot_file(10);
    october_race();
    result_page = 1;

    compact_race_snapshot = 1;
    CHECK_EQ(write_last_race_snapshot(file), 0);
    struct stat st;
    CHECK(stat(file.path, &st) == 0 && st.st_size == 5562900);
    compact_race_snapshot = 0;  // the setting changed since the race: the size tells the form
    draw_on(10, 15);
    std::memcpy(frame_copy, g_framebuffer, sizeof frame_copy);
    CHECK(shows(300, 170, "3年10月駅伝　Univ3 結果概要", kTextGrey));
    CHECK(shows(200, 200, "総合 2位 0時間18分45秒", kTextGrey));
    CHECK(shows(200, 260, " 1区", kTextGrey));
    CHECK(shows(250, 260, " 1位", kTextGrey));   // 180 s against 183 s after leg 1
    CHECK(shows(300, 260, "U3(1)", kTextGrey));
    CHECK(shows(500, 260, "0時間03分00秒", kTextGrey));
    CHECK(shows(250, 410, " 2位", kTextGrey));   // leg 6: 1125 s against 1098 s
    CHECK(shows(450, 410, " 2位", kTextGrey));

    CHECK_EQ(write_last_race_snapshot(file), 0);  // full form now
    CHECK(stat(file.path, &st) == 0 && st.st_size == 88439540);
    draw_on(10, 15);
    CHECK(std::memcmp(frame_copy, g_framebuffer, sizeof frame_copy) == 0);

    // One byte short: the message in place of the summary; the game goes on.
    CHECK_EQ(truncate(file.path, 88439539), 0);
    draw_on(10, 15);
    CHECK(shows(300, 170, "data/kako/ekiden10/last.datの読み込みに失敗", kTextGrey));
    CHECK(blank(0, 200, 1023, 640));
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);

    // A university that did not run reads no file and shows no summary.
    std::remove(file.path);
    universities[PLAYER_UNIV].october_history.place_by_year[0] = -1;
    draw_on(10, 15);
    CHECK(blank(0, 150, 1023, 640));
    CHECK(shows(100, 668, "↑↓で全体表示とあなたの大学の結果表示を切替", kTextGrey));
}

// ---- page 0 of the relays: fame, records, leg prizes ----------------------------------

static void test_univ_overview()
{
    october_race();
    for (int p = 0; p < NUM_UNIVERSITIES; ++p)
        fame_points_by_place[p] = 100 - p;
    course_record_broken = 1;
    leg_record_broken[1] = 1;
    universities[OTHER_UNIV].october_history.time_by_year[0] = 3723.9;
    universities[PLAYER_UNIV].october_history.time_by_year[0] = 3800.0;
    UniversityRunner& a = university_runners[OTHER_UNIV];                     // leg 0
    UniversityRunner& b = university_runners[PLAYER_UNIV + NUM_UNIVERSITIES];  // leg 1
    a.october_leg_place[a.grade - 1] = 0;
    a.october_leg_time[a.grade - 1] = 1234.7;
    b.october_leg_place[b.grade - 1] = 0;
    b.october_leg_time[b.grade - 1] = 1300.0;
    draw_on(10, 15);
    CHECK(shows(2, 150, " 1位　Univ4　 1時間02分03秒 +100名声 ※大会新", kTextGrey));
    CHECK(shows(2, 174, " 2位　Univ3　 1時間03分20秒 +99名声", kTextGrey));
    CHECK(blank(2, 198, 490, 400));
    CHECK(shows(500, 150, " 1区　U4(1)Univ4　20分34秒 +93名声", kTextGrey));
    CHECK(shows(500, 174, " 2区　U43(1)Univ3　21分40秒 +93名声 ※区間新", kTextGrey));
    CHECK(blank(500, 198, 1023, 400));
}

static void test_new_year_qualifier_page()
{
    reset_world();
    current_year = 3;
    // Two runners of the player's university and one faster of another.
    const struct {
        int runner;
        double time;
        int pb;
    } ran[] = {{PLAYER_UNIV, 3900.5, 1}, {OTHER_UNIV, 3700.0, 0}, {PLAYER_UNIV + NUM_UNIVERSITIES, 3800.0, 0}};
    for (const auto& c : ran) {
        UniversityRunner& r = university_runners[c.runner];
        r.new_year_qualifier_entry[r.grade - 1] = 0;
        r.new_year_qualifier_time[r.grade - 1] = c.time;
        if (c.pb) {
            r.best_half_date[0] = 3;
            r.best_half_date[1] = 10;
            r.best_half_date[2] = 15;
        }
    }
    result_page = 1;
    draw_on(10, 25);
    CHECK(shows(510, 50, "あなたの大学　Univ3の選手の結果", kTextGrey));
    CHECK(shows(510, 80, "   2位", kTextGrey));
    CHECK(shows(580, 80, "U43(1)", kTextGrey));
    CHECK(shows(710, 80, "63分20秒", kTextGrey));
    CHECK(blank(790, 80, 900, 100));
    CHECK(shows(510, 104, "   3位", kTextGrey));
    CHECK(shows(790, 104, "※PB", kTextGrey));
    CHECK(blank(510, 128, 1023, 640));
}

// ---- high-school pages from their files --------------------------------------------------

static void put_bytes(std::string& image, size_t at, const void* p, size_t n)
{
    std::memcpy(&image[at], p, n);
}

static void write_image(const char* path, const std::string& image, size_t size)
{
    FILE* f = std::fopen(path, "wb");
    CHECK(f != nullptr);
    if (f) {
        std::fwrite(image.data(), 1, size, f);
        std::fclose(f);
    }
}

static void test_hs_summary_file()
{
    reset_world();
    current_year = 4;   // January 5 of year 4: the national ekiden of December 25 of year 3 ran last
    mkdir("data/kako/ekidenkoukou", 0755);
    high_schools[PLAYER_SCHOOL].national_history.place_by_year[0] = 2;
    high_schools[PLAYER_SCHOOL].prefecture_history.place_by_year[0] = 2;
    std::string image(676, '\0');
    const int year = 3, place = 2;
    const double team_time = 7384.0;
    put_bytes(image, 0, &year, 4);
    put_bytes(image, 4, &place, 4);
    put_bytes(image, 8, &team_time, 8);
    for (int i = 0; i < 7; ++i) {
        const int after = i, grade = 3, leg_place = 10 + i;
        const double leg_time = 754.0 + i;   // 12:34, 12:35, ...
        char name[NAME_LEN];
        std::memcpy(name, "ABCDEFGHIJKLM", NAME_LEN);   // thirteen bytes without a NUL
        put_bytes(image, 16 + 4 * i, &after, 4);
        put_bytes(image, 96 + NAME_LEN * i, name, NAME_LEN);
        put_bytes(image, 356 + 4 * i, &grade, 4);
        put_bytes(image, 436 + 4 * i, &leg_place, 4);
        put_bytes(image, 516 + 8 * i, &leg_time, 8);
    }
    char path[96];
    std::snprintf(path, sizeof path, "data/kako/ekidenkoukou/last_gaiyou_koukougoto%d.dat", PLAYER_SCHOOL);
    write_image(path, image, 676);
    result_page = 1;
    draw_on(1, 5);
    CHECK(shows(300, 160, "3年全国高校駅伝  HS5 結果概要", kTextGrey));
    CHECK(shows(300, 180, "総合 3位 2時間03分04秒", kTextGrey));
    CHECK(shows(400, 240, "ABCDEFGHIJKL(3)", kTextGrey));
    // The reader itself ends every name within its field, for any later reader.
    for (int i = 0; i < 7; ++i)
        CHECK(std::memchr(hs_summary_runner_names[PLAYER_SCHOOL][i], 0, NAME_LEN) != nullptr);
    CHECK(shows(550, 240, "11位", kTextGrey));
    CHECK(shows(600, 240, "0時間12分34秒", kTextGrey));
    CHECK(shows(600, 420, "0時間12分40秒", kTextGrey));
    CHECK(shows(350, 420, " 7位", kTextGrey));
    CHECK(shows(0, 648, "※1位は1000名声、2位700、3位600、4位500、5位400、6位300、7位200、8位100、9位以下は50～10名声を獲得",
                kTextGrey));

    // A place that is not the save's is another play's file; a place or
    // time no race gives (a damaged file) shows as dashes, without overflow.
    const int damaged = 0x7fffffff;
    put_bytes(image, 4, &damaged, 4);
    write_image(path, image, 676);
    draw_on(1, 5);
    CHECK(shows(300, 160, "3年全国高校駅伝の記録はありません", kTextGrey));
    put_bytes(image, 4, &place, 4);
    put_bytes(image, 16, &damaged, 4);
    write_image(path, image, 676);
    draw_on(1, 5);
    CHECK(shows(350, 240, "--位", kTextGrey));
    const double bad_time = -1e30;
    put_bytes(image, 516, &bad_time, 8);
    write_image(path, image, 676);
    draw_on(1, 5);
    CHECK(shows(600, 240, "--時間--分--秒", kTextGrey));
    const double first_leg_time = 754.0;
    put_bytes(image, 516, &first_leg_time, 8);

    // One byte short: no table changes, no summary drawn.
    write_image(path, image, 675);
    hs_school_places[PLAYER_SCHOOL] = 7;
    draw_on(1, 5);
    CHECK_EQ(hs_school_places[PLAYER_SCHOOL], 7);
    CHECK(blank(0, 150, 1023, 640));
    // Page 1 of a school that did not run reads nothing.
    high_schools[PLAYER_SCHOOL].national_history.place_by_year[0] = -1;
    write_image(path, image, 676);
    draw_on(1, 5);
    CHECK_EQ(hs_school_places[PLAYER_SCHOOL], 7);
    CHECK(blank(0, 150, 1023, 640));
    // November 5 always shows page 1; its hint stands lower.
    current_year = 3;   // after the prefecture qualifiers of October 25 of year 3
    mkdir("data/kako/yosenkoukou", 0755);
    std::snprintf(path, sizeof path, "data/kako/yosenkoukou/last_gaiyou_koukougoto%d.dat", PLAYER_SCHOOL);
    write_image(path, image, 676);
    draw_on(11, 5);
    CHECK(shows(300, 160, "3年高校駅伝", kTextGrey));
    CHECK(shows(100, 688, "↑↓で全体表示とあなたの高校の結果表示を切替", kTextGrey));
}

static void test_hs_overview_file()
{
    reset_world();
    mkdir("data/kako/ekidenima", 0755);
    high_schools[9].spring_history.place_by_year[0] = 0;
    high_schools[9].spring_history.place_by_year[1] = 0;
    high_schools[2].spring_history.place_by_year[0] = 1;
    std::string image(21740, '\0');
    const int year = 3;   // the edition this season ran
    put_bytes(image, 0, &year, 4);
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k) {
        const int place = k == 9 ? 0 : k == 2 ? 1 : -1;
        const double t = k == 9 ? 7200.0 : 7300.0;
        put_bytes(image, 4 + 4 * k, &place, 4);
        put_bytes(image, 6968 + 8 * k, &t, 8);
    }
    for (int l = 0; l < 6; ++l) {
        char name[NAME_LEN] = "", school[NAME_LEN] = "";
        std::snprintf(name, sizeof name, "W%d", l);
        std::snprintf(school, sizeof school, "S%d", l);
        const int grade = 2, flag = l == 4;
        const double t = 900.0 + l;
        put_bytes(image, 20896 + NAME_LEN * l, name, NAME_LEN);
        put_bytes(image, 21156 + 4 * l, &grade, 4);
        put_bytes(image, 21236 + NAME_LEN * l, school, NAME_LEN);
        put_bytes(image, 21496 + 8 * l, &t, 8);
        put_bytes(image, 21660 + 4 * l, &flag, 4);
    }
    const int record = 1;
    put_bytes(image, 21656, &record, 4);
    write_image("data/kako/ekidenima/last_gaiyou_zenkoku.dat", image, 21740);
    draw_on(3, 25);
    CHECK(shows(100, 60, "春の高校居間駅伝はHS9 2連覇達成！！", kTextGrey, font_40, banner_size));
    CHECK(shows(2, 150, " 1位　HS9　 2時間00分00秒 ※大会新", kTextGrey));
    CHECK(shows(2, 174, " 2位　HS2　 2時間01分40秒", kTextGrey));
    CHECK(shows(500, 150, " 1区　W0(2)S0　15分00秒", kTextGrey));
    CHECK(shows(500, 246, " 5区　W4(2)S4　15分04秒 ※区間新", kTextGrey));
    CHECK(blank(500, 294, 1023, 400));   // six legs

    // A file one byte long of the wrong size shows no rows; the headline stays.
    write_image("data/kako/ekidenima/last_gaiyou_zenkoku.dat", image, 21739);
    draw_on(3, 25);
    CHECK(shows(100, 60, "春の高校居間駅伝はHS9 2連覇達成！！", kTextGrey, font_40, banner_size));
    CHECK(blank(0, 130, 1023, 640));
}

// A file of another edition than the race reported (last year's, left by a
// refused write, or this year's of another play lost before its save) is
// not drawn as it: the page says that this year's record is not there. The
// files and the save decide it, so a new process shows the same page.
static void test_hs_other_editions()
{
    struct EditionCase {
        const char* what;
        int year, winner_place, own_place;
        int shown;
    };
    static const EditionCase cases[] = {
        {"last year's files", 2, 0, 2, 0},
        {"this year's files of another play", 3, 1, 4, 0},
        {"this play's files", 3, 0, 2, 1},
    };
    char summary[96];
    std::snprintf(summary, sizeof summary, "data/kako/ekidenkoukou/last_gaiyou_koukougoto%d.dat", PLAYER_SCHOOL);
    const char* overview = "data/kako/ekidenima/last_gaiyou_zenkoku.dat";
    for (const EditionCase& c : cases) {
        std::fprintf(stderr, "case: %s\n", c.what);
        reset_world();
        mkdir("data/kako/ekidenima", 0755);
        mkdir("data/kako/ekidenkoukou", 0755);
        high_schools[9].spring_history.place_by_year[0] = 0;
        high_schools[PLAYER_SCHOOL].national_history.place_by_year[0] = 2;
        current_year = c.year;
        std::memset(hs_overview_places, 0xff, sizeof hs_overview_places);
        hs_overview_places[9] = c.winner_place;
        hs_overview_team_times[9] = 7300.0;
        hs_school_places[PLAYER_SCHOOL] = c.own_place;
        hs_school_team_times[PLAYER_SCHOOL] = 7384.0;
        CHECK_EQ(write_race_overview(overview), 0);
        CHECK_EQ(write_school_race_summary(summary, PLAYER_SCHOOL), 0);

        current_year = 3;
        result_page = 0;
        draw_on(3, 25);
        CHECK(shows(200, 60, "春の高校居間駅伝はHS9", kTextGrey, font_40, banner_size));
        if (c.shown)
            CHECK(shows(2, 150, " 1位　HS9　 2時間01分40秒", kTextGrey));
        else
            CHECK(shows(2, 150, "3年春の高校居間駅伝の記録はありません", kTextGrey));
        result_page = 1;
        current_year = 4;   // the news day of the national ekiden of December 25 of year 3
        draw_on(1, 5);
        if (c.shown)
            CHECK(shows(300, 160, "3年全国高校駅伝  HS5 結果概要", kTextGrey));
        else
            CHECK(shows(300, 160, "3年全国高校駅伝の記録はありません", kTextGrey));
        result_page = 0;
    }
}

static void test_hs_area_pages()
{
    reset_world();
    // Prefecture winners stand in the row of their prefecture.
    high_schools[47 + 21].prefecture_history.place_by_year[0] = 0;   // prefecture 21
    high_schools[47 + 21].prefecture_history.time_by_year[0] = 7500.0;
    draw_on(11, 5);
    CHECK(shows(360, 150 + 24, "HS68", kTextGrey));
    CHECK(shows(480, 150 + 24, " 2時間05分00秒", kTextGrey));
    // Regional berths stand in the row of their region.
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        prefectures[p].region = p % NUM_REGIONS;
    std::snprintf(regions[3].name, sizeof regions[3].name, "R3");
    high_schools[14].berth_via_regional = 1;   // prefecture 14, region 3
    high_schools[14].regional_history.time_by_year[0] = 7260.0;
    draw_on(12, 5);
    CHECK(shows(10, 150 + 72, "R3地区", kTextGrey));
    CHECK(shows(110, 150 + 72, "HS14", kTextGrey));
    CHECK(shows(230, 150 + 72, " 2時間01分00秒", kTextGrey));
}

int main()
{
    CHECK_EQ(open_game_screen(), 0);
    char dir_template[] = "/tmp/kori_news_relays_XXXXXX";
    const char* dir = mkdtemp(dir_template);
    CHECK(dir != nullptr && chdir(dir) == 0);
    test_univ_headlines();
    test_new_year_halves();
    test_own_result_from_snapshot();
    test_univ_overview();
    test_new_year_qualifier_page();
    test_hs_summary_file();
    test_hs_overview_file();
    test_hs_other_editions();
    test_hs_area_pages();
    std::string rm = std::string("rm -rf ") + dir;
    CHECK_EQ(std::system(rm.c_str()), 0);
    DxLib_End();
    return check_summary();
}
