// The league totals after the league half of May 25: each division ranked by
// its points (ties decided by a coin on every comparison), fame for the
// first eight of division 1, the season stored, two up and two down between
// neighbouring divisions, titles, seasons and best finishes, the chronicles.
#include "core/chronicle.h"
#include "core/game_values.h"
#include "meets/meet_common.h"
#include "meets/univ_meets.h"
#include "platform/platform.h"
#include "race/univ_history.h"

// Closes a league season for all universities: ranks the four divisions, moves universities
// between them and writes the chronicles. The current division, place and points are copied to the
// previous_ arrays and then cleared, and everything later, chronicle texts included, reads those
// copies. The order of steps therefore matters, and total_univ_league must run once a season: a
// second call would count another season and store zero points. Slot 0 of this table is null so
// that a division number indexes it directly.
static int* const seasons_in_division[5] = {nullptr, league_seasons_division1, league_seasons_division2,
                                            league_seasons_division3, league_seasons_division4};

static int valid_division(int d)
{
    return d >= 1 && d <= 4;
}

// Division d by points, highest first, equal points swapped on a coin every
// time they meet; the universities of other divisions (key -1) take part.
static void rank_division(int d)
{
    // A key of -1 sinks the other divisions below any university of this one with 0 or more
    // points.
    int keys[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        keys[u] = league_division[u] == d ? league_points[u] : -1;
        university_order[u] = u;
    }
    for (int pass = 0; pass < NUM_UNIVERSITIES - 1; ++pass)
        for (int j = 0; j < NUM_UNIVERSITIES - 1; ++j) {
            // GetRand(99) gives 0 to 99, so a tie swaps half the time. Each tie met draws a
            // number, even between two -1 keys, so cutting passes short would change the random
            // sequence.
            int swap = keys[j + 1] > keys[j] || (keys[j + 1] == keys[j] && GetRand(99) < 50);
            if (!swap)
                continue;
            int k = keys[j];
            keys[j] = keys[j + 1];
            keys[j + 1] = k;
            int u = university_order[j];
            university_order[j] = university_order[j + 1];
            university_order[j + 1] = u;
        }
    static const int title_fame[8] = {150, 100, 80, 50, 40, 30, 20, 10};
    // Only the division's own universities take its places and fame.
    for (int k = 0; k < 10; ++k) {
        int u = university_order[k];
        // The first university from another division ends the list: a division of seven fills
        // places 1 to 7.
        if (league_division[u] != d)
            break;
        if (d == 1 && k < 8)
            add_fame(universities[u].fame, title_fame[k]);
        league_standing_places[u] = k + 1;
    }
}

static void division_lines(FILE* f, int d)
{
    // Needs the previous_ arrays already stored; place 0, meaning unranked, is never printed.
    for (int k = 1; k <= 10; ++k)
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            if (previous_league_division[u] == d && previous_league_place[u] == k)
                chronicle_more(f, "%d位 %s大学 %d点", k, universities[u].name, previous_league_points[u]);
}

static void totals_block(FILE* f, int u, int)
{
    int was = previous_league_division[u], now = league_division[u];
    chronicle_first(f, "大学 対校戦%d部総合成績", was);
    division_lines(f, was);
    // A lower division number is the higher division, so now < was is a promotion.
    if (now == was)
        chronicle_more(f, "%s大学は%d部残留", universities[u].name, was);
    else if (now < was)
        chronicle_more(f, "%s大学は%d部へ昇格", universities[u].name, now);
    else
        chronicle_more(f, "%s大学は%d部へ降格", universities[u].name, now);
    chronicle_end(f);
}

int total_univ_league()
{
    // Counted before the moves, so the season goes to the division it was competed in.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (valid_division(league_division[u]))
            ++seasons_in_division[league_division[u]][u];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        league_standing_places[u] = 0;
    for (int d = 1; d <= 4; ++d)
        rank_division(d);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        previous_league_division[u] = league_division[u];
        previous_league_place[u] = league_standing_places[u];
        previous_league_points[u] = league_points[u];
        league_division[u] = league_standing_places[u] = league_points[u] = 0;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int d = previous_league_division[u], p = previous_league_place[u];
        // Second in division 2 goes to 1 and ninth there goes to 3; division 1 has no way up and
        // division 4 none down.
        if (valid_division(d) && p >= 1)
            league_division[u] = d != 1 && p <= 2 ? d - 1 : d != 4 && p >= 9 ? d + 1 : d;
        else
            league_division[u] = d;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (previous_league_division[u] == 1 && previous_league_place[u] == 1) {
            ++league_division1_titles[u];
            break;
        }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int d = previous_league_division[u], p = previous_league_place[u];
        if (!valid_division(d) || p < 1)
            continue;
        // Packed as division * 10000 + place: 20003 is third in division 2, and 0 means no finish
        // yet. Division outweighs place, so 10009 beats 20001.
        int b = league_best_finish[u], bd = b / 10000, bp = b % 10000;
        if (bd == 0 || bd > d || (bd == d && bp > p))
            league_best_finish[u] = d * 10000 + p;
    }

    if (!write_univ_school_chronicles(totals_block, 0))
        return 0;
    FILE* f = chronicle_open(CHRONICLE_LEAGUE);
    for (int d = 1; d <= 4; ++d) {
        chronicle_first(f, "大学 対校戦%d部総合成績", d);
        division_lines(f, d);
    }
    chronicle_end(f);
    // A nonzero result ends the game; the totals and moves are already made by then.
    if (ProcessMessage() != 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}
