// Settings of the installation: one small binary file per setting under
// settei/. Start-up reads each file into the globals below and creates a
// missing one from its defaults; the settings screens change the globals and
// write the file again. window_mode and great_coach_setting live in
// core/game_values.h.
#pragma once

#include "core/world.h"

enum { GROWTH_PATTERNS = 20, GROWTH_YEARS = 4, BL_SETTINGS_COUNT = 100 };

// settei/unicolor.dat, settei/unicolor_koukou.dat: uniform colours 0..255.
extern int university_uniform_upper_r[NUM_UNIVERSITIES];
extern int university_uniform_upper_g[NUM_UNIVERSITIES];
extern int university_uniform_upper_b[NUM_UNIVERSITIES];
extern int university_uniform_lower_r[NUM_UNIVERSITIES];
extern int university_uniform_lower_g[NUM_UNIVERSITIES];
extern int university_uniform_lower_b[NUM_UNIVERSITIES];
extern int high_school_uniform_upper_r[NUM_HIGH_SCHOOLS];
extern int high_school_uniform_upper_g[NUM_HIGH_SCHOOLS];
extern int high_school_uniform_upper_b[NUM_HIGH_SCHOOLS];
extern int high_school_uniform_lower_r[NUM_HIGH_SCHOOLS];
extern int high_school_uniform_lower_g[NUM_HIGH_SCHOOLS];
extern int high_school_uniform_lower_b[NUM_HIGH_SCHOOLS];

// settei/murisettei.dat: overexertion of group running and of the early push (1..100).
extern int group_run_setting;
extern int early_push_setting;
extern double group_debt_factor;    // group_run_setting * 0.1
extern double surge_debt_factor;    // early_push_setting * 0.1

// settei/blsettei.dat: condition term x [0]/[1], fatigue term x [2]/[3] (1..100).
extern int bl_settings[BL_SETTINGS_COUNT];

extern unsigned char yearbook_all;      // settei/senshunenpyou.dat: 1 = every runner
extern int special_training_effect;     // settei/tokkunkoukasettei.dat: 0 MAX, 1 A, 2 B
extern int ability_display_mode;        // settei/souryokuhyojisettei.dat: 0 = ratings
extern int negotiation_cap;             // settei/kakutokumaxsettei.dat: per cent, 1..50
extern int limit_face_index;            // settei/genkaichokumensisuusettei.dat: 1..99
extern int provisional_limit;           // settei/karijougensettei.dat: 0..500
extern int injury_fatigue_threshold;    // settei/kegasettei.dat: 0..1000000
extern int injury_random_range;         // settei/kegasettei.dat: 0..1000000
extern int injury_recovery_percent;     // settei/kegakaifukusettei.dat: 0..100

// settei/seichouryokusettei.dat: selection rate of each growth pattern (sum 100)
// and its growth power in school years 1..4 (sum 400 per pattern).
extern int growth_type_percentages[GROWTH_PATTERNS];
extern int growth_type_powers[GROWTH_PATTERNS][GROWTH_YEARS];

// The settings files other than settei/windowmode.dat, in start-up order.
enum SettingsFile {
    SETTINGS_UNICOLOR,          // settei/unicolor.dat
    SETTINGS_UNICOLOR_KOUKOU,   // settei/unicolor_koukou.dat
    SETTINGS_MURI,              // settei/murisettei.dat
    SETTINGS_BL,                // settei/blsettei.dat
    SETTINGS_SENSHUNENPYOU,     // settei/senshunenpyou.dat
    SETTINGS_TOKKUNKOUKA,       // settei/tokkunkoukasettei.dat
    SETTINGS_SOURYOKUHYOJI,     // settei/souryokuhyojisettei.dat
    SETTINGS_KAKUTOKUMAX,       // settei/kakutokumaxsettei.dat
    SETTINGS_MEISHOU,           // settei/meishousettei.dat
    SETTINGS_GENKAICHOKUMEN,    // settei/genkaichokumensisuusettei.dat
    SETTINGS_KARIJOUGEN,        // settei/karijougensettei.dat
    SETTINGS_KEGA,              // settei/kegasettei.dat
    SETTINGS_KEGAKAIFUKU,       // settei/kegakaifukusettei.dat
    SETTINGS_SEICHOURYOKU,      // settei/seichouryokusettei.dat
    SETTINGS_FILE_COUNT
};

const char* settings_file_path(int file);

// Puts the defaults of one file into its globals.
void set_settings_defaults(int file);

// Reads one file into its globals; when it cannot be opened, puts the defaults
// in and creates the file from them. A block the file is too short for keeps
// its default, and a value outside the range its screen allows is replaced by
// its default. Returns 1 when the file was read, 0 when it was created (or
// could not be created: the defaults stay in memory either way).
int read_or_create_settings_file(int file);

// Writes the globals of one file whole (a temporary file renamed over it).
// 0 on success, -1 when it could not be written (the old file is kept).
int write_settings_file(int file);

// Start-up's settings step: every file from settei/murisettei.dat to
// settei/seichouryokusettei.dat in order, with the derived factors and
// great_coach_setting cleared before its file is tried.
void read_startup_settings();

// group_debt_factor and surge_debt_factor from the two overexertion values.
void update_strain_factors();

// settei/windowmode.dat: 1 and window_mode set when the byte was read, 0 when
// the file is missing or empty. write_window_mode_file: 0 or -1.
int read_window_mode_file();
int write_window_mode_file();
