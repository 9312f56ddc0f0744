// The ranges a load of the save set holds the saved ints to, for the code
// that builds a world to be saved and loaded (the tests' and the benchmarks'
// fixtures). The game reaches them only through the load.
#pragma once

// Every saved int with a range the load holds it to, refused or brought into
// range: fn(field, stride, count, min, max) walks count records stride bytes
// apart from field.
void for_each_saved_range(void (*fn)(const void *field, long stride, int count, int min, int max));

// In memory: each word out of its range takes the lowest value of the range.
inline void make_world_loadable()
{
    for_each_saved_range([](const void *field, long stride, int count, int min, int max) {
        for (int i = 0; i < count; ++i) {
            int *v = (int *)((char *)field + (long)i * stride);
            if (*v < min || *v > max)
                *v = min;
        }
    });
}
