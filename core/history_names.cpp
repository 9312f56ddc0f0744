// Telling a history file's name: exactly a name of history_names, or the
// temporary of one written through a temporary.
#include "core/history_names.h"

#include <cstdio>
#include <cstring>

#include "core/undo_log.h"

// Every name the table can make, with its largest number and ".tmp", fits.
static constexpr int history_names_fit()
{
    for (const HistoryName &e : history_names) {
        int len = 0;
        while (e.name[len])
            ++len;
        if (len + 10 + 4 >= HISTORY_NAME_MAX)
            return 0;
    }
    return 1;
}
static_assert(history_names_fit(), "history name length");

// Each entry's length before its number ('%'), or its whole length when it
// has none: a put-back asks for every record of a season's log, so this is
// worked out once.
struct EntryShape {
    size_t head;
    int numbered;
};
static constexpr EntryShape entry_shape(const HistoryName &e)
{
    size_t i = 0;
    while (e.name[i] && e.name[i] != '%')
        ++i;
    return {i, e.name[i] == '%'};
}
static constexpr struct Shapes {
    EntryShape of[HISTORY_NAME_ENTRIES];
    constexpr Shapes() : of()
    {
        for (int i = 0; i < HISTORY_NAME_ENTRIES; ++i)
            of[i] = entry_shape(history_names[i]);
    }
} shapes;

// 1 when the first len bytes of path are the name of history_names[index]:
// the one file's, or that of one of its numbers written as its writer writes
// it (so no sign, space or leading zero the format does not put there).
static int is_entry_name(int index, const char *path, size_t len)
{
    const HistoryName &e = history_names[index];
    const size_t head = shapes.of[index].head;
    if (!shapes.of[index].numbered)
        return head == len && std::memcmp(e.name, path, len) == 0;
    if (len <= head || std::memcmp(e.name, path, head) != 0)
        return 0;
    long long n = 0;
    size_t digits = 0;
    while (head + digits < len && digits < 9 && path[head + digits] >= '0' && path[head + digits] <= '9')
        n = n * 10 + (path[head + digits++] - '0');
    if (digits == 0 || n < e.first || n >= (long long)e.first + e.count)
        return 0;
    char made[HISTORY_NAME_MAX];
    const int m = std::snprintf(made, sizeof made, e.name, (int)n);
    return m > 0 && (size_t)m == len && std::memcmp(made, path, len) == 0;
}

int undo_history_name(const char *path)
{
    const size_t len = strnlen(path, HISTORY_NAME_MAX);
    if (len == HISTORY_NAME_MAX)
        return 0;
    const int temp = len > 4 && std::memcmp(path + len - 4, ".tmp", 4) == 0;
    for (int i = 0; i < HISTORY_NAME_ENTRIES; ++i)
        if (is_entry_name(i, path, len) ||
            (temp && (history_names[i].flags & HISTORY_TEMP) && is_entry_name(i, path, len - 4)))
            return 1;
    return 0;
}
