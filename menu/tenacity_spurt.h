// Spurt and tenacity of the 1600 university runners of a new world (and of a
// migrated old save): spurt from spurt_table by entry time, tenacity by grade.
#pragma once

// Sorts the runners by entry_5000 (stable, in university_sort_keys and
// university_sort_ids), hands out spurt_table in that order and draws tenacity
// by grade. Nothing else of the runners changes.
void assign_tenacity_and_spurt();
