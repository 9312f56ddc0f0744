// Leg results and record books of the high-school relays, the final order of
// the field, the summaries of each school's race and the position tables of
// the view. Record times are whole seconds, truncated toward zero; a record
// falls only to a strictly smaller time.
#include <cstdio>
#include <cstring>

#include "core/runner_model.h"
#include "core/text.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "race/univ_race.h"

// Turns the times of a relay into places, records, history and display tables for the row in
// hs_race. After a leg, its runners are ranked and tried against the leg records. After the race,
// the history must be shifted before the field is ranked, because ranking fills the newest slot;
// the race records then need the order that ranking leaves in school_order, and the summaries read
// the places it stored. The position tables work from arrays passed in, but they reuse
// school_order for field indexes, so they must not run between ranking and race records. Places
// count from 0, the winner's.
int hs_school_places[NUM_HIGH_SCHOOLS];
// Indexed by school id, like the hs_summary_ tables. A summary build writes only the schools in
// that race, so rows of other schools keep their earlier contents.
double hs_school_team_times[NUM_HIGH_SCHOOLS];
// Place by total time from the start through the given leg, not by that leg alone;
// hs_summary_leg_places has the latter.
int hs_summary_places_after_leg[NUM_HIGH_SCHOOLS][MAX_LEGS];
// An empty name means that no runner of the school was found on the leg; grade 0, NO_PLACE and
// NO_TIME_D go with it.
char hs_summary_runner_names[NUM_HIGH_SCHOOLS][MAX_LEGS][NAME_LEN];
int hs_summary_runner_grades[NUM_HIGH_SCHOOLS][MAX_LEGS];
int hs_summary_leg_places[NUM_HIGH_SCHOOLS][MAX_LEGS];
double hs_summary_leg_times[NUM_HIGH_SCHOOLS][MAX_LEGS];
// Indexed by position in the field passed to build_hs_position_tables, not by school id as the
// tables above are.
int leg_entry_rank_1500[HS_RACE_MAX_TEAMS][MAX_LEGS];

static inline double runner_leg_time(const HighSchoolRunner& r)
{
    // Grades count from 1 and the array from 0, so a third-year's time is in slot 2. The grade is
    // not checked here; it must be valid already.
    return (r.*hs_race->leg_time)[r.grade - 1];
}

// The area books of a school: its prefecture and that prefecture's region, or null.
static Prefecture* prefecture_of(int school)
{
    int p = high_schools[school].prefecture;
    return p >= 0 && p < NUM_PREFECTURES ? &prefectures[p] : nullptr;
}

static Region* region_of(int school)
{
    Prefecture* p = prefecture_of(school);
    // The test of p has to come first, since a school without a valid prefecture has no region to
    // look up.
    return p && p->region >= 0 && p->region < NUM_REGIONS ? &regions[p->region] : nullptr;
}

// The area whose own records a qualifier race keeps (prefecture p or region r).
static AreaLegRecordSet* race_area_leg_records()
{
    const HsRaceDesc& race = *hs_race;
    if (race.area_kind == HS_AREA_PREFECTURE && hs_race_area >= 0 && hs_race_area < NUM_PREFECTURES)
        return &(prefectures[hs_race_area].*race.prefecture_leg_records);
    if (race.area_kind == HS_AREA_REGION && hs_race_area >= 0 && hs_race_area < NUM_REGIONS)
        return &(regions[hs_race_area].*race.region_leg_records);
    // Reached by relays without an area and by an area index out of range. set_area_leg_record
    // takes the null as no book and reports no record.
    return nullptr;
}

// Returns 1 only when the book changed, which lets the caller decide whether to write the
// comparison file. With a record of 1234, a run of 1234.9 seconds arrives as 1234 and leaves the
// older holder in place; 1233.9 arrives as 1233 and takes the record.
static int set_area_leg_record(AreaLegRecordSet* book, int leg, int t, const HighSchoolRunner& r)
{
    if (!book || !(t < book->time[leg]))
        return 0;
    book->time[leg] = t;
    book->year[leg] = current_year;
    copy_record_name(book->holder[leg], r.name);
    copy_record_name(book->holder_school[leg], high_schools[r.school].name);
    book->grade[leg] = r.grade;
    return 1;
}

// A new leg record: the flag, and the holder's splits in the comparison file
// (written from the globals, which hold this race's records).
static void new_leg_record(int leg, const HighSchoolRunner& r, int area)
{
    char path[256];
    // For relays whose file name has no %d the extra argument is simply ignored, so one call
    // serves every row.
    std::snprintf(path, sizeof path, hs_race->comparison_file, area);
    leg_record_broken[leg] = 1;
    // Both limits are needed: the course length says how many steps were run, and MAX_LEG_STEPS
    // keeps the index within the arrays. Entries beyond the leg's last step are left as they were.
    for (int s = 0; s < course_leg_length[leg] && s < MAX_LEG_STEPS; ++s)
        leg_record_splits[leg][s] = r.step_time[r.grade - 1][s];
    leg_record_split_years[leg] = current_year;
    copy_record_name(leg_record_split_holders[leg], r.name);
    copy_record_name(leg_record_split_teams[leg], high_schools[r.school].name);
    leg_record_split_grades[leg] = r.grade;
    // Must stay last, because the file is written from the globals filled in above.
    write_record_comparison(path);
}

void record_hs_leg_results(int leg)
{
    if (!hs_race || leg < 0 || leg >= MAX_LEGS)
        return;
    const HsRaceDesc& race = *hs_race;
    const int n = hs_leg_runner_count;

    // 1. leg places: by leg time from the arrival order at the end of the leg
    for (int k = 0; k < n; ++k) {
        // Ids and keys are parallel arrays: entry k of one belongs to entry k of the other until
        // the sort. Starting from a copy leaves hs_step_order itself untouched.
        hs_sort_ids[k] = hs_step_order[k];
        hs_sort_keys[k] = runner_leg_time(high_school_runners[hs_step_order[k]]);
    }
    sort_ids_by_keys(hs_sort_ids, hs_sort_keys, n);
    // The position after sorting is the place, so the fastest runner gets 0. It is stored under
    // the runner's present grade, leaving the places of earlier years alone.
    for (int k = 0; k < n; ++k) {
        HighSchoolRunner& r = high_school_runners[hs_sort_ids[k]];
        (r.*race.leg_place)[r.grade - 1] = k;
    }

    // 2. the all-time top 10 of the leg, or the area's own leg record
    if (race.top10) {
        HsLegTopTen& book = hs_record_book.*race.top10;
        for (int k = 0; k < n; ++k) {
            const HighSchoolRunner& r = high_school_runners[hs_sort_ids[k]];
            int t = trunc_to_int(runner_leg_time(r));
            int i = 0;
            // Finds the first slot with a strictly slower time, so an equal time goes below those
            // already there. With 600, 610, 610, 620 in the book, a 610 stops at slot 3 and pushes
            // the 620 down.
            while (i < TOP10 && !(t < book.time[leg][i]))
                ++i;
            if (i == TOP10)
                continue;
            // Runs from the bottom up so that each entry is copied before it is overwritten. The
            // last entry drops out, and for i equal to TOP10 - 1 nothing has to move.
            for (int j = TOP10 - 1; j > i; --j) {
                book.time[leg][j] = book.time[leg][j - 1];
                book.year[leg][j] = book.year[leg][j - 1];
                std::memcpy(book.name[leg][j], book.name[leg][j - 1], NAME_LEN);
                std::memcpy(book.school[leg][j], book.school[leg][j - 1], NAME_LEN);
                book.grade[leg][j] = book.grade[leg][j - 1];
            }
            book.time[leg][i] = t;
            book.year[leg][i] = current_year;
            copy_record_name(book.name[leg][i], r.name);
            copy_record_name(book.school[leg][i], high_schools[r.school].name);
            book.grade[leg][i] = r.grade;
            // Slot 0 is the leg record itself. Runners come fastest first, so only the first of
            // them can land here: anyone later is no faster than the time that already kept or
            // took the slot.
            if (i == 0)
                new_leg_record(leg, r, hs_race_area);
        }
    } else if (n > 0) {
        // Testing the winner is enough, since a slower runner cannot beat a time the winner failed
        // to beat.
        const HighSchoolRunner& w = high_school_runners[hs_sort_ids[0]];
        if (set_area_leg_record(race_area_leg_records(), leg, trunc_to_int(runner_leg_time(w)), w))
            new_leg_record(leg, w, hs_race_area);
    }

    // 3. the leg winner against his region's and his prefecture's leg records
    if (race.top10 && n > 0) {
        const HighSchoolRunner& w = high_school_runners[hs_sort_ids[0]];
        int t = trunc_to_int(runner_leg_time(w));
        // Area relays skip this step because step 2 has already dealt with their area's book. The
        // return value is dropped: an area record here is no record of the race, so the comparison
        // file stays as it is.
        if (Region* g = region_of(w.school))
            set_area_leg_record(&(g->*race.region_leg_records), leg, t, w);
        if (Prefecture* p = prefecture_of(w.school))
            set_area_leg_record(&(p->*race.prefecture_leg_records), leg, t, w);
    }

    // 4. each runner against his school's own leg record
    for (int k = 0; k < n; ++k) {
        const HighSchoolRunner& r = high_school_runners[hs_sort_ids[k]];
        LegRecordSet& own = high_schools[r.school].*race.leg_records;
        int t = trunc_to_int(runner_leg_time(r));
        // Should a school have several runners on the leg, the fastest is tried first, and the
        // strict comparison keeps the others from replacing him.
        if (t < own.time[leg]) {
            own.time[leg] = t;
            own.year[leg] = current_year;
            own.grade[leg] = r.grade;
            copy_record_name(own.holder[leg], r.name);
        }
    }
}

// Opens slot 0 for the coming edition in every school, entered or not, so that a slot means the
// same edition for all; a school that stays out keeps NO_PLACE there. One call serves a whole
// event: another between two prefectures' races would push the first race's fresh places into slot
// 1.
void shift_hs_race_history()
{
    for (HighSchool& school : high_schools) {
        RaceHistory& h = school.*hs_race->history;
        // Source and destination overlap, which memmove allows and memcpy does not. Moving one
        // element fewer than the array holds drops the oldest edition instead of writing past the
        // end.
        std::memmove(h.place_by_year + 1, h.place_by_year, (HISTORY_EDITIONS - 1) * sizeof h.place_by_year[0]);
        std::memmove(h.time_by_year + 1, h.time_by_year, (HISTORY_EDITIONS - 1) * sizeof h.time_by_year[0]);
        h.place_by_year[0] = NO_PLACE;
        h.time_by_year[0] = NO_TIME_D;
    }
}

// Needs the final race_team_time of each school. Times of 8100.2, 8050.7 and 8123.0 give places 1,
// 0 and 2. school_order is left holding school ids from first to last, which
// record_hs_race_records relies on.
void rank_hs_race_field()
{
    const int n = hs_race_team_count;
    for (int k = 0; k < n; ++k) {
        school_order[k] = hs_race_school_ids[k];
        team_sort_keys[k] = high_schools[hs_race_school_ids[k]].race_team_time;
    }
    sort_ids_by_keys(school_order, team_sort_keys, n);
    for (int k = 0; k < n; ++k) {
        HighSchool& school = high_schools[school_order[k]];
        RaceHistory& h = school.*hs_race->history;
        // Overwrites slot 0 rather than inserting, so without the shift beforehand the previous
        // edition would be lost. The time is kept with its fraction, unlike the record times.
        h.place_by_year[0] = k;
        h.time_by_year[0] = school.race_team_time;
    }
}

// Takes the bare arrays because Prefecture and Region hold the same three side by side. The index
// is the relay's column, used alike in all three, so time, year and school stay together.
static void set_area_team_best(int* time, int* year, char (*school)[NAME_LEN], int index, int t, const HighSchool& w)
{
    if (!(t < time[index]))
        return;
    time[index] = t;
    year[index] = current_year;
    copy_record_name(school[index], w.name);
}

void record_hs_race_records()
{
    const HsRaceDesc& race = *hs_race;
    const int n = hs_race_team_count;
    // With an empty field school_order[0] would be left over from another race and its school
    // credited with a win.
    if (n <= 0)
        return;
    const int wi = school_order[0];
    const HighSchool& w = high_schools[wi];
    const int t = trunc_to_int(w.race_team_time);

    // 4. the race record, with the winner's splits in the comparison file
    int broken = 0;
    if (race.race_record) {
        HsRaceRecord& rec = hs_record_book.*race.race_record;
        if (t < rec.time) {
            rec.time = t;
            rec.year = current_year;
            copy_record_name(rec.team, w.name);
            broken = 1;
        }
    } else if (race.area_kind == HS_AREA_PREFECTURE && hs_race_area >= 0 && hs_race_area < NUM_PREFECTURES) {
        Prefecture& p = prefectures[hs_race_area];
        // The comparison has to come before the call, which stores t as the new best; afterwards t
        // would no longer be smaller and the record would go unnoticed.
        broken = t < p.team_best_time[race.area_record_index];
        set_area_team_best(p.team_best_time, p.team_best_year, p.team_best_school, race.area_record_index, t, w);
    } else if (race.area_kind == HS_AREA_REGION && hs_race_area >= 0 && hs_race_area < NUM_REGIONS) {
        Region& g = regions[hs_race_area];
        broken = t < g.team_best_time[race.area_record_index];
        set_area_team_best(g.team_best_time, g.team_best_year, g.team_best_school, race.area_record_index, t, w);
    }
    if (broken) {
        char path[256];
        std::snprintf(path, sizeof path, race.comparison_file, hs_race_area);
        course_record_broken = 1;
        // Takes the winner's team time for every step of every leg, where a leg record copies one
        // runner's splits for a single leg.
        for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l)
            for (int s = 0; s < course_leg_length[l] && s < MAX_LEG_STEPS; ++s)
                race_record_splits[l][s] = w.step_team_time[l][s];
        race_record_split_year = current_year;
        copy_record_name(race_record_split_team, w.name);
        write_record_comparison(path);
    }

    // 5. the winner's region and prefecture (national and spring only)
    if (race.race_record) {
        // Only the winner's two areas are tried, each against its own best, so either can change
        // without the race record falling.
        if (Region* g = region_of(wi))
            set_area_team_best(g->team_best_time, g->team_best_year, g->team_best_school, race.area_record_index, t, w);
        if (Prefecture* p = prefecture_of(wi))
            set_area_team_best(p->team_best_time, p->team_best_year, p->team_best_school, race.area_record_index, t, w);
    }

    // 6. own team bests, wins, appearances and best places
    const int row = race.school_record_index;
    // Counted once, before the loop, for the school in first place. The loop below then covers the
    // whole field, winner included, for bests and appearances.
    count_up(&high_schools[wi].ekiden_summary[row][SUMMARY_WINS]);
    for (int k = 0; k < n; ++k) {
        HighSchool& school = high_schools[school_order[k]];
        int own = trunc_to_int(school.race_team_time);
        if (own < school.team_best_time[row]) {
            school.team_best_time[row] = own;
            school.team_best_year[row] = current_year;
        }
        count_up(&school.ekiden_summary[row][SUMMARY_APPEARANCES]);
        // Places count from 0 and lower is better, so a best of 4 is replaced by 3 but not by
        // another 4.
        if (k < school.ekiden_summary[row][SUMMARY_BEST_PLACE])
            school.ekiden_summary[row][SUMMARY_BEST_PLACE] = k;
    }
}

void build_hs_race_summaries()
{
    const HsRaceDesc& race = *hs_race;
    const int n = hs_race_team_count;
    // Indexed by position in the field and carried from leg to leg, so the sort after leg l sees
    // the sum of legs 0 to l. Being static, it keeps old values between calls and has to be zeroed
    // in this loop.
    static double totals[HS_RACE_MAX_TEAMS];
    for (int k = 0; k < n; ++k) {
        int s = hs_race_school_ids[k];
        const RaceHistory& h = high_schools[s].*race.history;
        hs_school_places[s] = h.place_by_year[0];
        hs_school_team_times[s] = high_schools[s].race_team_time;
        totals[k] = 0.0;
    }
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        for (int k = 0; k < n; ++k) {
            int s = hs_race_school_ids[k];
            // Cleared for each school in the field before the runners are read, so a leg without a
            // runner does not show the previous race's.
            hs_summary_runner_names[s][l][0] = 0;
            hs_summary_runner_grades[s][l] = 0;
            hs_summary_leg_places[s][l] = NO_PLACE;
            hs_summary_leg_times[s][l] = NO_TIME_D;
        }
        // the first runner of each school on the leg, in field order
        for (int i = hs_race_runner_count - 1; i >= 0; --i) {
            const HighSchoolRunner& r = high_school_runners[hs_race_runner_ids[i]];
            // The grade is checked before it is used as an index; the order of the conditions
            // matters.
            if (r.grade < 1 || r.grade > HS_GRADES || (r.*race.entry)[r.grade - 1] != l)
                continue;
            int s = r.school;
            if (s < 0 || s >= NUM_HIGH_SCHOOLS)
                continue;
            copy_record_name(hs_summary_runner_names[s][l], r.name);
            hs_summary_runner_grades[s][l] = r.grade;
            hs_summary_leg_places[s][l] = (r.*race.leg_place)[r.grade - 1];
            hs_summary_leg_times[s][l] = (r.*race.leg_time)[r.grade - 1];
        }
        for (int k = 0; k < n; ++k) {
            const HighSchool& school = high_schools[hs_race_school_ids[k]];
            for (int st = 0; st < course_leg_length[l] && st < MAX_LEG_STEPS; ++st)
                totals[k] += school.step_team_time[l][st];
            // Sorts field positions, not school ids, because totals is indexed that way.
            team_sort_ids[k] = k;
            team_sort_keys[k] = totals[k];
        }
        sort_ids_by_keys(team_sort_ids, team_sort_keys, n);
        // Goes back from rank to field position to school id: if position 2 sorts first, the
        // school in hs_race_school_ids[2] gets place 0.
        for (int k = 0; k < n; ++k)
            hs_summary_places_after_leg[hs_race_school_ids[team_sort_ids[k]]][l] = k;
    }
}

// The rank of each field index's leg runner among the leg's by one best time.
static void rank_leg_entries(int leg, int n, const int (*runner_of)[MAX_LEGS], const HighSchoolRunner* runners,
                             double HighSchoolRunner::*best, int rank[HS_RACE_MAX_TEAMS][MAX_LEGS])
{
    for (int k = 0; k < n; ++k) {
        team_sort_ids[k] = k;
        int i = runner_of[k][leg];
        // A school without a runner on the leg gets the key NO_TIME_D, so runners[-1] is not read.
        // It still receives a rank, since every field position is sorted.
        team_sort_keys[k] = i >= 0 ? runners[i].*best : NO_TIME_D;
    }
    sort_ids_by_keys(team_sort_ids, team_sort_keys, n);
    for (int k = 0; k < n; ++k)
        rank[team_sort_ids[k]][leg] = k;
}

// Reads schools, runners and leg lengths from its parameters, not from the race globals, and fills
// tables indexed by position in school_ids. schools[k] and school_ids[k] must describe the same
// school.
void build_hs_position_tables(const HighSchool* schools, const int* school_ids, int n,
                              const HighSchoolRunner* runners, int runner_count,
                              int (HighSchoolRunner::*entry)[HS_GRADES], int leg_count, const int* leg_length)
{
    // Brings the count into the range the tables can hold: a negative n becomes 0, and schools
    // beyond HS_RACE_MAX_TEAMS are left out.
    n = n < 0 ? 0 : n > HS_RACE_MAX_TEAMS ? HS_RACE_MAX_TEAMS : n;
    const int legs = leg_count < 0 ? 0 : leg_count < MAX_LEGS ? leg_count : MAX_LEGS;
    // running totals at the end of every step
    for (int k = 0; k < n; ++k) {
        // Reset for each school but not for each leg, so the total runs on through the relay.
        // Steps of 180 and 185 on the first leg and 190 on the second give 180, 365 and 555.
        double sum = 0.0;
        for (int l = 0; l < legs; ++l)
            for (int s = 0; s < leg_length[l] && s < MAX_LEG_STEPS; ++s) {
                sum += schools[k].step_team_time[l][s];
                team_elapsed_by_step[k][l][s] = sum;
            }
    }
    // positions at every step
    for (int l = 0; l < legs; ++l)
        for (int s = 0; s < leg_length[l] && s < MAX_LEG_STEPS; ++s) {
            for (int k = 0; k < n; ++k) {
                // Here school_order holds field positions, not school ids, and it is sorted afresh
                // for each step.
                school_order[k] = k;
                team_sort_keys[k] = team_elapsed_by_step[k][l][s];
            }
            sort_ids_by_keys(school_order, team_sort_keys, n);
            for (int k = 0; k < n; ++k)
                team_position_by_step[school_order[k]][l][s] = k;
        }
    // entry ranks: each school's leg runner (the first copy of the school on the leg)
    static int runner_of[HS_RACE_MAX_TEAMS][MAX_LEGS];
    // The mark is -1 because 0 is a valid index into runners.
    for (int k = 0; k < n; ++k)
        for (int l = 0; l < MAX_LEGS; ++l)
            runner_of[k][l] = -1;
    for (int i = 0; i < runner_count; ++i) {
        const HighSchoolRunner& r = runners[i];
        if (r.grade < 1 || r.grade > HS_GRADES)
            continue;
        int l = (r.*entry)[r.grade - 1];
        if (l < 0 || l >= legs)
            continue;
        // Stops at the first match, so if a school stands twice in school_ids only its earlier
        // position gets the runner; the later one keeps -1. The first runner found for a leg
        // stays, the same choice the summaries make by walking backwards.
        for (int k = 0; k < n; ++k)
            if (school_ids[k] == r.school) {
                if (runner_of[k][l] < 0)
                    runner_of[k][l] = i;
                break;
            }
    }
    // The three distances are ranked separately, so one runner may be 0 at 1500 and 5 at 10000.
    // Each call reuses the same sort arrays and copies its ranks out before the next begins.
    for (int l = 0; l < legs; ++l) {
        rank_leg_entries(l, n, runner_of, runners, &HighSchoolRunner::best_1500, leg_entry_rank_1500);
        rank_leg_entries(l, n, runner_of, runners, &HighSchoolRunner::best_5000, leg_entry_rank_5000);
        rank_leg_entries(l, n, runner_of, runners, &HighSchoolRunner::best_10000, leg_entry_rank_10000);
    }
}
