// What a load of the save set does with each saved word: refused (the words
// the game computes or indexes with), reset (browsing words), or held to the
// writer's "none" when out of what the game can write, with reserved bytes
// zeroed and texts ended. Anything a game wrote is kept exactly as it was.
#pragma once

#include <cstddef>
#include <cstdio>

// A run of run ints back to back at byte offset of a record: what the game's
// writers put there lies in min..max, and a word beyond is held to none.
struct HeldInt {
    long offset;
    int run;
    int min;
    int max;
    int none;
};
// The field f of record type T (an int or an array of ints).
#define HELD_INTS(T, f, min, max, none) \
    {(long)offsetof(T, f), (int)(sizeof(((T *)0)->f) / sizeof(int)), min, max, none}

// Holds the n runs of each of count records, size bytes apart; a word is
// written only where it must change.
void hold_int_words(void *records, int count, long size, const HeldInt *held, int n);

// Checks the words the game computes or indexes with on the set's bytes as a
// read of each file brings them in, before the world is touched. Begin with
// which files of the set are there (present, in the set's file order; a
// missing optional file reads as zeros); then give each file's bytes in
// order, piece after piece (n bytes from offset from): -1 once the set is
// sure to be refused, so that the read can stop; end gives 0 when every
// checked word was seen and in range.
// Or give a file in pieces of any size, in any order, from several threads
// at once (a piece: its n bytes from offset from), one file at a time: begin
// its pieces, check each, and once all are in end them with the file's size:
// the pieces must tile the file, and the words their seams cut are checked
// there. The pieces also give the sum of the file's bytes (save_sum.h) in
// *sum, whatever their cuts.
enum { SAVED_MAX_PIECES = 16384 };
int begin_saved_checks(const int *present);
int check_saved_bytes(int file, long from, const char *bytes, long n);
void begin_saved_pieces(int file);
int check_saved_piece(int file, long from, const char *bytes, long n);
int end_saved_pieces(int file, long size, unsigned long long *sum);
int end_saved_checks();

// After the load: every browsing word out of its range back to where its
// screen starts.
void bring_browsing_into_range();

// The saved table whose first record lies at first: its number, and the size
// of one record in *stride; -1 when first starts no such table.
int saved_record_table(const void *first, long *stride);

// Ends the texts and holds the words of count records of a table, from first
// (a run of the table's records just read).
void hold_saved_records(int table, void *first, int count);

// Every saved table at once, and the texts beside them (end_other_saved_texts).
void hold_all_saved_records();

// The load brings every saved browsing word (pages, view positions,
// chronicle positions, the graduates' year, the replay speed) out of its
// range back to where its screen starts. A previous-race viewer, as it opens
// a race, brings its own words (view modes, rows, picked universities and
// runners) into range again; the other screens' words it leaves alone.
void bring_previous_view_into_range();
