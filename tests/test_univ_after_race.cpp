// The after-race sequence of a university ekiden over a race laid down by hand:
// histories, summaries, the snapshot before fatigue and fame, winners, seeds,
// target places, yearbooks, fame with its leg prizes, the records restored,
// the three chronicles byte for byte; and its failures.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/chronicle.h"
#include "core/settings.h"
#include "core/write_failure.h"
#include "tests/check.h"
#include "tests/fake_platform.h"
#include "tests/temp_runtime.h"
#include "tests/univ_race_fixture.h"

struct Line {
    int kind;
    std::string text;
};

static std::vector<Line> chronicle_lines(const char* path)
{
    std::vector<Line> out;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return out;
    unsigned char rec[113];
    while (std::fread(rec, 1, sizeof rec, f) == sizeof rec) {
        Line l;
        std::memcpy(&l.kind, rec, 4);
        l.text = (const char*)rec + 12;
        out.push_back(l);
    }
    std::fclose(f);
    return out;
}

static long file_size(const char* path)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return -1;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fclose(f);
    return n;
}

static void check_text(const std::string& got, const char* want)
{
    CHECK(got == want);
    if (got != want)
        std::fprintf(stderr, "  got \"%s\", want \"%s\"\n", got.c_str(), want);
}

static bool same_lines(const std::vector<Line>& got, const std::vector<Line>& want)
{
    bool same = got.size() == want.size();
    for (size_t i = 0; i < got.size() && i < want.size(); ++i)
        if (got[i].kind != want[i].kind || got[i].text != want[i].text) {
            std::fprintf(stderr, "line %zu: %d \"%s\", want %d \"%s\"\n", i, got[i].kind, got[i].text.c_str(),
                         want[i].kind, want[i].text.c_str());
            same = false;
        }
    if (got.size() != want.size())
        std::fprintf(stderr, "%zu lines, want %zu\n", got.size(), want.size());
    return same;
}

static void test_first_new_year()
{
    const UnivRaceDesc& race = new_year_race();
    lay_down_world();
    universities[3].new_year_history.place_by_year[0] = 5;   // an earlier edition
    player_university = 0;
    yearbook_all = 0;
    compact_race_snapshot = 1;
    write_fixture_fame_table();
    CHECK(file_size(race.comparison_file) < 0);

    run_fixture_race();
    leg_record_broken[3] = 0;   // leg 4 without a new record, for its chronicle line
    CHECK(file_size(race.comparison_file) == 96697);   // created by the first leg record

    fake::reset();
    // GetRand(4) of places 1..10: 4, 0, 0, 2 x 6, 0.
    fake::script({4, 0, 0, 2, 2, 2, 2, 2, 2, 0});
    game_mode = GAME_MODE_PLAYING;
    CHECK_EQ(run_univ_after_race(race), 1);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(fake::rand_script_errors, 0);
    CHECK(fake::rand_bounds == std::vector<int>(10, 4));

    // Order and histories.
    CHECK_EQ(university_order[0], 19);
    CHECK_EQ(university_order[19], 0);
    CHECK_EQ(university_order[20], 20);
    const RaceHistory& h19 = universities[19].new_year_history;
    CHECK(h19.place_by_year[0] == 0 && h19.time_by_year[0] == 6010.0);
    CHECK_EQ(universities[0].new_year_history.place_by_year[0], 19);
    CHECK(universities[25].new_year_history.place_by_year[0] == -1 &&
          universities[25].new_year_history.time_by_year[0] == NO_TIME_D);
    CHECK_EQ(universities[3].new_year_history.place_by_year[1], 5);

    // Summaries: wins, appearances, best place; nothing outside the field.
    const int* s19 = universities[19].ekiden_summary[0];
    CHECK(s19[0] == 1 && s19[1] == 1 && s19[2] == 0);
    CHECK_EQ(universities[0].ekiden_summary[0][SUMMARY_BEST_PLACE], 19);
    const int* s25 = universities[25].ekiden_summary[0];
    CHECK(s25[0] == 0 && s25[1] == 0 && s25[2] == NO_BEST_PLACE);

    // The snapshot: the 200 entrants as they were before fatigue and fame.
    std::vector<char> snap(13097140);
    FILE* f = std::fopen("data/kako/ekiden01/last.dat", "rb");
    CHECK(f && std::fread(snap.data(), 1, snap.size(), f) == snap.size() && std::fgetc(f) == EOF);
    if (f)
        std::fclose(f);
    UniversityRunner first;
    std::memcpy(&first, snap.data() + 48096, sizeof first);
    CHECK_EQ(first.id, 5000);
    CHECK_EQ(first.fatigue, 10);
    CHECK_EQ(university_runners[0].fatigue, 45);
    CHECK_EQ(university_runners[1].fatigue, 45);
    CHECK_EQ(university_runners[20].fatigue, 10);   // outside the field
    University u19;
    std::memcpy(&u19, snap.data() + 48096 + 200 * sizeof(UniversityRunner) + 19 * sizeof(University), sizeof u19);
    CHECK_EQ(u19.fame, 1000);
    CHECK_EQ(u19.new_year_seed, 1);
    CHECK_EQ(u19.new_year_history.place_by_year[0], 0);

    // Winners.
    CHECK_EQ(file_size(race.winners_file), 25);

    // Seeds: the ten best, never a university outside the field.
    CHECK(universities[10].new_year_seed == 1 && universities[10].runs_october == 1);
    CHECK(universities[9].new_year_seed == 0 && universities[9].runs_october == 0);
    CHECK(universities[25].new_year_seed == 0 && universities[25].runs_october == 0);

    // Target places by final place k = 0..10, and the saved ones.
    int want_target[11] = {0, 0, 1, 0, 1, 2, 3, 4, 5, 8, 9};
    for (int k = 0; k < 11; ++k)
        CHECK_EQ(universities[university_order[k]].target_place, want_target[k]);
    CHECK_EQ(universities[25].target_place, 9);
    CHECK_EQ(last_new_year_target_place[19], 49);
    CHECK_EQ(last_new_year_target_place[25], 55);

    // Fame: the place's line, plus 80 a leg prize (U00 legs 1-5, U19 legs 6-10);
    // outside the field the line of its position (U25 stands 26th).
    CHECK_EQ(fame_points_by_place[7], 80);
    CHECK_EQ(universities[19].fame, 1000 + 10 + 5 * 80);
    CHECK_EQ(universities[0].fame, 1000 + 200 + 5 * 80);
    CHECK_EQ(universities[5].fame, 1000 + 150);
    CHECK_EQ(universities[25].fame, 1000 + 260);

    // The records as they stood before the race are back (empty rows), while
    // the file holds the new ones.
    CHECK_EQ(leg_record_split_years[0], 0);
    CHECK_EQ(leg_record_split_holders[0][0], 0);

    // Yearbooks: only the player's runners, four lines each.
    CHECK(same_lines(chronicle_lines("data/tenki/n_s_univ0.dat"),
                     {{-1, "★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★"},
                      {-1, "正月駅伝 1区 1位  10分00秒 (適温 無風) チームは20位"},
                      {-1, "★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★"},
                      {-2, ""}}));
    check_text(chronicle_lines("data/tenki/n_s_univ200.dat")[1].text, "正月駅伝 6区 20位  10分40秒 (適温 無風) チームは20位");
    CHECK(file_size("data/tenki/n_s_univ1.dat") < 0);
    CHECK(file_size("data/tenki/n_s_univ40.dat") == 4 * 113);

    // The ekiden chronicle.
    std::vector<Line> ekiden = chronicle_lines(CHRONICLE_EKIDEN);
    CHECK_EQ(ekiden.size(), 32u);
    if (ekiden.size() == 32) {
        CHECK(ekiden[0].kind == 1 && ekiden[0].text == "大学 正月駅伝  (適温 無風)");
        check_text(ekiden[1].text, "総合 1位 U19大学 1時間40分10秒 ※大会新");
        check_text(ekiden[2].text, "総合 2位 U18大学 1時間40分20秒");
        check_text(ekiden[20].text, "総合20位 U00大学 1時間43分20秒");
        check_text(ekiden[21].text, " 1区区間賞 R0(1) U00 10分00秒 ※区間新");
        check_text(ekiden[24].text, " 4区区間賞 R120(1) U00 10分00秒");
        check_text(ekiden[30].text, "10区区間賞 R379(1) U19  9分24秒 ※区間新");
        CHECK(ekiden[31].kind == -2 && ekiden[31].text.empty());
    }

    // University blocks: U00 ran, U25 did not; the coach's career repeats U00.
    std::vector<Line> u00 = {
        {1, "大学 正月駅伝  (適温 無風)"},
        {-1, "総合20位 U00大学 1時間43分20秒"},
        {-1, "前半区間 1位  0時間50分00秒"},
        {-1, "後半区間 20位  0時間53分20秒"},
        {-1, "1区 通過順位 1位  個人区間 1位  R0(1) 10分00秒"},
        {-1, "2区 通過順位 1位  個人区間 1位  R40(1) 10分00秒"},
        {-1, "3区 通過順位 1位  個人区間 1位  R80(1) 10分00秒"},
        {-1, "4区 通過順位 1位  個人区間 1位  R120(1) 10分00秒"},
        {-1, "5区 通過順位 1位  個人区間 1位  R160(1) 10分00秒"},
        {-1, "6区 通過順位 1位  個人区間 20位  R200(1) 10分40秒"},
        {-1, "7区 通過順位 1位  個人区間 20位  R240(1) 10分40秒"},
        {-1, "8区 通過順位 20位  個人区間 20位  R280(1) 10分40秒"},
        {-1, "9区 通過順位 20位  個人区間 20位  R320(1) 10分40秒"},
        {-1, "10区 通過順位 20位  個人区間 20位  R360(1) 10分40秒"},
        {-2, ""},
    };
    CHECK(same_lines(chronicle_lines("data/kako/nenpyou_univ0.dat"), u00));
    CHECK(same_lines(chronicle_lines(CHRONICLE_COACH_CAREER), u00));
    CHECK(same_lines(chronicle_lines("data/kako/nenpyou_univ25.dat"),
                     {{1, "大学 正月駅伝  (適温 無風)"}, {-1, "U25大学は出場できず"}, {-2, ""}}));
    // The split sort fills its own order; university_order keeps the last
    // order the position tables left.
    CHECK_EQ(university_split_order[0], 19);

    // Position tables, and the snapshot copies hold the race.
    CHECK_EQ(team_position_by_step[19][9][1], 0);
    CHECK_EQ(last_race_university_runners[0].id, 5000);
    CHECK_EQ(last_race_university_runners[200].grade, 0);

    // Without the snapshot to read back the blocks come from memory: the same
    // lines, and the copies hold the race.
    std::remove("data/kako/ekiden01/last.dat");
    std::memset(last_race_universities, 0, sizeof last_race_universities);
    CHECK_EQ(write_univ_race_chronicles(race), 1);
    std::vector<Line> twice = u00;
    twice.insert(twice.end(), u00.begin(), u00.end());
    CHECK(same_lines(chronicle_lines("data/kako/nenpyou_univ0.dat"), twice));
    CHECK_EQ(last_race_leg_count, 10);
    CHECK(last_race_universities[19].step_team_time[9][1] == 282.0);
}

// Second edition with every runner's yearbook, a tie for a leg prize.
static void test_second_edition()
{
    const UnivRaceDesc& race = new_year_race();
    current_year = 2;
    yearbook_all = 1;
    int before = chronicle_lines("data/tenki/n_s_univ1.dat").size();
    CHECK_EQ(before, 0);
    run_fixture_race();
    current_year = 2;
    // Equal leg times on leg 1 would give the lower pool index place 0; a
    // second runner with place 0 gets no prize.
    university_runners[5].new_year_leg_place[0] = 0;
    int fame0 = universities[0].fame, fame5 = universities[5].fame;
    fake::reset();
    CHECK_EQ(run_univ_after_race(race), 1);
    CHECK_EQ(universities[0].fame - fame0, 200 + 5 * 80);
    CHECK_EQ(universities[5].fame - fame5, 150);
    CHECK_EQ(chronicle_lines("data/tenki/n_s_univ1.dat").size(), 4u);
    CHECK_EQ(chronicle_lines("data/tenki/n_s_univ379.dat").size(), 4u);
    CHECK_EQ(file_size(race.winners_file), 50);
    CHECK_EQ(universities[19].new_year_history.place_by_year[1], 0);
    CHECK_EQ(universities[19].ekiden_summary[0][SUMMARY_WINS], 2);
    // The progress line counts the runners written: 200, a flip at 0, 100.
    int progress = 0;
    for (const std::string& t : fake::drawn_text)
        progress += t.rfind("選手用年表に書き込み中…超絶時間がかかりますm(__)m ", 0) == 0;
    CHECK_EQ(progress, 2);
}

// A missing fame table ends the game before any result is written; a failed
// pump in the yearbooks ends it before the fame.
static void test_failures()
{
    const UnivRaceDesc& race = new_year_race();
    current_year = 3;
    yearbook_all = 0;
    run_fixture_race();
    std::rename(race.fame_file, "data/meisei/moved.txt");
    long winners = file_size(race.winners_file);
    long chronicle = file_size(CHRONICLE_EKIDEN);
    long yearbook = file_size("data/tenki/n_s_univ0.dat");
    int place = universities[19].new_year_history.place_by_year[0];
    fake::reset();
    game_mode = GAME_MODE_PLAYING;
    CHECK_EQ(run_univ_after_race(race), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK(fake::drawn_text.size() == 1 && fake::drawn_text[0] == "ekiden01.txtの読み込みに失敗");
    CHECK_EQ(fake::wait_keys, 1);
    CHECK_EQ(file_size(race.winners_file), winners);
    CHECK_EQ(file_size(CHRONICLE_EKIDEN), chronicle);
    CHECK_EQ(file_size("data/tenki/n_s_univ0.dat"), yearbook);
    CHECK_EQ(universities[19].new_year_history.place_by_year[1], place);   // not shifted

    // The driver's early read is what the sequence uses.
    std::rename("data/meisei/moved.txt", race.fame_file);
    CHECK_EQ(read_univ_race_fame_table(race), 1);
    int fame19 = universities[19].fame;
    fake::reset();
    fake::pump_script.push_back(-1);
    game_mode = GAME_MODE_PLAYING;
    CHECK_EQ(run_univ_after_race(race), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK_EQ(file_size(race.winners_file), winners + 25);
    CHECK_EQ(universities[19].fame, fame19);
    CHECK_EQ(file_size(CHRONICLE_EKIDEN), chronicle);
}

// The flags of every later race, as bytes: seeds, entry flags, target places.
static std::vector<int> race_flags()
{
    std::vector<int> v;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        const University& uni = universities[u];
        for (int x : {uni.new_year_seed, uni.november_seed, uni.runs_new_year, uni.runs_october, uni.runs_november,
                      uni.runs_new_year_qualifier, uni.runs_november_qualifier, uni.target_place,
                      last_new_year_target_place[u]})
            v.push_back(x);
    }
    return v;
}

template <size_t N>
static std::vector<Line> tail(const char* path)
{
    std::vector<Line> all = chronicle_lines(path);
    return std::vector<Line>(all.end() - (all.size() < N ? all.size() : N), all.end());
}

// October: ten teams on six legs (U00 wins in 1:00:40, U09 last in 1:01:34);
// nothing that a later race reads changes, and the chronicles have ten
// places and no half lines.
static void test_october()
{
    const UnivRaceDesc& race = univ_races[UNIV_RACE_OCTOBER];
    lay_down_world();
    current_month = 10;
    player_university = 0;
    yearbook_all = 0;
    compact_race_snapshot = 1;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].november_seed = u % 3 == 0;
        universities[u].runs_november = u % 2;
        last_new_year_target_place[u] = u + 3;
        for (int e = 0; e < HISTORY_EDITIONS; ++e)
            universities[u].october_history.place_by_year[e] = NO_PLACE;
    }
    write_fixture_fame_table(race);
    run_fixture_race_of(race, 10, 6);
    std::vector<int> flags = race_flags();
    long chronicle = chronicle_lines(CHRONICLE_EKIDEN).size();
    fake::reset();
    CHECK_EQ(run_univ_after_race(race), 1);
    CHECK_EQ(fake::rand_bounds.size(), 0u);
    CHECK(race_flags() == flags);

    CHECK_EQ(university_order[0], 0);
    CHECK_EQ(university_order[9], 9);
    CHECK(universities[0].october_history.place_by_year[0] == 0 &&
          universities[0].october_history.time_by_year[0] == 3640.0);
    CHECK(universities[10].october_history.place_by_year[0] == -1 &&
          universities[10].october_history.time_by_year[0] == NO_TIME_D);
    CHECK_EQ(universities[0].ekiden_summary[1][SUMMARY_WINS], 1);
    CHECK_EQ(universities[0].ekiden_summary[0][SUMMARY_WINS], 0);
    CHECK_EQ(universities[0].team_best_time[1], 3640);
    CHECK_EQ(university_runners[0].fatigue, 35);    // +25
    CHECK_EQ(university_runners[10].fatigue, 10);   // outside the field
    CHECK_EQ(file_size("data/kako/ekiden10/last.dat"), 5562900);
    CHECK_EQ(file_size(race.winners_file), 25);
    check_text(tail<4>("data/tenki/n_s_univ0.dat")[1].text, "10月駅伝 1区 1位  10分00秒 (適温 無風) チームは1位");

    std::vector<Line> ekiden = chronicle_lines(CHRONICLE_EKIDEN);
    CHECK_EQ(ekiden.size() - chronicle, 18u);   // header, 10 places, 6 leg prizes, blank
    if (ekiden.size() - chronicle == 18) {
        const Line* e = &ekiden[chronicle];
        check_text(e[0].text, "大学 10月駅伝  (適温 無風)");
        check_text(e[1].text, "総合 1位 U00大学 1時間00分40秒 ※大会新");
        check_text(e[10].text, "総合10位 U09大学 1時間01分34秒");
        check_text(e[16].text, " 6区区間賞 R209(1) U09 10分04秒 ※区間新");
        CHECK(e[17].kind == -2);
    }
    CHECK(same_lines(tail<9>("data/kako/nenpyou_univ0.dat"),
                     {{1, "大学 10月駅伝  (適温 無風)"},
                      {-1, "総合1位 U00大学 1時間00分40秒"},
                      {-1, "1区 通過順位 1位  個人区間 1位  R0(1) 10分00秒"},
                      {-1, "2区 通過順位 1位  個人区間 1位  R40(1) 10分00秒"},
                      {-1, "3区 通過順位 1位  個人区間 1位  R80(1) 10分00秒"},
                      {-1, "4区 通過順位 1位  個人区間 1位  R120(1) 10分00秒"},
                      {-1, "5区 通過順位 1位  個人区間 1位  R160(1) 10分00秒"},
                      {-1, "6区 通過順位 1位  個人区間 10位  R200(1) 10分40秒"},
                      {-2, ""}}));
    CHECK(same_lines(tail<3>("data/kako/nenpyou_univ12.dat"),
                     {{1, "大学 10月駅伝  (適温 無風)"}, {-1, "U12大学は出場できず"}, {-2, ""}}));
}

// November: fifteen teams on eight legs (U14 wins, U00 last); the eight best
// become seeds, a seed that finishes ninth loses its seed, and nobody outside
// the field keeps one; the field's flags stay.
static void test_november()
{
    const UnivRaceDesc& race = univ_races[UNIV_RACE_NOVEMBER];
    lay_down_world();
    current_month = 11;
    player_university = 3;
    compact_race_snapshot = 1;
    for (University& u : universities)
        u.november_seed = 1;
    write_fixture_fame_table(race);
    run_fixture_race_of(race, 15, 8);
    long chronicle = chronicle_lines(CHRONICLE_EKIDEN).size();
    fake::reset();
    CHECK_EQ(run_univ_after_race(race), 1);

    CHECK_EQ(university_order[0], 14);
    CHECK_EQ(university_order[7], 7);
    CHECK_EQ(university_order[8], 6);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        CHECK_EQ(universities[u].november_seed, u >= 7 && u < 15 ? 1 : 0);
        CHECK_EQ(universities[u].runs_november, u < 15 ? 1 : 0);
        CHECK_EQ(universities[u].new_year_seed, 1);
    }
    CHECK_EQ(universities[14].ekiden_summary[2][SUMMARY_WINS], 1);
    CHECK_EQ(universities[14].team_best_time[2], 4892);
    CHECK_EQ(file_size("data/kako/ekiden11/last.dat"), 8791860);
    std::vector<Line> ekiden = chronicle_lines(CHRONICLE_EKIDEN);
    CHECK_EQ(ekiden.size() - chronicle, 25u);   // header, 15 places, 8 leg prizes, blank
    if (ekiden.size() - chronicle == 25) {
        check_text(ekiden[chronicle].text, "大学 11月駅伝  (適温 無風)");
        check_text(ekiden[chronicle + 15].text, "総合15位 U00大学 1時間22分00秒");
    }
    std::vector<Line> block = tail<11>("data/kako/nenpyou_univ3.dat");
    CHECK_EQ(block.size(), 11u);
    if (block.size() == 11) {
        check_text(block[1].text, "総合12位 U03大学 1時間21分54秒");
        check_text(block[2].text, "1区 通過順位 4位  個人区間 4位  R3(1) 10分06秒");
        check_text(block[9].text, "8区 通過順位 12位  個人区間 12位  R283(1) 10分28秒");
    }
    // Fewer teams than seeds (inconsistent flags): only the field is seeded.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].runs_november = u < 5;
        university_order[u] = (u + 3) % NUM_UNIVERSITIES;   // 3..7 first, then outsiders
    }
    set_november_seeds(race);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        CHECK_EQ(universities[u].november_seed, u >= 3 && u < 5 ? 1 : 0);

    // Sixteen teams give 128 runners, more than the compact snapshot holds:
    // the snapshot is written whole.
    run_fixture_race_of(race, 16, 8);
    fake::reset();
    CHECK_EQ(run_univ_after_race(race), 1);
    CHECK_EQ(file_size("data/kako/ekiden11/last.dat"), 88439540);
}

// A snapshot the disk refuses leaves the earlier edition in its file; the
// university blocks take this race's splits from memory, not that edition's.
static void test_refused_snapshot()
{
    const UnivRaceDesc& race = new_year_race();
    current_year = 4;
    current_month = 1;
    current_day = 5;
    yearbook_all = 0;
    // The file holds an edition in which U00 ran the first half a minute slower.
    run_fixture_race();
    for (int l = 0; l < 5; ++l)
        universities[0].step_team_time[l][0] += 60.0;
    CHECK_EQ(write_last_race_snapshot(*univ_snapshot_file(1)), 0);
    long before = file_size("data/kako/ekiden01/last.dat");

    run_fixture_race();
    CHECK(std::system("mkdir -p data/kako/ekiden01/last.dat.tmp") == 0);
    fake::reset();
    game_mode = GAME_MODE_PLAYING;
    CHECK_EQ(run_univ_after_race(race), 1);
    CHECK_EQ(write_failure_noted(), 1);
    forget_write_failure();
    CHECK_EQ(file_size("data/kako/ekiden01/last.dat"), before);
    std::vector<Line> block = tail<15>("data/kako/nenpyou_univ0.dat");
    CHECK_EQ(block.size(), 15u);
    if (block.size() == 15) {
        check_text(block[2].text, "前半区間 1位  0時間50分00秒");
        check_text(block[7].text, "4区 通過順位 1位  個人区間 1位  R120(1) 10分00秒");
    }
    // The readers take the earlier edition for this one no more: the
    // previous-race copies hold this race, until a write succeeds.
    race_simulated = 1;   // the day's race has run
    CHECK_EQ(read_univ_snapshot(*univ_snapshot_file(1)), SNAPSHOT_OTHER_EDITION);
    CHECK(last_race_year == 4 && last_race_universities[0].step_team_time[0][0] == 300.0);
    CHECK(std::system("rmdir data/kako/ekiden01/last.dat.tmp") == 0);
    CHECK_EQ(write_last_race_snapshot(*univ_snapshot_file(1)), 0);
    CHECK_EQ(read_univ_snapshot(*univ_snapshot_file(1)), SNAPSHOT_LOADED);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    test_first_new_year();
    test_second_edition();
    test_failures();
    test_october();
    test_november();
    test_refused_snapshot();
    return check_summary();
}
