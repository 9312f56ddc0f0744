/*
 * Each rule takes a screen's answer, checks it, changes the settings global and has the file
 * written, returning one of the SETTING_ results. Memory changes before the write, so a failed
 * write still leaves the new value in force for this run. The rules draw nothing; the pages do the
 * asking and reporting.
 */
#include "menu/settings_actions.h"

#include "core/game_values.h"
#include "core/settings.h"

// The file's write, as a rule's result.
static int saved(int write_result)
{
    return write_result == 0 ? SETTING_SAVED : SETTING_NOT_WRITTEN;
}

int store_typed_setting(int* slot, int answer, int min, int max)
{
    // The range test also filters out the number box's special answers: for 0..100, ESC gives 101
    // and a closed window -1, and neither is stored.
    if (answer < min || answer > max)
        return 0;
    *slot = answer;
    return 1;
}

// A one-number setting: the answer stored and the file written when it lies
// in min..max.
static int apply_answer(int* slot, int answer, int min, int max, int file)
{
    if (!store_typed_setting(slot, answer, min, max))
        return SETTING_UNCHANGED;
    return saved(write_settings_file(file));
}

int apply_injury_recovery_answer(int answer)
{
    return apply_answer(&injury_recovery_percent, answer, 0, 100, SETTINGS_KEGAKAIFUKU);
}

int apply_negotiation_cap_answer(int answer)
{
    return apply_answer(&negotiation_cap, answer, 1, 50, SETTINGS_KAKUTOKUMAX);
}

int apply_limit_face_answer(int answer)
{
    return apply_answer(&limit_face_index, answer, 1, 99, SETTINGS_GENKAICHOKUMEN);
}

int apply_provisional_limit_answer(int answer)
{
    return apply_answer(&provisional_limit, answer, 0, 500, SETTINGS_KARIJOUGEN);
}

int apply_injury_threshold_answer(int answer)
{
    return apply_answer(&injury_fatigue_threshold, answer, 0, 1000000, SETTINGS_KEGA);
}

int apply_injury_range_answer(int answer)
{
    return apply_answer(&injury_random_range, answer, 0, 1000000, SETTINGS_KEGA);
}

int leave_strain_settings()
{
    // The factors are derived even when the write failed, so they match the values in memory.
    int r = saved(write_settings_file(SETTINGS_MURI));
    update_strain_factors();
    return r;
}

int leave_condition_fatigue_settings()
{
    return saved(write_settings_file(SETTINGS_BL));
}

int growth_rate_sum()
{
    int sum = 0;
    for (int p = 0; p < GROWTH_PATTERNS; ++p)
        sum += growth_type_percentages[p];
    return sum;
}

int leave_growth_type_settings()
{
    if (growth_rate_sum() != 100)
        return SETTING_UNCHANGED;
    return saved(write_settings_file(SETTINGS_SEICHOURYOKU));
}

int apply_growth_powers(int pattern, const int typed[4])
{
    int sum = typed[0] + typed[1] + typed[2] + typed[3];
    // Powers are taken over all four or not at all: 130, 110, 90, 70 make 400 and are stored; 130,
    // 110, 90, 60 make 390 and change nothing.
    if (sum == 400 && pattern >= 0 && pattern < GROWTH_PATTERNS)
        for (int k = 0; k < GROWTH_YEARS; ++k)
            growth_type_powers[pattern][k] = typed[k];
    return sum;
}

int choose_special_training(int value)
{
    // -1 leaves the effect alone, yet the file is still written.
    if (value >= 0)
        special_training_effect = value;
    return saved(write_settings_file(SETTINGS_TOKKUNKOUKA));
}

int choose_yearbook_all(int value)
{
    yearbook_all = (unsigned char)value;
    return saved(write_settings_file(SETTINGS_SENSHUNENPYOU));
}

int choose_window_mode(int value)
{
    window_mode = (unsigned char)value;
    return saved(write_window_mode_file());
}

int next_switch_value(int value)
{
    value += 1;
    return value > 1 ? 0 : value;
}
