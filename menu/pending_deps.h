// Declarations of what the MENU uses from start-up, the input helpers and the
// save set until their own headers are in the tree. Removed once they are.
#pragma once

// input helpers
int wait_click_in_rect(int x1, int y1, int x2, int y2);
int check_mouse_in_rect(int x1, int y1, int x2, int y2);
int wait_key_release(int key);
int check_key_down(int key);

// save set
void save_game();
void load_game();

// settings
enum { GROWTH_PATTERNS = 20, GROWTH_YEARS = 4, BL_SETTINGS_COUNT = 100 };
extern int group_run_setting;
extern int early_push_setting;
extern double group_debt_factor;
extern double surge_debt_factor;
extern int bl_settings[BL_SETTINGS_COUNT];
extern unsigned char yearbook_all;
extern int special_training_effect;
extern int ability_display_mode;
extern int negotiation_cap;
extern int limit_face_index;
extern int provisional_limit;
extern int injury_fatigue_threshold;
extern int injury_random_range;
extern int injury_recovery_percent;
extern int growth_type_percentages[GROWTH_PATTERNS];
extern int growth_type_powers[GROWTH_PATTERNS][GROWTH_YEARS];
enum SettingsFile {
    SETTINGS_UNICOLOR,
    SETTINGS_UNICOLOR_KOUKOU,
    SETTINGS_MURI,
    SETTINGS_BL,
    SETTINGS_SENSHUNENPYOU,
    SETTINGS_TOKKUNKOUKA,
    SETTINGS_SOURYOKUHYOJI,
    SETTINGS_KAKUTOKUMAX,
    SETTINGS_MEISHOU,
    SETTINGS_GENKAICHOKUMEN,
    SETTINGS_KARIJOUGEN,
    SETTINGS_KEGA,
    SETTINGS_KEGAKAIFUKU,
    SETTINGS_SEICHOURYOKU,
    SETTINGS_FILE_COUNT
};
const char* settings_file_path(int file);
void set_settings_defaults(int file);
int write_settings_file(int file);
void update_strain_factors();
int write_window_mode_file();
