// Feeds the season rules exact draws: season_rand returns the queued values
// in order (each checked against its bound), then falls back to 0.
#pragma once

#include "season/draws.h"
#include "tests/check.h"

inline int g_draws[64];
inline int g_draw_count = 0;
inline int g_draw_at = 0;
inline int g_draw_bounds[64];
inline int g_draws_taken = 0;

inline int scripted_rand(int bound)
{
    if (g_draws_taken < 64)
        g_draw_bounds[g_draws_taken] = bound;
    ++g_draws_taken;
    if (g_draw_at >= g_draw_count)
        return 0;
    int v = g_draws[g_draw_at++];
    CHECK(v >= 0 && v <= (bound > 0 ? bound : 0));
    return v;
}

template <typename... T>
inline void script_draws(T... values)
{
    int list[] = {values..., 0};
    g_draw_count = (int)sizeof...(values);
    for (int i = 0; i < g_draw_count; ++i)
        g_draws[i] = list[i];
    g_draw_at = 0;
    g_draws_taken = 0;
    season_rand = scripted_rand;
}
