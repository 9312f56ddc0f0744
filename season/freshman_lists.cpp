// April 5: the lists of the new first-years with their entry times, in the
// coach's career and in the chronicle of every school.
#include <algorithm>
#include <cstdio>

#include "core/chronicle.h"
#include "core/runner_model.h"
#include "core/text.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "platform/platform.h"
#include "season/turn.h"


// Each school's grade-1 runners in sorted order, as lists through the pool.
static int first_hs_freshman[NUM_HIGH_SCHOOLS];
static int next_hs_freshman[HS_RUNNERS];
static int first_univ_freshman[NUM_UNIVERSITIES];
static int next_univ_freshman[UNIV_RUNNERS];

// Ascending keys, equal keys in pool order.
static void sort_by_keys(int* ids, const double* keys, int count)
{
    for (int i = 0; i < count; ++i)
        ids[i] = i;
    // keys hold no NaN (the callers replace it), so the order is total
    std::sort(ids, ids + count, [keys](int a, int b) { return keys[a] < keys[b] || (keys[a] == keys[b] && a < b); });
}

// Sorts both pools by entry time (grade 1 only) and links each school's
// freshmen in that order.
static void sort_freshmen()
{
    static double univ_keys_by_runner[UNIV_RUNNERS];
    static double hs_keys_by_runner[HS_RUNNERS];
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        univ_keys_by_runner[i] =
            university_runners[i].grade == 1 ? (double)university_runners[i].entry_5000 : NO_TIME_D;
    for (int i = 0; i < HS_RUNNERS; ++i) {
        double t = high_school_runners[i].entry_1500;
        hs_keys_by_runner[i] = high_school_runners[i].grade == 1 && t == t ? t : NO_TIME_D;
    }
    sort_by_keys(university_sort_ids, univ_keys_by_runner, UNIV_RUNNERS);
    sort_by_keys(hs_sort_ids, hs_keys_by_runner, HS_RUNNERS);
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_sort_keys[i] = univ_keys_by_runner[university_sort_ids[i]];
    for (int i = 0; i < HS_RUNNERS; ++i)
        hs_sort_keys[i] = hs_keys_by_runner[hs_sort_ids[i]];

    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        first_univ_freshman[u] = -1;
    for (int i = UNIV_RUNNERS - 1; i >= 0; --i) {
        int id = university_sort_ids[i];
        int u = university_runners[id].university;
        if (university_runners[id].grade != 1 || u < 0 || u >= NUM_UNIVERSITIES)
            continue;
        next_univ_freshman[id] = first_univ_freshman[u];
        first_univ_freshman[u] = id;
    }
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        first_hs_freshman[s] = -1;
    for (int i = HS_RUNNERS - 1; i >= 0; --i) {
        int id = hs_sort_ids[i];
        int s = high_school_runners[id].school;
        if (high_school_runners[id].grade != 1 || s < 0 || s >= NUM_HIGH_SCHOOLS)
            continue;
        next_hs_freshman[id] = first_hs_freshman[s];
        first_hs_freshman[s] = id;
    }
}

// Heading and lines of one high school's freshmen (the entry stays open).
static void write_hs_freshmen(FILE* f, int school)
{
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, high_schools[school].name);
    chronicle_first(f, "%s" CHRONICLE_HS_FRESHMEN, name);
    for (int id = first_hs_freshman[school]; id >= 0; id = next_hs_freshman[id]) {
        const HighSchoolRunner& r = high_school_runners[id];
        int minutes = trunc_to_int(r.entry_1500 / 60.0);
        int seconds = trunc_to_int(r.entry_1500) - 60 * minutes;
        copy_text_cut(name, NAME_LEN, r.name);
        chronicle_more(f, "%2d分%02d秒　%s", minutes, seconds, name);
    }
}

// Heading (of the given kind) and lines of one university's freshmen.
static void write_univ_freshmen(FILE* f, int university, int heading_kind)
{
    char name[NAME_LEN];
    copy_text_cut(name, NAME_LEN, universities[university].name);
    chronicle_line(f, heading_kind, "%s" CHRONICLE_UNIV_FRESHMEN, name);
    for (int id = first_univ_freshman[university]; id >= 0; id = next_univ_freshman[id]) {
        const UniversityRunner& r = university_runners[id];
        int school = university_runner_hs_careers[id].school;
        copy_text_cut(name, NAME_LEN, r.name);
        if (school >= 0 && school < NUM_HIGH_SCHOOLS) {
            char origin[NAME_LEN];
            copy_text_cut(origin, NAME_LEN, high_schools[school].name);
            chronicle_more(f, "%2d分%02d秒　%s %s", r.entry_5000 / 60, r.entry_5000 % 60, name, origin);
        } else {
            chronicle_more(f, "%2d分%02d秒　%s 出身高校不明", r.entry_5000 / 60, r.entry_5000 % 60, name);
        }
    }
}

static int pump_failed()
{
    if (ProcessMessage() == 0)
        return 0;
    game_mode = GAME_MODE_QUIT;
    return 1;
}

// A chronicle the disk refuses is noted and told at the turn's end; it costs
// only its own list, every other school still gets its.
int write_freshman_lists()
{
    sort_freshmen();
    UndoAheadStep step;
    keep_school_chronicles_ahead();

    if (player_high_school >= 0 && player_high_school < NUM_HIGH_SCHOOLS && player_university >= 0 &&
        player_university < NUM_UNIVERSITIES) {
        FILE* f = chronicle_open(CHRONICLE_COACH_CAREER);
        write_hs_freshmen(f, player_high_school);
        write_univ_freshmen(f, player_university, CHRONICLE_CONTINUATION);
        chronicle_end(f);
    }

    char path[CHRONICLE_PATH_LEN];
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        chronicle_high_school_path(path, s);
        FILE* f = chronicle_open(path);
        write_hs_freshmen(f, s);
        chronicle_end(f);
        if (pump_failed())
            return 0;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        chronicle_university_path(path, u);
        FILE* f = chronicle_open(path);
        write_univ_freshmen(f, u, current_year);
        chronicle_end(f);
        if (pump_failed())
            return 0;
    }
    return 1;
}
