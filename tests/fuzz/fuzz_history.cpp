// History files read back by the races and screens: the record comparison and
// the previous-race snapshot, each told apart by its size. What was read is
// drawn by the screens that show it, so that a name running past its field
// is caught: the comparison by the R standings (the leg chosen by the first
// byte), the snapshot by the previous New Year ekiden viewer.
#include <cstdint>
#include <cstdlib>

#include "core/game_values.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race_info/info_rows.h"
#include "records/previous_races.h"
#include "records/previous_viewer.h"
#include "tests/fuzz/fuzz_files.h"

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
    draw_standings_screen(sc);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_open_screen();
    fuzz_write("data/kako/ekiden01/hikakukiroku.dat", data, size);
    if (read_record_comparison("data/kako/ekiden01/hikakukiroku.dat"))
        draw_record_lines_of(size ? data[0] % MAX_LEGS : 0);
    fuzz_write(univ_snapshot_files[0].path, data, size);
    SnapshotStatus s = read_univ_snapshot(univ_snapshot_files[0]);
    if (s == SNAPSHOT_LOADED) {
        last_race_view_mode = size ? data[0] % 3 : VIEW_UNIVERSITIES;
        last_race_view_leg = last_race_view_step = last_race_view_page = last_race_view_scroll = 0;
        last_race_view_range_scroll = last_race_view_range_start = last_race_view_range_end = 0;
        draw_previous_new_year_ekiden();
    }
    return 0;
}
