// The race sources and descriptors of the university frames, and the small
// lookups every part of the frame shares.
#include <climits>
#include <cstring>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"

// Record lines need a year greater than this value, and no int is, so a replay never shows them.
enum { NO_RECORD_LINES = INT_MAX };

// The 1 after the seed boundary of 8 means record lines from year 2 on.
const UnivRaceKind november_ekiden_live = {
    &univ_races[UNIV_RACE_NOVEMBER], "%d年%d月11月駅伝", 1, "イベント終了＞＞", 8, 1, 1, nullptr,
};
// The one descriptor with extra drawing after the panels; its record lines start a year later than
// the other live races, in year 3.
const UnivRaceKind new_year_ekiden_live = {
    &univ_races[UNIV_RACE_NEW_YEAR], "%d年%d月正月駅伝", 1, "イベント終了＞＞", 10, 2, 1, draw_new_year_view_extras,
};
const UnivRaceKind october_ekiden_live = {
    &univ_races[UNIV_RACE_OCTOBER], "%d年%d月10月駅伝", 1, "イベント終了＞＞", 0, 1, 1, nullptr,
};
const UnivRaceKind november_ekiden_replay = {
    &univ_races[UNIV_RACE_NOVEMBER], "%d年11月駅伝", 0, "戻る　　　　＞＞", 8, NO_RECORD_LINES, 0, nullptr,
};
const UnivRaceKind new_year_ekiden_replay = {
    &univ_races[UNIV_RACE_NEW_YEAR], "%d年正月駅伝", 0, "戻る　　　　＞＞", 10, NO_RECORD_LINES, 0, nullptr,
};
const UnivRaceKind october_ekiden_replay = {
    &univ_races[UNIV_RACE_OCTOBER], "%d年10月駅伝", 0, "戻る　　　　＞＞", 0, NO_RECORD_LINES, 0, nullptr,
};

// A course read from tables that a file or an old save may have filled: at
// most MAX_LEGS legs of at most MAX_LEG_STEPS steps, never a negative count.
void fill_view_course(UnivRaceSource* s, int leg_count, const int* leg_length)
{
    // The count is clamped before the loop so that leg_length is not read past MAX_LEGS. Entries
    // beyond the count are set to 0, which leaves the whole array defined.
    s->leg_count = leg_count < 0 ? 0 : leg_count > MAX_LEGS ? MAX_LEGS : leg_count;
    for (int k = 0; k < MAX_LEGS; ++k) {
        int n = k < s->leg_count ? leg_length[k] : 0;
        s->leg_length[k] = n < 0 ? 0 : n > MAX_LEG_STEPS ? MAX_LEG_STEPS : n;
    }
}

// Teams, runners and slopes are pointers into the live world and show later changes at once; the
// leg count and lengths are copies and need a new call.
void live_univ_source(UnivRaceSource* s)
{
    s->teams = universities;
    s->runners = university_runners;
    fill_view_course(s, course_leg_count, course_leg_length);
    s->slopes = course_slopes;
    s->year = current_year;
    s->month = current_month;
    s->temperature = current_temperature;
    s->wind = current_wind;
    s->rate_base_power = rate_univ_base_power;
}

void last_race_univ_source(UnivRaceSource* s)
{
    s->teams = last_race_universities;
    s->runners = last_race_university_runners;
    fill_view_course(s, last_race_leg_count, last_race_leg_length);
    s->slopes = last_race_course_slopes;
    s->year = last_race_year;
    // The replay titles print no month, so 0 is only a filler.
    s->month = 0;
    s->temperature = last_race_temperature;
    s->wind = last_race_wind;
    s->rate_base_power = rate_previous_univ_base_power;
}

int univ_in_field(const UnivRaceKind& kind, const UnivRaceSource& s, int u)
{
    // The range test comes first because u is used as an index right after it; callers may pass
    // -1. Only a flag of exactly 1 counts as entered.
    return u >= 0 && u < NUM_UNIVERSITIES && s.teams[u].*kind.race->entry_flag == 1;
}

int univ_followed_team()
{
    // In place mode the team is looked up anew on each call, so the camera passes to whichever
    // team now holds the place.
    int t = followed_team;
    if (followed_place != -1)
        t = followed_place >= 0 && followed_place < NUM_UNIVERSITIES ? university_order[followed_place] : -1;
    return t >= 0 && t < NUM_UNIVERSITIES ? t : -1;
}

int univ_leg_runner(const UnivRaceKind& kind, const UnivRaceSource& s, int u, int leg)
{
    // A team that is home has leg -1, which must not be compared with the entries.
    if (u < 0 || leg < 0)
        return -1;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = s.runners[i];
        // Entries are stored per grade, so the grade has to be checked before it serves as an
        // index.
        if (r.university == u && r.grade >= 1 && r.grade <= UNIV_GRADES && (r.*kind.race->step.entry)[r.grade - 1] == leg)
            return i;
    }
    return -1;
}

int univ_leg_at(const UnivRaceSource& s, double metres, double* into_leg)
{
    double start = 0.0;
    for (int k = 0; k < s.leg_count; ++k) {
        double end = start + s.leg_length[k] * 100.0;
        // The strict comparison gives a leg's end to the next leg: with legs of 80 and 130 steps,
        // 8000 m is leg 1 with 0 m into it, and 21000 m is -1.
        if (end > metres) {
            *into_leg = metres - start;
            return k;
        }
        start = end;
    }
    *into_leg = 0.0;
    return -1;
}

// A negative leg gives 0 and a leg past the course gives the whole course.
int univ_steps_before_leg(const UnivRaceSource& s, int leg)
{
    int n = 0;
    for (int k = 0; k < leg && k < s.leg_count; ++k)
        n += s.leg_length[k];
    return n;
}

const char* univ_rating_letter(int index)
{
    return index >= 0 && index < 6 ? rating_letters[index] : "?";
}

const char* univ_ability_letter(int value)
{
    // Values out of range are stopped before rate_ability and shown as "?".
    if (value < RUNNER_ABILITY_MIN || value > RUNNER_ABILITY_MAX)
        return univ_rating_letter(-1);
    return univ_rating_letter(rate_ability(value));
}
