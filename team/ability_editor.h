// The ability editors of edit mode (能力編集): every editable value of the
// shown runner in green; a click asks for a new value in a number box,
// stores it, recomputes what depends on it and redraws. "戻る" leaves.
#pragma once

void univ_ability_editor_loop();   // shown_university_runner
void hs_ability_editor_loop();     // shown_high_school_runner

// Prompt for and store one attribute row: university rows 0..11 (tenacity,
// spurt, uphill ... recovery), high-school rows 0..9 (uphill ... recovery).
void prompt_univ_ability_value(int runner, int row);
void prompt_hs_ability_value(int runner, int row);

// The values the editors derive from a record, and the two stores that
// rewrite the time model. K is 98470 for a university runner and 99470 for
// a high-school one.
struct AbilityCurve {
    int a;   // curve_a x 1e9, truncated
    int v;   // distance code, curve_b x 1e4 truncated
    int g;   // the reference curve 0.0333 v^2 - 114.25 v + K, truncated
};
AbilityCurve derive_ability_curve(double curve_a, double curve_b, int k);
// Base power x: curve_a = (x + G) 1e-9; the limit follows when it is better
// than the provisional limit, else goes back to it.
void store_base_power(double* curve_a, double* base_running_power, const AbilityCurve& c, int x, int k);
// Distance aptitude x (code x + 1450): the curve moves so that the shown base
// power stays.
void store_distance_aptitude(double* curve_a, double* curve_b, double base_running_power, const AbilityCurve& c,
                             int x);
