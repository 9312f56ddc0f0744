// The rollover's new first-years' yearbooks, each holding lines of the
// runner whose place he takes, emptied (or replaced by his high-school
// yearbook) after a save, and the freshman lists that follow in the same
// turn (every school's chronicle grows): each told to the history's log
// ahead in one step, their records reach the disk with a few syncs in all,
// not one or two a file; the continue gives the save's history back byte for
// byte.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/save_game.h"
#include "core/undo_log.h"
#include "season/rollover.h"
#include "tests/history_tree.h"
#include "tests/season_fixture.h"
#include "tests/undo_log_fixture.h"

// The syncs asked for (the suite's shortcut lifted where they are counted).
static int g_syncs;
extern "C" int fsync(int)
{
    ++g_syncs;
    return 0;
}
extern "C" int fdatasync(int)
{
    ++g_syncs;
    return 0;
}

static void write_line(const std::string& path, const std::string& line)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    CHECK(f != nullptr);
    if (f) {
        std::fputs(line.c_str(), f);
        std::fclose(f);
    }
}

// The yearbooks of the runners whose places the new first-years take (the
// university's fourth-years, the high schools' third-years), by name.
static std::vector<std::string> s_books;

static Tree books()
{
    Tree t;
    for (const std::string& path : s_books) {
        std::string bytes;
        t[path] = read_file(path, bytes) ? bytes : "(none)";
    }
    return t;
}

int main()
{
    std::string root = enter_season_world(2027);
    start_holiday(98, 1);
    // Those yearbooks hold a line: the first-years' are kept whole.
    for (int u = 0; u < UNIV_RUNNERS; ++u)
        if (university_runners[u].grade == 4)
            s_books.push_back("data/tenki/n_s_univ" + std::to_string(u) + ".dat");
    int first_years = 0;
    for (int h = 0; h < HS_RUNNERS; ++h)
        if (high_school_runners[h].grade == 3) {
            s_books.push_back("data/tenki/n_s_koukou" + std::to_string(h) + ".dat");
            ++first_years;
        }
    for (const std::string& path : s_books)
        write_line(path, "the lines of " + path);
    current_month = 3;
    current_day = 25;
    light_save();  // the log's part of a save: the world's tables play no part here
    const Tree tenki = books(), kako = data_tree("data/kako");

    setenv("KORI_TEST_NO_SYNC", "0", 1);
    g_syncs = 0;
    game_mode = GAME_MODE_ADVANCE;
    script_idle();
    run_year_rollover();
    const int syncs = g_syncs;
    setenv("KORI_TEST_NO_SYNC", "1", 1);
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    const Tree after = books();
    int emptied = 0;
    for (int h = 0; h < HS_RUNNERS; ++h) {
        auto book = after.find("data/tenki/n_s_koukou" + std::to_string(h) + ".dat");
        emptied += high_school_runners[h].grade == 1 && book != after.end() && book->second.empty();
    }
    std::printf("the rollover emptied %d yearbooks of %d new first-years with %d syncs\n", emptied, first_years, syncs);
    CHECK(emptied > 1000);
    // The graduates file and the yearbooks' one step, each a sync or two.
    if (syncs > 12)
        std::fprintf(stderr, "the rollover's yearbooks took %d syncs\n", syncs);
    CHECK(syncs <= 12);

    // The turn's freshman lists that follow: every school's chronicle grows,
    // told ahead in one step too.
    setenv("KORI_TEST_NO_SYNC", "0", 1);
    g_syncs = 0;
    CHECK_EQ(write_freshman_lists(), 1);
    const int list_syncs = g_syncs;
    setenv("KORI_TEST_NO_SYNC", "1", 1);
    if (list_syncs > 6)
        std::fprintf(stderr, "the freshman lists took %d syncs\n", list_syncs);
    CHECK(list_syncs <= 6);

    // The continue (as a new run makes it) puts the save's yearbooks back.
    undo_forget_memory();
    start_undo_log();
    CHECK_EQ(light_continue(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK(books() == tenki);
    check_same(kako, "after the continue", "data/kako");

    leave_season_world(root);
    return check_summary();
}
