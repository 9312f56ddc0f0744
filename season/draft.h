// The recruiting draft of the year rollover: which high-school graduates
// become university freshmen and where, the affiliate transfer, the spread of
// the new high-school first-years over the schools, the count checks, and the
// odds and effects of the player's negotiations in the recruiting events.
#pragma once

#include "core/world.h"

// State of the draft, kept from the draft to the end of the rollover.
extern int draft_fame[NUM_UNIVERSITIES];        // fame of each university when its draft started
extern int hs_draft_fame[NUM_HIGH_SCHOOLS];     // fame of each school when its draw started
extern int freshman_order[UNIV_RUNNERS];        // university pool by entry_5000, freshmen first
extern int negotiation_tries;                   // tries allowed in the running event
extern int negotiation_tries_used;
extern int negotiation_counts[HS_RUNNERS];      // tries made per runner in the running event
extern int negotiation_signed[HS_RUNNERS];      // 1 = won by the player in the running event

enum {
    UNIV_FRESHMEN = UNIV_RUNNERS / UNIV_GRADES,          // 400
    HS_FIRST_YEARS = HS_RUNNERS / HS_GRADES,             // 8705
    SCOUT_FACILITY = 9,
    UNIV_NEGOTIATION_COST = 5,                           // 万円 a university try
    UNIV_TRIES_WITH_SCOUT = 5,
    UNIV_TRIES_WITHOUT_SCOUT = 3,
    HS_TRIES = 5,
};

// Fills order[0..n) with 0..n-1 ordered by keys ascending, equal keys in index
// order (the order of a stable sort). A NaN key sorts last.
void sort_by_keys(const double* keys, int n, int* order);

// A draw from 0 to bound inclusive for bounds beyond the int range: one
// GetRand(bound) while it fits, else a 62-bit draw from two GetRand calls.
long long draw_upto(long long bound);

// The 400 fastest third-years over 5000 m become the new freshmen of the
// grade-1 slots, each is drawn into a university, the affiliate transfer and
// the destinations are made and the counts checked. 0 after a failed check
// (its message shown, game_mode 1).
int draft_univ_freshmen();

// Makes university slot u the freshman made from high-school runner h.
void enroll_hs_graduate(int u, int h);

// Every new high-school first-year is drawn into a school; the counts are
// checked. 0 after a failed check (message shown, game_mode 1).
int draft_hs_freshmen();

// The count checks on their own (the recruiting events repeat them at their end).
int check_univ_freshman_counts();
int check_hs_first_year_counts();

// Odds of a negotiation: a try succeeds with probability s / (s + f).
struct NegotiationOdds {
    long long s;
    long long f;
};
NegotiationOdds univ_negotiation_odds(int h);
NegotiationOdds hs_negotiation_odds(int h);

// The chance in per cent shown for the odds: 100 s / (s + f), 0 when s + f is 0.
int negotiation_chance(NegotiationOdds odds);

// One try: 1 on success. Odds with s + f = 0 never succeed.
int negotiation_try(NegotiationOdds odds);

// Start of an event: tries allowed, counts and signed runners cleared.
void start_univ_negotiations();
void start_hs_negotiations();

// Why a try cannot be made now: 0 it can, 1 funds below the cost (university
// only), 2 no try left.
enum { TRY_ALLOWED = 0, TRY_NO_FUNDS = 1, TRY_NONE_LEFT = 2 };
int univ_try_refusal();
int hs_try_refusal();

// A try with runner h in the running event: counts it (and takes the cost
// for a university try), draws and on success marks h signed. 1 on success.
int make_univ_try(int h);
int make_hs_try(int h);

// Whether runner h can be negotiated with at all (not signed, not already the player's).
int univ_negotiable(int h);
int hs_negotiable(int h);

// After a won negotiation for graduate n the player gives up his committed graduate d.
void apply_univ_success(int n, int d);
// After a won negotiation for first-year n the player gives up his first-year d.
void apply_hs_success(int n, int d);
