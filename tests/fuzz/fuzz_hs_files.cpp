// High-school history files: the school summary (the first byte chooses the
// school, in range or not, and the relay), the race overview and the leg top
// 10 over the rest, each taken only at its own size. What was read is drawn
// by the pages that show it, so that a name running past its field is
// caught: the school's summary, the race summary with its leg prizes and
// the top 10 of one leg (its row clicked), beside a sound file of the other
// kind.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "hs_archive/hs_archive.h"
#include "race/hs_race.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "tests/hs_snapshot_fixture.h"
#include "tests/read_file.h"
#include "tests/fuzz/fuzz_files.h"

static unsigned char sound_overview[sizeof(RaceOverview)];
static unsigned char sound_top10[sizeof(LegTopTenFile)];

static void make_sound_files()
{
    RaceOverview& o = *(RaceOverview*)sound_overview;
    o.year = 2;
    for (int& p : o.places)
        p = -1;
    LegTopTenFile& t = *(LegTopTenFile*)sound_top10;
    t.year = 2;
}

static int school, kind;

static void race_summary()
{
    hs_race_result_summary_loop(school, kind);
}

// The small field's snapshot (region 0, six schools), laid down once where
// the game reads it (fuzz_lay_read_file); the inputs' patches go to it there
// and are taken back.
static FuzzPatchedFile sound;

static void lay_sound_snapshot()
{
    sound.path = "data/kako/tikutaikai/last0.dat";
    fill_small_field(3);
    std::string image;
    if (write_hs_race_snapshot(sound.path) != 0 || !read_file(sound.path, image))
        std::abort();
    fuzz_lay_read_file(sound, image);
}

static void open_region0()
{
    previous_regional_meet_loop(0);
}

static void patch_snapshot(const uint8_t* data, size_t size)
{
    fuzz_renew_read_file(sound);
    fuzz_patch_in_place(sound, data, size);
    // The day the snapshot is due on (December 5 of year 4).
    current_year = 4;
    current_month = 12;
    current_day = 5;
    last_race_view_leg = last_race_view_step = 0;
    char error[128];
    if (headless_load_script_text("wait 20\n", "fuzz", error, sizeof error) != 0)
        std::abort();
    game_mode = GAME_MODE_PLAYING;
    last_race_year = -1;
    open_region0();
    fuzz_unpatch(sound);
    if (last_race_year < 0)
        return;   // refused
    for (int end = 0; end < 2; ++end)
        for (int mode = 0; mode < 3; ++mode) {
            last_race_view_mode = mode;
            last_race_view_leg = end ? last_race_leg_count - 1 : 0;
            last_race_view_step = end ? last_race_leg_length[last_race_view_leg] : 0;
            last_race_view_page = last_race_view_scroll = last_race_view_range_scroll = 0;
            last_race_view_range_start = 0;
            last_race_view_range_end = last_race_view_step > 0 ? last_race_view_step : 1;
            draw_previous_regional_meet(0);
        }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    static bool made = false;
    if (!made) {
        made = true;
        make_sound_files();
        lay_sound_snapshot();
    }
    if (size == 0)
        return 0;
    // An input of a summary file's size is for that file; the others (a
    // 60 MB snapshot written for each) are laid over the snapshot.
    if (size - 1 != sizeof(SchoolRaceSummary) && size - 1 != sizeof sound_overview && size - 1 != sizeof sound_top10)
        patch_snapshot(data, size);
    const char* path = "data/hs_history.dat";
    fuzz_write(path, data + 1, size - 1);
    school = (int)(int8_t)data[0] * 37;
    int year = 0;
    const HsEdition any = {current_year, &HighSchool::national_history};
    read_school_race_summary(path, school, any, &year);
    read_race_overview(path, any, &year);
    read_leg_top_ten_file(path, any, nullptr);

    // The relay's own files: the input where its size fits, a sound file
    // of the other kind. School 0 and its prefecture and region 0 hold area 0.
    kind = data[0] & 3;
    const HsRaceDesc* race = hs_race_of_code(kind);
    if (!race)
        return 0;
    char file[128];
    std::snprintf(file, sizeof file, race->summary_file, school < 0 ? 0 : school);
    fuzz_write(file, data + 1, size - 1);
    std::snprintf(file, sizeof file, race->overview_file, 0);
    if (size - 1 == sizeof sound_overview)
        fuzz_write(file, data + 1, size - 1);
    else
        fuzz_write(file, sound_overview, sizeof sound_overview);
    std::snprintf(file, sizeof file, race->top10_file, 0);
    if (size - 1 == sizeof sound_top10)
        fuzz_write(file, data + 1, size - 1);
    else
        fuzz_write(file, sound_top10, sizeof sound_top10);
    draw_hs_team_result_summary(school, kind);
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        school = 0;
    current_year = 3;
    char script[96], error[128];
    std::snprintf(script, sizeof script, "wait 20\nclick 600 %d\nwait 20\n", 150 + 24 * ((data[0] >> 2) % 6));
    if (headless_load_script_text(script, "fuzz", error, sizeof error) != 0)
        std::abort();
    game_mode = GAME_MODE_PLAYING;
    race_summary();
    return 0;
}
