// The parts the university meets and road races share.
#include "meets/meet_common.h"

#include <cstdio>
#include <cstring>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/input.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/undo_log.h"
#include "menu/picker_common.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "season/runner_rules.h"
#include "team/rankings.h"
#include "team/screen_wait.h"

// Turns race times into a ranking, records and written histories, and runs the results screen.
// rank_univ_pool comes first: it fills university_sort_ids and university_sort_keys, and
// record_univ_meet_times then reads the head of that ranking to update the runners' times, the top
// 10, the first-year record and the universities' own records. personal_best_runners is filled on
// the way and answers is_personal_best_runner afterwards. The yearbook and chronicle writers name
// their files to the undo log before writing, and return 0 when the caller must stop.
// run_meet_once joins a simulation to univ_results_loop.
int personal_best_runners[NUM_UNIVERSITIES] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                               -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                               -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// The result is a share added to a base time, used as base * (1 + g). With both settings ratios at
// 1, condition 80 gives 20 * 3e-4 = 0.006 and fatigue 50 gives 0.015; without injury or weather, g
// = 0.021 makes a base of 1800 s into 1837.8 s.
double meet_factor_g(int injured, int condition, int fatigue, int wind_tolerance, int heat_tolerance)
{
    // Summed in this order: condition, fatigue, injury, wind, heat.
    double g = (100 - condition) * 3e-4 * bl_settings[0] / bl_settings[1];
    g += fatigue * 3e-4 * bl_settings[2] / bl_settings[3];
    if (injured == 1)
        g += 0.2;
    // The weather factor takes what is lacking from full tolerance, so a tolerance of 100 passes
    // 0.
    g += race_weather_factor(current_wind, 100 - wind_tolerance);
    // Temperature code 4 leaves the heat term out altogether.
    if (current_temperature != 4)
        g += race_weather_factor(current_temperature, 100 - heat_tolerance);
    return g;
}

// Calls ran twice per runner, so its answer must not change in between: the second pass fills
// exactly the slots from n that the first left free. If pool indexes 0 and 2 ran in 900 s and 880
// s, the ids start 2, 0, 1, 3.
int rank_univ_pool(double (*key_of)(int runner), int (*ran)(int runner))
{
    int n = 0;
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        if (ran(p)) {
            university_sort_ids[n] = p;
            university_sort_keys[n++] = key_of(p);
        }
    // Sorts the first n entries alone. The others are appended afterwards, so their filler key
    // cannot move ahead of a slower runner who took part.
    sort_ids_by_key(university_sort_ids, university_sort_keys, n);
    for (int p = 0, k = n; p < UNIV_RUNNERS; ++p)
        if (!ran(p)) {
            university_sort_ids[k] = p;
            university_sort_keys[k++] = NO_TIME_D;
        }
    return n;
}

// Builds one UnivTrackBook by pasting the prefix onto the global arrays and the distance onto the
// member names. The initialisers are positional and many share a type, so swapping two int
// pointers here would still compile and mix up the records.
#define TRACK_BOOK(prefix, distance)                                                                          \
    {prefix##_top10_time, prefix##_top10_year, prefix##_top10_month, prefix##_top10_day, prefix##_top10_runner, \
     prefix##_top10_team, prefix##_top10_grade, &prefix##_record_time, &prefix##_record_year,                  \
     &prefix##_record_month, &prefix##_record_day, prefix##_record_runner, prefix##_record_team,                \
     &UniversityRunner::recent_##distance, &UniversityRunner::recent_##distance##_date,                         \
     &UniversityRunner::best_##distance, &UniversityRunner::best_##distance##_date}

// The rows must stay in the order of UnivTrackDistance, since the same number also indexes
// track_records and freshman_track_records.
const UnivTrackBook univ_track_books[TRACK_DISTANCES] = {
    TRACK_BOOK(track5000, 5000),
    TRACK_BOOK(track10000, 10000),
    TRACK_BOOK(half, half),
};

static void set_today(int (&date)[3])
{
    date[0] = current_year;
    date[1] = current_month;
    date[2] = current_day;
}

// Checks the range because enter_top10 and the first-year record pass a runner's university
// unchecked.
static const char* university_name(int u)
{
    return u >= 0 && u < NUM_UNIVERSITIES ? universities[u].name : "";
}

// Flags by pool index, rebuilt from the ranking on each recording, so that recent_and_best can
// walk the pool in index order instead of ranking order.
static int in_race[UNIV_RUNNERS];

// Empties the personal-best list, then stores the cut time as recent for each runner in the race,
// and as best when it is lower. With a best of 845, a run of 844.9 s is cut to 844 and counts,
// while 845.7 s is cut to 845 and does not.
static void recent_and_best(const UnivTrackBook& b, double (*time_of)(int runner))
{
    int pb = 0;
    for (int k = 0; k < NUM_UNIVERSITIES; ++k)
        personal_best_runners[k] = -1;
    // Pool order: the stability draws follow it.
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        if (!in_race[p])
            continue;
        UniversityRunner& r = university_runners[p];
        int t = trunc_to_int(time_of(p));
        r.*b.recent = t;
        set_today(r.*b.recent_date);
        // The recent time is already stored here, so a slower run still replaces it; the best, the
        // stability gain and the list entry are skipped.
        if (!(t < r.*b.best))
            continue;
        r.*b.best = t;
        set_today(r.*b.best_date);
        r.stability += GetRand(3) + 1;
        if (r.stability > 99)
            r.stability = 99;
        // The list has NUM_UNIVERSITIES slots. Further runners past that still get their best time
        // and stability, just no entry.
        if (r.university == player_university && pb < NUM_UNIVERSITIES)
            personal_best_runners[pb++] = p;
    }
}

// Finds the first entry slower than t, moves the rest down one row and writes the new row. With
// 840, 845, 850 at the top, a time of 845 lands at index 2 and pushes 850 to index 3; the last row
// drops out.
static void enter_top10(const UnivTrackBook& b, const UniversityRunner& r, int t)
{
    int m = 0;
    while (m < TOP10 && !(t < b.top10_time[m]))
        ++m;
    if (m == TOP10)
        return;
    // Runs from the bottom up so that each row is copied before it is overwritten.
    for (int j = TOP10 - 1; j > m; --j) {
        b.top10_time[j] = b.top10_time[j - 1];
        b.top10_year[j] = b.top10_year[j - 1];
        b.top10_month[j] = b.top10_month[j - 1];
        b.top10_day[j] = b.top10_day[j - 1];
        std::memcpy(b.top10_runner[j], b.top10_runner[j - 1], NAME_LEN);
        std::memcpy(b.top10_team[j], b.top10_team[j - 1], NAME_LEN);
        b.top10_grade[j] = b.top10_grade[j - 1];
    }
    b.top10_time[m] = t;
    b.top10_year[m] = current_year;
    b.top10_month[m] = current_month;
    b.top10_day[m] = current_day;
    copy_text_cut(b.top10_runner[m], NAME_LEN, r.name);
    copy_text_cut(b.top10_team[m], NAME_LEN, university_name(r.university));
    b.top10_grade[m] = r.grade;
}

// Needs university_sort_ids as rank_univ_pool left it. A distance outside the table returns before
// anything changes, the personal-best list included.
void record_univ_meet_times(int distance, int n, double (*time_of)(int runner))
{
    if (distance < 0 || distance >= TRACK_DISTANCES)
        return;
    const UnivTrackBook& b = univ_track_books[distance];
    std::memset(in_race, 0, sizeof in_race);
    for (int k = 0; k < n && k < UNIV_RUNNERS; ++k)
        in_race[university_sort_ids[k]] = 1;
    // Must come before the loops below, which read the whole-second time from the recent field it
    // fills.
    recent_and_best(b, time_of);

    // Ranking order settles ties made by cutting: 845.2 s and 845.8 s both become 845, and the
    // faster runner, entered first, stays above.
    for (int k = 0; k < n && k < UNIV_RUNNERS; ++k) {
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        enter_top10(b, r, r.*b.recent);
    }

    // The first-year record: the first first-year in the ranking below it, once.
    for (int k = 0; k < n && k < UNIV_RUNNERS; ++k) {
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        if (r.grade != 1 || !(r.*b.recent < *b.record_time))
            continue;
        *b.record_time = r.*b.recent;
        *b.record_year = current_year;
        *b.record_month = current_month;
        *b.record_day = current_day;
        copy_text_cut(b.record_runner, NAME_LEN, r.name);
        copy_text_cut(b.record_team, NAME_LEN, university_name(r.university));
        // The ranking runs from fast to slow, so no later first-year could beat the time just
        // stored.
        break;
    }

    // There is no early exit, because each university has its own records. Its fastest runner
    // comes first, and slower teammates then fail the strict comparison.
    for (int k = 0; k < n && k < UNIV_RUNNERS; ++k) {
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        if (r.university < 0 || r.university >= NUM_UNIVERSITIES)
            continue;
        University& u = universities[r.university];
        int t = r.*b.recent;
        UniversityTrackRecord& own = u.track_records[distance];
        if (t < own.time) {
            own.time = t;
            own.year = current_year;
            own.month = current_month;
            own.day = current_day;
            copy_text_cut(own.holder, NAME_LEN, r.name);
            own.grade = r.grade;
        }
        FreshmanTrackRecord& first = u.freshman_track_records[distance];
        // A first-year can take both records with one run, as the two are tested separately.
        if (r.grade == 1 && t < first.time) {
            first.time = t;
            first.year = current_year;
            first.month = current_month;
            first.day = current_day;
            copy_text_cut(first.holder, NAME_LEN, r.name);
        }
    }
}

// Stops at the first -1; the index bound covers a completely filled list, which has no -1 at the
// end.
int is_personal_best_runner(int runner)
{
    for (int k = 0; k < NUM_UNIVERSITIES && personal_best_runners[k] >= 0; ++k)
        if (personal_best_runners[k] == runner)
            return 1;
    return 0;
}

static int univ_yearbook_kept(int p)
{
    return yearbook_all == 1 || university_runners[p].university == player_university;
}

static int hs_yearbook_kept(int p)
{
    return yearbook_all == 1 || high_school_runners[p].school == player_high_school;
}

// Walks the pool twice with the same two tests: first to name the files to the undo log, then to
// write them. Returns 1 when no runner is selected.
static int write_yearbooks(int runners, int (*kept)(int runner), void (*path_of)(char (&)[CHRONICLE_PATH_LEN], int),
                           const char* frame, int (*selected)(int runner),
                           void (*line)(int runner, char* text, int size))
{
    // Told to the history's log first: their records reach the disk with one sync.
    char path[CHRONICLE_PATH_LEN];
    UndoAheadStep step;
    for (int p = 0; p < runners; ++p)
        if (kept(p) && selected(p)) {
            path_of(path, p);
            undo_keep_ahead(path, PLATFORM_CHANGE_GROWS);
        }
    (void)undo_ahead_on_disk();  // what could not be told ahead is kept as it changes
    int c = 0, written = 1;
    for (int p = 0; p < runners && written; ++p) {
        if (!kept(p) || !selected(p))
            continue;
        char text[CHRONICLE_TEXT_LEN * 2];
        line(p, text, (int)sizeof text);
        path_of(path, p);
        FILE* f = chronicle_open(path);
        chronicle_more(f, "%s", frame);
        // Passed through "%s" so that a percent sign in the finished line is not read as a format.
        chronicle_more(f, "%s", text);
        chronicle_more(f, "%s", frame);
        chronicle_end(f);
        // Counts the yearbooks written, not pool indexes. A 0 ends the loop after this runner's
        // file has been ended.
        written = show_yearbook_progress(c++);
    }
    return written;
}

int write_meet_yearbooks(const char* frame, int (*selected)(int runner), void (*line)(int runner, char* text, int size))
{
    return write_yearbooks(UNIV_RUNNERS, univ_yearbook_kept, yearbook_university_runner_path, frame, selected, line);
}

int write_hs_meet_yearbooks(const char* frame, int (*selected)(int runner),
                            void (*line)(int runner, char* text, int size))
{
    return write_yearbooks(HS_RUNNERS, hs_yearbook_kept, yearbook_high_school_runner_path, frame, selected, line);
}

// Calls block twice for the player's school, once for the coach's career and once for its own
// chronicle, so block should have no effect beyond its file. The file is not ended here: block has
// to call chronicle_end itself.
static int write_school_chronicles(int schools, int player_school, void (*path_of)(char (&)[CHRONICLE_PATH_LEN], int),
                                   void (*block)(FILE* f, int school, int n), int n)
{
    // Told to the history's log first: their records reach the disk with one sync.
    char path[CHRONICLE_PATH_LEN];
    UndoAheadStep step;
    undo_keep_ahead(CHRONICLE_COACH_CAREER, PLATFORM_CHANGE_GROWS);
    for (int s = 0; s < schools; ++s) {
        path_of(path, s);
        undo_keep_ahead(path, PLATFORM_CHANGE_GROWS);
    }
    (void)undo_ahead_on_disk();  // what could not be told ahead is kept as it changes
    int written = 1;
    // A player school outside the range leaves the career file without an entry; the school
    // chronicles are still written.
    if (player_school >= 0 && player_school < schools)
        block(chronicle_open(CHRONICLE_COACH_CAREER), player_school, n);
    for (int s = 0; s < schools && written; ++s) {
        path_of(path, s);
        block(chronicle_open(path), s, n);
        // Tested after the block, so the current school's entry is complete when the loop stops.
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            written = 0;
        }
    }
    return written;
}

int write_univ_school_chronicles(void (*block)(FILE* f, int university, int n), int n)
{
    return write_school_chronicles(NUM_UNIVERSITIES, player_university, chronicle_university_path, block, n);
}

int write_hs_school_chronicles(void (*block)(FILE* f, int school, int n), int n)
{
    return write_school_chronicles(NUM_HIGH_SCHOOLS, player_high_school, chronicle_high_school_path, block, n);
}

// When race_simulated is already 1, a second call in the same turn goes straight to the results
// without running or recording the race again.
void run_meet_once(int (*simulate)(), void (*draw_results)())
{
    if (race_simulated != 1 && !simulate())
        return;
    if (holiday_active == 1)
        return;
    univ_results_loop(draw_results, nullptr);
}

void univ_results_loop(void (*draw)(), void (*course_page)())
{
    draw();
    if (!wait_screen_start())
        return;
    for (;;) {
        draw();
        if (game_mode == GAME_MODE_QUIT)
            return;
        // Clicks and keys are not polled while the window is inactive, but drawing and end_of_pass
        // go on.
        if (window_inactive()) {
            ClearInputCharBuf();
        } else {
            if (wait_click_in_rect(890, 0, 1023, 16) == 1 || wait_key_release(KEY_INPUT_RETURN) == 1) {
                platform_wait_repeat(200);
                return;
            }
            if (course_page && wait_click_in_rect(800, 30, 896, 46) == 1) {
                course_page();
                platform_wait_repeat(200);
            }
            // With two pages, Up and Down both wrap: Up from page 0 gives -1, which becomes 1.
            if (wait_key_release(KEY_INPUT_UP) == 1)
                result_page = result_page - 1 < 0 ? 1 : result_page - 1;
            if (wait_key_release(KEY_INPUT_DOWN) == 1)
                result_page = result_page + 1 > 1 ? 0 : result_page + 1;
            if (game_mode < 0)
                return;
        }
        if (!end_of_pass())
            return;
    }
}
