// What the meets and road races share: the state factor of a time
// on a flat course, the ranking of the whole pool, the record books of the
// three distances (recent and best times, all-time top 10, first-year
// record, each university's own records), the runners' yearbooks and the
// results-screen loop.
#pragma once

#include <cstdio>

#include "core/world.h"

// Pool indexes of the player's runners who set a personal best in the last
// meet or road race, then -1 to the end. Not saved.
extern int personal_best_runners[NUM_UNIVERSITIES];

// The factor G of a time on a flat course without packs: injury, condition,
// fatigue, wind and heat of the day (never cold: a track has no altitude).
double meet_factor_g(int injured, int condition, int fatigue, int wind_tolerance, int heat_tolerance);

// Ranks the whole pool into university_sort_ids / university_sort_keys: the
// runners in the race (ran(p)) by key_of(p), then the others in pool order
// with the key 360001.0, however long a runner in the race took; stable, so
// equal keys keep the lower pool index first. Returns the runners in the
// race, who are the head of the ranking.
int rank_univ_pool(double (*key_of)(int runner), int (*ran)(int runner));

enum UnivTrackDistance { TRACK_5000, TRACK_10000, TRACK_HALF, TRACK_DISTANCES };

// The records of one distance: the national top 10 and first-year record,
// the runners' recent and best fields; index into track_records and
// freshman_track_records is the distance.
struct UnivTrackBook {
    int* top10_time;
    int* top10_year;
    int* top10_month;
    int* top10_day;
    char (*top10_runner)[NAME_LEN];
    char (*top10_team)[NAME_LEN];
    int* top10_grade;
    int* record_time;
    int* record_year;
    int* record_month;
    int* record_day;
    char* record_runner;
    char* record_team;
    int UniversityRunner::*recent;
    int (UniversityRunner::*recent_date)[3];
    int UniversityRunner::*best;
    int (UniversityRunner::*best_date)[3];
};
extern const UnivTrackBook univ_track_books[TRACK_DISTANCES];

// After rank_univ_pool, for the n runners at the head of the ranking, with
// time_of(p) their race time: recent and best times with personal_best_runners
// (pool order), the all-time top 10, the first-year record (one change at
// most) and each university's own records (ranking order). Times are cut to
// whole seconds; a record falls only to a strictly lower time, an equal time
// goes below the entries it equals.
void record_univ_meet_times(int distance, int n, double (*time_of)(int runner));

// 1 when the runner is in personal_best_runners.
int is_personal_best_runner(int runner);

// The runners' yearbooks of a meet or road race: for each selected runner in
// pool order whose yearbook is kept (his university is the player's, or
// yearbook_all), the frame line, line(runner) as text, the frame again and
// an empty line; the progress screen with the holiday ESC test after each.
// 0 when the game is to end (game_mode 1), 1 otherwise.
int write_meet_yearbooks(const char* frame, int (*selected)(int runner),
                         void (*line)(int runner, char* text, int size));
// The same over the high-school pool (the player's high school).
int write_hs_meet_yearbooks(const char* frame, int (*selected)(int runner),
                            void (*line)(int runner, char* text, int size));

// The coach's career (data/kantokukeireki.dat) with the player's university,
// then every university's chronicle in number order with a message pump
// after each: block(f, u, n) writes u's entry into f (which may be null).
// 0 when the game is to end (game_mode 1).
int write_univ_school_chronicles(void (*block)(FILE* f, int university, int n), int n);
// The same with the player's high school and the 1741 school chronicles.
int write_hs_school_chronicles(void (*block)(FILE* f, int school, int n), int n);

// The results screen of a meet or road race: draw() once, wait for every key
// to be released and one pressed, then loop drawing until "イベント終了＞＞"
// (890,0)-(1023,16) is clicked or ENTER released; Up and Down switch
// result_page between 0 and 1; course_page (may be null) opens from
// "コース紹介" (800,30)-(896,46). Returns after a 200 ms wait, or at once with
// game_mode 1 or -1.
void univ_results_loop(void (*draw)(), void (*course_page)());

// A meet's driver: simulate() once a turn (it sets race_simulated and
// returns 0 when the game is to end), then, outside holiday mode, the
// results loop on draw_results.
void run_meet_once(int (*simulate)(), void (*draw_results)());
