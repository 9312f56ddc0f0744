// The history files under data/, each named as its writer names it: the only
// names the undo log keeps and puts back (undo_history_name, core/undo_log.h),
// and, in the order a new game empties them, the files it empties
// (menu/history_files.cpp). Nothing else in these folders is the game's to
// change: the course files beside the echoes are only read.
#pragma once

#include "core/world.h"
#include "entry/course.h"

enum {
    HISTORY_EMPTIED = 1,  // a new game empties it, in this table's order
    HISTORY_TEMP = 2,     // written whole through "<name>.tmp", renamed over it
};

// One file, or a run of count numbered files (first..first+count-1) whose
// name has one %d or %02d, written as snprintf writes the number.
struct HistoryName {
    const char *name;
    int first;
    int count;  // 0: the one file named
    int flags;
};

// The longest name a history file has, its ".tmp" and the NUL included.
enum { HISTORY_NAME_MAX = 80 };

// A university ekiden: its comparison and the copy before the race, its time
// analyses and its snapshot.
#define HISTORY_UNIV_RACE(folder)                                                                             \
    {"data/kako/" folder "/hikakukiroku.dat", 0, 0, HISTORY_TEMP},                                            \
        {"data/kako/" folder "/hikakukiroku_last.dat", 0, 0, HISTORY_TEMP},                                   \
        {"data/kako/" folder "/eikyou.dat", 0, 0, HISTORY_TEMP},                                              \
        {"data/kako/" folder "/eikyou2.dat", 0, 0, HISTORY_TEMP},                                             \
        {"data/kako/" folder "/last.dat", 0, 0, HISTORY_TEMP}

// A high-school relay run in areas: each area has its own files.
#define HISTORY_AREA_RELAY(folder, overview, top10, areas)                                                    \
    {"data/kako/" folder "/hikakukiroku%d.dat", 0, areas, HISTORY_TEMP},                                      \
        {"data/kako/" folder "/hikakukiroku_last%d.dat", 0, areas, HISTORY_TEMP},                             \
        {"data/kako/" folder "/eikyou%d.dat", 0, areas, HISTORY_TEMP},                                        \
        {"data/kako/" folder "/last_gaiyou_koukougoto%d.dat", 0, NUM_HIGH_SCHOOLS, HISTORY_TEMP},             \
        {"data/kako/" folder "/" overview "%d.dat", 0, areas, HISTORY_TEMP},                                  \
        {"data/kako/" folder "/" top10 "%d.dat", 0, areas, HISTORY_TEMP},                                     \
        {"data/kako/" folder "/last%d.dat", 0, areas, HISTORY_TEMP}

// A national high-school relay: one race, one set of files.
#define HISTORY_NATIONAL_RELAY(folder)                                                                        \
    {"data/kako/" folder "/hikakukiroku.dat", 0, 0, HISTORY_TEMP},                                            \
        {"data/kako/" folder "/hikakukiroku_last.dat", 0, 0, HISTORY_TEMP},                                   \
        {"data/kako/" folder "/eikyou.dat", 0, 0, HISTORY_TEMP},                                              \
        {"data/kako/" folder "/last_gaiyou_koukougoto%d.dat", 0, NUM_HIGH_SCHOOLS, HISTORY_TEMP},             \
        {"data/kako/" folder "/last_gaiyou_zenkoku.dat", 0, 0, HISTORY_TEMP},                                 \
        {"data/kako/" folder "/last_kukantop10_zenkoku.dat", 0, 0, HISTORY_TEMP},                             \
        {"data/kako/" folder "/last.dat", 0, 0, HISTORY_TEMP}

// The echo of each slope file a course load reads, written in place.
#define HISTORY_COURSE_ECHOES(folder, legs) {"data/hyoukousa/" folder "/test%02d.txt", 1, legs, 0}

inline constexpr HistoryName history_names[] = {
    // Emptied by a new game, in this order.
    {"data/kako/nenpyou_inkare.dat", 0, 0, HISTORY_EMPTIED},
    {"data/kako/nenpyou_ekiden_koukou.dat", 0, 0, HISTORY_EMPTIED},
    {"data/kako/nenpyou_ekiden.dat", 0, 0, HISTORY_EMPTIED},
    {"data/kako/nenpyou_univ%d.dat", 0, NUM_UNIVERSITIES, HISTORY_EMPTIED},
    {"data/kako/nenpyou_koukou%d.dat", 0, NUM_HIGH_SCHOOLS, HISTORY_EMPTIED},
    // A new first-year's yearbook is copied from his high-school one.
    {"data/tenki/n_s_univ%d.dat", 0, UNIV_RUNNERS, HISTORY_EMPTIED | HISTORY_TEMP},
    {"data/tenki/n_s_koukou%d.dat", 0, HS_RUNNERS, HISTORY_EMPTIED},
    {"data/kantokukeireki.dat", 0, 0, HISTORY_EMPTIED},
    {"data/r/r.dat", 0, 0, HISTORY_EMPTIED},
    {"data/tenki/tenki.dat", 0, 0, HISTORY_EMPTIED},
    {"data/kako/ekiden01/rekidaiyuushou.dat", 0, 0, HISTORY_EMPTIED},
    {"data/kako/ekiden11/rekidaiyuushou.dat", 0, 0, HISTORY_EMPTIED},
    {"data/kako/ekiden10/rekidaiyuushou.dat", 0, 0, HISTORY_EMPTIED},
    {"data/r/r2.dat", 0, 0, HISTORY_EMPTIED},
    {"data/kako/yosenkoukou/rekidaiyuushou_todoufukengoto%d.dat", 0, NUM_PREFECTURES, HISTORY_EMPTIED},
    {"data/kako/tikutaikai/rekidaiyuushou_tikugoto%d.dat", 0, NUM_REGIONS, HISTORY_EMPTIED},
    {"data/kako/ekidenkoukou/rekidaiyuushou.dat", 0, 0, HISTORY_EMPTIED},
    {"data/kako/ekidenima/rekidaiyuushou.dat", 0, 0, HISTORY_EMPTIED},

    // The university races' files, folder by folder.
    HISTORY_UNIV_RACE("ekiden01"),
    HISTORY_UNIV_RACE("ekiden10"),
    HISTORY_UNIV_RACE("ekiden11"),
    {"data/kako/yosen01/last.dat", 0, 0, HISTORY_TEMP},
    {"data/kako/yosen11/last.dat", 0, 0, HISTORY_TEMP},
    {"data/kako/half03/last.dat", 0, 0, HISTORY_TEMP},

    // The high-school relays'.
    HISTORY_AREA_RELAY("yosenkoukou", "last_gaiyou_todoufukengoto", "last_kukantop10_kengoto", NUM_PREFECTURES),
    HISTORY_AREA_RELAY("tikutaikai", "last_gaiyou_tikugoto", "last_kukantop10_tikugoto", NUM_REGIONS),
    HISTORY_NATIONAL_RELAY("ekidenkoukou"),
    HISTORY_NATIONAL_RELAY("ekidenima"),

    HISTORY_COURSE_ECHOES("ekiden01", COURSE_LEGS_NEW_YEAR),
    HISTORY_COURSE_ECHOES("ekiden10", COURSE_LEGS_OCTOBER),
    HISTORY_COURSE_ECHOES("ekiden11", COURSE_LEGS_NOVEMBER),
    HISTORY_COURSE_ECHOES("yosen01", COURSE_LEGS_NEW_YEAR_QUALIFIER),
    HISTORY_COURSE_ECHOES("half03", COURSE_LEGS_STUDENT_HALF),
    HISTORY_COURSE_ECHOES("ekidenkoukou", COURSE_LEGS_HS),
    HISTORY_COURSE_ECHOES("ekidenima", COURSE_LEGS_SPRING),
};

#undef HISTORY_UNIV_RACE
#undef HISTORY_AREA_RELAY
#undef HISTORY_NATIONAL_RELAY
#undef HISTORY_COURSE_ECHOES

// The table's entries (a numbered run is one).
inline constexpr int HISTORY_NAME_ENTRIES = (int)(sizeof history_names / sizeof history_names[0]);
