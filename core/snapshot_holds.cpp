// What a race snapshot's reader does with each number of the runner and
// school copies that the screens only show: one table per record, each row a
// field (or a whole array of ints) with the reach of the game's writers and
// the value a number beyond it is held to. Every other word of the copies is
// kept as read: the reader refuses a file whose positions or times no race
// gives before any of this runs.
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/saved_words.h"
#include "core/world.h"

#define HOLD(T, f, lo, hi, none) HELD_INTS(T, f, lo, hi, none)

// Fatigue, condition and the ratings beyond reach become -1, drawn as dashes
// (the game has no "none" of its own there); the counts become 0, the game's
// none; an attribute 0, what a blank record holds (drawn as dashes too); a
// step's broke-away or dropped mark 0, no mark. Tenacity and spurt are kept:
// an older game wrote values above 99 there, and the screens draw anything
// outside 1..99 as dashes.
#define RUNNER_COPY_HOLDS(T)                                                                              \
    HOLD(T, fatigue, 0, FATIGUE_MAX, -1), HOLD(T, condition, 0, RUNNER_CONDITION_MAX, -1),                \
        HOLD(T, limit_breaks, 0, MAX_RUNNER_COUNT, 0), HOLD(T, limit_hits, 0, MAX_RUNNER_COUNT, 0),       \
        HOLD(T, growth_steps, 0, MAX_RUNNER_COUNT, 0), HOLD(T, speed_rating, 0, 5, -1),                   \
        HOLD(T, stamina_rating, 0, 5, -1), HOLD(T, recovery, 0, RUNNER_ABILITY_MAX, 0),                   \
        HOLD(T, stability, 0, RUNNER_ABILITY_MAX, 0), HOLD(T, willpower, 0, RUNNER_ABILITY_MAX, 0),       \
        HOLD(T, charisma, 0, RUNNER_ABILITY_MAX, 0), HOLD(T, wind_tolerance, 0, RUNNER_ABILITY_MAX, 0),   \
        HOLD(T, heat_tolerance, 0, RUNNER_ABILITY_MAX, 0), HOLD(T, cold_tolerance, 0, RUNNER_ABILITY_MAX, 0), \
        HOLD(T, uphill, 0, RUNNER_ABILITY_MAX, 0), HOLD(T, downhill, 0, RUNNER_ABILITY_MAX, 0),           \
        HOLD(T, solo_running, 0, RUNNER_ABILITY_MAX, 0), HOLD(T, step_broke_away, 0, 1, 0),               \
        HOLD(T, step_dropped, 0, 1, 0)

static const HeldInt univ_runner_copy_holds[] = {RUNNER_COPY_HOLDS(UniversityRunner)};
static const HeldInt hs_runner_copy_holds[] = {RUNNER_COPY_HOLDS(HighSchoolRunner)};

// A place of a race history: 0-based, or -1 (none); beyond, none.
#define HISTORY(T, h) HOLD(T, h.place_by_year, NO_PLACE, MAX_FILE_PLACE, NO_PLACE)

static const HeldInt university_copy_holds[] = {
    HISTORY(University, new_year_history),           HISTORY(University, october_history),
    HISTORY(University, november_history),           HISTORY(University, new_year_qualifier_history),
    HISTORY(University, november_qualifier_history),
};
static const HeldInt high_school_copy_holds[] = {
    HISTORY(HighSchool, national_history),   HISTORY(HighSchool, spring_history),
    HISTORY(HighSchool, prefecture_history), HISTORY(HighSchool, regional_history),
};

#define HOLD_RECORDS(records, count, holds) \
    hold_int_words(records, count, (long)sizeof *(records), holds, (int)(sizeof holds / sizeof holds[0]))

void hold_shown_univ_runner_numbers(UniversityRunner* runners, int count)
{
    HOLD_RECORDS(runners, count, univ_runner_copy_holds);
}

void hold_shown_hs_runner_numbers(HighSchoolRunner* runners, int count)
{
    HOLD_RECORDS(runners, count, hs_runner_copy_holds);
}

void hold_shown_university_numbers(University* records, int count)
{
    HOLD_RECORDS(records, count, university_copy_holds);
}

void hold_shown_high_school_numbers(HighSchool* records, int count)
{
    HOLD_RECORDS(records, count, high_school_copy_holds);
}
