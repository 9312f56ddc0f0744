// Runner names and initial values of a new world.
#include "menu/new_game_inputs.h"

#include <cstdio>

#include "core/tables.h"
#include "core/tokens.h"
#include "core/world.h"
#include "menu/new_game_screen.h"
#include "season/turn.h"
#include "platform/platform.h"

// Filled by check_new_game_inputs and read by draw_runner_names, so the check has to run first and
// the names are drawn without opening the files again.
static char family_names[FAMILY_NAME_RECORDS][NAME_RECORD_BYTES];
static char given_names[GIVEN_NAME_RECORDS][NAME_RECORD_BYTES];

struct InitialValueFile {
    const char *path;
    const char *message;
};

// The order is fixed by the indexes read_initial_values passes: 0 university fame, 1 university
// coaching, 2 high-school fame, 3 high-school coaching.
static const InitialValueFile initial_value_files[4] = {
    {"data/meisei/shokiti.txt", "data/meisei/shokiti.txtの読み込みに失敗"},
    {"data/ikuseiryoku/shokiti.txt", "data/ikuseiryoku/shokiti.txtの読み込みに失敗"},
    {"data/meisei/shokiti_koukou.txt", "data/meisei/shokiti_koukou.txtの読み込みに失敗"},
    {"data/ikuseiryoku/shokiti_koukou.txt", "data/ikuseiryoku/shokiti_koukou.txtの読み込みに失敗"},
};

int check_new_game_inputs()
{
    if (!read_name_records("data/name/name_mae.dat", family_names, FAMILY_NAME_RECORDS)) {
        show_new_game_failure(100, 100, "data/name/name_mae.datの読み込みに失敗");
        return 0;
    }
    if (!read_name_records("data/name/name_ato.dat", given_names, GIVEN_NAME_RECORDS)) {
        show_new_game_failure(100, 100, "data/name/name_ato.datの読み込みに失敗");
        return 0;
    }
    // These files are only opened and closed here; their values are read and range-tested later,
    // in read_initial_values.
    for (const InitialValueFile &v : initial_value_files) {
        FILE *f = platform_open_file(v.path, "r");
        if (!f) {
            show_new_game_failure(100, 100, v.message);
            return 0;
        }
        std::fclose(f);
    }
    return 1;
}

void draw_runner_names()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        // GetRand includes its upper bound, so the record count less 1 keeps the index inside the
        // table.
        int f = GetRand(FAMILY_NAME_RECORDS - 1);
        int g = GetRand(GIVEN_NAME_RECORDS - 1);
        compose_runner_name(university_runners[i].name, family_names[f], given_names[g]);
    }
    for (int j = 0; j < HS_RUNNERS; ++j) {
        int f = GetRand(FAMILY_NAME_RECORDS - 1);
        int g = GetRand(GIVEN_NAME_RECORDS - 1);
        compose_runner_name(high_school_runners[j].name, family_names[f], given_names[g]);
    }
}

// Fills one int field across an array of structs: first points at the field in element 0 and
// stride is the size of the whole struct. Returns 1 only when the read succeeds and the values
// marked in given lie within lo to hi.
static int read_initial_value_file(int which, int *first, int stride, int count, int lo, int hi)
{
    static unsigned char given[NUM_HIGH_SCHOOLS];
    // The count is tested before the read because given has room for NUM_HIGH_SCHOOLS marks; a
    // larger count skips the read and ends in the failure message.
    int ok = count <= NUM_HIGH_SCHOOLS &&
             read_line_values_marked(initial_value_files[which].path, first, stride, count, LINE_LAST_VALUE,
                                     given) == 0;
    for (int i = 0; i < count && ok; ++i) {
        // The step is counted in bytes, so with stride sizeof(University) and i = 2 this reads the
        // field of universities[2]. An entry without a mark is not range-tested.
        int v = *(const int *)((const char *)first + (long)i * stride);
        ok = !given[i] || (v >= lo && v <= hi);
    }
    if (ok)
        return 1;
    show_new_game_failure(100, 100, initial_value_files[which].message);
    return 0;
}

int read_initial_values()
{
    // The chain stops at the first file that fails, so the player sees one message and not one per
    // file.
    if (!read_initial_value_file(0, &universities[0].fame, sizeof(University), NUM_UNIVERSITIES, -FAME_CAP,
                                 FAME_CAP) ||
        !read_initial_value_file(1, &universities[0].coaching, sizeof(University), NUM_UNIVERSITIES, 0,
                                 COACHING_MAX))
        return 0;
    // These defaults are set before files 2 and 3 are read, so that a value from a file replaces
    // the default and not the other way round.
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k) {
        high_schools[k].fame = 1;
        high_schools[k].coaching = 100;
    }
    return read_initial_value_file(2, &high_schools[0].fame, sizeof(HighSchool), NUM_HIGH_SCHOOLS, -FAME_CAP,
                                   FAME_CAP) &&
           read_initial_value_file(3, &high_schools[0].coaching, sizeof(HighSchool), NUM_HIGH_SCHOOLS, 0,
                                   COACHING_MAX);
}
