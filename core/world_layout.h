// Compile-time checks of the world records' sizes and field offsets: these
// records are the save format, so any drift must stop the build.
#pragma once

#include <cstddef>
#include <type_traits>

// Freezes the byte layout of the world's records at compile time, so a build whose records no
// longer match the save set stops with an error. One macro pins where a field starts, the other
// pins a record's size and shape; both are static_asserts and cost nothing at run time. The types
// must be complete first, which is why core/world.h includes this header after its last record. A
// deliberate layout change means changing the record, its numbers here and the table sizes in
// core/world.h together. The stringized arguments put the field's name in the error, such as
// "RaceHistory.time_by_year offset".
#define WORLD_AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f " offset")
// The size is also the stride in a table, so it catches a change in tail padding that no field
// offset shows. Trivially copyable is what lets a record be written and read as raw bytes, and
// standard layout is what makes offsetof well defined; a virtual function or a std::string member
// would fail here. The last assert has no semicolon because the use supplies it.
#define WORLD_SIZE(T, n) \
    static_assert(sizeof(T) == (n), #T " size"); \
    static_assert(std::is_standard_layout_v<T> && std::is_trivially_copyable_v<T>, #T " layout")

WORLD_SIZE(RaceHistory, 1200);
// 100 ints take 400 bytes, a multiple of 8, so the doubles follow with no gap. An odd edition
// count would bring in 4 hidden bytes.
WORLD_AT(RaceHistory, time_by_year, 400);
WORLD_AT(RaceHistory, place_by_year, 0);

WORLD_SIZE(LegRecordSet, 500);
WORLD_AT(LegRecordSet, year, 80);
WORLD_AT(LegRecordSet, holder, 160);
// The names end at 160 + 20 x 13 = 420, which is a multiple of 4, so the grades need no padding.
// Another NAME_LEN or MAX_LEGS moves this and every record that embeds the set.
WORLD_AT(LegRecordSet, grade, 420);
WORLD_AT(LegRecordSet, time, 0);

// The same as LegRecordSet up to byte 420, without the grade array. The two are not
// interchangeable: an array stride or a copy of 500 bytes would run 80 bytes past this one.
WORLD_SIZE(FreshmanLegRecordSet, 420);
WORLD_AT(FreshmanLegRecordSet, year, 80);
WORLD_AT(FreshmanLegRecordSet, holder, 160);
WORLD_AT(FreshmanLegRecordSet, time, 0);

WORLD_SIZE(UniversityTrackRecord, 36);
WORLD_AT(UniversityTrackRecord, year, 4);
WORLD_AT(UniversityTrackRecord, month, 8);
WORLD_AT(UniversityTrackRecord, day, 12);
WORLD_AT(UniversityTrackRecord, holder, 16);
WORLD_AT(UniversityTrackRecord, grade, 32);
WORLD_AT(UniversityTrackRecord, time, 0);
// Checks on pad fields pin the end of the text before them: 16 + 13 = 29. If the name grew by one
// byte and the pad shrank by one, size and grade would stay put, and only this line would notice.
WORLD_AT(UniversityTrackRecord, pad_29, 29);

WORLD_SIZE(FreshmanTrackRecord, 32);
WORLD_AT(FreshmanTrackRecord, holder, 16);
WORLD_AT(FreshmanTrackRecord, pad_29, 29);
WORLD_AT(FreshmanTrackRecord, time, 0);
WORLD_AT(FreshmanTrackRecord, year, 4);
WORLD_AT(FreshmanTrackRecord, month, 8);
WORLD_AT(FreshmanTrackRecord, day, 12);

WORLD_SIZE(SchoolTrackRecord, 40);
// The time is a double here but an int in UniversityTrackRecord, so each later field sits 4 bytes
// further on and the two records can't share raw copies.
WORLD_AT(SchoolTrackRecord, year, 8);
WORLD_AT(SchoolTrackRecord, month, 12);
WORLD_AT(SchoolTrackRecord, day, 16);
WORLD_AT(SchoolTrackRecord, holder, 20);
WORLD_AT(SchoolTrackRecord, grade, 36);
WORLD_AT(SchoolTrackRecord, time, 0);
WORLD_AT(SchoolTrackRecord, pad_33, 33);

WORLD_SIZE(AreaLegRecordSet, 760);
WORLD_AT(AreaLegRecordSet, year, 80);
WORLD_AT(AreaLegRecordSet, holder, 160);
WORLD_AT(AreaLegRecordSet, holder_school, 420);
WORLD_AT(AreaLegRecordSet, grade, 680);
WORLD_AT(AreaLegRecordSet, time, 0);

WORLD_SIZE(AreaTrackRecord, 56);
WORLD_AT(AreaTrackRecord, year, 8);
WORLD_AT(AreaTrackRecord, month, 12);
WORLD_AT(AreaTrackRecord, day, 16);
WORLD_AT(AreaTrackRecord, holder, 20);
// The two names stand back to back, 20 + 13 = 33, since char arrays need no alignment; the 2 bytes
// of padding come only after both, before the grade at 48.
WORLD_AT(AreaTrackRecord, holder_school, 33);
WORLD_AT(AreaTrackRecord, grade, 48);
WORLD_AT(AreaTrackRecord, time, 0);
WORLD_AT(AreaTrackRecord, pad_46, 46);
// The fields end at 52, but the double at the front gives the record 8-byte alignment, so its size
// rounds up to 56. The pad names those tail bytes instead of leaving them implicit.
WORLD_AT(AreaTrackRecord, pad_52, 52);

// ---- UniversityRunner
WORLD_SIZE(UniversityRunner, 53816);
WORLD_AT(UniversityRunner, id, 0);
WORLD_AT(UniversityRunner, name, 4);
WORLD_AT(UniversityRunner, university, 20);
WORLD_AT(UniversityRunner, graduation_year, 24);
WORLD_AT(UniversityRunner, grade, 28);
WORLD_AT(UniversityRunner, memo, 32);
// The memo ends at 32 + 81 = 113, and 7 bytes of padding bring the first double to a multiple of
// 8.
WORLD_AT(UniversityRunner, curve_a, 120);
WORLD_AT(UniversityRunner, curve_b, 128);
WORLD_AT(UniversityRunner, training_target, 136);
WORLD_AT(UniversityRunner, runs_this_leg, 140);
WORLD_AT(UniversityRunner, leg_base_speed, 144);
WORLD_AT(UniversityRunner, current_step_time, 152);
WORLD_AT(UniversityRunner, leg_elapsed, 160);
WORLD_AT(UniversityRunner, group_id, 168);
WORLD_AT(UniversityRunner, broke_away, 172);
WORLD_AT(UniversityRunner, dropped, 176);
WORLD_AT(UniversityRunner, broke_away_step, 180);
WORLD_AT(UniversityRunner, dropped_step, 184);
WORLD_AT(UniversityRunner, group_leader, 188);
WORLD_AT(UniversityRunner, fatigue_debt, 192);
// Six blocks of place, time and leg or entry start here, one value per grade in each array. A
// block is 16 + 32 + 16 = 64 bytes, so the next ones begin at 264, 328, 392, 456 and 520.
WORLD_AT(UniversityRunner, new_year_leg_place, 200);
WORLD_AT(UniversityRunner, new_year_leg_time, 216);
WORLD_AT(UniversityRunner, new_year_leg, 248);
WORLD_AT(UniversityRunner, october_leg_place, 264);
WORLD_AT(UniversityRunner, october_leg_time, 280);
WORLD_AT(UniversityRunner, october_leg, 312);
WORLD_AT(UniversityRunner, november_leg_place, 328);
WORLD_AT(UniversityRunner, november_leg_time, 344);
WORLD_AT(UniversityRunner, november_leg, 376);
WORLD_AT(UniversityRunner, new_year_qualifier_place, 392);
WORLD_AT(UniversityRunner, new_year_qualifier_time, 408);
WORLD_AT(UniversityRunner, new_year_qualifier_entry, 440);
WORLD_AT(UniversityRunner, november_qualifier_place, 456);
WORLD_AT(UniversityRunner, november_qualifier_time, 472);
WORLD_AT(UniversityRunner, november_qualifier_entry, 504);
WORLD_AT(UniversityRunner, student_half_place, 520);
WORLD_AT(UniversityRunner, student_half_time, 536);
WORLD_AT(UniversityRunner, student_half_entry, 568);
// The three league blocks have no entry array, so their stride is 16 + 32 = 48 bytes: 584, 632,
// 680, ending at 728.
WORLD_AT(UniversityRunner, league_5000_place, 584);
WORLD_AT(UniversityRunner, league_5000_time, 600);
WORLD_AT(UniversityRunner, league_10000_place, 632);
WORLD_AT(UniversityRunner, league_10000_time, 648);
WORLD_AT(UniversityRunner, league_half_place, 680);
WORLD_AT(UniversityRunner, league_half_time, 696);
WORLD_AT(UniversityRunner, summer_camp_entry, 728);
WORLD_AT(UniversityRunner, half_meet_entry, 732);
WORLD_AT(UniversityRunner, meet5000_entry, 736);
WORLD_AT(UniversityRunner, meet10000_entry, 740);
WORLD_AT(UniversityRunner, reserved_744, 744);
WORLD_AT(UniversityRunner, meet_time, 752);
WORLD_AT(UniversityRunner, meet_place, 760);
// Each double table is 4 x 300 x 8 = 9600 bytes, grade first and step second. Element [1][0] is
// therefore at 768 + 300 x 8 = 3168. A change to MAX_LEG_STEPS shifts everything from the next
// table on.
WORLD_AT(UniversityRunner, step_time, 768);
WORLD_AT(UniversityRunner, step_wind_loss, 10368);
WORLD_AT(UniversityRunner, step_heat_loss, 19968);
WORLD_AT(UniversityRunner, step_cold_loss, 29568);
// The three mark tables hold ints, so they are half as large: 4 x 300 x 4 = 4800 bytes each,
// ending at 53568.
WORLD_AT(UniversityRunner, step_group, 39168);
WORLD_AT(UniversityRunner, step_broke_away, 43968);
WORLD_AT(UniversityRunner, step_dropped, 48768);
WORLD_AT(UniversityRunner, speed_rating, 53568);
WORLD_AT(UniversityRunner, stamina_rating, 53572);
WORLD_AT(UniversityRunner, growth_limit, 53576);
WORLD_AT(UniversityRunner, best_5000, 53580);
WORLD_AT(UniversityRunner, best_10000, 53584);
WORLD_AT(UniversityRunner, best_half, 53588);
WORLD_AT(UniversityRunner, recent_5000, 53592);
WORLD_AT(UniversityRunner, recent_10000, 53596);
WORLD_AT(UniversityRunner, recent_half, 53600);
WORLD_AT(UniversityRunner, tenacity, 53604);
WORLD_AT(UniversityRunner, spurt, 53608);
WORLD_AT(UniversityRunner, theory_5000, 53612);
WORLD_AT(UniversityRunner, theory_10000, 53616);
WORLD_AT(UniversityRunner, theory_half, 53620);
WORLD_AT(UniversityRunner, theory_1500, 53624);
WORLD_AT(UniversityRunner, theory_marathon, 53628);
WORLD_AT(UniversityRunner, best_5000_date, 53632);
WORLD_AT(UniversityRunner, best_10000_date, 53644);
WORLD_AT(UniversityRunner, best_half_date, 53656);
WORLD_AT(UniversityRunner, recent_5000_date, 53668);
WORLD_AT(UniversityRunner, recent_10000_date, 53680);
WORLD_AT(UniversityRunner, recent_half_date, 53692);
// Six dates of 3 ints take 72 bytes from 53632 and end here. The 24 reserved bytes still count in
// the file, so they can't be dropped without moving what follows.
WORLD_AT(UniversityRunner, reserved_53704, 53704);
WORLD_AT(UniversityRunner, entry_5000, 53728);
WORLD_AT(UniversityRunner, base_running_power, 53736);
WORLD_AT(UniversityRunner, limit_breaks, 53744);
WORLD_AT(UniversityRunner, limit_hits, 53748);
WORLD_AT(UniversityRunner, growth_steps, 53752);
WORLD_AT(UniversityRunner, injured, 53756);
WORLD_AT(UniversityRunner, fatigue, 53760);
WORLD_AT(UniversityRunner, recovery, 53764);
WORLD_AT(UniversityRunner, stability, 53768);
WORLD_AT(UniversityRunner, condition, 53772);
WORLD_AT(UniversityRunner, condition_trend, 53776);
WORLD_AT(UniversityRunner, willpower, 53780);
WORLD_AT(UniversityRunner, charisma, 53784);
WORLD_AT(UniversityRunner, wind_tolerance, 53788);
WORLD_AT(UniversityRunner, heat_tolerance, 53792);
WORLD_AT(UniversityRunner, cold_tolerance, 53796);
WORLD_AT(UniversityRunner, uphill, 53800);
WORLD_AT(UniversityRunner, downhill, 53804);
WORLD_AT(UniversityRunner, solo_running, 53808);
// The 17 ints from limit_breaks end here, and 4 bytes round the record up to 53816, a multiple of
// 8. With 1600 runners that gives the 86105600 bytes asserted in core/world.h.
WORLD_AT(UniversityRunner, pad_53812, 53812);
WORLD_AT(UniversityRunner, pad_17, 17);
WORLD_AT(UniversityRunner, pad_113, 113);
WORLD_AT(UniversityRunner, pad_764, 764);
WORLD_AT(UniversityRunner, pad_53732, 53732);

// ---- HighSchoolRunner
WORLD_SIZE(HighSchoolRunner, 18720);
// The 28 reserved bytes come before the id, so unlike UniversityRunner the record doesn't start
// with it, and fields of the same name in the two runner types lie at different offsets.
WORLD_AT(HighSchoolRunner, id, 28);
WORLD_AT(HighSchoolRunner, destination_university, 32);
WORLD_AT(HighSchoolRunner, destination_runner_slot, 36);
WORLD_AT(HighSchoolRunner, name, 40);
WORLD_AT(HighSchoolRunner, school, 56);
WORLD_AT(HighSchoolRunner, graduation_year, 60);
WORLD_AT(HighSchoolRunner, grade, 64);
WORLD_AT(HighSchoolRunner, memo, 68);
WORLD_AT(HighSchoolRunner, curve_a, 152);
WORLD_AT(HighSchoolRunner, curve_b, 160);
WORLD_AT(HighSchoolRunner, training_target, 168);
WORLD_AT(HighSchoolRunner, joint_practice_effort, 172);
WORLD_AT(HighSchoolRunner, joint_practice_growths, 176);
WORLD_AT(HighSchoolRunner, friendship, 180);
WORLD_AT(HighSchoolRunner, runs_this_leg, 184);
WORLD_AT(HighSchoolRunner, leg_base_speed, 192);
WORLD_AT(HighSchoolRunner, current_step_time, 200);
WORLD_AT(HighSchoolRunner, leg_elapsed, 208);
WORLD_AT(HighSchoolRunner, group_id, 216);
WORLD_AT(HighSchoolRunner, broke_away, 220);
WORLD_AT(HighSchoolRunner, dropped, 224);
WORLD_AT(HighSchoolRunner, broke_away_step, 228);
WORLD_AT(HighSchoolRunner, dropped_step, 232);
WORLD_AT(HighSchoolRunner, group_leader, 236);
WORLD_AT(HighSchoolRunner, early_push_debt, 240);
WORLD_AT(HighSchoolRunner, national_leg_place, 248);
// Three places end at 260, which is not a multiple of 8, so a pad comes before the times.
WORLD_AT(HighSchoolRunner, national_leg_time, 264);
WORLD_AT(HighSchoolRunner, national_leg, 288);
WORLD_AT(HighSchoolRunner, spring_leg_place, 300);
// No pad is needed here: the leg array ending at 300 and the places after it are 12 bytes each, 24
// together, so the times land on 312. The later relay blocks repeat this 48-byte rhythm.
WORLD_AT(HighSchoolRunner, spring_leg_time, 312);
WORLD_AT(HighSchoolRunner, spring_leg, 336);
WORLD_AT(HighSchoolRunner, prefecture_leg_place, 348);
WORLD_AT(HighSchoolRunner, prefecture_leg_time, 360);
WORLD_AT(HighSchoolRunner, prefecture_leg, 384);
WORLD_AT(HighSchoolRunner, regional_leg_place, 396);
WORLD_AT(HighSchoolRunner, regional_leg_time, 408);
WORLD_AT(HighSchoolRunner, regional_leg, 432);
WORLD_AT(HighSchoolRunner, national_meet5000_place, 444);
WORLD_AT(HighSchoolRunner, national_meet5000_time, 456);
WORLD_AT(HighSchoolRunner, national_meet1500_place, 480);
// The 5000 m block has no entry array to even out its three places, so these places end at 492 and
// the padding returns.
WORLD_AT(HighSchoolRunner, national_meet1500_time, 496);
WORLD_AT(HighSchoolRunner, meet10000_entry, 520);
WORLD_AT(HighSchoolRunner, meet5000_entry, 524);
WORLD_AT(HighSchoolRunner, meet1500_entry, 528);
WORLD_AT(HighSchoolRunner, meet_time, 536);
WORLD_AT(HighSchoolRunner, meet_place, 544);
// With three grades, the time table is 3 x 300 x 8 = 7200 bytes and each mark table after it 3600.
// There are no wind, heat or cold loss tables as in UniversityRunner.
WORLD_AT(HighSchoolRunner, step_time, 552);
WORLD_AT(HighSchoolRunner, step_group, 7752);
WORLD_AT(HighSchoolRunner, step_broke_away, 11352);
WORLD_AT(HighSchoolRunner, step_dropped, 14952);
WORLD_AT(HighSchoolRunner, speed_rating, 18552);
WORLD_AT(HighSchoolRunner, stamina_rating, 18556);
WORLD_AT(HighSchoolRunner, growth_limit, 18560);
WORLD_AT(HighSchoolRunner, entry_1500, 18568);
// Best times are doubles in this record but ints in UniversityRunner, so a value moves between
// them by conversion, not by copying bytes.
WORLD_AT(HighSchoolRunner, best_5000, 18576);
WORLD_AT(HighSchoolRunner, best_1500, 18584);
WORLD_AT(HighSchoolRunner, best_10000, 18592);
WORLD_AT(HighSchoolRunner, best_5000_date, 18600);
WORLD_AT(HighSchoolRunner, best_1500_date, 18612);
WORLD_AT(HighSchoolRunner, best_10000_date, 18624);
WORLD_AT(HighSchoolRunner, base_running_power, 18640);
WORLD_AT(HighSchoolRunner, limit_breaks, 18648);
WORLD_AT(HighSchoolRunner, limit_hits, 18652);
WORLD_AT(HighSchoolRunner, growth_steps, 18656);
WORLD_AT(HighSchoolRunner, injured, 18660);
WORLD_AT(HighSchoolRunner, fatigue, 18664);
WORLD_AT(HighSchoolRunner, recovery, 18668);
WORLD_AT(HighSchoolRunner, stability, 18672);
WORLD_AT(HighSchoolRunner, condition, 18676);
WORLD_AT(HighSchoolRunner, condition_trend, 18680);
WORLD_AT(HighSchoolRunner, willpower, 18684);
WORLD_AT(HighSchoolRunner, charisma, 18688);
WORLD_AT(HighSchoolRunner, wind_tolerance, 18692);
WORLD_AT(HighSchoolRunner, heat_tolerance, 18696);
WORLD_AT(HighSchoolRunner, cold_tolerance, 18700);
WORLD_AT(HighSchoolRunner, uphill, 18704);
WORLD_AT(HighSchoolRunner, downhill, 18708);
WORLD_AT(HighSchoolRunner, solo_running, 18712);
WORLD_AT(HighSchoolRunner, pad_18716, 18716);
WORLD_AT(HighSchoolRunner, reserved_0, 0);
WORLD_AT(HighSchoolRunner, pad_53, 53);
WORLD_AT(HighSchoolRunner, pad_149, 149);
WORLD_AT(HighSchoolRunner, pad_188, 188);
WORLD_AT(HighSchoolRunner, pad_260, 260);
WORLD_AT(HighSchoolRunner, pad_492, 492);
WORLD_AT(HighSchoolRunner, pad_532, 532);
WORLD_AT(HighSchoolRunner, pad_548, 548);
WORLD_AT(HighSchoolRunner, pad_18564, 18564);
WORLD_AT(HighSchoolRunner, pad_18636, 18636);

// ---- University
WORLD_SIZE(University, 57144);
WORLD_AT(University, great_coach_bonus, 20);
WORLD_AT(University, name, 24);
WORLD_AT(University, coach_salary, 40);
WORLD_AT(University, funds, 44);
WORLD_AT(University, board_reserve, 48);
WORLD_AT(University, alumni_reserve, 52);
WORLD_AT(University, board_income, 56);
WORLD_AT(University, alumni_income, 60);
WORLD_AT(University, fame, 64);
WORLD_AT(University, coaching, 68);
WORLD_AT(University, target_place, 72);
WORLD_AT(University, summer_camp_days, 76);
WORLD_AT(University, new_year_history, 80);
WORLD_AT(University, october_history, 1280);
WORLD_AT(University, november_history, 2480);
WORLD_AT(University, new_year_qualifier_history, 3680);
WORLD_AT(University, november_qualifier_history, 4880);
WORLD_AT(University, ekiden_summary, 6080);
WORLD_AT(University, team_best_time, 6116);
WORLD_AT(University, team_best_year, 6128);
// 6140 is not a multiple of 8. That works because LegRecordSet holds only ints and chars; a double
// added to it would force padding here.
WORLD_AT(University, new_year_leg_records, 6140);
WORLD_AT(University, october_leg_records, 6640);
WORLD_AT(University, november_leg_records, 7140);
WORLD_AT(University, track_records, 7640);
WORLD_AT(University, freshman_track_records, 7748);
WORLD_AT(University, new_year_freshman_leg_records, 7844);
WORLD_AT(University, october_freshman_leg_records, 8264);
WORLD_AT(University, november_freshman_leg_records, 8684);
WORLD_AT(University, runs_new_year, 9104);
WORLD_AT(University, runs_october, 9108);
WORLD_AT(University, runs_november, 9112);
WORLD_AT(University, runs_new_year_qualifier, 9116);
WORLD_AT(University, runs_november_qualifier, 9120);
WORLD_AT(University, new_year_seed, 9124);
WORLD_AT(University, november_seed, 9128);
WORLD_AT(University, race_team_time, 9136);
// 20 legs x 300 steps x 8 bytes = 48000, which takes the record from 9144 to its full 57144. Most
// of a university's bytes are this table.
WORLD_AT(University, step_team_time, 9144);
WORLD_AT(University, reserved_0, 0);
WORLD_AT(University, pad_37, 37);
WORLD_AT(University, pad_9132, 9132);

// ---- HighSchool
WORLD_SIZE(HighSchool, 55152);
WORLD_AT(HighSchool, great_coach_bonus, 20);
WORLD_AT(HighSchool, reserved_24, 24);
WORLD_AT(HighSchool, prefecture, 48);
WORLD_AT(HighSchool, name, 52);
WORLD_AT(HighSchool, fame, 68);
WORLD_AT(HighSchool, coaching, 72);
WORLD_AT(HighSchool, target_place, 76);
WORLD_AT(HighSchool, national_history, 80);
WORLD_AT(HighSchool, spring_history, 1280);
WORLD_AT(HighSchool, prefecture_history, 2480);
WORLD_AT(HighSchool, regional_history, 3680);
// One row more than in University: 4 x 3 ints are 48 bytes, and the team best arrays have four
// entries to match.
WORLD_AT(HighSchool, ekiden_summary, 4880);
WORLD_AT(HighSchool, team_best_time, 4928);
WORLD_AT(HighSchool, team_best_year, 4944);
WORLD_AT(HighSchool, national_leg_records, 4960);
WORLD_AT(HighSchool, spring_leg_records, 5460);
WORLD_AT(HighSchool, prefecture_leg_records, 5960);
WORLD_AT(HighSchool, regional_leg_records, 6460);
// This array holds doubles, so its start must be a multiple of 8. Four leg record sets of 500
// bytes from 4960 reach 6960, which is one.
WORLD_AT(HighSchool, track_records, 6960);
WORLD_AT(HighSchool, fame_rank_national, 7080);
WORLD_AT(HighSchool, fame_rank_prefecture, 7084);
WORLD_AT(HighSchool, best7_rank_national, 7088);
WORLD_AT(HighSchool, best7_average, 7100);
WORLD_AT(HighSchool, best7_rank_prefecture, 7112);
WORLD_AT(HighSchool, qualified_national, 7124);
WORLD_AT(HighSchool, invited_spring, 7128);
WORLD_AT(HighSchool, qualified_regional, 7132);
WORLD_AT(HighSchool, berth_via_regional, 7136);
WORLD_AT(HighSchool, race_team_time, 7144);
WORLD_AT(HighSchool, step_team_time, 7152);
WORLD_AT(HighSchool, reserved_0, 0);
WORLD_AT(HighSchool, pad_65, 65);
WORLD_AT(HighSchool, pad_7140, 7140);

// ---- Prefecture and Region: different heads, the same tail from byte 1744
#define WORLD_AREA_TAIL(T) \
    WORLD_SIZE(T, 5072); \
    WORLD_AT(T, name, 26); \
    WORLD_AT(T, spare_times, 1744); \
    WORLD_AT(T, spare_values, 2544); \
    WORLD_AT(T, team_best_time, 2560); \
    WORLD_AT(T, team_best_year, 2572); \
    WORLD_AT(T, team_best_school, 2584); \
    WORLD_AT(T, national_leg_records, 2624); \
    WORLD_AT(T, spring_leg_records, 3384); \
    WORLD_AT(T, qualifier_leg_records, 4144); \
    WORLD_AT(T, track_records, 4904)
// Both types go through one list of numbers, so a field moved in the shared tail of only one of
// them fails the build. The heads differ and are checked separately below.
WORLD_AREA_TAIL(Prefecture);
WORLD_AREA_TAIL(Region);
WORLD_AT(Prefecture, region, 40);
WORLD_AT(Prefecture, spare_names, 44);
// 100 names of 13 bytes from 44 end at 1344, and 400 bytes of ids end exactly at 1744, where the
// shared tail begins.
WORLD_AT(Prefecture, spare_ids, 1344);
WORLD_AT(Prefecture, reserved_0, 0);
WORLD_AT(Prefecture, pad_39, 39);
WORLD_AT(Prefecture, pad_2623, 2623);
WORLD_AT(Region, spare_names, 39);
// The names start right after the region's own name at 39 and end at 1339, so one byte of padding
// comes before the ids.
WORLD_AT(Region, spare_ids, 1340);
// The ids end at 1740; these 4 bytes bring the tail to the same 1744 as in Prefecture. Without the
// head's differences made up here, the two tails would not line up.
WORLD_AT(Region, pad_1740, 1740);
WORLD_AT(Region, reserved_0, 0);
WORLD_AT(Region, pad_2623, 2623);
#undef WORLD_AREA_TAIL

// ---- FacilityDef
WORLD_SIZE(FacilityDef, 748);
WORLD_AT(FacilityDef, name, 160);
WORLD_AT(FacilityDef, description, 261);
// The name and three descriptions take 4 x 101 = 404 bytes from 160 and end at 564, already a
// multiple of 4, so no pad is needed.
WORLD_AT(FacilityDef, training_effect, 564);
WORLD_AT(FacilityDef, scout_effect, 568);
WORLD_AT(FacilityDef, recovery_effect, 572);
WORLD_AT(FacilityDef, price, 576);
WORLD_AT(FacilityDef, upkeep, 580);
WORLD_AT(FacilityDef, acquired_year, 584);
WORLD_AT(FacilityDef, service_life, 744);
WORLD_AT(FacilityDef, owned, 0);

// ---- ChronicleRecord
WORLD_SIZE(ChronicleRecord, 113);
WORLD_AT(ChronicleRecord, month, 4);
WORLD_AT(ChronicleRecord, day, 8);
// 12 + 101 = 113 is the whole record. Without the packed attribute it would round up to 116; with
// it, the second record of an array starts at byte 113, so its ints are unaligned and should be
// reached through the record, not through a plain int pointer.
WORLD_AT(ChronicleRecord, text, 12);
WORLD_AT(ChronicleRecord, kind, 0);

// ---- high-school record book
WORLD_SIZE(HsTrackTopTen, 500);
WORLD_AT(HsTrackTopTen, year, 80);
WORLD_AT(HsTrackTopTen, month, 120);
WORLD_AT(HsTrackTopTen, day, 160);
WORLD_AT(HsTrackTopTen, runner, 200);
WORLD_AT(HsTrackTopTen, school, 330);
// 460 + 10 x 4 = 500. An ordinary double would round the size up to 504, which is why the times
// use double_a4.
WORLD_AT(HsTrackTopTen, grade, 460);
WORLD_SIZE(HsLegTopTen, 7600);
WORLD_AT(HsLegTopTen, year, 800);
// 20 legs x 10 places x 13 bytes = 2600 for each name table. The leg is the first index, so the
// ten places of one leg lie together.
WORLD_AT(HsLegTopTen, name, 1600);
WORLD_AT(HsLegTopTen, school, 4200);
WORLD_AT(HsLegTopTen, grade, 6800);
WORLD_SIZE(HsRaceRecord, 24);
WORLD_AT(HsRaceRecord, year, 4);
WORLD_AT(HsRaceRecord, team, 8);
WORLD_AT(HsRaceRecord, pad_21, 21);
WORLD_SIZE(HsRecordBook, 16760);
WORLD_AT(HsRecordBook, pad_500, 500);
// 4 bytes of padding after each of the first two lists put the next one on a multiple of 8, here
// 504 and then 1008.
WORLD_AT(HsRecordBook, track1500_top10, 504);
WORLD_AT(HsRecordBook, pad_1004, 1004);
WORLD_AT(HsRecordBook, track10000_top10, 1008);
// No pad follows the third list: 1008 + 500 = 1508, enough for the ints of the leg tables.
WORLD_AT(HsRecordBook, national_leg_top10, 1508);
WORLD_AT(HsRecordBook, spring_leg_top10, 9108);
WORLD_AT(HsRecordBook, national_race_record, 16708);
WORLD_AT(HsRecordBook, spring_race_record, 16732);
// The book's alignment is only 4, so no tail padding would be added by itself; this explicit field
// is what makes the size 16760 instead of 16756.
WORLD_AT(HsRecordBook, pad_16756, 16756);

#undef WORLD_AT
#undef WORLD_SIZE
