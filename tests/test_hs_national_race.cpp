// A seeded first national high-school ekiden on a new world, run by the
// driver in holiday mode over the shipped course and fame table: every
// history file at its size and offsets, the first edition's records, the
// record book beside the track lists, target places, fame with the leg
// prizes, chronicles and yearbooks; a second call that changes nothing; the
// same save and seed giving the same files and tables; and a missing fame
// table that ends the race before any result.
#include <cstring>
#include <string>
#include <vector>

#include "core/chronicle.h"
#include "core/save_game.h"
#include "entry/hs_entry.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "tests/read_file.h"
#include "tests/season_fixture.h"

static const char* const kFolder = "data/kako/ekidenkoukou/";

// The edition just run, with its places.
static HsEdition this_edition()
{
    return {current_year, &HighSchool::national_history};
}

static std::string kako(const char* file)
{
    return std::string(kFolder) + file;
}

template <typename T>
static T value_at(const std::string& path, long offset)
{
    T v{};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f && std::fseek(f, offset, SEEK_SET) == 0 && std::fread(&v, sizeof v, 1, f) == 1) {
    }
    if (f)
        std::fclose(f);
    return v;
}

static uint64_t hash_file(const std::string& path)
{
    std::string bytes;
    if (!read_file(path, bytes))
        return 0;
    return hash_bytes(bytes.data(), bytes.size());
}

struct ChronicleLine {
    int kind;
    std::string text;
};

static std::vector<ChronicleLine> chronicle(const std::string& path)
{
    std::vector<ChronicleLine> out;
    std::string bytes;
    if (!read_file(path, bytes))
        return out;
    for (size_t at = 0; at + 113 <= bytes.size(); at += 113) {
        ChronicleLine l;
        std::memcpy(&l.kind, bytes.data() + at, 4);
        l.text = bytes.c_str() + at + 12;
        out.push_back(l);
    }
    return out;
}

// The 58 berths: the lowest-numbered school of every prefecture and the
// second of prefectures 0..10, the player's school among them.
static void qualify_field()
{
    // prefectures in blocks of about 37 schools, regions in blocks of prefectures
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        high_schools[s].prefecture = s * NUM_PREFECTURES / NUM_HIGH_SCHOOLS;
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        prefectures[p].region = p * NUM_REGIONS / NUM_PREFECTURES;
    int seen[NUM_PREFECTURES] = {};
    int n = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        int p = high_schools[s].prefecture;
        int take = s == kSeasonPlayerHighSchool || seen[p] == 0 || (seen[p] == 1 && p < 11 && n < 58);
        if (take && n < 58) {
            high_schools[s].qualified_national = 1;
            ++seen[p];
            ++n;
        } else {
            high_schools[s].qualified_national = 0;
        }
    }
    CHECK_EQ(n, 58);
    CHECK_EQ(high_schools[kSeasonPlayerHighSchool].qualified_national, 1);
}

static void start_race_turn()
{
    current_month = 12;
    current_day = 25;
    race_simulated = 0;
    game_mode = GAME_MODE_ADVANCE;
}

static int fame_line(int k)
{
    std::string text;
    read_file("data/meisei/ekidenkoukou.txt", text);
    int line = 0;
    size_t at = 0;
    while (line < k && (at = text.find('\n', at)) != std::string::npos) {
        ++at;
        ++line;
    }
    return std::atoi(text.c_str() + at);
}

struct Outcome {
    uint64_t files, schools, runners;
};

// Saves the frame on screen to KORI_BINARY_DIR/hs_race_shots/NAME.png and
// counts its grey text pixels in the rectangle.
static int shoot(const char* name, int x0, int y0, int x1, int y1)
{
    const char* bin = std::getenv("KORI_BINARY_DIR");
    fs::path dir = fs::path(bin ? bin : "/tmp") / "hs_race_shots";
    std::error_code ec;
    fs::create_directories(dir, ec);
    CHECK_EQ(headless_save_png((dir / (std::string(name) + ".png")).c_str()), 0);
    int grey = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            grey += g_framebuffer[y][x] != 0;
    return grey;
}

static Outcome outcome()
{
    Outcome o;
    o.files = 0;
    for (const char* f : {"hikakukiroku.dat", "eikyou.dat", "last_gaiyou_zenkoku.dat", "last_kukantop10_zenkoku.dat",
                          "last.dat"})
        o.files = o.files * 31 + hash_file(kako(f));
    for (int k = 0; k < hs_race_team_count; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "last_gaiyou_koukougoto%d.dat", hs_race_school_ids[k]);
        o.files = o.files * 31 + hash_file(kako(name));
    }
    o.schools = hash_bytes(high_schools, sizeof high_schools);
    o.runners = hash_bytes(high_school_runners, sizeof high_school_runners);
    return o;
}

int main()
{
    std::string root = enter_season_world(2031);
    qualify_field();
    start_holiday(1, 3);
    start_race_turn();
    national_hs_ekiden_entry_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);

    unsigned char track_lists[1508];
    std::memcpy(track_lists, &hs_record_book, sizeof track_lists);
    static int fame_before[NUM_HIGH_SCHOOLS];
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        fame_before[s] = high_schools[s].fame;
    int outsider = 0;
    while (high_schools[outsider].qualified_national == 1)
        ++outsider;
    char path[CHRONICLE_PATH_LEN];
    chronicle_high_school_path(path, outsider);
    size_t outsider_lines = chronicle(path).size();
    chronicle_high_school_path(path, kSeasonPlayerHighSchool);
    size_t player_lines = chronicle(path).size();
    size_t career_lines = chronicle(CHRONICLE_COACH_CAREER).size();
    size_t race_lines = chronicle(CHRONICLE_HS_EKIDEN).size();

    platform_seed_rand(99);
    run_national_hs_ekiden();
    CHECK(game_mode != GAME_MODE_QUIT);
    CHECK_EQ(race_simulated, 1);
    // the last screen of the driver: the line of the position tables
    CHECK(shoot("national_position_tables", 200, 372, 700, 390) > 50);
    CHECK_EQ(hs_race_team_count, 58);
    CHECK_EQ(hs_race_runner_count, 870);

    // files at their sizes, the snapshot at its offsets
    CHECK_EQ(file_bytes(kako("hikakukiroku.dat")), 96697);
    CHECK_EQ(file_bytes(kako("hikakukiroku_last.dat")), 96697);
    CHECK_EQ(file_bytes(kako("eikyou.dat")), 4805160);
    CHECK_EQ(file_bytes(kako("last_gaiyou_zenkoku.dat")), 21740);
    CHECK_EQ(file_bytes(kako("last_kukantop10_zenkoku.dat")), 7604);
    CHECK_EQ(file_bytes(kako("rekidaiyuushou.dat")), 25);
    const std::string last = kako("last.dat");
    CHECK_EQ(file_bytes(last), 60195044);
    CHECK_EQ(value_at<int>(last, 4), 7);
    CHECK_EQ(value_at<int>(last, 60183504), hs_race_runner_ids[0]);
    CHECK_EQ(value_at<int>(last, 60183504 + 4 * 869), hs_race_runner_ids[869]);
    CHECK_EQ(value_at<int>(last, 60194244 + 4 * 57), hs_race_school_ids[57]);
    CHECK_EQ(value_at<int>(last, 60194960), 1);
    CHECK_EQ(value_at<int>(last, 60194964 + 4 * 6), 1);
    // the school copies carry the fame of before the race
    int s0 = hs_race_school_ids[0];
    CHECK_EQ(value_at<int>(last, 50311296 + offsetof(HighSchool, fame)), fame_before[s0]);
    int summaries = 0;
    for (int k = 0; k < 58; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "last_gaiyou_koukougoto%d.dat", hs_race_school_ids[k]);
        summaries += file_bytes(kako(name)) == 676;
    }
    CHECK_EQ(summaries, 58);

    // a summary file read back: its double at 516 is the first leg's time
    char summary[64];
    std::snprintf(summary, sizeof summary, "last_gaiyou_koukougoto%d.dat", s0);
    double leg1 = hs_summary_leg_times[s0][0];
    CHECK_EQ(value_at<double>(kako(summary), 516), leg1);
    CHECK_EQ(value_at<int>(kako(summary), 4), hs_school_places[s0]);
    hs_summary_leg_times[s0][0] = 0.0;
    int year = 0;
    CHECK_EQ(read_school_race_summary(kako(summary).c_str(), s0, this_edition(), &year), 1);
    CHECK_EQ(year, current_year);
    CHECK_EQ(hs_summary_leg_times[s0][0], leg1);
    CHECK_EQ(read_school_race_summary(kako("last_gaiyou_zenkoku.dat").c_str(), s0, this_edition(), &year), 0);
    CHECK_EQ(read_race_overview(kako("last_gaiyou_zenkoku.dat").c_str(), this_edition(), &year), 1);
    CHECK_EQ(hs_overview_places[outsider], -1);
    CHECK_EQ(hs_overview_record_broken, 1);
    CHECK_EQ(read_leg_top_ten_file(kako("last_kukantop10_zenkoku.dat").c_str(), this_edition(), &year), 1);

    // the first edition sets the race record and every leg record
    const HsRecordBook& book = hs_record_book;
    CHECK(std::memcmp(track_lists, &book, sizeof track_lists) == 0);
    CHECK_EQ(book.national_race_record.year, current_year);
    CHECK_EQ(course_record_broken, 1);
    for (int l = 0; l < 7; ++l) {
        CHECK_EQ(book.national_leg_top10.year[l][0], current_year);
        CHECK_EQ(book.national_leg_top10.year[l][9], current_year);
        CHECK(book.national_leg_top10.time[l][0] <= book.national_leg_top10.time[l][9]);
        CHECK_EQ(leg_record_broken[l], 1);
        CHECK_EQ(book.national_leg_top10.time[l][0], (int)hs_leg_top10_times[l][0]);
    }
    CHECK_EQ(book.spring_race_record.time, NO_TIME);
    // the view compares with the records of before the race; the file holds the new ones
    CHECK_EQ(leg_record_split_years[0], 0);
    CHECK_EQ(read_record_comparison(kako("hikakukiroku.dat").c_str()), 1);
    CHECK_EQ(race_record_split_year, current_year);

    // places, target places, fame
    int wins = 0, best = 0, legs_won[NUM_HIGH_SCHOOLS] = {};
    for (int l = 0; l < 7; ++l)
        for (int i = 0; i < hs_race_runner_count; ++i) {
            const HighSchoolRunner& r = high_school_runners[hs_race_runner_ids[i]];
            if (r.national_leg[r.grade - 1] == l && r.national_leg_place[r.grade - 1] == 0)
                ++legs_won[r.school];
        }
    int fame_ok = 0, target_ok = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        const HighSchool& h = high_schools[s];
        int place = h.national_history.place_by_year[0];
        CHECK_EQ(place >= 0, h.qualified_national == 1);
        wins += h.ekiden_summary[0][SUMMARY_WINS];
        best += place >= 0 && h.ekiden_summary[0][SUMMARY_BEST_PLACE] == place;
        int want_fame = fame_before[s] + (place >= 0 ? fame_line(place) : 0) + 100 * legs_won[s];
        fame_ok += h.fame == want_fame;
        if (place == 0 || place == 1)
            target_ok += h.target_place == 0;
        else if (place < 0 || place >= 8)
            target_ok += h.target_place == 7;
        else
            target_ok += h.target_place >= 0 && h.target_place <= place - 1;
    }
    CHECK_EQ(wins, 1);
    CHECK_EQ(best, 58);
    CHECK_EQ(fame_ok, NUM_HIGH_SCHOOLS);
    CHECK_EQ(target_ok, NUM_HIGH_SCHOOLS);
    CHECK_EQ(high_schools[outsider].national_history.time_by_year[0], NO_TIME_D);

    // chronicles: 58 places and 7 leg prizes; an outsider's school chronicle
    std::vector<ChronicleLine> race = chronicle(CHRONICLE_HS_EKIDEN);
    CHECK_EQ(race.size(), race_lines + 67);
    if (race.size() == race_lines + 67) {
        const ChronicleLine* entry = &race[race_lines];
        CHECK_EQ(entry[0].kind, current_year);
        CHECK(entry[1].text.find("※大会新") != std::string::npos);
        CHECK(entry[59].text.find("※区間新") != std::string::npos);
        CHECK_EQ(entry[66].kind, -2);
    }
    chronicle_high_school_path(path, outsider);
    std::vector<ChronicleLine> out = chronicle(path);
    CHECK_EQ(out.size(), outsider_lines + 3);
    if (out.size() == outsider_lines + 3)
        CHECK(out[outsider_lines + 1].text == std::string(high_schools[outsider].name) + "高校は出場できず");
    chronicle_high_school_path(path, kSeasonPlayerHighSchool);
    CHECK_EQ(chronicle(path).size(), player_lines + 10);
    CHECK_EQ(chronicle(CHRONICLE_COACH_CAREER).size(), career_lines + 10);

    // yearbooks: the player's seven runners only
    int yearbooks = 0, foreign = 0;
    for (const auto& e : fs::directory_iterator("data/tenki")) {
        std::string name = e.path().filename().string();
        if (name.rfind("n_s_koukou", 0) != 0)
            continue;
        int runner = std::atoi(name.c_str() + 10);
        if (file_bytes(e.path().string()) == 0)
            continue;   // made by the new game
        ++yearbooks;
        foreign += high_school_runners[runner].school != kSeasonPlayerHighSchool;
        CHECK_EQ(file_bytes(e.path().string()), 4 * 113);
    }
    CHECK_EQ(yearbooks, 7);
    CHECK_EQ(foreign, 0);

    // position tables of the field
    CHECK_EQ(team_position_by_step[0][6][49] >= 0 && team_position_by_step[0][6][49] < 58, true);
    int leader = -1;
    for (int k = 0; k < 58; ++k)
        if (team_position_by_step[k][6][49] == 0)
            leader = k;
    CHECK(leader >= 0);
    if (leader >= 0)
        CHECK_EQ(high_schools[hs_race_school_ids[leader]].national_history.place_by_year[0], 0);

    // a second call on the same date changes nothing
    Outcome first = outcome();
    run_national_hs_ekiden();
    Outcome again = outcome();
    CHECK(first.files == again.files && first.schools == again.schools && first.runners == again.runners);
    CHECK_EQ(file_bytes(kako("rekidaiyuushou.dat")), 25);

    // the same save and seed: the same files and tables
    std::remove(kako("hikakukiroku.dat").c_str());
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    start_race_turn();
    platform_seed_rand(99);
    run_national_hs_ekiden();
    Outcome replay = outcome();
    CHECK(first.files == replay.files);
    CHECK(first.schools == replay.schools);
    CHECK(first.runners == replay.runners);
    CHECK_EQ(file_bytes(kako("rekidaiyuushou.dat")), 25);   // the edition once

    // a missing fame table: its message, game_mode 1, no result, no winner
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    std::remove("data/meisei/ekidenkoukou.txt");
    start_race_turn();
    script_one_key();
    run_national_hs_ekiden();
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    CHECK(shoot("missing_fame_table", 100, 100, 500, 118) > 50);
    CHECK_EQ(race_simulated, 0);
    CHECK_EQ(file_bytes(kako("rekidaiyuushou.dat")), 0);   // as at the save: no winner
    CHECK_EQ(high_schools[s0].national_history.place_by_year[0], -1);
    CHECK_EQ(high_schools[s0].fame, fame_before[s0]);

    leave_season_world(root);
    return check_summary();
}
