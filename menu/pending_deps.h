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

// settings globals
extern int group_run_setting, early_push_setting;
extern double group_debt_factor, surge_debt_factor;
extern int bl_settings[100];
extern unsigned char yearbook_all;
extern int special_training_effect;
extern int ability_display_mode;
extern int negotiation_cap;
extern int limit_face_index;
extern int provisional_limit;
extern int injury_fatigue_threshold, injury_random_range;
extern int injury_recovery_percent;
extern int growth_type_percentages[20];
extern int growth_type_powers[20][4];

#define SETTINGS_WINDOW_MODE_PATH "settei/windowmode.dat"
#define SETTINGS_STRAIN_PATH "settei/murisettei.dat"
#define SETTINGS_CONDITION_FATIGUE_PATH "settei/blsettei.dat"
#define SETTINGS_YEARBOOK_PATH "settei/senshunenpyou.dat"
#define SETTINGS_SPECIAL_TRAINING_PATH "settei/tokkunkoukasettei.dat"
#define SETTINGS_NEGOTIATION_CAP_PATH "settei/kakutokumaxsettei.dat"
#define SETTINGS_LIMIT_FACE_PATH "settei/genkaichokumensisuusettei.dat"
#define SETTINGS_PROVISIONAL_LIMIT_PATH "settei/karijougensettei.dat"
#define SETTINGS_INJURY_PATH "settei/kegasettei.dat"
#define SETTINGS_INJURY_RECOVERY_PATH "settei/kegakaifukusettei.dat"
#define SETTINGS_GROWTH_TYPE_PATH "settei/seichouryokusettei.dat"
