// The university side of the shared view rows, for the live views and the
// replays alike: the race comes from the live world or the last-race copies.
#include "core/game_values.h"
#include "race_view/view_keys.h"
#include "race_view/view_links.h"
#include "race_view/view_loop.h"

void univ_loop_source(const ViewLoopPass& p, UnivRaceSource* s)
{
    if (p.race->replay)
        last_race_univ_source(s);
    else
        live_univ_source(s);
}

void univ_loop_analysis(const ViewLoopPass& p)
{
    int code = p.race->univ->race->race_code;
    if (p.race->replay)
        univ_replay_time_analysis_loop(code);
    else
        univ_time_analysis_loop(code);
}

// The followed university as the last frame left the order; nothing when
// the target is not a university.
void univ_loop_graph(const ViewLoopPass& p)
{
    int u = univ_followed_team();
    if (u >= 0)
        show_position_graph(u, 1, p.race->replay, team_distance[u]);
}

void univ_loop_follow_player(const ViewLoopPass& p)
{
    UnivRaceSource s;
    univ_loop_source(p, &s);
    view_key_follow_player(*p.race->univ, s);
}

int univ_loop_next_target(const ViewLoopPass& p)
{
    UnivRaceSource s;
    univ_loop_source(p, &s);
    return view_key_next_target(*p.race->univ, s);
}

int univ_loop_previous_target(const ViewLoopPass& p)
{
    UnivRaceSource s;
    univ_loop_source(p, &s);
    return view_key_previous_target(*p.race->univ, s);
}
