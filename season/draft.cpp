// The recruiting draft: graduates into university slots, first-years into
// schools, the affiliate transfer, the count checks and the negotiations.
#include "season/draft.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/platform.h"
#include "season/finance.h"
#include "season/rollover_message.h"

int draft_fame[NUM_UNIVERSITIES];
int hs_draft_fame[NUM_HIGH_SCHOOLS];
int freshman_order[UNIV_RUNNERS];
int negotiation_tries;
int negotiation_tries_used;
int negotiation_counts[HS_RUNNERS];
int negotiation_signed[HS_RUNNERS];

// Base power of each fresh university slot as its creation left it: a slot
// enrolled again after a won negotiation starts from this value, not from
// the base power of the graduate who held it before.
static double created_base_power[UNIV_RUNNERS];

static int univ_count[NUM_UNIVERSITIES];
static int school_count[NUM_HIGH_SCHOOLS];
// Shared by both draws; the university draft uses only the first NUM_UNIVERSITIES entries.
static long long draw_weights[NUM_HIGH_SCHOOLS];

// ---- ordering ----------------------------------------------------------------

struct KeyedIndex {
    double key;
    int index;
};

// Scratch space of sort_by_keys. Being static, it rules out overlapping sorts, and its size is the
// largest n that can be sorted.
static KeyedIndex keyed[HS_RUNNERS];

static bool keyed_before(const KeyedIndex& a, const KeyedIndex& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    // std::sort is not stable, so the index decides between equal keys and makes the result
    // repeatable.
    return a.index < b.index;
}

void sort_by_keys(const double* keys, int n, int* order)
{
    if (n > HS_RUNNERS)
        n = HS_RUNNERS;
    for (int i = 0; i < n; ++i) {
        double k = keys[i];
        // Only NaN differs from itself. Left in place it would break the strict ordering std::sort
        // requires, so it becomes a huge key instead.
        keyed[i].key = k != k ? 1e300 : k;
        keyed[i].index = i;
    }
    std::sort(keyed, keyed + n, keyed_before);
    for (int i = 0; i < n; ++i)
        order[i] = keyed[i].index;
}

long long draw_upto(long long bound)
{
    if (bound <= 0)
        return GetRand(0);
    if (bound <= INT_MAX)
        return GetRand((int)bound);
    // Bounds this wide come only from fame sums near the fame cap; the
    // modulo bias of a 62-bit draw is far below one in a million there.
    unsigned long long hi = (unsigned long long)GetRand(INT_MAX);
    // Two 31-bit draws are joined, the first as the high half; the modulo by bound + 1 keeps bound
    // itself reachable.
    unsigned long long lo = (unsigned long long)GetRand(INT_MAX);
    return (long long)(((hi << 31) | lo) % ((unsigned long long)bound + 1));
}

// Index of the first weight whose running sum passes a draw below the total;
// -1 when the total is 0.
static int draw_weighted(const long long* weights, int n)
{
    long long total = 0;
    for (int i = 0; i < n; ++i)
        total += weights[i];
    if (total <= 0)
        return -1;
    // With weights 3, 0, 2 the draw is 0 to 4: 0 to 2 pick index 0, 3 and 4 pick index 2. A weight
    // of 0 adds nothing to the running sum, so a full team cannot be picked.
    long long r = draw_upto(total - 1);
    long long sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += weights[i];
        if (r < sum)
            return i;
    }
    return n - 1;
}

// The weight of a school or university with room left: at least 1, so that
// a fame of 0 or below still draws and the draw can always place a runner.
static long long room_weight(long long w)
{
    return w < 1 ? 1 : w;
}

// ---- university draft ---------------------------------------------------------

static int valid_hs(int h)
{
    return h >= 0 && h < HS_RUNNERS;
}

static int valid_univ_slot(int u)
{
    return u >= 0 && u < UNIV_RUNNERS;
}

// Copies a fixed-size field that may fill its array without a terminator: the bytes go through a
// terminated buffer before copy_text_cut reads them as a string. src must have at least src_size
// readable bytes, up to MEMO_LEN.
static void copy_field_text(char* dst, int dst_size, const char* src, int src_size)
{
    char buf[MEMO_LEN + 1];
    int n = src_size < MEMO_LEN ? src_size : MEMO_LEN;
    std::memcpy(buf, src, (size_t)n);
    buf[n] = 0;
    copy_text_cut(dst, dst_size, buf);
}

// Overwrites the runner in slot u but leaves his grade and university alone, so a slot reused
// after a negotiation stays with the same university. An invalid slot or runner changes nothing.
void enroll_hs_graduate(int u, int h)
{
    if (!valid_univ_slot(u) || !valid_hs(h))
        return;
    const HighSchoolRunner& src = high_school_runners[h];
    UniversityRunner& r = university_runners[u];
    // The whole school record is kept because the affiliate transfer reads its school and
    // record_destinations reads its id.
    university_runner_hs_careers[u] = src;

    copy_field_text(r.name, NAME_LEN, src.name, NAME_LEN);
    copy_field_text(r.memo, MEMO_LEN, src.memo, MEMO_LEN);
    r.growth_limit = src.growth_limit;
    r.curve_a = src.curve_a;
    r.curve_b = src.curve_b;
    r.recovery = src.recovery;
    r.stability = src.stability;
    r.condition = src.condition;
    r.condition_trend = src.condition_trend;
    r.willpower = src.willpower;
    r.charisma = src.charisma;
    r.wind_tolerance = src.wind_tolerance;
    r.heat_tolerance = src.heat_tolerance;
    r.cold_tolerance = src.cold_tolerance;
    r.uphill = src.uphill;
    r.downhill = src.downhill;
    r.solo_running = src.solo_running;
    r.best_5000 = r.recent_5000 = r.entry_5000 = trunc_to_int(src.best_5000);
    r.best_10000 = r.recent_10000 = trunc_to_int(src.best_10000);
    double base = created_base_power[u];
    // The lower of the two base powers wins: 5200 from school against 5000 for the slot gives
    // 5000.
    r.base_running_power = src.base_running_power < base ? src.base_running_power : base;
    // Comes last because the curve and the base power have just been replaced.
    refresh_univ_theory_times(u);
}

// Base weights of the universities: fame plus a share of the top fame that
// grows with scouting.
static void univ_base_weights(long long* w0)
{
    long long top = -999;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        // This snapshot also feeds the odds of the later negotiations.
        draft_fame[u] = universities[u].fame;
        if (draft_fame[u] > top)
            top = draft_fame[u];
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        long long scout = 0;
        for (int f = 0; f < NUM_FACILITIES; ++f)
            if (facility_defs[f].owned[u] == 1)
                scout += facility_defs[f].scout_effect;
        // With scouting effects summing to 5 and a top fame of 2000, the share is 1.5 * 2000 / 20
        // = 150. It is added to the weight of a weak university just as to a strong one.
        double share = (1 + 0.1 * (double)scout) * (double)top / 20;
        // The bounds keep the conversion to long long in range.
        if (share > 9e15)
            share = 9e15;
        if (share < -9e15)
            share = -9e15;
        w0[u] = draft_fame[u] + (long long)share;
    }
}

static void order_freshmen()
{
    // Other grades get NO_TIME_D so that they sort behind the freshmen, which lets the loops over
    // the first UNIV_FRESHMEN entries meet the freshmen fastest first.
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_sort_keys[i] =
            university_runners[i].grade == 1 ? (double)university_runners[i].entry_5000 : NO_TIME_D;
    sort_by_keys(university_sort_keys, UNIV_RUNNERS, freshman_order);
}

static int career_from_player_school(int u)
{
    return university_runner_hs_careers[u].school == player_high_school;
}

// The player's university takes every freshman of his high school that the
// draw put elsewhere, giving up its slowest outsiders while it has any.
static void affiliate_transfer()
{
    for (int p = 0; p < UNIV_FRESHMEN; ++p) {
        int a = freshman_order[p];
        if (!career_from_player_school(a) || university_runners[a].university == player_university)
            continue;
        // Searches from the slowest freshman up for one at the player's university who came from
        // another school. If none is left, runner a stays where the draw put him.
        for (int q = UNIV_FRESHMEN - 1; q >= 0; --q) {
            int b = freshman_order[q];
            if (q == p || career_from_player_school(b) || university_runners[b].university != player_university)
                continue;
            // The two swap universities, so the number of freshmen at each university does not
            // change.
            university_runners[b].university = university_runners[a].university;
            university_runners[a].university = player_university;
            break;
        }
    }
}

static void record_destinations()
{
    // Everybody is cleared first, so a destination of -1 afterwards marks a graduate without a
    // place, which apply_univ_success looks for.
    for (int h = 0; h < HS_RUNNERS; ++h) {
        high_school_runners[h].destination_university = -1;
        high_school_runners[h].destination_runner_slot = -1;
    }
    for (int p = 0; p < UNIV_FRESHMEN; ++p) {
        int u = freshman_order[p];
        if (university_runners[u].grade != 1)
            continue;
        // The id stored in the career record is used as the index into high_school_runners.
        int h = university_runner_hs_careers[u].id;
        if (!valid_hs(h))
            continue;
        high_school_runners[h].destination_university = university_runners[u].university;
        high_school_runners[h].destination_runner_slot = u;
    }
}

// Tests the per-team counts of the new runners; on a failure shows the
// total's or the first short team's message and returns 0.
static int report_counts(int total, int expected, const int* count, int teams, int per_team,
                         const char* total_message, const char* team_message, const char* (*team_name)(int))
{
    // The total is tested before the teams, so a wrong total hides the team messages and only one
    // failure is shown.
    if (total != expected) {
        show_rollover_failure(0, 150, total_message, total);
        return 0;
    }
    for (int t = 0; t < teams; ++t) {
        if (count[t] != per_team) {
            char name[NAME_LEN];
            copy_field_text(name, NAME_LEN, team_name(t), NAME_LEN);
            show_rollover_failure(0, 150, team_message, name, count[t]);
            return 0;
        }
    }
    return 1;
}

static const char* university_name(int u)
{
    return universities[u].name;
}

static const char* school_name(int s)
{
    return high_schools[s].name;
}

int check_univ_freshman_counts()
{
    int count[NUM_UNIVERSITIES] = {};
    int total = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        if (r.grade != 1)
            continue;
        ++total;
        // A freshman with a university out of range still counts in the total but in no team.
        if (r.university >= 0 && r.university < NUM_UNIVERSITIES)
            ++count[r.university];
    }
    return report_counts(total, UNIV_FRESHMEN, count, NUM_UNIVERSITIES, UNIV_RUNNERS_PER_GRADE,
                         "新入生の割振りに失敗、合計人数%d Hit Any Key",
                         "新入生の割振りに失敗、%s大学割振り人数%d Hit Any Key", university_name);
}

int draft_univ_freshmen()
{
    // The 400 fastest third-years over 5000 m fill the fresh slots in pool order.
    for (int h = 0; h < HS_RUNNERS; ++h)
        hs_sort_keys[h] = high_school_runners[h].grade == 3 ? high_school_runners[h].best_5000 : NO_TIME_D;
    sort_by_keys(hs_sort_keys, HS_RUNNERS, hs_sort_ids);
    int k = 0;
    for (int u = 0; u < UNIV_RUNNERS; ++u) {
        if (university_runners[u].grade != 1)
            continue;
        // Must be saved before enroll_hs_graduate, which reads it as the ceiling and then
        // overwrites the slot's base power.
        created_base_power[u] = university_runners[u].base_running_power;
        enroll_hs_graduate(u, hs_sort_ids[k++]);
    }
    // Needs the entry_5000 values that enrolling has just set.
    order_freshmen();

    long long w0[NUM_UNIVERSITIES];
    univ_base_weights(w0);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        univ_count[u] = 0;
    for (int p = 0; p < UNIV_FRESHMEN; ++p) {
        int f = freshman_order[p];
        if (university_runners[f].grade != 1)
            break;
        // Weights are rebuilt for each freshman, so a university drops to 0 as soon as its grade
        // is full and the others share the draw.
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            draw_weights[u] = univ_count[u] < UNIV_RUNNERS_PER_GRADE ? room_weight(w0[u]) : 0;
        int u = draw_weighted(draw_weights, NUM_UNIVERSITIES);
        if (u < 0)
            continue;  // every university is full: the count check reports it
        university_runners[f].university = u;
        ++univ_count[u];
    }

    if (no_affiliate_transfer == 0)
        affiliate_transfer();
    // Has to follow the transfer, or the destinations would name the universities held before the
    // swaps.
    record_destinations();
    return check_univ_freshman_counts();
}

// ---- high-school draw ----------------------------------------------------------

int check_hs_first_year_counts()
{
    // Recounts from the runners themselves, replacing the tallies the draw kept in school_count,
    // so it also holds after negotiations have moved runners.
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        school_count[s] = 0;
    int total = 0;
    for (int h = 0; h < HS_RUNNERS; ++h) {
        const HighSchoolRunner& r = high_school_runners[h];
        if (r.grade != 1)
            continue;
        ++total;
        if (r.school >= 0 && r.school < NUM_HIGH_SCHOOLS)
            ++school_count[r.school];
    }
    return report_counts(total, HS_FIRST_YEARS, school_count, NUM_HIGH_SCHOOLS, HS_RUNNERS_PER_GRADE,
                         "高校新入生の割振りに失敗、合計人数%d Hit Any Key",
                         "高校新入生の割振りに失敗、%s高校割振り人数%d Hit Any Key", school_name);
}

int draft_hs_freshmen()
{
    // First-years are drawn in order of their 1500 m entry time, fastest first; the other grades
    // sort behind them and end the draw loop.
    for (int h = 0; h < HS_RUNNERS; ++h)
        hs_sort_keys[h] = high_school_runners[h].grade == 1 ? high_school_runners[h].entry_1500 : NO_TIME_D;
    sort_by_keys(hs_sort_keys, HS_RUNNERS, hs_sort_ids);
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        hs_draft_fame[s] = high_schools[s].fame;
        school_count[s] = 0;
        draw_weights[s] = room_weight(hs_draft_fame[s]);
    }
    for (int p = 0; p < HS_RUNNERS; ++p) {
        int h = hs_sort_ids[p];
        if (high_school_runners[h].grade != 1)
            break;
        int s = draw_weighted(draw_weights, NUM_HIGH_SCHOOLS);
        if (s < 0)
            continue;  // every school is full: the count check reports it
        high_school_runners[h].school = s;
        // Only the school just filled changes its weight, so the table is set up once and not
        // rebuilt for each of the thousands of first-years.
        if (++school_count[s] >= HS_RUNNERS_PER_GRADE)
            draw_weights[s] = 0;
    }
    return check_hs_first_year_counts();
}

// ---- negotiations ------------------------------------------------------------

static long long fame_or_zero(int fame)
{
    return fame < 0 ? 0 : fame;
}

static NegotiationOdds capped_odds(long long s, long long f)
{
    NegotiationOdds o = {s, f};
    // Under a cap of 80, odds of 900 to 100 stand at 90 per cent and become 80 to 20. Odds at or
    // below the cap keep their raw sizes, and the first test avoids dividing by 0.
    if (s + f > 0 && 100 * s / (s + f) > negotiation_cap) {
        o.s = negotiation_cap;
        o.f = 100 - negotiation_cap;
    }
    return o;
}

NegotiationOdds univ_negotiation_odds(int h)
{
    NegotiationOdds o = {0, 0};
    if (player_university < 0 || player_university >= NUM_UNIVERSITIES || !valid_hs(h))
        return o;
    // With f still 0, a graduate who has no destination or is already the player's returns here at
    // 100 per cent if the player's fame is positive. With no fame both odds are 0 and a try cannot
    // succeed.
    o.s = fame_or_zero(draft_fame[player_university]);
    const HighSchoolRunner& r = high_school_runners[h];
    int d = r.destination_university;
    if (d < 0 || d >= NUM_UNIVERSITIES || d == player_university)
        return o;
    // The rival's fame weighs ten times: 100 against 100 gives odds of 100 to 1000, about 9 per
    // cent.
    o = capped_odds(o.s, 10 * fame_or_zero(draft_fame[d]));
    // Friendship adds percentage points after the cap, so it can lift the chance beyond
    // negotiation_cap, up to 100. A chance of 9 with friendship 30 gives odds of 39 to 61.
    if (r.friendship > 0) {
        long long p = o.s + o.f > 0 ? 100 * o.s / (o.s + o.f) : 0;
        long long s = r.friendship + p;
        o.s = s < 100 ? s : 100;
        o.f = 100 - o.s;
    }
    return o;
}

NegotiationOdds hs_negotiation_odds(int h)
{
    NegotiationOdds o = {0, 0};
    if (player_high_school < 0 || player_high_school >= NUM_HIGH_SCHOOLS || !valid_hs(h))
        return o;
    // Works like the university odds but without friendship, so the cap is final whenever a rival
    // school holds the runner.
    o.s = fame_or_zero(hs_draft_fame[player_high_school]);
    int c = high_school_runners[h].school;
    if (c < 0 || c >= NUM_HIGH_SCHOOLS || c == player_high_school)
        return o;
    return capped_odds(o.s, 10 * fame_or_zero(hs_draft_fame[c]));
}

int negotiation_chance(NegotiationOdds odds)
{
    if (odds.s + odds.f <= 0)
        return 0;
    // Integer division rounds down, so 100 to 1000 shows as 9.
    return (int)(100 * odds.s / (odds.s + odds.f));
}

int negotiation_try(NegotiationOdds odds)
{
    if (odds.s + odds.f <= 0)
        return 0;
    // The draw runs from 0 to s + f - 1 and the top s values win: at 39 to 61 those are 61 to 99.
    return draw_upto(odds.s + odds.f - 1) >= odds.f;
}

static void clear_negotiations(int tries)
{
    negotiation_tries = tries;
    negotiation_tries_used = 0;
    std::memset(negotiation_counts, 0, sizeof negotiation_counts);
    std::memset(negotiation_signed, 0, sizeof negotiation_signed);
}

static int player_has_scout()
{
    // The range tests come first because they guard the index into owned[].
    return player_university >= 0 && player_university < NUM_UNIVERSITIES &&
           facility_defs[SCOUT_FACILITY].owned[player_university] == 1;
}

void start_univ_negotiations()
{
    clear_negotiations(player_has_scout() ? UNIV_TRIES_WITH_SCOUT : UNIV_TRIES_WITHOUT_SCOUT);
}

void start_hs_negotiations()
{
    clear_negotiations(HS_TRIES);
}

int univ_try_refusal()
{
    // Funds are tested before tries, so a player short of both gets TRY_NO_FUNDS.
    // player_university must be a valid index here.
    if (universities[player_university].funds < UNIV_NEGOTIATION_COST)
        return TRY_NO_FUNDS;
    if (negotiation_tries_used >= negotiation_tries)
        return TRY_NONE_LEFT;
    return TRY_ALLOWED;
}

int hs_try_refusal()
{
    return negotiation_tries_used >= negotiation_tries ? TRY_NONE_LEFT : TRY_ALLOWED;
}

int univ_negotiable(int h)
{
    return valid_hs(h) && negotiation_signed[h] != 1 &&
           high_school_runners[h].destination_university != player_university;
}

int hs_negotiable(int h)
{
    return valid_hs(h) && negotiation_signed[h] != 1 && high_school_runners[h].school != player_high_school;
}

// Shared by both kinds of try. It does not test the limit, which univ_try_refusal and
// hs_try_refusal report, and it relies on its callers for a valid h.
static int counted_try(int h, NegotiationOdds odds)
{
    ++negotiation_tries_used;
    if (negotiation_counts[h] < INT_MAX)
        ++negotiation_counts[h];
    int won = negotiation_try(odds);
    if (won)
        negotiation_signed[h] = 1;
    return won;
}

int make_univ_try(int h)
{
    if (!valid_hs(h))
        return 0;
    // The cost is taken before the draw, so a lost try is paid for too.
    universities[player_university].funds =
        funds_in_int_range((long long)universities[player_university].funds - UNIV_NEGOTIATION_COST);
    return counted_try(h, univ_negotiation_odds(h));
}

int make_hs_try(int h)
{
    if (!valid_hs(h))
        return 0;
    return counted_try(h, hs_negotiation_odds(h));
}

// Moves up to three graduates. If n was bound for university 4 in slot 210 and d holds the
// player's slot 88, n takes slot 88, d becomes free, and the fastest free graduate, possibly d
// himself, takes slot 210 at university 4.
void apply_univ_success(int n, int d)
{
    if (!valid_hs(n) || !valid_hs(d))
        return;
    HighSchoolRunner& won = high_school_runners[n];
    HighSchoolRunner& given = high_school_runners[d];
    int slot = given.destination_runner_slot;
    if (!valid_univ_slot(slot))
        return;
    // Released before the search below, so d is among the candidates for the place that n leaves.
    given.destination_university = -1;
    given.destination_runner_slot = -1;
    enroll_hs_graduate(slot, n);

    // These must be read before n's destination is overwritten; they name the place that needs a
    // new runner.
    int lost_university = won.destination_university;
    int lost_slot = won.destination_runner_slot;
    won.destination_university = player_university;
    won.destination_runner_slot = slot;
    // A graduate who had no place elsewhere leaves no gap, so the exchange ends here.
    if (lost_university < 0 || lost_university >= NUM_UNIVERSITIES || !valid_univ_slot(lost_slot))
        return;

    // The university that lost him takes the fastest free graduate over 5000 m.
    for (int h = 0; h < HS_RUNNERS; ++h) {
        const HighSchoolRunner& r = high_school_runners[h];
        hs_sort_keys[h] = r.grade == 3 && r.destination_university == -1 ? r.best_5000 : NO_TIME_D;
    }
    sort_by_keys(hs_sort_keys, HS_RUNNERS, hs_sort_ids);
    int free = hs_sort_ids[0];
    HighSchoolRunner& f = high_school_runners[free];
    // With no free graduate, all keys are equal and the sort puts runner 0 first, so the winner
    // has to be checked before he is enrolled.
    if (f.grade != 3 || f.destination_university != -1)
        return;
    f.destination_university = lost_university;
    f.destination_runner_slot = lost_slot;
    enroll_hs_graduate(lost_slot, free);
}

void apply_hs_success(int n, int d)
{
    if (!valid_hs(n) || !valid_hs(d))
        return;
    negotiation_signed[n] = 1;
    // The two runners trade schools, which keeps both first-year counts intact. n's old school has
    // to be read before the next line replaces it.
    high_school_runners[d].school = high_school_runners[n].school;
    high_school_runners[n].school = player_high_school;
}
