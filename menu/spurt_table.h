#pragma once

#include "core/world.h"

// Spurt values for the university runners of a new world, by place in the
// entry-time order (place 0 = fastest entry time). Values 1..99; every value
// 2..99 occurs 16 times and 1 occurs 32 times.
enum { SPURT_TABLE_SIZE = UNIV_RUNNERS };

extern const int spurt_table[SPURT_TABLE_SIZE];
