// The new game's building blocks on their own: runner names, the initial-value
// parser, the facility catalogue and opening money, the world reset and slot
// fields, the record initialisation and seeds, the freshman draw and its count
// checks, and the input check that guards the old game's files.
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/world.h"
#include "menu/change_history_view.h"
#include "menu/facilities.h"
#include "menu/freshmen.h"
#include "menu/history_files.h"
#include "menu/new_game_inputs.h"
#include "menu/new_game_reset.h"
#include "menu/record_init.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/new_game_fixture.h"

// Checks the steps of a new game one at a time, against the same global arrays the game plays on.
// The first six groups work in memory: they dirty or rebuild the globals, call one step and
// compare fields with values worked out by hand. The last two enter a scratch runtime folder,
// write files there by relative path and leave it at the end. Globals carry over from group to
// group, so a group must set up whatever it relies on. Where a step is expected to refuse, a key
// press is scripted first, and the refusal shows as a result of 0 with game_mode going from 0 to
// 1.
static void test_runner_names()
{
    struct Case {
        const char* family;
        const char* given;
        const char* expected;
    };
    // Literals are CP932 here: a full-width character is two bytes.
    const Case cases[] = {
        {"山田", "太郎", "山田 太郎"},
        {"佐々木", "一二三", "佐々木 一二"},   // 6 + 1 + 6 bytes: the third character would split
        {"abcdef", "ghijkl", "abcdef ghijk"},   // single bytes are cut at 12
        {"佐々木", "ｱｲｳｴｵｶ", "佐々木 ｱｲｳｴｵ"}, // half-width kana are one byte each
        {"", "", " "},
    };
    for (const Case& c : cases) {
        char out[NAME_LEN];
        // The buffer starts full of 'x', so a name written without its terminating NUL cannot
        // compare equal.
        std::memset(out, 'x', sizeof out);
        compose_runner_name(out, c.family, c.given);
        CHECK(std::strcmp(out, c.expected) == 0);
        CHECK(std::strlen(out) <= 12);
    }
}

// Repeats the opening draw for 40 seeds, so ranges and exact sums are checked for every university
// each time, while the shares of the two optional facilities are judged over all the draws
// together.
static void test_facilities_and_money()
{
    int course = 0, lodge = 0, samples = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        platform_seed_rand(seed);
        // Each seed starts from a cleared world, since ownership left from the previous seed would
        // add to the dormitory and system counts. The catalogue comes before the handing out,
        // because the age limit below is read from service_life.
        reset_world_for_new_game();
        define_facility_catalogue();
        give_initial_facilities();
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            const University& un = universities[u];
            int dorms = 0, systems = 0, s = 0;
            for (int f = 0; f <= 2; ++f)
                if (facility_defs[f].owned[u]) {
                    ++dorms;
                    int y = facility_defs[f].acquired_year[u];
                    // An acquired year of 0 or less lies before the game's first year. The oldest
                    // allowed is the service life less 3: with a life of 20, the range would be
                    // -17 to 0.
                    CHECK(y <= 0 && y >= -(facility_defs[f].service_life - 3));
                }
            for (int f = 4; f <= 6; ++f)
                if (facility_defs[f].owned[u]) {
                    ++systems;
                    CHECK_EQ(facility_defs[f].acquired_year[u], 1);
                }
            CHECK_EQ(dorms, 1);
            CHECK_EQ(systems, 1);
            CHECK_EQ(facility_defs[FACILITY_DORM_LUXURY].owned[u], 0);
            for (int f = 7; f <= 9; ++f)
                CHECK(facility_defs[f].owned[u] == 1 && facility_defs[f].acquired_year[u] == 1);
            if (facility_defs[FACILITY_CROSS_COUNTRY].owned[u]) {
                ++course;
                CHECK(facility_defs[FACILITY_CROSS_COUNTRY].acquired_year[u] >= -17 &&
                      facility_defs[FACILITY_CROSS_COUNTRY].acquired_year[u] <= 0);
            }
            if (facility_defs[FACILITY_CAMP_LODGE].owned[u]) {
                ++lodge;
                CHECK(facility_defs[FACILITY_CAMP_LODGE].acquired_year[u] >= -27 &&
                      facility_defs[FACILITY_CAMP_LODGE].acquired_year[u] <= 0);
            }
            ++samples;
            // Money that comes with each facility, by catalogue index. The university's one
            // dormitory and one system count, as do entries 10 and 11 if owned; entries 7 to 9 are
            // owned by all and add nothing.
            const int money[12] = {0, 1000, 1000, 0, 0, 5000, 11000, 0, 0, 0, 600, 1200};
            for (int f = 0; f < 12; ++f)
                s += facility_defs[f].owned[u] ? money[f] : 0;
            // The facility money is halved between board and alumni, and funds are both halves
            // plus 2000. With facilities worth 1000, 5000 and 600, s is 6600 and each half 3300:
            // funds 8600, each reserve 4300, each income 7300.
            CHECK_EQ(un.funds, 2 * (s / 2) + 2000);
            CHECK_EQ(un.board_reserve, s / 2 + 1000);
            CHECK_EQ(un.alumni_reserve, s / 2 + 1000);
            CHECK_EQ(un.board_income, s / 2 + 4000);
            CHECK_EQ(un.alumni_income, s / 2 + 4000);
            // The limits are the cheapest and dearest sets: nothing gives 2000, and 1000 + 11000 +
            // 600 + 1200 = 13800 gives 15800.
            CHECK(un.funds >= 2000 && un.funds <= 15800);
            CHECK_EQ(un.coach_salary, 700);
        }
    }
    // About 30 % each, independently.
    CHECK(course > samples / 5 && course < samples * 2 / 5);
    // With 40 seeds and 40 universities there are 1600 samples, so the count must lie strictly
    // between 320 and 640, around an expected 480. The wide margin allows for chance; the fixed
    // seeds make the result repeatable.
    CHECK(lodge > samples / 5 && lodge < samples * 2 / 5);

    CHECK(std::strcmp(facility_defs[0].name, "かなりエコな木造の寮") == 0);
    CHECK(std::strcmp(facility_defs[11].description[2], "お忍びでの密会にもご利用いただけます。") == 0);
    CHECK_EQ(facility_defs[3].price, 300000);
    CHECK_EQ(facility_defs[6].upkeep, 9600);
    CHECK_EQ(facility_defs[10].service_life, 20);
}

// Dirties the world by hand before the reset, so a field that the reset forgets shows its old
// value instead of passing on memory that was zero from the start.
static void test_reset_and_slots()
{
    for (FacilityDef& d : facility_defs) {
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            d.owned[u] = d.acquired_year[u] = 7;
        d.training_effect = d.scout_effect = d.recovery_effect = d.price = d.upkeep = d.service_life = 7;
        std::strcpy(d.name, "old");
    }
    recent_joint_practice_runners[2] = 5;
    recent_recruit_targets[4] = 9;
    hs_runner_chronicle_positions[26114] = -40;
    university_chronicle_positions[3] = -4;
    league_chronicle_position = -8;
    change_history_position = -30;
    coach_total_earnings = 123;
    reset_world_for_new_game();
    define_facility_catalogue();
    // The catalogue defines entries 0 to 11 only. The entries after them must come out of the
    // reset with every number at 0, or values from the old game would live on in them.
    for (int f = 12; f < NUM_FACILITIES; ++f) {
        const FacilityDef& d = facility_defs[f];
        // The values are combined with OR, not added, so a negative and a positive leftover cannot
        // cancel out to 0.
        int any = d.training_effect | d.scout_effect | d.recovery_effect | d.price | d.upkeep | d.service_life;
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            any |= d.owned[u] | d.acquired_year[u];
        CHECK_EQ(any, 0);
        CHECK(std::strcmp(d.name, "old") == 0);  // names of undefined entries are left
    }
    // The two recent lists clear to -1 while the positions and earnings clear to 0, so filling
    // everything with zeros would not pass.
    CHECK(recent_joint_practice_runners[2] == -1 && recent_recruit_targets[4] == -1);
    CHECK(hs_runner_chronicle_positions[26114] == 0 && university_chronicle_positions[3] == 0);
    CHECK(league_chronicle_position == 0 && change_history_position == 0);
    CHECK_EQ(coach_total_earnings, 0);
    CHECK_EQ(game_state[GS_NEW_GAME_MARK], 1);

    // Grade and school follow from the slot number. University slots come in blocks of 400 per
    // grade, fourth-years first, with the university as slot % 40: slot 1199 is in the third
    // block, grade 2, and slot 1599 gives university 39.
    set_slot_fields();
    const UniversityRunner& first = university_runners[0];
    const UniversityRunner& last = university_runners[1599];
    CHECK(first.grade == 4 && first.university == 0 && first.id == 0);
    CHECK(last.grade == 1 && last.university == 39 && last.id == 1599);
    CHECK(university_runners[400].grade == 3 && university_runners[799].grade == 3);
    CHECK(university_runners[1199].grade == 2);
    CHECK_EQ(next_runner_id, 1600);
    CHECK(high_school_runners[0].grade == 3 && high_school_runners[0].school == 0);
    // High-school grades change every 8705 slots, which is 1741 schools with five runners each.
    // Slot 8704 is therefore the last third-year and 8705 the first second-year; the last slot,
    // 26114, gives 26114 % 1741 = 1740.
    CHECK(high_school_runners[8704].grade == 3 && high_school_runners[8705].grade == 2);
    CHECK(high_school_runners[26114].grade == 1 && high_school_runners[26114].school == 1740);
    CHECK(universities[17].target_place == 9 && high_schools[1000].target_place == 7);
}

// Fills the records with the byte 0x5A before initialising them. A field that should be set but
// was missed keeps the pattern, and a field that must be left alone is recognised by still having
// it.
static void test_record_initialisation()
{
    std::memset(universities, 0x5A, sizeof universities);
    std::memset(high_schools, 0x5A, sizeof high_schools);
    std::memset(prefectures, 0x5A, sizeof prefectures);
    std::memset(regions, 0x5A, sizeof regions);
    std::memset(&hs_record_book, 0x5A, sizeof hs_record_book);
    std::memset(new_year_freshman_leg_record_time, 0x5A, sizeof new_year_freshman_leg_record_time);
    std::memset(half_top10_month, 0x5A, sizeof half_top10_month);
    // Names are written after the fill and compared after the initialisation, because the area
    // reset must clear records without losing the names.
    std::strcpy(regions[4].name, "region");
    std::strcpy(prefectures[9].name, "pref");
    init_school_records();
    init_area_records();
    init_record_books();
    set_opening_seeds();

    const University& u = universities[21];
    for (int e = 0; e < 3; ++e)
        CHECK(u.ekiden_summary[e][0] == 0 && u.ekiden_summary[e][1] == 0 && u.ekiden_summary[e][2] == 98);
    CHECK(u.new_year_history.place_by_year[99] == -1 && u.november_qualifier_history.time_by_year[0] == 360001.0);
    // Index 12 of the holder lies beyond the terminator of an empty string, so the whole name has
    // to be cleared; setting only its first byte would leave 0x5A here.
    CHECK(u.october_freshman_leg_records.time[19] == 59940 && u.october_freshman_leg_records.holder[19][12] == 0);
    CHECK(u.track_records[2].time == 59940 && u.freshman_track_records[1].day == 0);
    CHECK(u.step_team_time[19][299] == 360001.0 && u.team_best_time[1] == 360001);
    CHECK_EQ(u.runs_new_year, 0x5A5A5A5A);  // not a field of the reset
    CHECK_EQ(u.great_coach_bonus, 0x5A5A5A5A);

    const HighSchool& h = high_schools[1740];
    // The third summary value differs by race: 98 for the first, but 998 for the second and
    // fourth. One constant for all of them would fail.
    CHECK(h.ekiden_summary[0][2] == 98 && h.ekiden_summary[1][2] == 998 && h.ekiden_summary[3][2] == 998);
    CHECK(h.track_records[1].time == 59940.0 && h.regional_leg_records.grade[5] == 0);
    CHECK(h.qualified_national == 0 && h.berth_via_regional == 0 && h.step_team_time[0][0] == 360001.0);
    CHECK_EQ(h.fame_rank_national, 0x5A5A5A5A);

    for (const Prefecture& p : prefectures) {
        CHECK(p.spare_values[0] == 0 && p.spare_values[1] == 98 && p.spare_values[2] == 0 && p.spare_values[3] == 998);
        CHECK(p.spare_ids[99] == -1 && p.spare_names[99][12] == 0 && p.spare_times[0] == 360001.0);
    }
    for (const Region& r : regions) {
        CHECK(r.spare_values[1] == 98 && r.spare_values[3] == 998 && r.spare_ids[0] == -1);
        CHECK(r.qualifier_leg_records.holder_school[3][0] == 0 && r.track_records[2].time == 59940.0);
    }
    CHECK(std::strcmp(regions[4].name, "region") == 0 && std::strcmp(prefectures[9].name, "pref") == 0);

    CHECK(new_year_race_record_time == 360001 && november_leg_top10_time[19][9] == 59940);
    // The overall freshman leg records start from 360001, whereas the leg records kept for each
    // university, checked above, start from 59940. The two fillers are not interchangeable.
    CHECK(new_year_freshman_leg_record_time[0] == 360001 && october_freshman_leg_record_time[19] == 360001);
    CHECK(track5000_record_time == 59940 && half_top10_month[9] == 0 && track10000_top10_runner[3][0] == 0);
    CHECK(hs_record_book.track1500_top10.time[9] == 59940.0 && hs_record_book.track10000_top10.month[0] == 0);
    CHECK(hs_record_book.spring_leg_top10.time[19][9] == 59940);
    CHECK(hs_record_book.national_race_record.time == 360001 && hs_record_book.national_race_record.team[12] == 0);
    CHECK(hs_record_book.spring_race_record.year == 0);

    // The flags are summed as numbers, so one left at the fill pattern would throw the total far
    // off as surely as a wrong seed would.
    int october = 0, seeded = 0, november = 0;
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        october += universities[k].runs_october;
        seeded += universities[k].new_year_seed;
        november += universities[k].november_seed;
        CHECK_EQ(universities[k].runs_october, k < 10 ? 1 : 0);
    }
    CHECK(october == 10 && seeded == 10 && november == 8);
    CHECK(universities[23].november_seed == 1 && universities[12].november_seed == 1 && universities[3].november_seed == 0);
}

// First-years with entry times and fame set by hand; no runner model needed.
static void prepare_freshman_world()
{
    // Every case rebuilds the world from here, because a draw moves first-years away from their
    // slot schools. The fames set below also overwrite any extreme value that an earlier case put
    // in.
    reset_world_for_new_game();
    define_facility_catalogue();
    give_initial_facilities();
    set_slot_fields();
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_runners[i].entry_5000 = 840 + GetRand(60);
    for (int j = 0; j < HS_RUNNERS; ++j)
        high_school_runners[j].entry_1500 = 240.0 + GetRand(600) / 10.0;
    // Fame falls from 3000 to 3000 - 60 * 39 = 660, so it stays positive for every university.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].fame = 3000 - 60 * u;
    // The remainder spreads fame over 1 to 300, and the added 1 keeps it from ever being 0, which
    // would bar a school from the draw. School 9 gets 1 + 333 % 300 = 34.
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k)
        high_schools[k].fame = 1 + (k * 37) % 300;
}

// Checks the result of both draws by counting: 400 first-years make ten for each university, and
// 8705 make five for each high school. It then tests the weighted pick on its own.
static void test_freshman_draw()
{
    platform_seed_rand(7);
    prepare_freshman_world();
    game_mode = 0;
    CHECK_EQ(assign_univ_freshmen(), 1);
    int count[NUM_UNIVERSITIES] = {};
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        if (r.grade == 1)
            ++count[r.university];
        else
            CHECK_EQ(r.university, i % NUM_UNIVERSITIES);  // older grades keep their slot school
    }
    for (int c : count)
        CHECK_EQ(c, 10);
    // Equal entry times keep pool order.
    for (int k = 1; k < UNIV_RUNNERS; ++k) {
        // The keys must rise with ties in id order, so the draw's order does not depend on how the
        // sort treats equal elements. The older runners, who share one large key, put many ties to
        // the test.
        CHECK(university_sort_keys[k - 1] <= university_sort_keys[k]);
        if (university_sort_keys[k - 1] == university_sort_keys[k])
            CHECK(university_sort_ids[k - 1] < university_sort_ids[k]);
    }
    CHECK_EQ(university_sort_keys[400], 360001.0);  // the 400 first-years come first

    CHECK_EQ(assign_hs_freshmen(), 1);
    // Being static, the counts start at zero without a fill, but only on the first call; this
    // function must run once per program.
    static int hs_count[NUM_HIGH_SCHOOLS];
    for (const HighSchoolRunner& r : high_school_runners)
        if (r.grade == 1)
            ++hs_count[r.school];
    int bad = 0;
    for (int c : hs_count)
        bad += c != 5;
    // Wrong schools are counted first and checked once, so a broken draw reports one failure
    // instead of up to 1741.
    CHECK_EQ(bad, 0);
    CHECK_EQ(game_mode, 0);

    // Weights: only positive ones are drawn; none positive draws nobody.
    const long long none[3] = {0, -5, 0};
    CHECK_EQ(draw_weighted(none, 3, 0), -1);
    // The last argument is the sum of the positive weights only: 7 here, not 4, because the -3 is
    // skipped and not subtracted.
    const long long one[4] = {0, -3, 7, 0};
    for (int k = 0; k < 20; ++k)
        CHECK_EQ(draw_weighted(one, 4, 7), 2);
    // Each weight fits in 64 bits but not in a signed 32-bit int, and the total of 6000000000
    // exceeds even an unsigned one, so the pick must stay in 64 bits throughout.
    const long long wide[2] = {3000000000LL, 3000000000LL};
    for (int k = 0; k < 20; ++k) {
        int pick = draw_weighted(wide, 2, 6000000000LL);
        CHECK(pick == 0 || pick == 1);
    }
}

// Covers the outcomes when fame keeps schools out of the draw: one school shut out makes the count
// check fail, while all schools shut out together passes.
static void test_freshman_check_failures()
{
    // A university no draw can reach: its places stay open, the check names it.
    platform_seed_rand(8);
    prepare_freshman_world();
    universities[5].fame = -100000;
    script_one_key();
    game_mode = 0;
    CHECK_EQ(assign_univ_freshmen(), 0);
    CHECK_EQ(game_mode, 1);

    // A high school of fame 0 is never drawn.
    platform_seed_rand(9);
    prepare_freshman_world();
    high_schools[3].fame = 0;
    script_one_key();
    game_mode = 0;
    CHECK_EQ(assign_hs_freshmen(), 0);
    CHECK_EQ(game_mode, 1);
    for (int j = 0; j < HS_RUNNERS; ++j)
        if (high_school_runners[j].grade == 1 && high_school_runners[j].school == 3)
            CHECK(j % NUM_HIGH_SCHOOLS == 3);  // only a runner left in his slot can be there

    // Every fame 0: nobody is drawn, and the slot schools fill every place.
    prepare_freshman_world();
    // With no positive weight the pick returns -1, so all first-years stay in their slots. The
    // slots already hold five for each school, and the count check passes; no key is scripted
    // because no refusal is expected.
    for (HighSchool& s : high_schools)
        s.fame = 0;
    game_mode = 0;
    CHECK_EQ(assign_hs_freshmen(), 1);
}

// Every history file is created empty or truncated: 29,566 of them.
static void test_history_files()
{
    std::string root = enter_scratch_runtime();
    // Two files get contents beforehand, so the run has to cut existing files as well as create
    // the absent ones.
    write_text("data/kako/ekidenima/rekidaiyuushou.dat", "old winners");
    write_text("data/kantokukeireki.dat", "old career");
    CHECK_EQ(empty_history_files(), 0);
    int files = 0, not_empty = 0;
    // The walk leaves out the folders of game inputs, which share data/ with the history. A file
    // in any other folder counts as history, so a new kind of input under data/ needs an exclusion
    // here. The comparisons with rfind(..., 0) test for a leading path and so cover subfolders
    // too.
    for (const auto& e : fs::recursive_directory_iterator("data"))
        if (e.is_regular_file() && e.path().parent_path() != "data/name" && e.path().parent_path() != "data/meisei" &&
            e.path().parent_path() != "data/ikuseiryoku" && e.path().string().rfind("data/kukansuu/", 0) != 0 &&
            e.path().string().rfind("data/hyoukousa/", 0) != 0) {
            ++files;
            not_empty += e.file_size() != 0;
        }
    CHECK_EQ(files, (int)HISTORY_FILES_EMPTIED);
    CHECK_EQ(not_empty, 0);
    // Again over files already empty, one of them written since: cut again.
    write_text("data/tenki/n_s_koukou26114.dat", "old yearbook");
    CHECK_EQ(empty_history_files(), 0);
    CHECK_EQ(fs::file_size("data/tenki/n_s_koukou26114.dat"), 0u);
    // A missing folder holds no history: the check lets the new game go on,
    // and its files are skipped, the rest emptied.
    fs::remove_all("data/r");
    HistoryRefusal refusal;
    CHECK_EQ(check_history_files(&refusal), 0);
    // The check only looks: it must not bring the removed folder back.
    CHECK(!fs::exists("data/r"));
    CHECK_EQ(empty_history_files(), 2);
    leave_scratch_runtime(root);
}

// Goes through the input files in a scratch folder, damaging one at a time and putting it back, so
// that each refusal can only come from the file under test.
static void test_input_check()
{
    std::string root = enter_scratch_runtime();
    game_mode = 0;
    CHECK_EQ(check_new_game_inputs(), 1);

    // Initial values: a short high-school file leaves its last schools at
    // fame 1 and coaching 100; universities keep what they held.
    write_text("data/meisei/shokiti_koukou.txt", "500\n,\n-7\n");
    universities[39].coaching = 55;
    write_text("data/ikuseiryoku/shokiti.txt", "120\n");
    // Set to 9 so that the later 1 is known to come from the reading and not from an earlier
    // value.
    high_schools[1740].fame = 9;
    CHECK_EQ(read_initial_values(), 1);
    CHECK(universities[0].fame == 3000 && universities[39].fame == 3000 - 60 * 39);
    CHECK(universities[0].coaching == 120 && universities[39].coaching == 55);
    CHECK(high_schools[0].fame == 500 && high_schools[1].fame == 1 && high_schools[2].fame == -7);
    // Only the fame file was shortened. Coaching still comes from its full file, so school 1740
    // has 80 + 18 = 98 and not the 100 of a missing line.
    CHECK(high_schools[1740].fame == 1 && high_schools[1740].coaching == 80 + 1740 % 41);
    write_initial_values();

    // A value the game would overflow on gives that file's message.
    const struct {
        // Fame and coaching have different limits: a coaching of -1 is refused, although a fame of
        // -7 was accepted above. The high-school coaching case sits just past 10000.
        const char *path;
        const char *text;
    } out_of_range[] = {
        {"data/meisei/shokiti.txt", "100\n2147483647\n"},
        {"data/ikuseiryoku/shokiti.txt", "2147483647\n"},
        {"data/ikuseiryoku/shokiti.txt", "-1\n"},
        {"data/meisei/shokiti_koukou.txt", "-2147483648\n"},
        {"data/ikuseiryoku/shokiti_koukou.txt", "10001\n"},
    };
    for (const auto &c : out_of_range) {
        std::string kept = read_text(c.path);
        write_text(c.path, c.text);
        // A refusal leaves game_mode at 1, so it goes back to 0 before each case; otherwise the
        // check after the call would pass on the previous case's value.
        game_mode = 0;
        script_one_key();
        CHECK_EQ(read_initial_values(), 0);
        CHECK_EQ(game_mode, 1);
        write_text(c.path, kept);
    }
    game_mode = 0;
    // With every file restored the reading succeeds again, which shows that the refusals came from
    // the changed values alone.
    CHECK_EQ(read_initial_values(), 1);

    // A given-name file one record short.
    std::string given = read_text("data/name/name_ato.dat");
    write_text("data/name/name_ato.dat", given.substr(0, given.size() - 13));
    script_one_key();
    CHECK_EQ(check_new_game_inputs(), 0);
    CHECK_EQ(game_mode, 1);
    // The full file goes back before the next case, or the missing coaching file would not be the
    // only reason for refusal.
    write_text("data/name/name_ato.dat", given);

    game_mode = 0;
    std::remove("data/ikuseiryoku/shokiti.txt");
    script_one_key();
    CHECK_EQ(check_new_game_inputs(), 0);
    CHECK_EQ(game_mode, 1);
    leave_scratch_runtime(root);
}

int main()
{
    // A fixed seed makes the run repeatable, and the groups that depend on particular draws seed
    // again themselves. The record test leaves its fill pattern in fields that are not reset, so
    // anything placed after it must set up its own world.
    platform_seed_rand(1);
    test_runner_names();
    test_facilities_and_money();
    test_reset_and_slots();
    test_record_initialisation();
    test_freshman_draw();
    test_freshman_check_failures();
    test_history_files();
    test_input_check();
    return check_summary();
}
