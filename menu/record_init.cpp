/*
 * Fills the world's record tables with "no result" values: schools, areas, and the national books.
 * Times and places get a NO_ constant, while years, dates and grades get 0 and names become empty.
 * Small helpers clear one kind of table each, and the four public functions run them over the
 * global arrays. Those four write separate fields, so none depends on another having run first.
 * set_opening_seeds differs from the rest in that it hands out real entries for the first season.
 */
#include "menu/record_init.h"

#include <cstring>

#include "core/world.h"

static void clear_history(RaceHistory &h)
{
    // Every edition slot is written, because a place or time of 0 would not be the NO_ value that
    // marks an edition without a result.
    for (int k = 0; k < HISTORY_EDITIONS; ++k) {
        h.place_by_year[k] = NO_PLACE;
        h.time_by_year[k] = NO_TIME_D;
    }
}

// Leg records of a school or an area: no time, year or grade, no holder.
template <typename Set>
static void clear_leg_records(Set &r)
{
    // A leg record set has MAX_LEGS slots whatever the race, so legs a race does not use are
    // cleared as well.
    for (int k = 0; k < MAX_LEGS; ++k) {
        r.time[k] = NO_RECORD;
        r.year[k] = 0;
        r.grade[k] = 0;
    }
    // Zero bytes make each holder an empty string. sizeof covers the whole table only because
    // holder is an array member; for a pointer it would give the pointer's size.
    std::memset(r.holder, 0, sizeof r.holder);
}

static void clear_freshman_leg_records(FreshmanLegRecordSet &r)
{
    // The same reset without a grade, which the template above would try to write; that is why
    // this set has its own function.
    for (int k = 0; k < MAX_LEGS; ++k) {
        r.time[k] = NO_RECORD;
        r.year[k] = 0;
    }
    std::memset(r.holder, 0, sizeof r.holder);
}

static void clear_area_leg_records(AreaLegRecordSet &r)
{
    // The template clears the fields an area shares with a school; only the holders' schools
    // remain, since an area's record can come from more than one of them.
    clear_leg_records(r);
    std::memset(r.holder_school, 0, sizeof r.holder_school);
}

static void clear_step_times(double (&t)[MAX_LEGS][MAX_LEG_STEPS])
{
    // Both loops go by reference: with a plain double v the assignments would change copies and
    // leave the table as it was. The array bounds in the parameter type make the compiler refuse a
    // table of another size.
    for (auto &leg : t)
        for (double &v : leg)
            v = NO_TIME_D;
}

static void clear_summary(int (&row)[3], int best_place)
{
    // The starting best place is a parameter because the high schools use two different values for
    // it, depending on the race.
    row[SUMMARY_WINS] = 0;
    row[SUMMARY_APPEARANCES] = 0;
    row[SUMMARY_BEST_PLACE] = best_place;
}

static void init_university(University &u)
{
    // Five histories but only three summaries, best times and leg record sets: the two qualifiers
    // keep a history and nothing else here.
    clear_history(u.new_year_history);
    clear_history(u.october_history);
    clear_history(u.november_history);
    clear_history(u.new_year_qualifier_history);
    clear_history(u.november_qualifier_history);
    for (int e = 0; e < 3; ++e) {
        clear_summary(u.ekiden_summary[e], NO_BEST_PLACE);
        u.team_best_time[e] = NO_TIME;
        u.team_best_year[e] = 0;
    }
    clear_leg_records(u.new_year_leg_records);
    clear_leg_records(u.october_leg_records);
    clear_leg_records(u.november_leg_records);
    // The overall and the freshman record of an event share the index t, so one pass resets both.
    // The freshman record gets no grade.
    for (int t = 0; t < 3; ++t) {
        UniversityTrackRecord &r = u.track_records[t];
        r.time = NO_RECORD;
        r.year = r.month = r.day = 0;
        std::memset(r.holder, 0, sizeof r.holder);
        r.grade = 0;
        FreshmanTrackRecord &f = u.freshman_track_records[t];
        f.time = NO_RECORD;
        f.year = f.month = f.day = 0;
        std::memset(f.holder, 0, sizeof f.holder);
    }
    clear_freshman_leg_records(u.new_year_freshman_leg_records);
    clear_freshman_leg_records(u.october_freshman_leg_records);
    clear_freshman_leg_records(u.november_freshman_leg_records);
    clear_step_times(u.step_team_time);
}

static void init_high_school(HighSchool &h)
{
    clear_history(h.national_history);
    clear_history(h.spring_history);
    clear_history(h.prefecture_history);
    clear_history(h.regional_history);
    // Row 0 starts from NO_BEST_PLACE like a university's rows, rows 1 to 3 from NO_BEST_PLACE_HS.
    // Code that tests for "no best place yet" has to use the constant that belongs to the row.
    clear_summary(h.ekiden_summary[0], NO_BEST_PLACE);
    for (int e = 1; e < 4; ++e)
        clear_summary(h.ekiden_summary[e], NO_BEST_PLACE_HS);
    for (int e = 0; e < 4; ++e) {
        h.team_best_time[e] = NO_TIME;
        h.team_best_year[e] = 0;
    }
    clear_leg_records(h.national_leg_records);
    clear_leg_records(h.spring_leg_records);
    clear_leg_records(h.prefecture_leg_records);
    clear_leg_records(h.regional_leg_records);
    // High-school track times start from NO_RECORD_D, the universities' from NO_RECORD.
    // Comparisons must use the constant of their own table.
    for (SchoolTrackRecord &r : h.track_records) {
        r.time = NO_RECORD_D;
        r.year = r.month = r.day = 0;
        std::memset(r.holder, 0, sizeof r.holder);
        r.grade = 0;
    }
    // These four are entry flags and not records; they are cleared here so that no school starts
    // the world with a berth.
    h.qualified_national = 0;
    h.invited_spring = 0;
    h.qualified_regional = 0;
    h.berth_via_regional = 0;
    clear_step_times(h.step_team_time);
}

void init_school_records()
{
    for (University &u : universities)
        init_university(u);
    for (HighSchool &h : high_schools)
        init_high_school(h);
}

// Prefectures and regions share every field from spare_times on; each is
// written through its own layout.
template <typename Area>
static void init_area(Area &a)
{
    // Fields are found by member name, so the one body serves both area types even where their
    // layouts differ; a field added here has to exist in both.
    std::memset(a.spare_names, 0, sizeof a.spare_names);
    for (int k = 0; k < AREA_SPARES; ++k) {
        a.spare_ids[k] = NO_PLACE;
        a.spare_times[k] = NO_TIME_D;
    }
    // The values go in pairs, a 0 followed by a "no best place": entries 0 and 1 use
    // NO_BEST_PLACE, entries 2 and 3 NO_BEST_PLACE_HS.
    a.spare_values[0] = 0;
    a.spare_values[1] = NO_BEST_PLACE;
    a.spare_values[2] = 0;
    a.spare_values[3] = NO_BEST_PLACE_HS;
    for (int e = 0; e < 3; ++e) {
        a.team_best_time[e] = NO_TIME;
        a.team_best_year[e] = 0;
    }
    std::memset(a.team_best_school, 0, sizeof a.team_best_school);
    clear_area_leg_records(a.national_leg_records);
    clear_area_leg_records(a.spring_leg_records);
    clear_area_leg_records(a.qualifier_leg_records);
    for (AreaTrackRecord &r : a.track_records) {
        r.time = NO_RECORD_D;
        r.year = r.month = r.day = 0;
        std::memset(r.holder, 0, sizeof r.holder);
        std::memset(r.holder_school, 0, sizeof r.holder_school);
        r.grade = 0;
    }
}

void init_area_records()
{
    for (Prefecture &p : prefectures)
        init_area(p);
    for (Region &r : regions)
        init_area(r);
}

// Resets one university race's book through references to its twelve globals. Array references
// keep the sizes, so the sizeof calls below cover whole tables. The compiler cannot catch swapped
// arguments of the same type: with top_time and top_year exchanged, the times would start at 0 and
// the years at NO_RECORD.
static void init_ekiden_book(int &race_time, int &race_year, char (&race_team)[NAME_LEN],
                             int (&top_time)[MAX_LEGS][TOP10], int (&top_year)[MAX_LEGS][TOP10],
                             char (&top_name)[MAX_LEGS][TOP10][NAME_LEN],
                             char (&top_team)[MAX_LEGS][TOP10][NAME_LEN], int (&top_grade)[MAX_LEGS][TOP10],
                             int (&fresh_time)[MAX_LEGS], int (&fresh_year)[MAX_LEGS],
                             char (&fresh_name)[MAX_LEGS][NAME_LEN], char (&fresh_team)[MAX_LEGS][NAME_LEN])
{
    race_time = NO_TIME;
    race_year = 0;
    std::memset(race_team, 0, sizeof race_team);
    for (int l = 0; l < MAX_LEGS; ++l) {
        // The inner loop covers the ten ranks of one leg. The freshman record has a single holder
        // per leg and so is set outside it.
        for (int k = 0; k < TOP10; ++k) {
            top_time[l][k] = NO_RECORD;
            top_year[l][k] = 0;
            top_grade[l][k] = 0;
        }
        fresh_time[l] = NO_TIME;  // the national freshman leg records start at 360001
        fresh_year[l] = 0;
    }
    std::memset(top_name, 0, sizeof top_name);
    std::memset(top_team, 0, sizeof top_team);
    std::memset(fresh_name, 0, sizeof fresh_name);
    std::memset(fresh_team, 0, sizeof fresh_team);
}

// The track counterpart of init_ekiden_book: results carry a month and day besides the year, and
// there are no legs or freshman entries. The five top-ten int arrays have the same type, so their
// order in the call matters here too.
static void init_track_book(int &time, int &year, int &month, int &day, char (&runner)[NAME_LEN],
                            char (&team)[NAME_LEN], int (&top_time)[TOP10], int (&top_year)[TOP10],
                            int (&top_month)[TOP10], int (&top_day)[TOP10], int (&top_grade)[TOP10],
                            char (&top_runner)[TOP10][NAME_LEN], char (&top_team)[TOP10][NAME_LEN])
{
    time = NO_RECORD;
    year = month = day = 0;
    std::memset(runner, 0, sizeof runner);
    std::memset(team, 0, sizeof team);
    for (int k = 0; k < TOP10; ++k) {
        top_time[k] = NO_RECORD;
        top_year[k] = top_month[k] = top_day[k] = top_grade[k] = 0;
    }
    std::memset(top_runner, 0, sizeof top_runner);
    std::memset(top_team, 0, sizeof top_team);
}

// The high-school top tens are structs, so they are passed whole and arguments cannot be mixed up
// as with the university books.
static void init_hs_track_top10(HsTrackTopTen &t)
{
    for (int k = 0; k < TOP10; ++k) {
        t.time[k] = NO_RECORD_D;
        t.year[k] = t.month[k] = t.day[k] = t.grade[k] = 0;
    }
    std::memset(t.runner, 0, sizeof t.runner);
    std::memset(t.school, 0, sizeof t.school);
}

static void init_hs_leg_top10(HsLegTopTen &t)
{
    for (int l = 0; l < MAX_LEGS; ++l)
        for (int k = 0; k < TOP10; ++k) {
            // Indexed by leg first, then rank, as in the university tables.
            t.time[l][k] = NO_RECORD;
            t.year[l][k] = 0;
            t.grade[l][k] = 0;
        }
    std::memset(t.name, 0, sizeof t.name);
    std::memset(t.school, 0, sizeof t.school);
}

static void init_hs_race_record(HsRaceRecord &r)
{
    r.time = NO_TIME;
    r.year = 0;
    std::memset(r.team, 0, sizeof r.team);
}

void init_record_books()
{
    // The three calls differ only in the prefix of the globals; each must name its own race
    // throughout, or one book is reset twice and another keeps its contents.
    init_ekiden_book(new_year_race_record_time, new_year_race_record_year, new_year_race_record_team,
                     new_year_leg_top10_time, new_year_leg_top10_year, new_year_leg_top10_name,
                     new_year_leg_top10_team, new_year_leg_top10_grade, new_year_freshman_leg_record_time,
                     new_year_freshman_leg_record_year, new_year_freshman_leg_record_name,
                     new_year_freshman_leg_record_team);
    init_ekiden_book(october_race_record_time, october_race_record_year, october_race_record_team,
                     october_leg_top10_time, october_leg_top10_year, october_leg_top10_name,
                     october_leg_top10_team, october_leg_top10_grade, october_freshman_leg_record_time,
                     october_freshman_leg_record_year, october_freshman_leg_record_name,
                     october_freshman_leg_record_team);
    init_ekiden_book(november_race_record_time, november_race_record_year, november_race_record_team,
                     november_leg_top10_time, november_leg_top10_year, november_leg_top10_name,
                     november_leg_top10_team, november_leg_top10_grade, november_freshman_leg_record_time,
                     november_freshman_leg_record_year, november_freshman_leg_record_name,
                     november_freshman_leg_record_team);

    init_track_book(track5000_record_time, track5000_record_year, track5000_record_month, track5000_record_day,
                    track5000_record_runner, track5000_record_team, track5000_top10_time, track5000_top10_year,
                    track5000_top10_month, track5000_top10_day, track5000_top10_grade, track5000_top10_runner,
                    track5000_top10_team);
    init_track_book(track10000_record_time, track10000_record_year, track10000_record_month,
                    track10000_record_day, track10000_record_runner, track10000_record_team,
                    track10000_top10_time, track10000_top10_year, track10000_top10_month, track10000_top10_day,
                    track10000_top10_grade, track10000_top10_runner, track10000_top10_team);
    init_track_book(half_record_time, half_record_year, half_record_month, half_record_day, half_record_runner,
                    half_record_team, half_top10_time, half_top10_year, half_top10_month, half_top10_day,
                    half_top10_grade, half_top10_runner, half_top10_team);

    // The national high-school book covers the national and spring races only. Prefecture and
    // regional records are kept with the schools and areas.
    init_hs_track_top10(hs_record_book.track5000_top10);
    init_hs_track_top10(hs_record_book.track1500_top10);
    init_hs_track_top10(hs_record_book.track10000_top10);
    init_hs_leg_top10(hs_record_book.national_leg_top10);
    init_hs_leg_top10(hs_record_book.spring_leg_top10);
    init_hs_race_record(hs_record_book.national_race_record);
    init_hs_race_record(hs_record_book.spring_race_record);
}

void set_opening_seeds()
{
    // Indexes into universities, so the array needs at least 24 entries. Six of the eight are also
    // among the first ten; 12 and 23 hold a November seed without running in October.
    static const int november_seeds[8] = {0, 1, 2, 4, 7, 9, 12, 23};
    // Universities 0 to 9 run in October and are seeded at New Year. University 3, for example,
    // gets both but no November seed, while 12 gets the November seed alone. All November seeds
    // are cleared before the list is applied, so a second call gives the same result.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].runs_october = u < 10;
        universities[u].new_year_seed = u < 10;
        universities[u].november_seed = 0;
    }
    for (int u : november_seeds)
        universities[u].november_seed = 1;
}
