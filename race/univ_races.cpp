// The three university ekidens: everything in which they differ.
#include "entry/course.h"
#include "race/univ_race.h"

// Gathers what differs between the three university ekidens into constant descriptors, with
// univ_race pointing at the one in use. Shared race code reads fields through the descriptor's
// member pointers, as in r.*race.leg_place, and so needs no branch per race. The pointer starts on
// the New Year race and has to point into univ_races itself: the live view finds its index by
// comparing addresses, so a copied descriptor would not be found.
const UnivRaceDesc* univ_race = &univ_races[UNIV_RACE_NEW_YEAR];

// The prefix is pasted onto the global names: RECORD_BOOK(october) starts with
// &october_race_record_time. Single values go in by address and arrays as pointers, so code
// holding a const descriptor still writes the real record tables.
#define RECORD_BOOK(prefix)                                                                                   \
    {&prefix##_race_record_time, &prefix##_race_record_year, prefix##_race_record_team, prefix##_leg_top10_time, \
     prefix##_leg_top10_year, prefix##_leg_top10_name, prefix##_leg_top10_team, prefix##_leg_top10_grade,        \
     prefix##_freshman_leg_record_time, prefix##_freshman_leg_record_year, prefix##_freshman_leg_record_name,    \
     prefix##_freshman_leg_record_team}

// Step rules: group gaps [leg 1, later legs][first half, to two thirds, to five sixths].
#define EKIDEN_STEP(prefix, instructions, leg1_first_half, leg1_middle)                                       \
    {&UniversityRunner::prefix##_leg, &UniversityRunner::prefix##_leg_time, instructions, 1,                   \
     {{leg1_first_half, leg1_middle, 0.5}, {3.0, 1.5, 0.5}}, {99999, 9999, 199}, 1, 1, 1, 1}

// Joins adjacent string literals, so both arguments must be literals: KAKO("ekiden10",
// "eikyou.dat") gives "data/kako/ekiden10/eikyou.dat".
#define KAKO(folder, file) "data/kako/" folder "/" file

// Initializers go by position, so a new descriptor field needs a value at the same place in all
// three rows. The row order must match univ_live_views, which the live view reads with the same
// index. In the step rules, EKIDEN_STEP(october, 0, 7.0, 3.5) gives the gaps {7.0, 3.5, 0.5} for
// leg 1 and {3.0, 1.5, 0.5} for later legs.
const UnivRaceDesc univ_races[UNIV_RACE_COUNT] = {
    {1, "ekiden01", COURSE_NEW_YEAR, &University::runs_new_year, EKIDEN_STEP(new_year, 1, 3.5, 3.5),
     &UniversityRunner::new_year_leg_place, &University::new_year_history, &University::new_year_leg_records,
     &University::new_year_freshman_leg_records, RECORD_BOOK(new_year), 0, 20, RACE_RUNNERS_NEW_YEAR,
     race_runners_new_year, NOT_RUNNING_D, 35, UNIV_SEEDS_NEW_YEAR, 1, 1, KAKO("ekiden01", "hikakukiroku.dat"),
     KAKO("ekiden01", "hikakukiroku_last.dat"), KAKO("ekiden01", "eikyou.dat"), KAKO("ekiden01", "eikyou2.dat"),
     KAKO("ekiden01", "rekidaiyuushou.dat"), "data/meisei/ekiden01.txt", "ekiden01.txtの読み込みに失敗",
     "正月駅伝 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位", "大学 正月駅伝  (%s %s)"},
    {10, "ekiden10", COURSE_OCTOBER, &University::runs_october, EKIDEN_STEP(october, 0, 7.0, 3.5),
     &UniversityRunner::october_leg_place, &University::october_history, &University::october_leg_records,
     &University::october_freshman_leg_records, RECORD_BOOK(october), 1, 10, RACE_RUNNERS_OCTOBER,
     race_runners_october, NO_TIME_D, 25, UNIV_SEEDS_NONE, 0, 0, KAKO("ekiden10", "hikakukiroku.dat"),
     KAKO("ekiden10", "hikakukiroku_last.dat"), KAKO("ekiden10", "eikyou.dat"), KAKO("ekiden10", "eikyou2.dat"),
     KAKO("ekiden10", "rekidaiyuushou.dat"), "data/meisei/ekiden10.txt", "ekiden10.txtの読み込みに失敗",
     "10月駅伝 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位", "大学 10月駅伝  (%s %s)"},
    {11, "ekiden11", COURSE_NOVEMBER, &University::runs_november, EKIDEN_STEP(november, 0, 7.0, 3.5),
     &UniversityRunner::november_leg_place, &University::november_history, &University::november_leg_records,
     &University::november_freshman_leg_records, RECORD_BOOK(november), 2, 15, RACE_RUNNERS_NOVEMBER,
     race_runners_november, NO_TIME_D, 25, UNIV_SEEDS_NOVEMBER, 0, 0, KAKO("ekiden11", "hikakukiroku.dat"),
     KAKO("ekiden11", "hikakukiroku_last.dat"), KAKO("ekiden11", "eikyou.dat"), KAKO("ekiden11", "eikyou2.dat"),
     KAKO("ekiden11", "rekidaiyuushou.dat"), "data/meisei/ekiden11.txt", "ekiden11.txtの読み込みに失敗",
     "11月駅伝 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位", "大学 11月駅伝  (%s %s)"},
};
