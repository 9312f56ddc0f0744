// The four high-school relays: everything in which they differ, and their
// entry points, each the shared driver on its own row.
#include "entry/course.h"
#include "entry/hs_lineups.h"
#include "race/hs_race.h"
#include "season/calendar.h"

// Describes the four high-school relays as rows of data, so that one driver can run them all. A
// row carries the member pointers that say where the results of a runner, a school or an area
// live, the numbers for fame and chronicles, and the file names and message formats. The entry
// points at the end pick a row and, for the two area relays, an area index. hs_race and
// hs_race_area hold the row and area in force for the leg and race result functions, which read
// them instead of taking parameters, so both must be right before those functions run.
const HsRaceDesc* hs_race = &hs_races[HS_NATIONAL_EKIDEN];
// Index of the prefecture or region being raced, read according to the row's area_kind: 1 means
// prefectures[1] in a qualifier but regions[1] in a regional meet. With HS_AREA_NONE the record
// code looks up no area by it.
int hs_race_area;

// Pastes the prefix into three member names, so LEGS(spring) gives pointers to spring_leg,
// spring_leg_time and spring_leg_place. The three must belong to one relay, since a runner's
// entry, time and place are read together with the same grade index. C++ also wants designated
// initialisers in the order the members are declared, so the macro has a fixed position within a
// row.
#define LEGS(prefix)                                                                               \
    .entry = &HighSchoolRunner::prefix##_leg, .leg_time = &HighSchoolRunner::prefix##_leg_time, \
    .leg_place = &HighSchoolRunner::prefix##_leg_place

// The entry points index this table with the HS_ constants, so each row must stand at the position
// its .relay names. A non-null top10 or race_record selects the all-time books; null selects the
// area's own. The qualifier and the regional meet share member pointers and area column 2 without
// colliding, because area_kind picks a prefecture for one and a region for the other.
// school_record_index differs in every row, keeping a school's four bests apart. Message formats
// keep the same conversions in the same order; rows without an area drop the %d from every file
// name except summary_file.
const HsRaceDesc hs_races[4] = {
    {
        .relay = HS_PREFECTURE_QUALIFIER, .kind = HS_KIND_PREFECTURE, .area_kind = HS_AREA_PREFECTURE,
        .course_caller = COURSE_HS_RACE, LEGS(prefecture),
        .history = &HighSchool::prefecture_history, .leg_records = &HighSchool::prefecture_leg_records,
        .school_record_index = 2, .area_record_index = 2,
        .prefecture_leg_records = &Prefecture::qualifier_leg_records,
        .region_leg_records = &Region::qualifier_leg_records, .top10 = nullptr, .race_record = nullptr,
        .after_rule = HS_AFTER_QUALIFY, .fame_lines = 10, .leg_prize_fame = 10, .every_school_fame = 1,
        .race_chronicle_places = 0, .chronicle_legs = 7,
        .comparison_file = "data/kako/yosenkoukou/hikakukiroku%d.dat",
        .comparison_last_file = "data/kako/yosenkoukou/hikakukiroku_last%d.dat",
        .analysis_file = "data/kako/yosenkoukou/eikyou%d.dat",
        .summary_file = "data/kako/yosenkoukou/last_gaiyou_koukougoto%d.dat",
        .overview_file = "data/kako/yosenkoukou/last_gaiyou_todoufukengoto%d.dat",
        .top10_file = "data/kako/yosenkoukou/last_kukantop10_kengoto%d.dat",
        .winners_file = "data/kako/yosenkoukou/rekidaiyuushou_todoufukengoto%d.dat",
        .snapshot_file = "data/kako/yosenkoukou/last%d.dat",
        .fame_file = "data/meisei/yosenkoukou.txt",
        .fame_missing = "/meisei/yosenkoukou.txtの読み込みに失敗",
        .progress_leg = "%s予選%d区の走路を準備中です…  ",
        .progress_files = "%s予選結果概要を記録中です…  ",
        .progress_snapshot = "%s予選VTR用ファイルを記録中です…  ",
        .yearbook_line = "高校駅伝%s予選 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位",
        .race_chronicle_header = nullptr,
        .school_chronicle_header = "高校 駅伝%s予選  (%s %s)",
        .event_kind = EVENT_PREFECTURE_QUALIFIERS,
        .title = "高校駅伝都道府県予選",
    },
    {
        .relay = HS_REGIONAL_MEET, .kind = HS_KIND_REGIONAL, .area_kind = HS_AREA_REGION,
        .course_caller = COURSE_HS_RACE, LEGS(regional),
        .history = &HighSchool::regional_history, .leg_records = &HighSchool::regional_leg_records,
        .school_record_index = 3, .area_record_index = 2,
        .prefecture_leg_records = &Prefecture::qualifier_leg_records,
        .region_leg_records = &Region::qualifier_leg_records, .top10 = nullptr, .race_record = nullptr,
        .after_rule = HS_AFTER_REGIONAL_BERTH, .fame_lines = 6, .leg_prize_fame = 10, .every_school_fame = 0,
        .race_chronicle_places = 0, .chronicle_legs = 7,
        .comparison_file = "data/kako/tikutaikai/hikakukiroku%d.dat",
        .comparison_last_file = "data/kako/tikutaikai/hikakukiroku_last%d.dat",
        .analysis_file = "data/kako/tikutaikai/eikyou%d.dat",
        .summary_file = "data/kako/tikutaikai/last_gaiyou_koukougoto%d.dat",
        .overview_file = "data/kako/tikutaikai/last_gaiyou_tikugoto%d.dat",
        .top10_file = "data/kako/tikutaikai/last_kukantop10_tikugoto%d.dat",
        .winners_file = "data/kako/tikutaikai/rekidaiyuushou_tikugoto%d.dat",
        .snapshot_file = "data/kako/tikutaikai/last%d.dat",
        .fame_file = "data/meisei/tikutaikai.txt",
        .fame_missing = "/meisei/tikutaikai.txtの読み込みに失敗",
        .progress_leg = "%s地区大会%d区の走路を準備中です…  ",
        .progress_files = "%s地区結果概要を記録中です…  ",
        .progress_snapshot = "%s地区大会VTR用ファイルを記録中です…  ",
        .yearbook_line = "駅伝%s地区大会 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位",
        .race_chronicle_header = nullptr,
        .school_chronicle_header = "高校 駅伝%s地区大会  (%s %s)",
        .event_kind = EVENT_REGIONAL_MEETS,
        .title = "高校駅伝地区大会",
    },
    {
        .relay = HS_NATIONAL_EKIDEN, .kind = HS_KIND_NATIONAL, .area_kind = HS_AREA_NONE,
        .course_caller = COURSE_HS_RACE, LEGS(national),
        .history = &HighSchool::national_history, .leg_records = &HighSchool::national_leg_records,
        .school_record_index = 0, .area_record_index = 0,
        .prefecture_leg_records = &Prefecture::national_leg_records,
        .region_leg_records = &Region::national_leg_records, .top10 = &HsRecordBook::national_leg_top10,
        .race_record = &HsRecordBook::national_race_record,
        .after_rule = HS_AFTER_TARGET_PLACES, .fame_lines = 58, .leg_prize_fame = 100, .every_school_fame = 0,
        .race_chronicle_places = 58, .chronicle_legs = 7,
        .comparison_file = "data/kako/ekidenkoukou/hikakukiroku.dat",
        .comparison_last_file = "data/kako/ekidenkoukou/hikakukiroku_last.dat",
        .analysis_file = "data/kako/ekidenkoukou/eikyou.dat",
        .summary_file = "data/kako/ekidenkoukou/last_gaiyou_koukougoto%d.dat",
        .overview_file = "data/kako/ekidenkoukou/last_gaiyou_zenkoku.dat",
        .top10_file = "data/kako/ekidenkoukou/last_kukantop10_zenkoku.dat",
        .winners_file = "data/kako/ekidenkoukou/rekidaiyuushou.dat",
        .snapshot_file = "data/kako/ekidenkoukou/last.dat",
        .fame_file = "data/meisei/ekidenkoukou.txt",
        .fame_missing = "/meisei/ekidenkoukou.txtの読み込みに失敗",
        .progress_leg = "%s全国高校駅伝%d区の走路を準備中です…  ",
        .progress_files = "%s全国高校駅伝 結果概要を記録中です…  ",
        .progress_snapshot = "%s全国高校駅伝VTR用ファイルを記録中です…  ",
        .yearbook_line = "%s全国高校駅伝 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位",
        .race_chronicle_header = "高校 全国高校駅伝%s  (%s %s)",
        .school_chronicle_header = "高校 全国高校駅伝%s  (%s %s)",
        .event_kind = EVENT_NATIONAL_HS_EKIDEN,
        .title = "全国高校駅伝",
    },
    {
        .relay = HS_SPRING_EKIDEN, .kind = HS_KIND_SPRING, .area_kind = HS_AREA_NONE,
        .course_caller = COURSE_SPRING_RACE, LEGS(spring),
        .history = &HighSchool::spring_history, .leg_records = &HighSchool::spring_leg_records,
        .school_record_index = 1, .area_record_index = 1,
        .prefecture_leg_records = &Prefecture::spring_leg_records,
        .region_leg_records = &Region::spring_leg_records, .top10 = &HsRecordBook::spring_leg_top10,
        .race_record = &HsRecordBook::spring_race_record,
        .after_rule = HS_AFTER_NONE, .fame_lines = 150, .leg_prize_fame = 10, .every_school_fame = 0,
        .race_chronicle_places = 20, .chronicle_legs = 6,
        .comparison_file = "data/kako/ekidenima/hikakukiroku.dat",
        .comparison_last_file = "data/kako/ekidenima/hikakukiroku_last.dat",
        .analysis_file = "data/kako/ekidenima/eikyou.dat",
        .summary_file = "data/kako/ekidenima/last_gaiyou_koukougoto%d.dat",
        .overview_file = "data/kako/ekidenima/last_gaiyou_zenkoku.dat",
        .top10_file = "data/kako/ekidenima/last_kukantop10_zenkoku.dat",
        .winners_file = "data/kako/ekidenima/rekidaiyuushou.dat",
        .snapshot_file = "data/kako/ekidenima/last.dat",
        .fame_file = "data/meisei/ekidenima.txt",
        .fame_missing = "/meisei/ekidenima.txtの読み込みに失敗",
        .progress_leg = "%s居間駅伝%d区の走路を準備中です…  ",
        .progress_files = "%s居間駅伝 結果概要を記録中です…  ",
        .progress_snapshot = "%s春の高校居間駅伝VTR用ファイルを記録中です…  ",
        .yearbook_line = "%s居間駅伝 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位",
        .race_chronicle_header = "高校 居間駅伝(上位20校)%s  (%s %s)",
        .school_chronicle_header = "高校 居間駅伝%s  (%s %s)",
        .event_kind = EVENT_SPRING_EKIDEN,
        .title = "春の高校居間駅伝",
    },
};

// Takes an index from 0 to NUM_PREFECTURES - 1. The record code finds no area book for a value
// outside that range, and the same number fills the %d of the comparison file name.
void run_prefecture_qualifier(int prefecture)
{
    run_hs_relay(hs_races[HS_PREFECTURE_QUALIFIER], prefecture);
}

// Every prefecture's (region's) race told ahead, inside the one step (made
// by the turn) that the event's races are part of: one sync for all of them.
void prefecture_qualifiers_ahead()
{
    // The count has to fit the row's area_kind: this row keeps its books in prefectures[], so
    // NUM_PREFECTURES is the limit.
    hs_relay_areas_ahead(hs_races[HS_PREFECTURE_QUALIFIER], NUM_PREFECTURES);
}

void regional_meets_ahead()
{
    // This row has HS_AREA_REGION, so the limit is the size of regions[].
    hs_relay_areas_ahead(hs_races[HS_REGIONAL_MEET], NUM_REGIONS);
}

// The argument indexes regions[], not prefectures[]. Passing a prefecture number would file the
// race's records under the wrong area whenever it happened to be below NUM_REGIONS.
void run_regional_meet(int region)
{
    run_hs_relay(hs_races[HS_REGIONAL_MEET], region);
}

void run_national_hs_ekiden()
{
    // The 0 selects no area. The row has HS_AREA_NONE, so area records go to the winner's own
    // region and prefecture, and the comparison file name has no %d to take the number.
    run_hs_relay(hs_races[HS_NATIONAL_EKIDEN], 0);
}

void run_spring_ekiden()
{
    // As in the national relay, 0 selects no area. The row's own members and column 1 in the
    // school and area tables keep spring results apart from the national ones in column 0.
    run_hs_relay(hs_races[HS_SPRING_EKIDEN], 0);
}
