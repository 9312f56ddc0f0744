/*
 * Sorts the runner pools by entry time and deals the first-years out to schools by weighted random
 * draw. Each assign function sorts its pool, works out one weight per school, lets draw_freshmen
 * place the runners in sorted order, and then recounts the result from the runners themselves.
 * Faster runners choose while more schools are open; later ones share what is left. Grades, entry
 * times and fame must be set beforehand, and for universities also the facilities, since their
 * scouting effect enters the weights.
 */
#include "menu/freshmen.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "core/world.h"
#include "menu/new_game_screen.h"
#include "platform/platform.h"

// Stable ascending merge sort of (key, id) pairs.
static int sort_scratch_ids[HS_RUNNERS];
// Both pools share this scratch space, so no sort may exceed HS_RUNNERS entries.
static double sort_scratch_keys[HS_RUNNERS];

// Works bottom-up: sorted runs of 1, 2, 4 and so on are merged in pairs, with each id moving
// alongside its key.
static void sort_by_key(int *ids, double *keys, int n)
{
    for (int width = 1; width < n; width *= 2) {
        for (int lo = 0; lo < n; lo += 2 * width) {
            // Clipping to n handles a short or absent right run: with n = 5, width = 2 and lo = 4,
            // both mid and hi become 5, and the last entry is simply copied.
            int mid = lo + width < n ? lo + width : n;
            int hi = lo + 2 * width < n ? lo + 2 * width : n;
            int a = lo, b = mid, o = lo;
            while (a < mid && b < hi) {
                // Take from the right run only when strictly smaller: equal keys keep their order.
                if (keys[b] < keys[a]) {
                    sort_scratch_ids[o] = ids[b];
                    sort_scratch_keys[o++] = keys[b++];
                } else {
                    sort_scratch_ids[o] = ids[a];
                    sort_scratch_keys[o++] = keys[a++];
                }
            }
            while (a < mid) {
                sort_scratch_ids[o] = ids[a];
                sort_scratch_keys[o++] = keys[a++];
            }
            while (b < hi) {
                sort_scratch_ids[o] = ids[b];
                sort_scratch_keys[o++] = keys[b++];
            }
        }
        // Copying back after each pass gives the next one the longer runs to read and leaves the
        // final result in the caller's arrays.
        for (int k = 0; k < n; ++k) {
            ids[k] = sort_scratch_ids[k];
            keys[k] = sort_scratch_keys[k];
        }
    }
}

void order_univ_by_entry_time(int freshmen_only)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner &r = university_runners[i];
        // Restarting from pool order makes ties fall to the lower runner index, whatever an
        // earlier sort left here.
        university_sort_ids[i] = i;
        university_sort_keys[i] = !freshmen_only || r.grade == 1 ? (double)r.entry_5000 : NO_TIME_D;
    }
    sort_by_key(university_sort_ids, university_sort_keys, UNIV_RUNNERS);
}

void order_hs_freshmen_by_entry_time()
{
    for (int j = 0; j < HS_RUNNERS; ++j) {
        const HighSchoolRunner &r = high_school_runners[j];
        hs_sort_ids[j] = j;
        hs_sort_keys[j] = r.grade == 1 ? r.entry_1500 : NO_TIME_D;
    }
    sort_by_key(hs_sort_ids, hs_sort_keys, HS_RUNNERS);
}

// A uniform number 0..total-1; totals beyond the generator's int bound take two draws.
static long long draw_below(long long total)
{
    if (total - 1 <= INT_MAX)
        return GetRand((int)(total - 1));
    // Two 31-bit draws form a number from 0 to 2^62 - 1; the remainder is very nearly even as long
    // as total is far smaller than that.
    long long wide = ((long long)GetRand(INT_MAX) << 31) | GetRand(INT_MAX);
    return wide % total;
}

// Walks the running sum until it passes the drawn number. Weights 3, 0, 5 with total 8 give index
// 0 for draws 0..2 and index 2 for 3..7. A total that differs from the positive sum would skew the
// odds or run off the end to -1.
int draw_weighted(const long long *weights, int n, long long total)
{
    if (total <= 0)
        return -1;
    long long x = draw_below(total);
    long long sum = 0;
    for (int k = 0; k < n; ++k) {
        if (weights[k] <= 0)
            continue;
        sum += weights[k];
        if (x < sum)
            return k;
    }
    return -1;
}

// The plain weights stay unchanged during a draw; the open weights are a working copy in which
// full schools drop to 0.
static long long univ_weight[NUM_UNIVERSITIES];
static long long univ_open_weight[NUM_UNIVERSITIES];
static int univ_count[NUM_UNIVERSITIES];
static long long hs_weight[NUM_HIGH_SCHOOLS];
static long long hs_open_weight[NUM_HIGH_SCHOOLS];
static int hs_count[NUM_HIGH_SCHOOLS];

// Ignores zero and negative weights just as draw_weighted does, so that the two agree on the
// total.
static long long positive_total(const long long *weights, int n)
{
    long long t = 0;
    for (int k = 0; k < n; ++k)
        if (weights[k] > 0)
            t += weights[k];
    return t;
}

// Draws each first-year of the sorted order into an open school; a school
// closes once it has per_school first-years.
static void draw_freshmen(const int *order, int pool, int schools, int per_school, const long long *weight,
                          long long *open_weight, int *count, int univ)
{
    for (int k = 0; k < schools; ++k) {
        count[k] = 0;
        open_weight[k] = weight[k];
    }
    long long total = positive_total(open_weight, schools);
    for (int p = 0; p < pool; ++p) {
        int runner = order[p];
        int grade = univ ? university_runners[runner].grade : high_school_runners[runner].grade;
        if (grade != 1)
            continue;
        int k = draw_weighted(open_weight, schools, total);
        if (k < 0)
            continue;  // no school open with a positive weight: the runner stays, the count check reports
        if (univ)
            university_runners[runner].university = k;
        else
            high_school_runners[runner].school = k;
        // The weight must leave the total before it is cleared. With weights 3 and 5, filling the
        // second school takes total from 8 to 3; once all are full it is 0 and draw_weighted
        // returns -1.
        if (++count[k] == per_school) {
            total -= open_weight[k];
            open_weight[k] = 0;
        }
    }
}

// Counts each school's first-years after the draw; the first miss (total, then
// the lowest school number) is shown and ends the new game.
static int check_freshman_counts(int univ, int *count)
{
    int schools = univ ? NUM_UNIVERSITIES : NUM_HIGH_SCHOOLS;
    int per_school = univ ? UNIV_RUNNERS_PER_GRADE : HS_RUNNERS_PER_GRADE;
    for (int k = 0; k < schools; ++k)
        count[k] = 0;
    int total = 0;
    if (univ) {
        for (const UniversityRunner &r : university_runners)
            if (r.grade == 1) {
                // A runner the draw left unplaced is counted at the school it already had, so that
                // number must be a valid index too.
                ++count[r.university];
                ++total;
            }
    } else {
        for (const HighSchoolRunner &r : high_school_runners)
            if (r.grade == 1) {
                ++count[r.school];
                ++total;
            }
    }
    char message[160];
    // The total depends only on how many runners are in grade 1, so a miss here points to the
    // grades; a miss in the loop below points to the draw.
    if (total != schools * per_school) {
        std::snprintf(message, sizeof message,
                      univ ? "新入生の割振りに失敗、合計人数%d Hit Any Key"
                           : "高校新入生の割振りに失敗、合計人数%d Hit Any Key",
                      total);
        show_new_game_failure(0, 150, message);
        return 0;
    }
    for (int k = 0; k < schools; ++k)
        if (count[k] != per_school) {
            std::snprintf(message, sizeof message,
                          univ ? "新入生の割振りに失敗、%s大学割振り人数%d Hit Any Key"
                               : "高校新入生の割振りに失敗、%s高校割振り人数%d Hit Any Key",
                          univ ? universities[k].name : high_schools[k].name, count[k]);
            show_new_game_failure(0, 150, message);
            return 0;
        }
    return 1;
}

int assign_univ_freshmen()
{
    order_univ_by_entry_time(1);
    int top = -999;
    for (const University &u : universities)
        if (u.fame > top)
            top = u.fame;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int scouting = 0;
        for (const FacilityDef &d : facility_defs)
            if (d.owned[u] == 1)
                scouting += d.scout_effect;
        // The bonus scales with the highest fame, so little-known universities still get a share.
        // With top 100, fame 40 and scouting 5 it is 1.5 * 100 / 20 = 7.5, cut to 7, for a weight
        // of 47.
        univ_weight[u] = (long long)universities[u].fame + (long long)std::trunc((0.1 * scouting + 1.0) * top / 20.0);
    }
    draw_freshmen(university_sort_ids, UNIV_RUNNERS, NUM_UNIVERSITIES, UNIV_RUNNERS_PER_GRADE, univ_weight,
                  univ_open_weight, univ_count, 1);
    return check_freshman_counts(1, univ_count);
}

int assign_hs_freshmen()
{
    order_hs_freshmen_by_entry_time();
    // Fame alone counts here, with no bonus: a school with fame 0 or below is never drawn, and the
    // count check then fails.
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k)
        hs_weight[k] = high_schools[k].fame;
    draw_freshmen(hs_sort_ids, HS_RUNNERS, NUM_HIGH_SCHOOLS, HS_RUNNERS_PER_GRADE, hs_weight, hs_open_weight,
                  hs_count, 0);
    return check_freshman_counts(0, hs_count);
}
