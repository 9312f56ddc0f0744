// The after-race sequence of a university ekiden over a race laid down by hand:
// histories, summaries, the snapshot before fatigue and fame, winners, seeds,
// target places, yearbooks, fame with its leg prizes, the records restored,
// the three chronicles byte for byte; and its failures.
#include <string>
#include <vector>

#include "core/chronicle.h"
#include "core/settings.h"
#include "tests/check.h"
#include "tests/fake_platform.h"
#include "tests/temp_runtime.h"
#include "tests/univ_race_fixture.h"

// The holiday ESC test pulls in the mouse helpers of core/input.cpp.
int GetMouseInput()
{
    return 0;
}

int GetMousePoint(int* x, int* y)
{
    *x = *y = 0;
    return 0;
}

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

int main()
{
    if (!enter_temp_runtime())
        return 1;
    test_first_new_year();
    test_second_edition();
    test_failures();
    return check_summary();
}
