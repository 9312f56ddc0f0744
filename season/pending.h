// Names the turn uses from the runner model, the settings, the chronicle
// helpers, the fixed tables and the save set, declared here until their own
// headers are in the tree. Each block goes once its header is included.
#pragma once

#include <cstdio>

#include "core/world.h"

// runner model
int trunc_to_int(double x);
inline int distance_code(double curve_b) { return trunc_to_int(curve_b * 1e4); }
int rate_univ_base_power(int runner);
int rate_hs_speed(int runner);
int rate_hs_stamina(int runner);
int rate_ability(int value);
void refresh_univ_theory_times(int runner);
void grow_univ_runner(int runner);
void grow_hs_runner(int runner);

// settings
extern unsigned char yearbook_all;
extern int injury_fatigue_threshold;
extern int injury_random_range;
extern int injury_recovery_percent;

// fixed tables
enum { APTITUDE_CODE_MIN = 1450, APTITUDE_CODE_MAX = 1700, APTITUDE_CODES = 251 };
extern int aptitude_distance_km[APTITUDE_CODES];
void init_fixed_tables();

// chronicle helpers
#define CHRONICLE_COACH_CAREER "data/kantokukeireki.dat"
enum { CHRONICLE_CONTINUATION = -1, CHRONICLE_EMPTY = -2, CHRONICLE_PATH_LEN = 64 };
void chronicle_university_path(char (&path)[CHRONICLE_PATH_LEN], int university);
void chronicle_high_school_path(char (&path)[CHRONICLE_PATH_LEN], int high_school);
void yearbook_university_runner_path(char (&path)[CHRONICLE_PATH_LEN], int runner);
void yearbook_high_school_runner_path(char (&path)[CHRONICLE_PATH_LEN], int runner);
FILE* chronicle_open(const char* path);
void chronicle_line(FILE* f, int kind, const char* format, ...) __attribute__((format(printf, 3, 4)));
void chronicle_first(FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));
void chronicle_more(FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));
void chronicle_end(FILE* f);

// save set
void save_game();
