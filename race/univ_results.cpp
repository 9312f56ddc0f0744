// Leg results and record books of the university ekidens, the final order of
// the universities, the race record, and the position tables of the view.
// Record times are whole seconds, truncated toward zero; a record falls only
// to a strictly smaller time.
#include <cstring>

#include "core/runner_model.h"
#include "core/text.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "race/univ_race.h"

// Turns simulated step and leg times into places, record books, a team ranking and the tables
// behind the position graph. The record functions take the race from univ_race and reach its
// fields through member pointers. university_order is shared: rank_univ_teams fills it,
// record_univ_race_record takes the winner from its first entry, and build_position_tables_of
// sorts it again for each step. So the team ranking has to come before the race record, and
// building the tables leaves the order of the last step processed in its place.
double team_elapsed_by_step[HS_RACE_MAX_TEAMS][MAX_LEGS][MAX_LEG_STEPS];
// Zero-based: the leading university at a step has 0.
int team_position_by_step[HS_RACE_MAX_TEAMS][MAX_LEGS][MAX_LEG_STEPS];
// The three rank tables are zero-based too, with 0 for the fastest best time on that leg. They are
// indexed by team slot first and leg second.
int leg_entry_rank_5000[HS_RACE_MAX_TEAMS][MAX_LEGS];
int leg_entry_rank_10000[HS_RACE_MAX_TEAMS][MAX_LEGS];
int leg_entry_rank_half[HS_RACE_MAX_TEAMS][MAX_LEGS];

// Cuts the name to the NAME_LEN field of a record. The top-10 shift moves names as whole blocks of
// that same size, so the two must change together.
void copy_record_name(char* dst, const char* src)
{
    copy_text_cut(dst, NAME_LEN, src);
}

// Insertion sort, ascending, moving ids and keys in step. Equal keys stay in input order, so
// callers that fill the ids in number or pool order get ties broken by the lower number. Keys
// {310, 305, 305} with ids {0, 1, 2} end as ids {1, 2, 0}. With n of 0 or 1 nothing moves.
void sort_ids_by_keys(int* ids, double* keys, int n)
{
    for (int i = 1; i < n; ++i) {
        int id = ids[i];
        double key = keys[i];
        int j = i;
        // The strict comparison is what keeps ties in order; with >= the later of two equal
        // runners would move ahead.
        for (; j > 0 && keys[j - 1] > key; --j) {
            ids[j] = ids[j - 1];
            keys[j] = keys[j - 1];
        }
        ids[j] = id;
        keys[j] = key;
    }
}

// The 40 universities in number order, sorted by key into university_order.
static void order_universities(const double* key_of)
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        university_order[u] = u;
        university_order_keys[u] = key_of[u];
    }
    sort_ids_by_keys(university_order, university_order_keys, NUM_UNIVERSITIES);
}

// Puts the universities whose field is 1 first, by team time, and appends the others unsorted in
// number order. If only 2 and 5 take part, with 39600 and 39500 seconds, the order is 5, 2, 0, 1,
// 3, 4, 6 and so on. Each university lands in exactly one pass, so the result is a full
// permutation. The keys ascend only over the first group, as the others bring whatever team time
// they hold.
void rank_univ_teams(int University::*field)
{
    int n = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int first = n;
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            if ((universities[u].*field == 1) == (pass == 0)) {
                university_order[n] = u;
                university_order_keys[n++] = universities[u].race_team_time;
            }
        if (pass == 0)
            sort_ids_by_keys(university_order + first, university_order_keys + first, n - first);
    }
}

// Files the results of one zero-based leg; any other leg number is ignored. The runners are sorted
// once, and the later steps rely on walking them fastest first. Leg times and runs_this_leg must
// be final before the call. It is meant to run once per leg: on a second call an equal time goes
// in behind the first entry, so the top 10 could list the same run twice.
void record_univ_leg_results(int leg)
{
    if (leg < 0 || leg >= MAX_LEGS)
        return;
    const UnivRaceDesc& race = *univ_race;
    const UnivRecordBook& book = race.book;

    // 1. the leg order: the leg's runners by leg time, the others behind in pool order
    int n = 0;
    // The grade is checked before it is used, because grade - 1 indexes the per-year arrays. A
    // runner with a grade outside the range goes to the tail.
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        const UniversityRunner& r = university_runners[p];
        if (r.runs_this_leg == 1 && r.grade >= 1 && r.grade <= UNIV_GRADES) {
            university_sort_ids[n] = p;
            university_sort_keys[n] = (r.*race.step.leg_time)[r.grade - 1];
            ++n;
        }
    }
    sort_ids_by_keys(university_sort_ids, university_sort_keys, n);
    // The exact opposite of the condition above, so each pool index appears once and
    // university_sort_ids holds the whole pool. The tail starts at n, right behind the sorted
    // runners.
    for (int p = 0, k = n; p < UNIV_RUNNERS; ++p) {
        const UniversityRunner& r = university_runners[p];
        if (!(r.runs_this_leg == 1 && r.grade >= 1 && r.grade <= UNIV_GRADES)) {
            university_sort_ids[k] = p;
            university_sort_keys[k] = NO_TIME_D;
            ++k;
        }
    }

    // 2. leg places
    for (int k = 0; k < n; ++k) {
        // Places are stored zero-based under the runner's current year, so the leg winner gets 0.
        // Equal times still get different places.
        UniversityRunner& r = university_runners[university_sort_ids[k]];
        (r.*race.leg_place)[r.grade - 1] = k;
    }

    // 3. all-time top 10, 4. a new leg record with the record holder's splits
    for (int k = 0; k < n; ++k) {
        int p = university_sort_ids[k];
        UniversityRunner& r = university_runners[p];
        const University& uni = universities[r.university];
        // 3725.9 counts as 3725: it beats a record of 3726 but not one of 3725.
        int t = trunc_to_int((r.*race.step.leg_time)[r.grade - 1]);
        // Finds the first entry that is strictly slower, so an equal time goes in behind the older
        // one. With 3700, 3710, 3710, 3720 in the table, a run of 3710 gets i = 3. Reaching TOP10
        // means the run is not fast enough for the list.
        int i = 0;
        while (i < TOP10 && !(t < book.top10_time[leg][i]))
            ++i;
        if (i == TOP10)
            continue;
        // Shifts from the bottom up, so that no row is overwritten before it has been copied; the
        // last row drops out. All five columns have to move together, or a time would end up
        // beside another runner's name.
        for (int j = TOP10 - 1; j > i; --j) {
            book.top10_time[leg][j] = book.top10_time[leg][j - 1];
            book.top10_year[leg][j] = book.top10_year[leg][j - 1];
            std::memcpy(book.top10_name[leg][j], book.top10_name[leg][j - 1], NAME_LEN);
            std::memcpy(book.top10_team[leg][j], book.top10_team[leg][j - 1], NAME_LEN);
            book.top10_grade[leg][j] = book.top10_grade[leg][j - 1];
        }
        book.top10_time[leg][i] = t;
        book.top10_year[leg][i] = current_year;
        copy_record_name(book.top10_name[leg][i], r.name);
        copy_record_name(book.top10_team[leg][i], uni.name);
        book.top10_grade[leg][i] = r.grade;
        // Happens at most once per call: the runners come in ascending time, so nobody after the
        // first can be strictly faster than the new top entry. The splits, year, holder and grade
        // are all in place before the comparison file is written.
        if (i == 0) {
            leg_record_broken[leg] = 1;
            int len = course_leg_length[leg];
            for (int s = 0; s < len && s < MAX_LEG_STEPS; ++s)
                leg_record_splits[leg][s] = r.step_time[r.grade - 1][s];
            leg_record_split_years[leg] = current_year;
            copy_record_name(leg_record_split_holders[leg], r.name);
            copy_record_name(leg_record_split_teams[leg], uni.name);
            leg_record_split_grades[leg] = r.grade;
            write_record_comparison(race.comparison_file);
        }
    }

    // 5. the freshman leg record of the race: the fastest first-year, when he beats it
    for (int k = 0; k < n; ++k) {
        // Since the fastest come first, the first first-year to beat the mark is also the fastest
        // of them, and the loop can stop there.
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        int t = trunc_to_int((r.*race.step.leg_time)[r.grade - 1]);
        if (r.grade == 1 && t < book.freshman_time[leg]) {
            book.freshman_time[leg] = t;
            book.freshman_year[leg] = current_year;
            copy_record_name(book.freshman_name[leg], r.name);
            copy_record_name(book.freshman_team[leg], universities[r.university].name);
            break;
        }
    }

    // 6. each university's freshman leg record, 7. its leg record
    for (int k = 0; k < n; ++k) {
        // No early exit here, as each runner is measured against his own university's records. A
        // first-year can set both the freshman record and the overall one with the same run.
        const UniversityRunner& r = university_runners[university_sort_ids[k]];
        University& uni = universities[r.university];
        int t = trunc_to_int((r.*race.step.leg_time)[r.grade - 1]);
        FreshmanLegRecordSet& fresh = uni.*race.freshman_leg_records;
        if (r.grade == 1 && t < fresh.time[leg]) {
            fresh.time[leg] = t;
            fresh.year[leg] = current_year;
            copy_record_name(fresh.holder[leg], r.name);
        }
        LegRecordSet& own = uni.*race.leg_records;
        if (t < own.time[leg]) {
            own.time[leg] = t;
            own.year[leg] = current_year;
            own.grade[leg] = r.grade;
            copy_record_name(own.holder[leg], r.name);
        }
    }
}

// Needs university_order as rank_univ_teams leaves it, because entry 0 is taken as the winner.
// When the record falls, the winner's team step times become the splits to compare with. The
// second loop does not depend on the winner: a university can improve its own best time without a
// race record.
void record_univ_race_record()
{
    const UnivRaceDesc& race = *univ_race;
    const UnivRecordBook& book = race.book;
    int w = university_order[0];
    if (w >= 0 && w < NUM_UNIVERSITIES) {
        const University& winner = universities[w];
        int t = trunc_to_int(winner.race_team_time);
        if (t < *book.race_record_time) {
            *book.race_record_time = t;
            *book.race_record_year = current_year;
            copy_record_name(book.race_record_team, winner.name);
            course_record_broken = 1;
            for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l)
                for (int s = 0; s < course_leg_length[l] && s < MAX_LEG_STEPS; ++s)
                    race_record_splits[l][s] = winner.step_team_time[l][s];
            race_record_split_year = current_year;
            copy_record_name(race_record_split_team, winner.name);
            write_record_comparison(race.comparison_file);
        }
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& uni = universities[u];
        int t = trunc_to_int(uni.race_team_time);
        // The entry flag is tested because race_team_time is read for every university, including
        // those not in this race. summary_index picks the race's column in the team bests.
        if (uni.*race.entry_flag == 1 && t < uni.team_best_time[race.summary_index]) {
            uni.team_best_time[race.summary_index] = t;
            uni.team_best_year[race.summary_index] = current_year;
        }
    }
}

// The place of each team slot's leg runner among the leg's runners by one best time.
static void rank_leg_entries(const UniversityRunner* runners, int leg, const int runner_of[NUM_UNIVERSITIES][MAX_LEGS],
                             int UniversityRunner::*best, int rank[HS_RACE_MAX_TEAMS][MAX_LEGS])
{
    // All HS_RACE_MAX_TEAMS slots are ranked, but runner_of has rows only for the universities, so
    // the bound is tested before the lookup. Slots without a runner get NO_TIME_D as their key.
    for (int t = 0; t < HS_RACE_MAX_TEAMS; ++t) {
        team_sort_ids[t] = t;
        int p = t < NUM_UNIVERSITIES ? runner_of[t][leg] : -1;
        team_sort_keys[t] = p >= 0 ? (double)(runners[p].*best) : NO_TIME_D;
    }
    sort_ids_by_keys(team_sort_ids, team_sort_keys, HS_RACE_MAX_TEAMS);
    // Turns the sorted list round: ids {2, 0, 1} store rank 0 for slot 2, 1 for slot 0 and 2 for
    // slot 1.
    for (int k = 0; k < HS_RACE_MAX_TEAMS; ++k)
        rank[team_sort_ids[k]][leg] = k;
}

void build_univ_position_tables()
{
    build_position_tables_of(*univ_race, universities, university_runners, course_leg_count, course_leg_length);
}

// Race, teams, runners and course come in as arguments, so the data need not be the live race's.
// The results go to the same global tables each time, replacing the previous ones. Only steps
// inside the given legs are written; entries beyond them keep their old values, so readers must
// stay within the same leg count and lengths.
void build_position_tables_of(const UnivRaceDesc& race, const University* teams, const UniversityRunner* runners,
                              int leg_count, const int* leg_length)
{
    ClearDrawScreen();
    DrawStringToHandle(200, 372, "順位推移グラフ用の変数に代入しながら走り込み中です…", GetColor(200, 200, 200), font_16);
    ScreenFlip();

    const int legs = leg_count < 0 ? 0 : leg_count < MAX_LEGS ? leg_count : MAX_LEGS;
    // elapsed time at the end of every step; a team outside the field creeps on at 1001 s a step
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        const University& uni = teams[u];
        bool in_field = uni.*race.entry_flag == 1;
        // The sum runs on across legs, so each entry is the time since the start of the race.
        // Steps of 17.5 and 17.0 give 17.5 and 34.5, while a team outside the field stands at 1001
        // and 2002.
        double sum = 0.0;
        for (int l = 0; l < legs; ++l)
            for (int s = 0; s < leg_length[l] && s < MAX_LEG_STEPS; ++s) {
                sum += in_field ? uni.step_team_time[l][s] : OUTSIDE_STEP_D;
                team_elapsed_by_step[u][l][s] = sum;
            }
    }
    // positions at every step
    double keys[NUM_UNIVERSITIES];
    for (int l = 0; l < legs; ++l)
        for (int s = 0; s < leg_length[l] && s < MAX_LEG_STEPS; ++s) {
            for (int u = 0; u < NUM_UNIVERSITIES; ++u)
                keys[u] = team_elapsed_by_step[u][l][s];
            // Overwrites university_order and its keys on every step. Teams level on time are
            // placed by university number.
            order_universities(keys);
            for (int k = 0; k < NUM_UNIVERSITIES; ++k)
                team_position_by_step[university_order[k]][l][s] = k;
        }
    // entry ranks: each university's leg runner (first in pool order) by his best times
    static int runner_of[NUM_UNIVERSITIES][MAX_LEGS];
    // -1 marks a leg without a runner. Leg 0 is a real leg and pool index 0 a real runner, so zero
    // could not serve for this.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int l = 0; l < MAX_LEGS; ++l)
            runner_of[u][l] = -1;
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        const UniversityRunner& r = runners[p];
        if (r.grade < 1 || r.grade > UNIV_GRADES || r.university < 0 || r.university >= NUM_UNIVERSITIES)
            continue;
        // Reads the leg for the runner's current year, after the grade check above. A leg outside
        // the course, including a negative one, leaves him out.
        int l = (r.*race.step.entry)[r.grade - 1];
        if (l >= 0 && l < legs && runner_of[r.university][l] < 0)
            runner_of[r.university][l] = p;
    }
    for (int l = 0; l < legs; ++l) {
        rank_leg_entries(runners, l, runner_of, &UniversityRunner::best_5000, leg_entry_rank_5000);
        rank_leg_entries(runners, l, runner_of, &UniversityRunner::best_10000, leg_entry_rank_10000);
        rank_leg_entries(runners, l, runner_of, &UniversityRunner::best_half, leg_entry_rank_half);
    }
}
