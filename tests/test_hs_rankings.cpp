// High-school rankings: the fresh world, ties by school number, the seven
// fastest only, gapless prefectural ranks, and a check against an adjacent
// exchange sort on random keys with many ties.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "tests/check.h"
#include "tests/fake_platform.h"

// Deals runners out to schools in turn, so runner k * NUM_HIGH_SCHOOLS + s is the k-th runner of
// school s, an index main relies on later. A fame_mod of 0 gives every school fame 0 and draws no
// random number.
static void lay_out_world(int fame_mod)
{
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        high_schools[s].prefecture = s % NUM_PREFECTURES;
        high_schools[s].fame = fame_mod ? (int)(fake::next_u64() % fame_mod) : 0;
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        r.school = i % NUM_HIGH_SCHOOLS;
        // The 1500 m keys run from 240 to 336 and repeat every 97 runners.
        r.best_1500 = 240 + i % 97;
        r.best_5000 = NO_RECORD_D;
        r.best_10000 = NO_RECORD_D;
    }
}

// Ascending by key with adjacent exchanges of strictly greater neighbours.
static std::vector<int> exchange_order(const std::vector<double>& key)
{
    std::vector<int> order(key.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = (int)i;
    // Writing pass + 1 < size, not pass < size - 1, keeps the unsigned bound from wrapping when
    // the list is empty.
    for (size_t pass = 0; pass + 1 < order.size(); ++pass) {
        bool swapped = false;
        // Each pass carries the largest remaining key to the end, so the last pass entries are
        // already in place.
        for (size_t j = 0; j + 1 < order.size() - pass; ++j)
            if (key[order[j]] > key[order[j + 1]]) {
                // Equal keys are never exchanged, so ties stay in index order, which is the tie
                // rule the rankings are held to.
                std::swap(order[j], order[j + 1]);
                swapped = true;
            }
        if (!swapped)
            break;
    }
    return order;
}

// Places count from 0 and both lists are indexed by school number, not by rank.
struct Ranks {
    std::vector<int> national, prefecture;
};

// Turns an order into places: order {2, 0, 1} gives national places 1, 2, 0 for schools 0, 1, 2. A
// school's prefectural place is the number of schools of its prefecture met before it.
static Ranks places_of(const std::vector<int>& order)
{
    Ranks r{std::vector<int>(order.size()), std::vector<int>(order.size())};
    int seen[NUM_PREFECTURES] = {};
    for (size_t k = 0; k < order.size(); ++k) {
        r.national[order[k]] = (int)k;
        r.prefecture[order[k]] = seen[high_schools[order[k]].prefecture]++;
    }
    return r;
}

// Rebuilds the rankings from the live keys and compares them with the stored ones, so
// recompute_hs_rankings must have run since the last change to fame, times or schools.
static void check_against_reference()
{
    std::vector<double> fame_key(NUM_HIGH_SCHOOLS);
    // Negated because the sort is ascending and the highest fame ranks first; ties still go to the
    // lower school number.
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        fame_key[s] = -(double)high_schools[s].fame;
    Ranks fame = places_of(exchange_order(fame_key));
    int bad = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        bad += high_schools[s].fame_rank_national != fame.national[s] ||
               high_schools[s].fame_rank_prefecture != fame.prefecture[s];
    CHECK_EQ(bad, 0);

    for (int d = 0; d < 3; ++d) {
        auto best = [d](int i) {
            const HighSchoolRunner& r = high_school_runners[i];
            return d == 0 ? r.best_1500 : d == 1 ? r.best_5000 : r.best_10000;
        };
        std::vector<int> runners(HS_RUNNERS);
        for (int i = 0; i < HS_RUNNERS; ++i)
            runners[i] = i;
        // Runners are taken fastest first, so a school's first seven are its best and its sum is
        // built in ascending order, which matters for the rounding of fractional times.
        std::stable_sort(runners.begin(), runners.end(), [&](int a, int b) { return best(a) < best(b); });
        std::vector<double> sum(NUM_HIGH_SCHOOLS, 0.0);
        std::vector<int> count(NUM_HIGH_SCHOOLS, 0);
        for (int i : runners) {
            int s = high_school_runners[i].school;
            // The range test comes before count[s], since a school number outside the table would
            // index past it.
            if (s < 0 || s >= NUM_HIGH_SCHOOLS || count[s] >= 7)
                continue;
            sum[s] += best(i);
            count[s]++;
        }
        // Ranks follow the sum, not the truncated average: sums of 700 and 706 both average 100,
        // yet 700 ranks ahead. A school with fewer than seven runners keeps its smaller sum, still
        // divided by 7.
        Ranks ranks = places_of(exchange_order(sum));
        bad = 0;
        for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
            bad += high_schools[s].best7_rank_national[d] != ranks.national[s] ||
                   high_schools[s].best7_rank_prefecture[d] != ranks.prefecture[s] ||
                   high_schools[s].best7_average[d] != (int)(sum[s] / 7.0);
        CHECK_EQ(bad, 0);
    }
}

static void check_prefectures_gapless()
{
    for (int kind = 0; kind < 4; ++kind) {
        std::vector<std::vector<int>> seen(NUM_PREFECTURES);
        for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
            const HighSchool& h = high_schools[s];
            seen[h.prefecture].push_back(kind == 0 ? h.fame_rank_prefecture : h.best7_rank_prefecture[kind - 1]);
        }
        int bad = 0;
        for (auto& v : seen) {
            std::sort(v.begin(), v.end());
            // Sorted ranks must equal their own index, so 0, 1, 1 fails at index 2, whether from a
            // duplicate or a gap.
            for (size_t i = 0; i < v.size(); ++i)
                bad += v[i] != (int)i;
        }
        CHECK_EQ(bad, 0);
    }
}

int main()
{
    // Right after a new game: equal fame and no 5000 or 10000 m times.
    fake::reset();
    lay_out_world(0);
    recompute_hs_rankings();
    CHECK(!fake::drawn_text.empty() && fake::drawn_text[0] == "計算しながら走り込み中です…");
    int bad = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        const HighSchool& h = high_schools[s];
        // With all fame tied, rank is school order. For 47 prefectures, school 100 is in
        // prefecture 6 behind schools 6 and 53, so its place is 100 / 47 = 2.
        bad += h.fame_rank_national != s || h.fame_rank_prefecture != s / NUM_PREFECTURES;
        // Starts at 1 because the 1500 m times differ here.
        for (int d = 1; d < 3; ++d)
            bad += h.best7_average[d] != NO_RECORD || h.best7_rank_national[d] != s ||
                   h.best7_rank_prefecture[d] != s / NUM_PREFECTURES;
    }
    CHECK_EQ(bad, 0);
    check_against_reference();

    // Equal fame: the lower school number ranks first.
    high_schools[900].fame = 50;
    high_schools[12].fame = 50;
    high_schools[12 + NUM_PREFECTURES].fame = 50;     // same prefecture as 12
    recompute_hs_rankings();
    CHECK_EQ(high_schools[12].fame_rank_national, 0);
    CHECK_EQ(high_schools[12 + NUM_PREFECTURES].fame_rank_national, 1);
    CHECK_EQ(high_schools[900].fame_rank_national, 2);
    CHECK_EQ(high_schools[12].fame_rank_prefecture, 0);
    CHECK_EQ(high_schools[12 + NUM_PREFECTURES].fame_rank_prefecture, 1);
    CHECK_EQ(high_schools[0].fame_rank_national, 3);

    // Only the seven fastest count: school 3 has fifteen quick runners, the
    // eighth of them faster than anyone of school 4.
    for (int k = 0; k < HS_RUNNERS_PER_SCHOOL; ++k) {
        high_school_runners[k * NUM_HIGH_SCHOOLS + 3].best_1500 = 100 + k;
        high_school_runners[k * NUM_HIGH_SCHOOLS + 4].best_1500 = 200 + k;
    }
    recompute_hs_rankings();
    // The seven fastest run 100 to 106, which sum to 721 and average 103; all fifteen would
    // average 107.
    CHECK_EQ(high_schools[3].best7_average[0], 103);
    CHECK_EQ(high_schools[4].best7_average[0], 203);
    CHECK_EQ(high_schools[3].best7_rank_national[0], 0);
    CHECK_EQ(high_schools[4].best7_rank_national[0], 1);

    // A runner whose school number is out of range is left out.
    high_school_runners[5].school = 99999;
    high_school_runners[6].school = -3;
    // A time of 1 would beat every other runner's if it were credited to a school.
    high_school_runners[5].best_1500 = 1;
    recompute_hs_rankings();
    CHECK_EQ(high_schools[3].best7_rank_national[0], 0);
    high_school_runners[5].school = 5;
    high_school_runners[6].school = 6;

    // Random keys with many ties against the exchange order.
    platform_seed_rand(99);
    // Resets every runner's school and times set above, with fame now drawn from 0 to 11.
    lay_out_world(12);
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        r.best_1500 = 230 + (int)(fake::next_u64() % 40);
        r.best_5000 = fake::next_u64() % 3 ? 800 + (int)(fake::next_u64() % 60) : NO_RECORD_D;
        r.best_10000 = fake::next_u64() % 4 ? NO_RECORD_D : 1700 + (fake::next_u64() % 400) * 0.5;
    }
    recompute_hs_rankings();
    check_against_reference();
    check_prefectures_gapless();

    // Runners spread unevenly (schools with none, few or dozens, some numbers
    // out of range) and times with fractions, whose sums depend on the order
    // they are added in.
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        // About a third of the runners move to numbers -3 to 196, so both negative numbers and
        // crowded low schools occur.
        if (fake::next_u64() % 3 == 0)
            r.school = (int)(fake::next_u64() % 200) - 3;
        // Hundredths have mostly no exact binary form, unlike the whole and half values used
        // before.
        r.best_5000 = 800 + (int)(fake::next_u64() % 6000) * 0.01;
    }
    recompute_hs_rankings();
    check_against_reference();
    check_prefectures_gapless();
    return check_summary();
}
