// The files a new game truncates. The other per-race history files
// (snapshots, analyses, record comparisons) keep their old contents until the
// race runs again.
#include "menu/history_files.h"

#include <cstdio>

#include "core/world.h"
#include "core/write_failure.h"
#include "platform/platform.h"

static int empty_file(const char *path)
{
    if (platform_empty_file(path) == 0)
        return 0;
    note_write_failure(path);
    return 1;
}

static int empty_numbered(const char *pattern, int count)
{
    int failed = 0;
    char path[96];
    for (int i = 0; i < count; ++i) {
        std::snprintf(path, sizeof path, pattern, i);
        failed += empty_file(path);
    }
    return failed;
}

int empty_history_files()
{
    int failed = 0;
    failed += empty_file("data/kako/nenpyou_inkare.dat");
    failed += empty_file("data/kako/nenpyou_ekiden_koukou.dat");
    failed += empty_file("data/kako/nenpyou_ekiden.dat");
    failed += empty_numbered("data/kako/nenpyou_univ%d.dat", NUM_UNIVERSITIES);
    failed += empty_numbered("data/kako/nenpyou_koukou%d.dat", NUM_HIGH_SCHOOLS);
    failed += empty_numbered("data/tenki/n_s_univ%d.dat", UNIV_RUNNERS);
    failed += empty_numbered("data/tenki/n_s_koukou%d.dat", HS_RUNNERS);
    failed += empty_file("data/kantokukeireki.dat");
    failed += empty_file("data/r/r.dat");
    failed += empty_file("data/tenki/tenki.dat");
    failed += empty_file("data/kako/ekiden01/rekidaiyuushou.dat");
    failed += empty_file("data/kako/ekiden11/rekidaiyuushou.dat");
    failed += empty_file("data/kako/ekiden10/rekidaiyuushou.dat");
    failed += empty_file("data/r/r2.dat");
    failed += empty_numbered("data/kako/yosenkoukou/rekidaiyuushou_todoufukengoto%d.dat", NUM_PREFECTURES);
    failed += empty_numbered("data/kako/tikutaikai/rekidaiyuushou_tikugoto%d.dat", NUM_REGIONS);
    failed += empty_file("data/kako/ekidenkoukou/rekidaiyuushou.dat");
    failed += empty_file("data/kako/ekidenima/rekidaiyuushou.dat");
    return failed;
}
