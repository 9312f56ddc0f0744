// The browsing machinery every previous university race viewer shares: the
// race's family row, the view point moved 100 m at a time, the three tabs,
// the rows with their gaps and times, the arrow keys and the section box.
#pragma once

#include "core/world.h"
#include "race/univ_history.h"
#include "race/univ_race.h"

enum PreviousViewKind { PREVIOUS_EKIDEN, PREVIOUS_QUALIFIER, PREVIOUS_HALF, PREVIOUS_HS_EKIDEN };

struct HsViewerRow;

struct PreviousViewer {
    int kind;                              // PreviousViewKind
    const UnivSnapshotFile* file;          // path, message, race entry and place arrays
    int University::*entry_flag;           // null: no university view (the half)
    const UnivRaceDesc* race;              // ekidens: the position tables to rebuild
    const char* title;                     // with last_race_year + title_year_offset
    int title_year_offset;
    void (*replay)();
    int race_code;                         // of the summaries (ekidens)
    int* view_all;                         // road races: runner-view filter
    int* view_university;
    int list_step;                         // road races: y step of the university choice
    void (*course_sheet)();
    const HsViewerRow* hs = nullptr;       // the high-school relays (hs_archive/hs_viewer.cpp)
};

extern const PreviousViewer new_year_ekiden_viewer, november_ekiden_viewer, october_ekiden_viewer;
extern const PreviousViewer new_year_qualifier_viewer, student_half_viewer;

enum { VIEW_UNIVERSITIES = 0, VIEW_RUNNERS = 1, VIEW_SECTION = 2, VIEW_PAGES = 160 };

// Leg of a runner copy in the race (its field at his grade), -1 for a blank
// slot or a grade outside 1..4.
int previous_runner_leg(const PreviousViewer& v, const UniversityRunner& r);

// Loads the race (message and key wait when it cannot be: 0) and brings the
// browsing state into range for it.
int open_previous_viewer(const PreviousViewer& v);
void bring_view_state_into_range();

// Length in steps of the shown leg (0 outside the race).
int shown_leg_length();

// Orders of the view point: the universities by team time into
// university_order; the runner copies by their time at the view point (or over
// the section) into university_sort_ids with keys in university_sort_keys.
void order_universities_at_view_point(const PreviousViewer& v);
void order_runners_at_view_point(const PreviousViewer& v, int section);

// Moves of the view point. dir +1 right, -1 left; amount 1, 10 or 100.
void move_view_point(int dir, int amount);
// One page step (dir -1 up, +1 down) of the current tab.
void move_view_page(const PreviousViewer& v, int dir);

// Drawing pieces, in the viewer's order.
void draw_viewer_heading(const PreviousViewer& v);
void draw_group_symbols(const PreviousViewer& v, const UniversityRunner& r, int y);
// "%d集", "出", "落" of a runner's last step at (0, y + 4).
void draw_step_symbols(int group, int broke_away, int dropped, int y);
void draw_gap(int x, int y, double ahead, double time);
void draw_team_time(int y, double time);
void draw_runner_rows(const PreviousViewer& v, int section, int scroll, int symbols);
// The runner tab: every runner, or in the road races one university's.
void draw_runner_view(const PreviousViewer& v);
// The university tab (team rows are buttons in the ekidens only).
void draw_university_view(const PreviousViewer& v);
// The table of the current tab and its "%d頁目", then the flip.
void draw_viewer_table(const PreviousViewer& v);

// ---- the high-school rows: their own loading, school and runner rows ----------

extern const PreviousViewer prefecture_qualifier_viewer, regional_meet_viewer;
extern const PreviousViewer national_hs_ekiden_viewer, spring_ekiden_viewer;
// The prefecture or region the high-school viewer opens on.
extern int previous_hs_viewer_area;
// The school number in each of the ten school rows (-1 = empty row).
extern int last_race_row_school[10];

// Loads the race's snapshot for its n schools and rebuilds the position and
// entry-rank tables on the copies; 0 after the message and key wait.
int open_hs_viewer(const PreviousViewer& v, int area);
int hs_viewer_team_count(const PreviousViewer& v, int area);
int hs_viewer_last_page();
int hs_runner_leg(const PreviousViewer& v, const HighSchoolRunner& r);
void draw_hs_viewer_title(const PreviousViewer& v);
void order_hs_schools_at_view_point();
void order_hs_runners_at_view_point(const PreviousViewer& v, int section);
void draw_hs_school_view(const PreviousViewer& v);
void draw_hs_runner_rows(const PreviousViewer& v, int section, int scroll);
// The race summary (school -1) or a school's summary of the race.
void open_hs_viewer_summary(const PreviousViewer& v, int school);

// The loop of every viewer; the ekidens rebuild the position tables first.
void previous_viewer_loop(const PreviousViewer& v, void (*draw)());

// The arrow keys of one pass (each key that is down redraws and waits 200 ms).
void viewer_arrow_keys(const PreviousViewer& v, void (*draw)());
// "表示定点変更": both number boxes; a cancel in either changes nothing.
void ask_view_section(void (*draw)());
