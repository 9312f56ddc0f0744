// The high-school 1500 m, 5000 m and 10000 m meets: every fit runner of every
// school entered, the player's switches on his school's roster, a closed-form
// time for each entrant, the ranking of the whole pool, bests and records,
// yearbooks and, at the two national championships (1500 m on July 25,
// 5000 m on August 5), national places, fame and chronicles; then the results.
#pragma once

#include "core/world.h"

// Everything in which the three meets differ.
struct HsTrackMeet {
    double distance_m;
    int HighSchoolRunner::*entry;                      // 1 = runs
    int national_month, national_day;                  // 0, 0: no national race
    int (HighSchoolRunner::*national_place)[HS_GRADES];
    double (HighSchoolRunner::*national_time)[HS_GRADES];
    const char* fame_file;
    const char* fame_missing;
    const char* chronicle_header;                      // "高校 全体5000m  (%s %s)"
    int fatigue;                                       // added to each entrant
    double HighSchoolRunner::*best;
    int (HighSchoolRunner::*best_date)[3];
    HsTrackTopTen HsRecordBook::*top10;
    int record;                                        // index into the track records
    const char* labels[2];                             // time trial, national race
    const char* announcements[2];
    const char* yearbook_lines[2];
    void (*course_page)();
};

extern const HsTrackMeet hs_1500m_meet;
extern const HsTrackMeet hs_5000m_meet;
extern const HsTrackMeet hs_10000m_meet;

// 1 on the date of the meet's national race.
int hs_meet_is_national(const HsTrackMeet& meet);

// Pool indexes of the player's runners who set a personal best in the last
// high-school meet, then -1 to the end. Not saved.
extern int hs_meet_pb_runners[HS_RUNNERS_PER_SCHOOL];

void hs_1500m_entry_loop();
void hs_5000m_entry_loop();
void hs_10000m_entry_loop();
void draw_hs_1500m_entry();
void draw_hs_5000m_entry();
void draw_hs_10000m_entry();

void run_hs_1500m_meet();
void run_hs_5000m_meet();
void run_hs_10000m_meet();

void draw_hs_1500m_results();
void draw_hs_5000m_results();
void draw_hs_10000m_results();

// The 1500 m course note; waits for 戻る.
void show_track_1500m_course_info();
