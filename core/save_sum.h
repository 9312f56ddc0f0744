// The sum of a save file's bytes: what the set's id file records of each
// file at the save, and what the load's one read computes again, so that a
// set whose files are not all of one save is told. The file is taken as
// 8-byte words (the last one ended with zeros); each word is mixed with its
// place and the mixes are added, so that pieces of the file may be summed in
// any order, by several threads, and their sums added.
#pragma once

// The mix of the word whose 8 bytes are at word, at offset at of its file
// (a multiple of 8).
unsigned long long save_word_mix(const unsigned char *word, long long at);

// The sum of the words wholly inside the n bytes at bytes, which lie at
// offset from of their file.
unsigned long long save_sum_inside(const char *bytes, long long from, long long n);

// A file's sum taken as its bytes go by, in order.
struct SaveSum {
    unsigned long long sum;
    long long at;             // bytes seen
    unsigned char part[8];    // the bytes of the word not yet whole
};
void save_sum_add(SaveSum *s, const void *bytes, long long n);
unsigned long long save_sum_end(SaveSum *s);
