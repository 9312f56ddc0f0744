// Chronicle files: dated 113-byte lines appended entry by entry.
//
//     FILE *f = chronicle_open(CHRONICLE_EKIDEN);
//     chronicle_first(f, "大学 正月駅伝  (%s %s)", temp, wind);
//     chronicle_more(f, "総合%2d位 %s大学 ...", ...);
//     chronicle_end(f);
//
// Every call accepts a null file (one that could not be opened) and does
// nothing with it, so a writer needs no checks of its own.
#pragma once

#include <cstdio>

#include "core/world.h"

#define CHRONICLE_EKIDEN "data/kako/nenpyou_ekiden.dat"
#define CHRONICLE_HS_EKIDEN "data/kako/nenpyou_ekiden_koukou.dat"
#define CHRONICLE_LEAGUE "data/kako/nenpyou_inkare.dat"
#define CHRONICLE_COACH_CAREER "data/kantokukeireki.dat"

// Endings of the entries written outside a date's events (the freshman lists,
// a coach's appointment), shared by their writers.
#define CHRONICLE_HS_FRESHMEN "高校新入生1500m持ちタイム"
#define CHRONICLE_UNIV_FRESHMEN "大学新入生5000m持ちタイム"
#define CHRONICLE_APPOINTED "の監督に就任しました"

enum {
    CHRONICLE_CONTINUATION = -1,
    CHRONICLE_EMPTY = -2,
    CHRONICLE_TEXT_MAX = CHRONICLE_TEXT_LEN - 1,   // 100 bytes of text
    CHRONICLE_PATH_LEN = 64,
};

// File names of the per-school chronicles and the runners' yearbooks.
void chronicle_university_path(char (&path)[CHRONICLE_PATH_LEN], int university);
void chronicle_high_school_path(char (&path)[CHRONICLE_PATH_LEN], int high_school);
void yearbook_university_runner_path(char (&path)[CHRONICLE_PATH_LEN], int runner);
void yearbook_high_school_runner_path(char (&path)[CHRONICLE_PATH_LEN], int runner);

// The coach's career and every school's and university's chronicle told to
// the history's log as growing, inside the step (UndoAheadStep) that writes
// them all: their records reach the disk with one sync.
void keep_school_chronicles_ahead();

// Opens a chronicle for appending (created when missing); null when it cannot.
FILE *chronicle_open(const char *path);

// One line dated with the current turn. chronicle_first starts an entry
// (kind = current_year), chronicle_more continues it (kind -1), chronicle_line
// takes the kind. Texts longer than 100 bytes are cut on a character boundary.
void chronicle_line(FILE *f, int kind, const char *format, ...) __attribute__((format(printf, 3, 4)));
void chronicle_first(FILE *f, const char *format, ...) __attribute__((format(printf, 2, 3)));
void chronicle_more(FILE *f, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Ends the entry with its empty line and closes the file.
void chronicle_end(FILE *f);

// Records read whole from a file into a buffer (a viewer's copy): each text
// ended within its record, as a damaged or hand-made file may lack the NULs.
void end_chronicle_texts(unsigned char *records, int count);

// A whole one-line entry: opens, writes the dated line and the empty line, closes.
void chronicle_entry(const char *path, const char *format, ...) __attribute__((format(printf, 2, 3)));

