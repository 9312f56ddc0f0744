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
static double best7_sum[NUM_HIGH_SCHOOLS];
static int prefecture_seen[NUM_PREFECTURES];

// The fields the best-7 ranking reads, copied once per call: the records are
// large, and reading them in place three times over would cost far more than
// the ranking itself.
static int runner_school[HS_RUNNERS];
static double runner_time[3][HS_RUNNERS];

// Each school's seven fastest runners so far, fastest first: their sort keys
// and their times.
static double fastest_key[NUM_HIGH_SCHOOLS][7];
static double fastest_time[NUM_HIGH_SCHOOLS][7];
static int fastest_count[NUM_HIGH_SCHOOLS];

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

// The sum of each school's seven fastest times at one distance, the same sum
// a walk of all runners in (time, pool index) order gives: runners are taken
// in pool order and a later one displaces a kept one only when strictly
// faster, and each sum adds its times fastest first.
static void sum_fastest_seven(int distance)
{
    const double* times = runner_time[distance];
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        fastest_count[s] = 0;
    for (int i = 0; i < HS_RUNNERS; ++i) {
        int s = runner_school[i];
        if (s < 0 || s >= NUM_HIGH_SCHOOLS)
            continue;
        double key = sortable(times[i]);
        int n = fastest_count[s];
        if (n == 7 && !(key < fastest_key[s][6]))
            continue;
        int k = n < 7 ? n : 6;
        for (; k > 0 && key < fastest_key[s][k - 1]; --k) {
            fastest_key[s][k] = fastest_key[s][k - 1];
            fastest_time[s][k] = fastest_time[s][k - 1];
        }
        fastest_key[s][k] = key;
        fastest_time[s][k] = times[i];
        if (n < 7)
            fastest_count[s] = n + 1;
    }
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        double sum = 0;
        for (int k = 0; k < fastest_count[s]; ++k)
            sum += fastest_time[s][k];
        best7_sum[s] = sum;
    }
}

static void rank_best7(int distance)
{
    sum_fastest_seven(distance);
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

    for (int i = 0; i < HS_RUNNERS; ++i) {
        const HighSchoolRunner& r = high_school_runners[i];
        runner_school[i] = r.school;
        runner_time[0][i] = r.best_1500;
        runner_time[1][i] = r.best_5000;
        runner_time[2][i] = r.best_10000;
    }
    for (int d = 0; d < 3; ++d)
        rank_best7(d);
}
