// The graduates file data/r/r.dat: one record per graduated university
// runner, appended year by year, read back by the graduates list. The file
// passes 2 GiB after some 74 years, so offsets and counts are 64-bit.
#pragma once

#include <cstddef>

#include "core/world.h"

#define GRADUATES_FILE "data/r/r.dat"

// One graduate: his runner record at graduation, his high-school career copy
// (school -1 when he had none) and his growth pattern, back to back.
struct __attribute__((packed)) GraduateRecord {
    UniversityRunner runner;
    HighSchoolRunner career;
    int growth_pattern;
};
static_assert(sizeof(GraduateRecord) == 72540, "GraduateRecord size");
static_assert(offsetof(GraduateRecord, career) == 53816, "GraduateRecord.career");
static_assert(offsetof(GraduateRecord, growth_pattern) == 72536, "GraduateRecord.growth_pattern");

// Appends every university runner of grade 4, in pool order. On a failed
// write the file is cut back to its old length. 1 on success.
int append_graduates(const char* path);

// Whole records in the file, 0 when it is missing.
long long graduate_record_count(const char* path);

// Reads record number index. 1 on success, 0 when it is not there.
int read_graduate_record(const char* path, long long index, GraduateRecord* out);
