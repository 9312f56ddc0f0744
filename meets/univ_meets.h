// The university 5000 m and 10000 m meets, the New Year qualifier and the
// student half marathon: their entry loops and rosters, drivers and result
// screens. A track meet is a league meet (対校戦), a resort meet (避暑地) or a
// time trial (記録会), told by the date alone.
#pragma once

#include "core/world.h"
#include "race/univ_race.h"

enum UnivMeetKind { MEET_LEAGUE, MEET_RESORT, MEET_TIME_TRIAL };

// Everything in which the 5000 m, 10000 m and half-marathon meets differ.
struct UnivTrackMeet {
    double distance_m;                                // 5000, 10000, 21097.5
    double offset_distance_m;                         // compute_distance_offset is taken here
    double tenacity_seconds;                          // per point of 99 - tenacity (the half only)
    int book;                                         // UnivTrackDistance
    int UniversityRunner::*entry;                     // meet5000_entry: 1 = entered
    int league_month, league_day;                     // 5/5, 5/15
    int resort_month, resort_day;                     // 9/5, 8/25
    int fatigue, resort_fatigue;                      // added to each entrant
    double (UniversityRunner::*league_time)[UNIV_GRADES];
    int (UniversityRunner::*league_place)[UNIV_GRADES];   // division x 10000 + place
    int clears_league_points;                         // the first league meet of the season
    int league_training_target;                       // computer entries at the league meet
    int resort_fatigue_limit;                         // computer entries at the resort meet
    int oldest_race_rule;                             // time trial: only runners whose last race
                                                      // of this distance is their oldest
    int* shown_divisions;                             // the divisions the results screen names
    const char* titles[3];                            // results and roster, by UnivMeetKind
    const char* announcements[3];
    const char* yearbook_lines[3];
    const char* chronicle_header;                     // "大学 対校戦%d部5000m  (%s %s)"
};

extern const UnivTrackMeet univ_5000m_meet;
extern const UnivTrackMeet univ_10000m_meet;
extern const UnivTrackMeet univ_half_meet;

int univ_meet_kind(const UnivTrackMeet& meet);

// ---- drivers -----------------------------------------------------------------------

void run_univ_5000m_meet();
void run_univ_10000m_meet();
void run_univ_half_meet();
void run_new_year_qualifier();
void run_november_qualifier();
void run_student_half();

// The engine's step rules of the two road races: each runner on his own
// clock, pack gaps 1.5 / 1.0 / 0.5 s, draws 9999 / 999 / 199, no orders,
// experience, target terms or analysis.
extern const UnivStepRules new_year_qualifier_step;
extern const UnivStepRules student_half_step;

// The league totals after the league half: places, fame, promotion and
// relegation, titles, best finishes and the chronicles. 0 when the game is
// to end (game_mode 1).
int total_univ_league();

// Steps of the New Year qualifier: the team score of step s of leg l after
// its commit (the first ten runners of each field university in the step's
// arrival order), and the New Year field from the team order.
void add_qualifier_team_scores(int l, int s);
void set_new_year_qualifier_field();

// ---- result screens and the qualifier's view ----------------------------------------

void draw_univ_5000m_results();
void draw_univ_10000m_results();
void draw_univ_half_results();
void draw_student_half_results();
void draw_november_qualifier_results();
void draw_new_year_qualifier_live_view();
// The view's loop with its end dialog (returns at once in holiday mode).
void new_year_qualifier_view_loop();

// ---- entry loops and rosters --------------------------------------------------------

void univ_5000m_entry_loop();
void univ_10000m_entry_loop();
void univ_half_entry_loop();
void new_year_qualifier_entry_loop();
void november_qualifier_entry_loop();
void student_half_entry_loop();
void draw_univ_5000m_entry();
void draw_univ_10000m_entry();
void draw_univ_half_entry();
void draw_new_year_qualifier_entry();
void draw_november_qualifier_entry();
void draw_student_half_entry();

// The theory half-marathon time the road races rank their computer entries by.
double theory_half_time(const UniversityRunner& r);

// ---- course notes and pages (each waits for 戻る) ------------------------------------------------------------------

void show_track_5000m_course_info();
void show_track_10000m_course_info();
void show_univ_half_course_info();
void show_november_qualifier_course_info();
void draw_new_year_qualifier_course_info();
void draw_student_half_course_info();
void new_year_qualifier_course_info_loop();
void student_half_course_info_loop();
