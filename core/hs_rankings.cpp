// High-school rankings: by fame and by the best-7 sums at three distances,
// nationally and within each prefecture.
#include <algorithm>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "platform/platform.h"

struct RankEntry {
    double key;
    int index;
};

static RankEntry school_entries[NUM_HIGH_SCHOOLS];
static RankEntry runner_entries[HS_RUNNERS];
static double best7_sum[NUM_HIGH_SCHOOLS];
static int best7_count[NUM_HIGH_SCHOOLS];
static int prefecture_seen[NUM_PREFECTURES];

// Ascending key, ties by ascending index: a total order, so the result is
// the one a stable sort gives.
static bool entry_before(const RankEntry& a, const RankEntry& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    return a.index < b.index;
}

// A key that orders: a NaN read from a file sorts last.
static double sortable(double key)
{
    return key != key ? 1e300 : key;
}

static int national_place[NUM_HIGH_SCHOOLS];
static int prefecture_place[NUM_HIGH_SCHOOLS];

// Walks the sorted schools and hands out national and prefectural places.
// A school with a prefecture out of range gets prefectural place 0.
static void assign_school_places()
{
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        prefecture_seen[p] = 0;
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k) {
        int s = school_entries[k].index;
        int p = high_schools[s].prefecture;
        national_place[s] = k;
        prefecture_place[s] = p >= 0 && p < NUM_PREFECTURES ? prefecture_seen[p]++ : 0;
    }
}

static double runner_best(const HighSchoolRunner& r, int distance)
{
    return distance == 0 ? r.best_1500 : distance == 1 ? r.best_5000 : r.best_10000;
}

static void rank_best7(int distance)
{
    for (int i = 0; i < HS_RUNNERS; ++i) {
        runner_entries[i].key = sortable(runner_best(high_school_runners[i], distance));
        runner_entries[i].index = i;
    }
    std::sort(runner_entries, runner_entries + HS_RUNNERS, entry_before);
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        best7_sum[s] = 0;
        best7_count[s] = 0;
    }
    for (int k = 0; k < HS_RUNNERS; ++k) {
        const HighSchoolRunner& r = high_school_runners[runner_entries[k].index];
        int s = r.school;
        if (s < 0 || s >= NUM_HIGH_SCHOOLS)
            continue;
        if (best7_count[s] < 7) {
            best7_sum[s] += runner_best(r, distance);
            best7_count[s] += 1;
        }
    }
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        school_entries[s].key = sortable(best7_sum[s]);
        school_entries[s].index = s;
    }
    std::sort(school_entries, school_entries + NUM_HIGH_SCHOOLS, entry_before);
    assign_school_places();
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        high_schools[s].best7_rank_national[distance] = national_place[s];
        high_schools[s].best7_rank_prefecture[distance] = prefecture_place[s];
        high_schools[s].best7_average[distance] = trunc_to_int(best7_sum[s] / 7.0);
    }
}

void recompute_hs_rankings()
{
    ClearDrawScreen();
    DrawStringToHandle(240, 372, "計算しながら走り込み中です…", GetColor(200, 200, 200), font_16);
    ScreenFlip();

    // Highest fame first: sort on the negated fame.
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        school_entries[s].key = -(double)high_schools[s].fame;
        school_entries[s].index = s;
    }
    std::sort(school_entries, school_entries + NUM_HIGH_SCHOOLS, entry_before);
    assign_school_places();
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        high_schools[s].fame_rank_national = national_place[s];
        high_schools[s].fame_rank_prefecture = prefecture_place[s];
    }

    for (int d = 0; d < 3; ++d)
        rank_best7(d);
}
