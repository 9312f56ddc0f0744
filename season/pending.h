// What the turn uses from the runner model, the chronicle helpers and the
// save set, and, declared here until their header is in the tree, the
// settings globals and fixed tables of start-up.
#pragma once

#include "core/chronicle.h"
#include "core/runner_model.h"
#include "core/save_game.h"
#include "core/settings.h"

// settings (start-up)
extern unsigned char yearbook_all;
extern int injury_fatigue_threshold;
extern int injury_random_range;
extern int injury_recovery_percent;

// fixed tables (start-up)
enum { APTITUDE_CODE_MIN = 1450, APTITUDE_CODE_MAX = 1700, APTITUDE_CODES = 251 };
extern int aptitude_distance_km[APTITUDE_CODES];
void init_fixed_tables();
