// Damaged copies of one record, for the tests that hold every reader to "a
// number no game writes costs only its own cell": each 4-byte word of the
// record in turn (each 8-byte double where the record keeps doubles) is set to
// one of two values no game writes, INT_MIN and INT_MAX (NaN and -1e300 for a
// double). A reader must take both copies alike: draw the very same frames,
// or refuse both with the file's message; and no file written afterwards may
// hold either value.
//
// The fast run takes a seeded sample of the words (always the first and the
// last); with KORI_SWEEP_ALL=1 in the environment (the long tests) every word.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "tests/read_file.h"

// A run of doubles inside a record: byte offset and count.
struct SweepDoubles {
    size_t offset;
    size_t count;
};

// One word to damage: its byte offset in the record, and whether it is a
// double (8 bytes) or an int (4 bytes).
struct SweepWord {
    size_t offset;
    bool is_double;
};

inline bool sweep_all_words()
{
    const char* e = std::getenv("KORI_SWEEP_ALL");
    return e != nullptr && e[0] == '1';
}

// The words of a record of size bytes whose doubles lie in the given runs
// (every other whole 4-byte word is an int; a tail shorter than 4 bytes is
// left alone). In the fast run at most sample of them, drawn with seed; a
// sample below 2 asks for the whole list in every run.
inline std::vector<SweepWord> sweep_words(size_t size, std::initializer_list<SweepDoubles> doubles, int sample,
                                          unsigned seed)
{
    std::vector<SweepWord> all;
    size_t at = 0;
    auto in_double = [&](size_t off) -> const SweepDoubles* {
        for (const SweepDoubles& d : doubles)
            if (off >= d.offset && off < d.offset + 8 * d.count)
                return &d;
        return nullptr;
    };
    while (at + 4 <= size) {
        if (const SweepDoubles* d = in_double(at)) {
            for (size_t k = 0; k < d->count; ++k)
                all.push_back({d->offset + 8 * k, true});
            at = d->offset + 8 * d->count;
            continue;
        }
        all.push_back({at, false});
        at += 4;
    }
    if (sample < 2)
        return all;
    if (sweep_all_words()) {
        // KORI_SWEEP_SHARD=k/n: every n-th word from the k-th, so that n
        // programs side by side take every word once.
        int k = 0, n = 1;
        if (const char* e = std::getenv("KORI_SWEEP_SHARD"))
            if (std::sscanf(e, "%d/%d", &k, &n) != 2 || n < 1 || k < 0 || k >= n)
                k = 0, n = 1;
        std::vector<SweepWord> shard;
        for (size_t i = (size_t)k; i < all.size(); i += (size_t)n)
            shard.push_back(all[i]);
        return shard;
    }
    if ((int)all.size() <= sample)
        return all;
    std::mt19937 rng(seed);
    std::vector<SweepWord> picked{all.front(), all.back()};
    std::vector<size_t> idx;
    for (size_t i = 1; i + 1 < all.size(); ++i)
        idx.push_back(i);
    std::shuffle(idx.begin(), idx.end(), rng);
    for (int i = 0; i < sample - 2; ++i)
        picked.push_back(all[idx[(size_t)i]]);
    return picked;
}

// Writes damage which (0: INT_MIN or NaN, 1: INT_MAX or -1e300) at w into
// the record's bytes.
inline void sweep_poke(void* record, const SweepWord& w, int which)
{
    char* p = (char*)record + w.offset;
    if (w.is_double) {
        const double v = which == 0 ? std::nan("") : -1e300;
        std::memcpy(p, &v, sizeof v);
    } else {
        const int32_t v = which == 0 ? INT32_MIN : INT32_MAX;
        std::memcpy(p, &v, sizeof v);
    }
}

// Text fields of a record: count fields of size bytes back to back from
// offset (count texts of one field, or one field of count sub-records stride
// bytes apart).
struct SweepText {
    size_t offset;
    size_t size;
    size_t count = 1;
    size_t stride = 0;   // 0: size
};

// The bytes with what follows each text's end zeroed: the bytes after a
// text's NUL are kept as read and written on as they were (no screen reads
// them), so damage there is no damage of what the game shows or computes.
inline std::string without_text_tails(std::string bytes, size_t record_size, const std::vector<SweepText>& texts)
{
    for (size_t start = 0; start + record_size <= bytes.size(); start += record_size)
        for (const SweepText& t : texts)
            for (size_t k = 0; k < t.count; ++k) {
                char* f = &bytes[start + t.offset + k * (t.stride ? t.stride : t.size)];
                size_t n = strnlen(f, t.size);
                if (n < t.size)
                    std::memset(f + n, 0, t.size - n);
            }
    return bytes;
}

// Where bytes (a whole file of records of record_size bytes back to back)
// hold one of the damage values at a word of a record: an int at a 4-byte
// boundary of the record, or a double at any such boundary. -1 when none.
inline long sweep_damage_in_records(const std::string& bytes, size_t record_size)
{
    for (size_t start = 0; start + record_size <= bytes.size(); start += record_size)
        for (size_t off = 0; off + 4 <= record_size; off += 4) {
            int32_t i;
            std::memcpy(&i, bytes.data() + start + off, 4);
            if (i == INT32_MIN || i == INT32_MAX)
                return (long)(start + off);
            if (off + 8 <= record_size) {
                double d;
                std::memcpy(&d, bytes.data() + start + off, 8);
                if (std::isnan(d) || d == -1e300)
                    return (long)(start + off);
            }
        }
    return -1;
}

// Where bytes (records of record_size bytes back to back) hold a damage
// value at one of the given words of a record (sweep_words with sample 0
// lists them all): an int word is looked at as an int, a double as a double,
// so that a double's high half (-0.0 holds INT_MIN there) is not taken for
// an int. -1 when none.
inline long sweep_damage_in_words(const std::string& bytes, size_t record_size, const std::vector<SweepWord>& words)
{
    for (size_t start = 0; start + record_size <= bytes.size(); start += record_size)
        for (const SweepWord& w : words) {
            const char* p = bytes.data() + start + w.offset;
            if (w.is_double) {
                double d;
                std::memcpy(&d, p, 8);
                if (std::isnan(d) || d == -1e300)
                    return (long)(start + w.offset);
            } else {
                int32_t i;
                std::memcpy(&i, p, 4);
                if (i == INT32_MIN || i == INT32_MAX)
                    return (long)(start + w.offset);
            }
        }
    return -1;
}

// The same for a record whose doubles lie in the given runs: ints are looked
// at only at the record's int words and doubles only at its doubles, so that
// an int -1 (a marker the game writes) after another int is not taken for
// the NaN the eight bytes of the two would read as.
inline long sweep_damage_in_records(const std::string& bytes, size_t record_size,
                                    std::initializer_list<SweepDoubles> doubles)
{
    return sweep_damage_in_words(bytes, record_size, sweep_words(record_size, doubles, 0, 0));
}

// Where a text file holds one of the damage values as a number (the decimal
// texts of INT_MIN and INT_MAX, and what printing them as minutes or other
// parts of a time gives). -1 when none.
inline long sweep_damage_in_text(const std::string& text)
{
    for (const char* t : {"2147483647", "2147483648", "35791394", "nan", "inf"}) {
        size_t at = text.find(t);
        if (at != std::string::npos)
            return (long)at;
    }
    return -1;
}

// ---- one record inside a file, read and shown ------------------------------------

// A file as the game reads it: the reader (true when it took the file) and
// every screen drawn from what it read, one hash each.
struct SweepFile {
    const char* path;
    bool (*read)();
    void (*screens)(std::vector<uint64_t>& hashes);
};

struct SweepOutcome {
    bool taken;
    std::vector<uint64_t> hashes;
};

// The file read and shown with damage which at word w of the record at `at`
// (patched in place, then put back).
inline SweepOutcome sweep_shown_with(const SweepFile& file, long at, const SweepWord& w, int which)
{
    const size_t n = w.is_double ? 8 : 4;
    unsigned char word[8] = {}, damaged[8];
    FILE* f = std::fopen(file.path, "r+b");
    if (f) {
        std::fseek(f, at + (long)w.offset, SEEK_SET);
        if (std::fread(word, 1, n, f) != n)
            std::memset(word, 0, sizeof word);
        std::memcpy(damaged, word, n);
        sweep_poke(damaged, SweepWord{0, w.is_double}, which);
        std::fseek(f, at + (long)w.offset, SEEK_SET);
        std::fwrite(damaged, 1, n, f);
        std::fclose(f);
    }
    SweepOutcome o;
    o.taken = file.read();
    if (o.taken)
        file.screens(o.hashes);
    if ((f = std::fopen(file.path, "r+b")) != nullptr) {
        std::fseek(f, at + (long)w.offset, SEEK_SET);
        std::fwrite(word, 1, n, f);
        std::fclose(f);
    }
    return o;
}

// Each sampled word of the record of size bytes at `at` in the file, damaged
// both ways: the words whose two copies are not taken alike or draw apart
// (the first 20 of them told on stderr with the first screen that differs),
// plus one for each file under data/ written meanwhile (the swept file aside)
// that holds a damage value. 0 when the record holds.
inline int sweep_file_record(const SweepFile& file, const char* record, long at, size_t size,
                             std::initializer_list<SweepDoubles> doubles, int sample, unsigned seed)
{
    namespace fs = std::filesystem;
    const fs::file_time_type before = fs::file_time_type::clock::now();
    int apart = 0;
    for (const SweepWord& w : sweep_words(size, doubles, sample, seed)) {
        const SweepOutcome a = sweep_shown_with(file, at, w, 0);
        const SweepOutcome b = sweep_shown_with(file, at, w, 1);
        if (a.taken == b.taken && a.hashes == b.hashes)
            continue;
        if (++apart <= 20) {
            size_t screen = 0;
            while (screen < a.hashes.size() && screen < b.hashes.size() && a.hashes[screen] == b.hashes[screen])
                ++screen;
            std::fprintf(stderr, "%s %s: the %s at %zu draws apart (taken %d/%d, screen %zu)\n", file.path, record,
                         w.is_double ? "double" : "int", w.offset, a.taken, b.taken, screen);
        }
    }
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator("data", ec)) {
        if (!e.is_regular_file() || e.last_write_time() <= before || e.path() == fs::path(file.path))
            continue;
        std::string bytes;
        read_file(e.path().string(), bytes);
        const long damage = sweep_damage_in_records(bytes, bytes.size());
        if (damage >= 0) {
            std::fprintf(stderr, "%s holds a damage value at %ld\n", e.path().c_str(), damage);
            ++apart;
        }
    }
    return apart;
}

