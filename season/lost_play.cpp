// Cutting the history files back to a loaded save's play. The files grow by
// appending in the order of the game's dates, so a lost play's records are
// each file's last: the cut reads back from the end to the last record the
// save's play had written and truncates after it.
#include "season/lost_play.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/chronicle.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "platform/platform.h"
#include "season/calendar.h"
#include "season/graduates.h"
#include "season/weather.h"

static_assert(sizeof(off_t) == 8, "64-bit file offsets");

// A file that cannot be read is noted; what stands at its name and is no
// file (a folder) holds no play's records and is left as it is.
static int refused_open(const char* path)
{
    int err = failed_call_errno();
    if (err == EISDIR)
        return 0;
    note_write_failure(path, err);
    return -1;
}

static int cut_to(const char* path, long long size)
{
    if (platform_truncate_file(path, size) == 0)
        return 0;
    note_write_failure(path, failed_call_errno());
    return -1;
}

// Records read back from a file's end a chunk at a time.
enum { BACK_CHUNK = 32 };
static struct {
    FILE* f;
    long long first, count;
    ChronicleRecord recs[BACK_CHUNK];
} back;

static const ChronicleRecord* record_at(long long i)
{
    if (i < back.first || i >= back.first + back.count) {
        long long first = i - BACK_CHUNK + 1 < 0 ? 0 : i - BACK_CHUNK + 1;
        long long count = i - first + 1;
        if (fseeko(back.f, (off_t)first * (off_t)sizeof(ChronicleRecord), SEEK_SET) != 0 ||
            std::fread(back.recs, sizeof(ChronicleRecord), (size_t)count, back.f) != (size_t)count)
            return nullptr;
        back.first = first;
        back.count = count;
    }
    return &back.recs[i - back.first];
}

static int ends_with(const char* text, const char* end)
{
    size_t n = strnlen(text, CHRONICLE_TEXT_LEN), e = std::strlen(end);
    return n >= e && std::memcmp(text + n - e, end, e) == 0;
}

// The writer of an entry from its first record: a yearbook's own entry
// (a first line) is the turn's end; so are the freshman lists and a coach's
// appointment in the chronicles. Everything else is a race's.
static int entry_writer(const ChronicleRecord& r, int yearbook, int event_writer)
{
    if (r.kind >= 1 && (yearbook || ends_with(r.text, CHRONICLE_HS_FRESHMEN) ||
                        ends_with(r.text, CHRONICLE_UNIV_FRESHMEN) || ends_with(r.text, CHRONICLE_APPOINTED)))
        return WRITTEN_BEFORE_EVENTS;
    return event_writer;
}

// A continuation dated before its first line's month and day lies in the next year.
static int year_after(int year, int month, int day, const ChronicleRecord& first)
{
    return month < first.month || (month == first.month && day < first.day) ? year + 1 : year;
}

// One chronicle (yearbook 0) or runner yearbook (1); writer is the side of
// the date's event that writes its race entries (WRITTEN_BY_*). 0, or -1 when
// it could not be cut.
static int cut_chronicle(const char* path, int yearbook, int writer)
{
    long long size = platform_file_size(path);
    long long n = size / (long long)sizeof(ChronicleRecord);
    if (n <= 0)
        return 0;
    back.f = platform_open_file(path, "rb");
    back.count = 0;
    if (!back.f)
        return refused_open(path);
    // Entries start at a first line or at a continuation after an empty
    // line (a race's block in a yearbook); those wait for the year of the
    // first line before them.
    enum { PENDING = 64 };
    long long pending[PENDING];
    int pendings = 0;
    long long keep = n;   // records that stay
    int err = 0, done = 0;
    for (long long i = n - 1; i >= 0 && !done; --i) {
        const ChronicleRecord* r = record_at(i);
        if (!r) {
            err = failed_call_errno();
            break;
        }
        if (r->kind >= 1) {
            ChronicleRecord first = *r;
            for (int p = 0; p < pendings && !done; ++p) {
                const ChronicleRecord* c = record_at(pending[p]);
                if (!c) {
                    err = failed_call_errno();
                    break;
                }
                int year = year_after(first.kind, c->month, c->day, first);
                if (play_holds_record(year, c->month, c->day, writer))
                    done = 1;
                else
                    keep = pending[p];
            }
            pendings = 0;
            if (done || err)
                break;
            if (play_holds_record(first.kind, first.month, first.day, entry_writer(first, yearbook, writer)))
                done = 1;
            else
                keep = i;
            continue;
        }
        if (r->kind != CHRONICLE_CONTINUATION || i == 0)
            continue;
        const ChronicleRecord* before = record_at(i - 1);
        if (!before) {
            err = failed_call_errno();
            break;
        }
        if (before->kind != CHRONICLE_EMPTY)
            continue;
        if (pendings == PENDING)
            break;   // too many blocks with no year: what stays is kept
        pending[pendings++] = i;
    }
    std::fclose(back.f);
    back.f = nullptr;
    back.count = 0;
    if (err) {
        note_write_failure(path, err);
        return -1;
    }
    return keep < n ? cut_to(path, keep * (long long)sizeof(ChronicleRecord)) : 0;
}

// Fixed records each holding its own date: the last one held stays.
static int cut_dated_records(const char* path, int record_size, int writer,
                             void (*date_of)(const unsigned char* rec, int* year, int* month, int* day))
{
    long long size = platform_file_size(path);
    long long n = size / record_size;
    if (n <= 0)
        return 0;
    FILE* f = platform_open_file(path, "rb");
    if (!f)
        return refused_open(path);
    static unsigned char rec[sizeof(GraduateRecord)];
    long long keep = n;
    int err = 0;
    for (long long i = n - 1; i >= 0; --i) {
        if (fseeko(f, (off_t)i * record_size, SEEK_SET) != 0 || std::fread(rec, record_size, 1, f) != 1) {
            err = failed_call_errno();
            break;
        }
        int year, month, day;
        date_of(rec, &year, &month, &day);
        if (play_holds_record(year, month, day, writer))
            break;
        keep = i;
    }
    std::fclose(f);
    if (err) {
        note_write_failure(path, err);
        return -1;
    }
    return keep < n ? cut_to(path, keep * (long long)record_size) : 0;
}

static void weather_date(const unsigned char* rec, int* year, int* month, int* day)
{
    int r[5];
    std::memcpy(r, rec, sizeof r);
    *year = r[0];
    *month = r[1];
    *day = r[2];
}

// A graduate left at the rollover of March 25 of his graduation year.
static void graduate_date(const unsigned char* rec, int* year, int* month, int* day)
{
    std::memcpy(year, rec + offsetof(GraduateRecord, runner) + offsetof(UniversityRunner, graduation_year),
                sizeof *year);
    *month = 3;
    *day = 25;
}

void cut_lost_play_files()
{
    cut_chronicle(CHRONICLE_EKIDEN, 0, WRITTEN_BY_UNIVERSITY);
    cut_chronicle(CHRONICLE_LEAGUE, 0, WRITTEN_BY_UNIVERSITY);
    cut_chronicle(CHRONICLE_HS_EKIDEN, 0, WRITTEN_BY_HIGH_SCHOOL);
    cut_chronicle(CHRONICLE_COACH_CAREER, 0, WRITTEN_BY_EITHER);
    char path[CHRONICLE_PATH_LEN];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        chronicle_university_path(path, u);
        cut_chronicle(path, 0, WRITTEN_BY_UNIVERSITY);
    }
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        chronicle_high_school_path(path, s);
        cut_chronicle(path, 0, WRITTEN_BY_HIGH_SCHOOL);
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        yearbook_university_runner_path(path, i);
        cut_chronicle(path, 1, WRITTEN_BY_UNIVERSITY);
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        yearbook_high_school_runner_path(path, i);
        cut_chronicle(path, 1, WRITTEN_BY_HIGH_SCHOOL);
    }
    cut_dated_records(WEATHER_LOG_FILE, WEATHER_LOG_RECORD_SIZE, WRITTEN_AFTER_EVENTS, weather_date);
    cut_dated_records(GRADUATES_FILE, (int)sizeof(GraduateRecord), WRITTEN_AFTER_EVENTS, graduate_date);
}
