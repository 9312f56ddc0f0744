// The yearly settlement of every university's money on January 15, with its
// messages, the player's year-end statement and then the finance screen.
#pragma once

#include <climits>

// Settles the 40 universities, shows the statement and runs the finance
// screen (in holiday mode only the statement, without waiting). Returns at
// once with game_mode 1 when the message pump fails.
void run_annual_finance();

// What one university's settlement moved, in 10,000 yen, for the statement.
struct FinanceStatement {
    long long december_funds;   // funds before the settlement
    long long board_subsidy;
    long long alumni_support;
    long long other_support;    // triple crown and first-time bonuses
    long long upkeep_paid;
    long long salary_paid;
};

inline constexpr int FUNDS_LIMIT = 2000000000;        // funds and reserves stay within +-this
inline constexpr int EARNINGS_LOW = -2147473647;      // the coach's total earnings stay within these
inline constexpr int EARNINGS_HIGH = 2146483647;
inline constexpr int SALARY_LOW = -5000;            // the coach's salary as the finance screen takes it
inline constexpr int SALARY_HIGH = 1000000;
// Each league meet gives the first eight of a division 8..1 points: at most
// 36 a meet for one university, over the three meets of a season.
inline constexpr int LEAGUE_POINTS_MAX = 3 * 36;
inline constexpr int DEBT_FLOOR = -100000;            // a computer-run university below this is bailed out
inline constexpr int DEBT_BAILOUT_FUNDS = 10000;

// 1 when the computer runs university u's money: any university but the
// player's, and the player's too in holiday mode.
int finance_computer_run(int u);

// Years of service left of facility f for university u; 0 or less = expired.
long long facility_years_left(int f, int u);

// Funds between two settlements: only kept inside the int range; the
// settlement brings them back within its own limits.
inline int funds_in_int_range(long long v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}

// Money sums are done in 64 bits and then brought back into range.
inline int clamp_funds(long long v)
{
    return v > FUNDS_LIMIT ? FUNDS_LIMIT : v < -FUNDS_LIMIT ? -FUNDS_LIMIT : (int)v;
}

// Settles university u (steps 1 to 14) and fills st. 0 when the message
// pump failed during one of its messages (game_mode is then 1 and the
// remaining steps are left undone), else 1.
int settle_university(int u, FinanceStatement *st);

// Releases the player's facilities whose service life is used up.
void release_expired_player_facilities();

// Draws the player's year-end statement and flips.
void draw_year_end_statement(const FinanceStatement *st);
