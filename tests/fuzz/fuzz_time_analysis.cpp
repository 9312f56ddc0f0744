// The time analysis as its screen reads and draws it: the first byte chooses
// the sort column, the second the race (a university ekiden or a high-school
// relay, live or replayed) and whether the university's second file is
// there; the rest is repeated over the records of the runners the table can
// show, each put on the shown leg. Both files are laid down once, whole, and
// the records go to them where they lie and back after each input. Every
// column is drawn (the unscrolled table draws them all, most beyond the
// screen's edge), so that every number of the file reaches the texts and
// sums the screen makes of it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/game_values.h"
#include "core/world.h"
#include "race/univ_race.h"
#include "race_info/info_rows.h"
#include "race_info/race_info.h"
#include "race_view/view_state.h"
#include "tests/fuzz/fuzz_files.h"

enum { TEAMS = 6, SHOWN = TEAMS * HS_RUNNERS_PER_SCHOOL, LEGS = 7 };

// Every race's files as the game names them: the three university ekidens,
// then a prefecture qualifier, the national relay, a regional meet and the
// spring relay.
struct AnalysisRace {
    int university, race, index;
    const char* file;
    const char* extra;
};
static const AnalysisRace races[7] = {
    {1, 1, 0, "data/kako/ekiden01/eikyou.dat", "data/kako/ekiden01/eikyou2.dat"},
    {1, 10, 0, "data/kako/ekiden10/eikyou.dat", "data/kako/ekiden10/eikyou2.dat"},
    {1, 11, 0, "data/kako/ekiden11/eikyou.dat", "data/kako/ekiden11/eikyou2.dat"},
    {0, 0, 5, "data/kako/yosenkoukou/eikyou5.dat", nullptr},
    {0, 1, 0, "data/kako/ekidenkoukou/eikyou.dat", nullptr},
    {0, 2, 3, "data/kako/tikutaikai/eikyou3.dat", nullptr},
    {0, 3, 0, "data/kako/ekidenima/eikyou.dat", nullptr},
};
static FuzzPatchedFile files[7], extras[7];

static int school_ids[TEAMS], runner_ids[SHOWN], order[TEAMS], current_leg[TEAMS];
static double distance[TEAMS];

// No runner in either file; a field of six universities and six schools
// whose every team has finished, over a course of seven legs.
static void lay_down()
{
    std::string empty((size_t)ANALYSIS_FILE_SIZE, '\0');
    for (int i = 0; i < RACE_ANALYSIS_RECORDS; ++i) {
        RaceAnalysisRecord* r = (RaceAnalysisRecord*)&empty[(size_t)i * sizeof(RaceAnalysisRecord)];
        r->runner = r->leg = -1;
    }
    const std::string no_extra((size_t)ANALYSIS_EXTRA_FILE_SIZE, '\0');
    for (int k = 0; k < 7; ++k) {
        files[k].path = races[k].file;
        fuzz_lay_file(files[k], empty);
        if (races[k].extra) {
            extras[k].path = races[k].extra;
            fuzz_lay_file(extras[k], no_extra);
        }
    }
    for (University* u : {universities, last_race_universities})
        for (int k = 0; k < TEAMS; ++k)
            u[k].runs_new_year = u[k].runs_october = u[k].runs_november = 1;
    course_leg_count = last_race_leg_count = LEGS;
    for (int l = 0; l < LEGS; ++l)
        course_leg_length[l] = last_race_leg_length[l] = 50 + l;
    for (int k = 0; k < TEAMS; ++k) {
        school_ids[k] = order[k] = k;
        current_leg[k] = -1;
    }
    for (int i = 0; i < SHOWN; ++i)
        runner_ids[i] = i;
    view_leg_start_step = TEAMS;
}

// The input's bytes over the shown records, each on leg 0.
static void lay_records(FuzzPatchedFile& file, size_t record, const uint8_t* data, size_t size, int on_leg)
{
    fuzz_repeat(file.mapped, SHOWN * record, data, size);
    if (on_leg)
        for (size_t at = 0; at < SHOWN * record; at += record)
            std::memset(file.mapped + at + offsetof(RaceAnalysisRecord, leg), 0, 4);
}

static void take_back(FuzzPatchedFile& file, size_t record)
{
    std::memcpy(file.mapped, file.image.data(), SHOWN * record);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    if (files[0].image.empty())
        lay_down();
    if (size < 3)
        return 0;
    const int which = data[1] % 7, replay = data[1] / 7 & 1, no_extra = data[1] / 14 & 1;
    const AnalysisRace& race = races[which];
    lay_records(files[which], sizeof(RaceAnalysisRecord), data + 2, size - 2, 1);
    if (race.extra) {
        lay_records(extras[which], sizeof(RaceAnalysisExtra), data + 2, size - 2, 0);
        if (no_extra && std::rename(race.extra, "eikyou2.away") != 0)
            std::abort();
    }
    const HsInfoRace field = {TEAMS, school_ids, runner_ids, order, current_leg, distance, replay};
    const AnalysisMember member = {race.university, replay, race.race, race.index, race.university ? nullptr : &field};
    const int read = read_analysis_files(member);
    take_back(files[which], sizeof(RaceAnalysisRecord));
    if (race.extra) {
        take_back(extras[which], sizeof(RaceAnalysisExtra));
        if (no_extra && std::rename("eikyou2.away", race.extra) != 0)
            std::abort();
    }
    if (read != ANALYSIS_READ)
        std::abort();   // a whole file of the right size
    analysis_leg = analysis_page = 0;
    analysis_sort_column = data[0] % 20;
    // Unscrolled, the table draws every column right of the names, those
    // beyond the screen's edge too (their glyphs fall outside it): a scrolled
    // table draws some of the same texts again, further left.
    analysis_scroll_x = 0;
    if (!race.university && replay)
        draw_hs_replay_time_analysis(race.race, race.index, field);
    else if (!race.university)
        draw_hs_time_analysis(race.race, race.index, field);
    else if (replay)
        draw_univ_replay_time_analysis(race.race);
    else
        draw_univ_time_analysis(race.race);
    return 0;
}
