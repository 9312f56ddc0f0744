// The header every race snapshot starts with, of the university races and of
// the high-school relays alike: the year, the leg count, the course slopes,
// the leg lengths, the temperature and the wind (48,096 bytes).
#pragma once

#include <cstdio>

enum { SNAPSHOT_HEADER_SIZE = 48096 };

// Read from the file without touching the world: 1 when its words lie in
// range (the year 1..MAX_SAVED_YEAR, the leg count 1..MAX_LEGS, the leg
// lengths 0..MAX_LEG_STEPS, the weather words 0..4).
int snapshot_header_in_range(FILE* f);
// The course slopes of that header: 1 when each is finite and at most 1
// either way (course_slopes_in_range).
int snapshot_slopes_in_range(FILE* f);
