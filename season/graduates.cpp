// The graduates file, appended at each rollover.
#include "season/graduates.h"
#include "core/file_io.h"

#include <cstdio>
#include <cstring>

#include "core/game_values.h"
#include "platform/platform.h"

// Stores graduating runners as fixed-size records and finds them again by number. Appending joins
// three tables that share the runner index; reading checks the number against the file size, then
// seeks straight to the record. This works only while the file holds whole records, so a failed
// append is undone.
static_assert(sizeof(off_t) == 8, "64-bit file offsets");

static int write_graduate(FILE* f, int runner)
{
    // Every member is overwritten on each call, so nothing of the previous runner remains.
    static GraduateRecord rec;
    rec.runner = university_runners[runner];
    rec.career = university_runner_hs_careers[runner];
    rec.growth_pattern = university_growth_patterns[runner];
    return std::fwrite(&rec, sizeof rec, 1, f) == 1;
}

int append_graduates(const char* path)
{
    FILE* f = open_record_append(path, (int)sizeof(GraduateRecord));
    if (!f)
        return 0;
    // Whole records only from here: a failed append is cut back to this.
    long long old_size = platform_file_size(path);
    if (old_size < 0)
        old_size = 0;
    int ok = 1;
    for (int i = 0; i < UNIV_RUNNERS && ok; ++i)
        if (university_runners[i].grade == 4)
            ok = write_graduate(f, i);
    // Buffered data may fail to reach the disk only at the close, so its result counts too.
    // Closing first also keeps a late flush from following the cut below.
    if (std::fclose(f) != 0)
        ok = 0;
    if (!ok && platform_truncate_file(path, old_size) != 0)
        return 0;
    return ok;
}

long long graduate_record_count(const char* path)
{
    long long size = platform_file_size(path);
    // Division drops an incomplete tail: 145,100 bytes count as 2 records.
    return size < 0 ? 0 : size / (long long)sizeof(GraduateRecord);
}

int read_graduate_record(const char* path, long long index, GraduateRecord* out)
{
    if (index < 0 || index >= graduate_record_count(path))
        return 0;
    FILE* f = platform_open_file(path, "rb");
    if (!f)
        return 0;
    int ok = fseeko(f, (off_t)index * (off_t)sizeof(GraduateRecord), SEEK_SET) == 0 &&
             std::fread(out, sizeof *out, 1, f) == 1;
    std::fclose(f);
    // The packed record gives its runners no alignment of their own: by address.
    char* at = reinterpret_cast<char*>(out);
    // Also reached after a failed read, when out may be partly filled; only a result of 1 makes it
    // usable.
    end_univ_runner_texts(reinterpret_cast<UniversityRunner*>(at + offsetof(GraduateRecord, runner)), 1);
    end_hs_runner_texts(reinterpret_cast<HighSchoolRunner*>(at + offsetof(GraduateRecord, career)), 1);
    return ok;
}
