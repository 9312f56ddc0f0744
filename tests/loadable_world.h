// Fixture worlds built by hand hold zeros where a real game never does (a
// runner of grade 0, say). These (and make_world_loadable) put every saved
// word that a load holds to a range into that range, so that the set a
// fixture saves loads whole.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "core/game_values.h"
#include "core/save_game.h"
#include "core/save_ranges.h"
#include "core/world.h"

// A plain world that saves and loads whole: every runner's time curves in the
// model's range, every checked word in range, a game running on the news
// screen of April 5 of year.
inline void make_plain_loadable_world(int year)
{
    for (UniversityRunner& r : university_runners) {
        r.curve_a = 2e-6;
        r.curve_b = 0.165;
    }
    for (HighSchoolRunner& r : high_school_runners) {
        r.curve_a = 2e-6;
        r.curve_b = 0.165;
    }
    make_world_loadable();
    current_year = year;
    current_month = 4;
    current_day = 5;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;
}

// A set edited by hand is no longer the one its id file records: the tests
// of what a load does with each word edit it as a set of the earlier
// version, whose id file holds the id alone (those words are checked and
// held alike), so that the edit reaches the words.
inline void drop_set_record()
{
    if (truncate("save/saveid.dat", 16) != 0) {
        // No id file: nothing recorded.
    }
}

// On disk: value(i) of type T at offset + i * stride of the file, for each
// i < count: one positioned write a word (a seek and write through stdio
// would also read a block back each time). False when the file cannot be
// opened or a write fails.
template <typename T, typename F>
inline bool put_strided(const char* name, long offset, long stride, int count, F value)
{
    drop_set_record();
    int fd = open(name, O_WRONLY);
    if (fd < 0)
        return false;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        T v = value(i);
        ok = pwrite(fd, &v, sizeof v, (off_t)(offset + (long)i * stride)) == (ssize_t)sizeof v;
    }
    close(fd);
    return ok;
}

// On disk, in a set of any bytes: record i of each word gets
// min + i % (the range's width), a spread of valid values.
inline void put_loadable_words()
{
    for_each_saved_range([](const void* field, long stride, int count, int min, int max) {
        int file;
        long offset;
        if (locate_saved_field(field, &file, &offset) != 0)
            return;
        const long long width = (long long)max - min + 1;
        put_strided<int>(save_set_file_name(file), offset, stride, count,
                         [&](int i) { return (int)(min + i % width); });
    });
}

// On disk: the saved field (a global or a field of a table's record) takes
// value; its old value in *old.
template <typename T>
inline bool patch(const void* field, T value, T* old)
{
    int file;
    long offset;
    if (locate_saved_field(field, &file, &offset) != 0)
        return false;
    drop_set_record();
    FILE* f = std::fopen(save_set_file_name(file), "r+b");
    if (!f)
        return false;
    bool ok = std::fseek(f, offset, SEEK_SET) == 0 && std::fread(old, sizeof(T), 1, f) == 1 &&
              std::fseek(f, offset, SEEK_SET) == 0 && std::fwrite(&value, sizeof(T), 1, f) == 1;
    std::fclose(f);
    return ok;
}
