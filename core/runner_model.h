// The runner model: the time curve every estimate starts from, the ratings
// S..E, the creation and growth of runners, and the high-school rankings.
//
// A runner's base time over d metres is curve_a * d * d + curve_b * d. The
// rules work on two integers read from the curve: the curve value
// int(curve_a * 1e9) and the distance code int(curve_b * 1e4).
#pragma once

#include <climits>

#include "core/world.h"

inline constexpr double REFERENCE_BASE_POWER = 98470.0;

// Truncates toward zero like a C cast, but saturates at the int range (NaN
// gives 0), so a corrupt record cannot make the conversion undefined.
int trunc_to_int(double x);

inline int curve_value(double curve_a) { return trunc_to_int(curve_a * 1e9); }
inline int distance_code(double curve_b) { return trunc_to_int(curve_b * 1e4); }

// The distance code the growth rules work on: held within +-1,000,000 so that
// the steps of a corrupt record cannot overflow (real codes lie near 1400..1700).
inline int growth_distance_code(double curve_b)
{
    int w = distance_code(curve_b);
    return w < -1000000 ? -1000000 : w > 1000000 ? 1000000 : w;
}

// Adds one to a counter of a record, stopping at the top of the int range.
inline void count_up(int* counter)
{
    if (*counter < INT_MAX)
        *counter += 1;
}

// The most fatigue a runner may carry: far beyond what any season's races
// add, and what the save set's load holds a saved fatigue to.
inline constexpr int FATIGUE_MAX = 1000000;

// A race's fatigue charge, stopping at FATIGUE_MAX.
inline void add_race_fatigue(int* fatigue, int charge)
{
    long long f = (long long)*fatigue + charge;
    *fatigue = f > FATIGUE_MAX ? FATIGUE_MAX : (int)f;
}

// The smallest curve value a runner of base power B may reach at distance code w.
int limit_curve(int w, double base_power);

// The base-power margin: the curve value less the limit curve of the reference
// base power at the runner's distance code, held within the int range.
int base_power_margin(const UniversityRunner& r);

// University estimate terms (seconds).
double compute_distance_offset(double distance_m);
double compute_tenacity_penalty(double distance_m, int runner);
double compute_spurt_bonus(int runner);

// High-school estimates pass the base time through this curve.
double apply_hs_time_curve(double time, double distance_m);

// Ratings: 0 = S (best) .. 5 = E, an index into rating_letters.
int rate_univ_speed(int runner);
int rate_univ_stamina(int runner);
int rate_univ_base_power(int runner);
int rate_previous_univ_base_power(int index);   // into last_race_university_runners
int rate_hs_speed(int runner);
int rate_hs_stamina(int runner);
int rate_hs_speed_univ_scale(int runner);
int rate_hs_stamina_univ_scale(int runner);
int rate_ability(int value);                    // a 1..99 attribute

// The five theory times of a university runner, then his speed and stamina ratings.
// A time is whole seconds from 0 to THEORY_TIME_MAX: a curve the ability
// editor makes can give a negative one (base power -5000 with distance
// aptitude 249, tenacity and spurt 50: -326 s at the marathon), held at 0.
void refresh_univ_theory_times(int runner);
// Above the longest theory time of any curve a load accepts (curve_a up to
// 1e-3, curve_b up to 1.0, tenacity and spurt 1 give 1,823,583 s at the
// marathon).
inline constexpr int THEORY_TIME_MAX = 2000000;

// Creation: the caller sets identity, school and grade (and, for a university
// runner, the name before the call: it may decide the training target).
void create_univ_runner(int runner);
void create_hs_runner(int runner);

// One growth step. May show a limit-break or awakening message and wait for
// ENTER; a failed message pump ends the step with game_mode set.
void grow_univ_runner(int runner);
void grow_hs_runner(int runner);

// Ranks every high school by fame and by the sum of its seven fastest best
// times at 1500, 5000 and 10000 m, nationally and within its prefecture.
void recompute_hs_rankings();

// A draw from 0 to n: a bound below zero is a draw with bound 0 (it gives 0),
// one past the int range is held at its top.
int rand_upto(long long n);

// The curve of a new runner with the given starting base power: distance
// code and margin above the limit curve, then the growth limit, which may be
// capped early (limit_face_index).
void draw_new_runner_curve(double base_power, double* curve_a, double* curve_b, int* growth_limit);

// Draws a growth message full screen and waits for a key and then ENTER.
// Returns 1 to go on, 0 when the message pump failed (game_mode is then 1).
int wait_growth_message(int x, int y, const char* text);
