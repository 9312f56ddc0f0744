// What the settings screens and the MENU's two prompts do with a choice or a
// typed number, apart from their pages: each rule applies the value to the
// settings globals and rewrites the settings file at the moment the screen
// does. The pages call these; the tests call them too.
#pragma once

// Result of a rule that may write a file.
enum {
    SETTING_UNCHANGED = 0,    // cancelled or refused: nothing changed
    SETTING_SAVED = 1,        // in memory and in the file
    SETTING_NOT_WRITTEN = 2,  // in memory; the file could not be written
};

// A number box's answer stored into *slot when it lies in min..max (a
// cancel gives max + 1, a closed window min - 1). 1 when stored.
int store_typed_setting(int* slot, int answer, int min, int max);

// The MENU's prompts: injury recovery 0..100, negotiation cap 1..50.
int apply_injury_recovery_answer(int answer);
int apply_negotiation_cap_answer(int answer);

// One-number screens: limit-facing index 1..99, provisional limit 0..500.
int apply_limit_face_answer(int answer);
int apply_provisional_limit_answer(int answer);

// Injury proneness: each confirmed number rewrites the file (threshold,
// then random range), both 0..1000000.
int apply_injury_threshold_answer(int answer);
int apply_injury_range_answer(int answer);

// Overexertion, "戻る": writes both values and derives the two debt factors.
int leave_strain_settings();

// Condition and fatigue, "戻る": writes all 100 entries.
int leave_condition_fatigue_settings();

// Sum of the twenty selection rates of the growth patterns.
int growth_rate_sum();

// Growth types, "戻る": writes the file when the rates sum to 100; otherwise
// SETTING_UNCHANGED and the player stays on the screen.
int leave_growth_type_settings();

// Four typed powers of one pattern: they replace the pattern's powers only
// when they sum to 400. Returns their sum.
int apply_growth_powers(int pattern, const int typed[4]);

// Special training: value 0, 1 or 2, or -1 to keep it; the file is written
// on every way out.
int choose_special_training(int value);

// Runner yearbooks for every runner (1) or the player's runners only (0).
int choose_yearbook_all(int value);

// Window (1) or full screen (0) from the next start.
int choose_window_mode(int value);

// A management switch after one click on its "変更": one more, and 0 once
// that passes 1 (so 0 and 1 alternate, and 2 from an edited save gives 0).
int next_switch_value(int value);
