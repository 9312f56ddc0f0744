#include "menu/settings_actions.h"

#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "menu/pending_deps.h"

// Writes a settings file whole: to a temporary name first, then renamed over
// the old file, so a failed write never leaves a short file behind.
static int write_settings_file(const char* path, const void* data, size_t size)
{
    char tmp[256];
    std::snprintf(tmp, sizeof tmp, "%s.tmp", path);
    FILE* f = std::fopen(tmp, "wb");
    if (!f)
        return SETTING_NOT_WRITTEN;
    int ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp, path) != 0) {
        std::remove(tmp);
        return SETTING_NOT_WRITTEN;
    }
    return SETTING_SAVED;
}

int store_typed_setting(int* slot, int answer, int min, int max)
{
    if (answer < min || answer > max)
        return 0;
    *slot = answer;
    return 1;
}

// A one-int file: the answer stored and written when it lies in min..max.
static int apply_int_answer(int* slot, int answer, int min, int max, const char* path)
{
    if (!store_typed_setting(slot, answer, min, max))
        return SETTING_UNCHANGED;
    return write_settings_file(path, slot, sizeof *slot);
}

int apply_injury_recovery_answer(int answer)
{
    return apply_int_answer(&injury_recovery_percent, answer, 0, 100, SETTINGS_INJURY_RECOVERY_PATH);
}

int apply_negotiation_cap_answer(int answer)
{
    return apply_int_answer(&negotiation_cap, answer, 1, 50, SETTINGS_NEGOTIATION_CAP_PATH);
}

int apply_limit_face_answer(int answer)
{
    return apply_int_answer(&limit_face_index, answer, 1, 99, SETTINGS_LIMIT_FACE_PATH);
}

int apply_provisional_limit_answer(int answer)
{
    return apply_int_answer(&provisional_limit, answer, 0, 500, SETTINGS_PROVISIONAL_LIMIT_PATH);
}

static int write_injury_settings()
{
    int values[2] = {injury_fatigue_threshold, injury_random_range};
    return write_settings_file(SETTINGS_INJURY_PATH, values, sizeof values);
}

int apply_injury_threshold_answer(int answer)
{
    if (!store_typed_setting(&injury_fatigue_threshold, answer, 0, 1000000))
        return SETTING_UNCHANGED;
    return write_injury_settings();
}

int apply_injury_range_answer(int answer)
{
    if (!store_typed_setting(&injury_random_range, answer, 0, 1000000))
        return SETTING_UNCHANGED;
    return write_injury_settings();
}

int leave_strain_settings()
{
    int values[2] = {group_run_setting, early_push_setting};
    int r = write_settings_file(SETTINGS_STRAIN_PATH, values, sizeof values);
    group_debt_factor = group_run_setting * 0.1;
    surge_debt_factor = early_push_setting * 0.1;
    return r;
}

int leave_condition_fatigue_settings()
{
    return write_settings_file(SETTINGS_CONDITION_FATIGUE_PATH, bl_settings, sizeof bl_settings);
}

int growth_rate_sum()
{
    int sum = 0;
    for (int p = 0; p < 20; ++p)
        sum += growth_type_percentages[p];
    return sum;
}

int leave_growth_type_settings()
{
    if (growth_rate_sum() != 100)
        return SETTING_UNCHANGED;
    unsigned char file[sizeof growth_type_percentages + sizeof growth_type_powers];
    std::memcpy(file, growth_type_percentages, sizeof growth_type_percentages);
    std::memcpy(file + sizeof growth_type_percentages, growth_type_powers, sizeof growth_type_powers);
    return write_settings_file(SETTINGS_GROWTH_TYPE_PATH, file, sizeof file);
}

int apply_growth_powers(int pattern, const int typed[4])
{
    int sum = typed[0] + typed[1] + typed[2] + typed[3];
    if (sum == 400 && pattern >= 0 && pattern < 20)
        for (int k = 0; k < 4; ++k)
            growth_type_powers[pattern][k] = typed[k];
    return sum;
}

int choose_special_training(int value)
{
    if (value >= 0)
        special_training_effect = value;
    return write_settings_file(SETTINGS_SPECIAL_TRAINING_PATH, &special_training_effect, sizeof special_training_effect);
}

int choose_yearbook_all(int value)
{
    yearbook_all = (unsigned char)value;
    return write_settings_file(SETTINGS_YEARBOOK_PATH, &yearbook_all, 1);
}

int choose_window_mode(int value)
{
    window_mode = (unsigned char)value;
    return write_settings_file(SETTINGS_WINDOW_MODE_PATH, &window_mode, 1);
}

int next_switch_value(int value)
{
    value += 1;
    return value > 1 ? 0 : value;
}
