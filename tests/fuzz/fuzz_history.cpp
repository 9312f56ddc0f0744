// History files read back by the races and screens: the record comparison and
// the previous-race snapshot, each told apart by its size. What was read is
// drawn by the screens that show it, so that a name running past its field
// is caught: the comparison by the R standings (the leg chosen by the first
// byte), the snapshot by the previous New Year ekiden viewer. The input is
// also laid over a sound snapshot of a race as patches (a 4-byte offset,
// then 8 bytes put there), so that the numbers of a whole snapshot, a size no
// small input has, reach the reader and the viewer's every table.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/game_values.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race_info/info_rows.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/read_file.h"
#include "tests/univ_race_fixture.h"

static void draw_record_lines_of(int leg)
{
    static StandingsRows rows;
    rows.state = STANDINGS_PASSED;
    StandingsScreen sc = {};
    sc.leg = leg;
    sc.leg_length = MAX_LEG_STEPS;
    sc.rows = &rows;
    sc.team_header = sc.runner_team_header = sc.footer = "";
    sc.record_lines = 1;
    sc.record_grades = UNIV_GRADES;
    draw_standings_screen(sc);
}

// The three tabs at a view point, the university tab on each of its pages.
static void draw_viewer_tabs(int leg, int step)
{
    for (int tab = 0; tab < 6; ++tab) {
        last_race_view_mode = tab < 4 ? VIEW_UNIVERSITIES : tab == 4 ? VIEW_RUNNERS : VIEW_SECTION;
        last_race_view_leg = leg;
        last_race_view_step = step;
        last_race_view_page = tab < 4 ? tab : 0;
        last_race_view_scroll = last_race_view_range_scroll = 0;
        last_race_view_range_start = 0;
        last_race_view_range_end = step > 0 ? step : 1;
        draw_previous_new_year_ekiden();
    }
}

// The fixture New Year ekiden's compact snapshot, laid down once where the
// game keeps it; the inputs' patches go to it there and are taken back.
static FuzzPatchedFile sound;

static void lay_sound_snapshot()
{
    sound.path = univ_snapshot_files[0].path;
    lay_down_world();
    current_year = 2;
    run_fixture_race();
    compact_race_snapshot = 1;
    std::string image;
    if (write_last_race_snapshot(univ_snapshot_files[0]) != 0 || !read_file(sound.path, image))
        std::abort();
    fuzz_lay_file(sound, image);
    current_day = 25;   // a day of the calendar after the race: its snapshot is the one due
}

static void patch_snapshot(const uint8_t* data, size_t size)
{
    fuzz_patch_in_place(sound, data, size);
    const SnapshotStatus s = read_univ_snapshot(univ_snapshot_files[0]);
    fuzz_unpatch(sound);
    if (s != SNAPSHOT_LOADED)
        return;
    draw_viewer_tabs(0, 0);
    draw_viewer_tabs(last_race_leg_count - 1, last_race_leg_length[last_race_leg_count - 1]);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    if (sound.image.empty())
        lay_sound_snapshot();
    fuzz_write("data/kako/ekiden01/hikakukiroku.dat", data, size);
    if (read_record_comparison("data/kako/ekiden01/hikakukiroku.dat"))
        draw_record_lines_of(size ? data[0] % MAX_LEGS : 0);
    // The input as a whole snapshot, in a file of its own: the sound one stays.
    UnivSnapshotFile whole = univ_snapshot_files[0];
    whole.path = "data/kako/ekiden01/input_last.dat";
    fuzz_write(whole.path, data, size);
    SnapshotStatus s = read_univ_snapshot(whole);
    if (s == SNAPSHOT_LOADED) {
        last_race_view_mode = size ? data[0] % 3 : VIEW_UNIVERSITIES;
        last_race_view_leg = last_race_view_step = last_race_view_page = last_race_view_scroll = 0;
        last_race_view_range_scroll = last_race_view_range_start = last_race_view_range_end = 0;
        draw_previous_new_year_ekiden();
    }
    patch_snapshot(data, size);
    return 0;
}
