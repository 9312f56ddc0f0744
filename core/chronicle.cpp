// Appending to the chronicle files.
#include "core/chronicle.h"
#include "core/file_io.h"

#include <cstdarg>
#include <cstddef>
#include <cstring>

#include "core/game_values.h"
#include "core/text.h"
#include "core/undo_log.h"
#include "core/write_failure.h"
#include "platform/platform.h"

void chronicle_university_path(char (&path)[CHRONICLE_PATH_LEN], int university)
{
    std::snprintf(path, sizeof path, "data/kako/nenpyou_univ%d.dat", university);
}

void chronicle_high_school_path(char (&path)[CHRONICLE_PATH_LEN], int high_school)
{
    std::snprintf(path, sizeof path, "data/kako/nenpyou_koukou%d.dat", high_school);
}

void keep_school_chronicles_ahead()
{
    char path[CHRONICLE_PATH_LEN];
    undo_keep_ahead(CHRONICLE_COACH_CAREER, PLATFORM_CHANGE_GROWS);
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        chronicle_high_school_path(path, s);
        undo_keep_ahead(path, PLATFORM_CHANGE_GROWS);
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        chronicle_university_path(path, u);
        undo_keep_ahead(path, PLATFORM_CHANGE_GROWS);
    }
    (void)undo_ahead_on_disk();  // what could not be told ahead is kept as it changes
}

void yearbook_university_runner_path(char (&path)[CHRONICLE_PATH_LEN], int runner)
{
    std::snprintf(path, sizeof path, "data/tenki/n_s_univ%d.dat", runner);
}

void yearbook_high_school_runner_path(char (&path)[CHRONICLE_PATH_LEN], int runner)
{
    std::snprintf(path, sizeof path, "data/tenki/n_s_koukou%d.dat", runner);
}

// The names of the chronicles open now, so that a failed write names its file.
enum { OPEN_CHRONICLES = 8 };
static struct {
    FILE *f;
    char path[CHRONICLE_PATH_LEN];
} open_chronicles[OPEN_CHRONICLES];

static const char *chronicle_name(FILE *f)
{
    for (auto &o : open_chronicles)
        if (o.f == f)
            return o.path;
    return "data/kako";
}

FILE *chronicle_open(const char *path)
{
    FILE *f = open_record_append(path, (int)sizeof(ChronicleRecord));
    if (f)
        for (auto &o : open_chronicles)
            if (!o.f) {
                o.f = f;
                copy_text_cut(o.path, sizeof o.path, path);
                break;
            }
    return f;
}

static void write_record(FILE *f, int kind, const char *format, va_list args)
{
    if (!f)
        return;
    char full[512];
    std::vsnprintf(full, sizeof full, format, args);
    ChronicleRecord rec;
    std::memset(&rec, 0, sizeof rec);
    rec.kind = kind;
    rec.month = current_month;
    rec.day = current_day;
    copy_text_cut(rec.text, sizeof rec.text, full);
    // One write per record keeps the file a whole number of records as far as
    // the library can; a failed write is not retried.
    if (std::fwrite(&rec, sizeof rec, 1, f) != 1)
        note_write_failure(chronicle_name(f), failed_call_errno());
}

void chronicle_line(FILE *f, int kind, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    write_record(f, kind, format, args);
    va_end(args);
}

void chronicle_first(FILE *f, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    write_record(f, current_year, format, args);
    va_end(args);
}

void chronicle_more(FILE *f, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    write_record(f, CHRONICLE_CONTINUATION, format, args);
    va_end(args);
}

void chronicle_end(FILE *f)
{
    if (!f)
        return;
    chronicle_line(f, CHRONICLE_EMPTY, "%s", "");
    // A disk that filled up mid-record leaves a piece of one: cut the file
    // back to whole records so that every later line stays on its boundary.
    int err = std::fflush(f) != 0 || std::ferror(f) ? failed_call_errno() : 0;
    if (err)
        platform_trim_to_records(f, (int)sizeof(ChronicleRecord));
    else
        platform_start_writeback(f);  // a later save's sync finds less to wait for
    char path[CHRONICLE_PATH_LEN];
    copy_text_cut(path, sizeof path, chronicle_name(f));
    for (auto &o : open_chronicles)
        if (o.f == f)
            o.f = nullptr;
    if (std::fclose(f) != 0 && !err)
        err = failed_call_errno();
    if (err)
        note_write_failure(path, err);
}

void chronicle_entry(const char *path, const char *format, ...)
{
    FILE *f = chronicle_open(path);
    if (!f)
        return;
    va_list args;
    va_start(args, format);
    write_record(f, current_year, format, args);
    va_end(args);
    chronicle_end(f);
}

void end_chronicle_texts(unsigned char *records, int count)
{
    for (int i = 0; i < count; ++i)
        end_file_text((char *)records + (size_t)i * sizeof(ChronicleRecord) + offsetof(ChronicleRecord, text),
                      CHRONICLE_TEXT_LEN);
}
