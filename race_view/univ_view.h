// The frame of the university relay views, one routine over a race
// descriptor (what differs between the November, New Year and October races
// and their replays) and a race source (the live world or the last-race
// copies). The frame draws one whole screen at race_clock and flips it; it
// reads no input. The view loops change the view state between frames with
// the key functions of view_keys.h.
#pragma once

#include "core/world.h"
#include "race/univ_race.h"

// The view's side of a race; the field flag, race history, runner race
// block, field size and fatigue charge come from the race's descriptor.
struct UnivRaceSource;

struct UnivRaceKind {
    const UnivRaceDesc* race;
    const char* title;                 // at (0,30): "%d年%d月11月駅伝" (year, month) or "%d年11月駅伝" (year)
    int title_has_month;
    const char* back_label;            // at (890,0)
    int seed_boundary;                 // number of seed places; 0 = no seed-line gap
    int record_lines_after_year;       // record lines drawn when the year is greater
    int subtract_fatigue;              // 1: the card shows fatigue before the race's charge
    // extra drawing after the side panels (3-D only), or null
    void (*after_panels)(const UnivRaceKind& kind, const UnivRaceSource& source);
};

// 0-based place of the last team of the field.
inline int univ_last_place(const UnivRaceKind& kind)
{
    return kind.race->field_size - 1;
}

struct UnivRaceSource {
    const University* teams;           // [NUM_UNIVERSITIES]
    const UniversityRunner* runners;   // [UNIV_RUNNERS]
    int leg_count;                     // held to 0..MAX_LEGS
    int leg_length[MAX_LEGS];          // held to 0..MAX_LEG_STEPS
    const double (*slopes)[MAX_LEG_STEPS];
    int year, month;
    int temperature, wind;
    int (*rate_base_power)(int runner);
};

extern const UnivRaceKind november_ekiden_live;
extern const UnivRaceKind new_year_ekiden_live;
extern const UnivRaceKind october_ekiden_live;
// The replays: the race's field and blocks, no month, no record lines, the
// fatigue as the snapshot stores it.
extern const UnivRaceKind november_ekiden_replay;
extern const UnivRaceKind new_year_ekiden_replay;
extern const UnivRaceKind october_ekiden_replay;

// The course of a source from tables a file or an old save may have filled:
// at most MAX_LEGS legs of at most MAX_LEG_STEPS steps, no negative count.
void fill_view_course(UnivRaceSource* source, int leg_count, const int* leg_length);
// The live world (course globals, date, weather, universities, runners).
void live_univ_source(UnivRaceSource* source);
// The last-race copies of the previous race being replayed.
void last_race_univ_source(UnivRaceSource* source);

// One whole frame, flipped.
void draw_univ_race_frame(const UnivRaceKind& kind, const UnivRaceSource& source);
void draw_november_ekiden_live_view();
void draw_new_year_ekiden_live_view();
void draw_october_ekiden_live_view();
void draw_november_ekiden_replay();
void draw_new_year_ekiden_replay();
void draw_october_ekiden_replay();

// New Year live view, after the side panels: the "指示内容確認へ" button and,
// outside fixed-point mode, the coach-call banner of the followed team.
void draw_new_year_view_extras(const UnivRaceKind& kind, const UnivRaceSource& source);
// Text size of the coach-call banner of university t at the clock (12, 30
// or 80), 0 when no banner is shown.
int coach_call_banner_size(const UnivRaceSource& source, int t);

// ---- the parts of the frame, in its order

// Position at the clock into team_distance, team_current_leg, team_altitude,
// team_slope, team_map_x, university_order(_keys), team_place, team_finished
// and the finished count view_leg_start_step.
void compute_univ_positions(const UnivRaceKind& kind, const UnivRaceSource& source);
// One team's walk of its step times to race_clock: the leg it is on (-1
// once home), metres covered (0 once home), altitude, slope x 100 of the step
// it is on (or of the last step run) and whole steps run. The slope is left
// alone when the course has no step.
int walk_team_position(const UnivRaceSource& source, const double (*step_team_time)[MAX_LEG_STEPS], double* distance,
                       double* altitude, double* slope, int* steps);
// 3-D order: finished teams moved past the finish and the order sorted again.
void move_finished_past_finish(const UnivRaceKind& kind, const UnivRaceSource& source);
// The 3-D scene with its camera and the camera status lines.
void draw_univ_scene(const UnivRaceKind& kind, const UnivRaceSource& source);
// The followed team's top block and gap lines.
void draw_univ_top_block(const UnivRaceKind& kind, const UnivRaceSource& source);
// Order panel, button and the leg-places or split panel (with the card).
void draw_univ_panels(const UnivRaceKind& kind, const UnivRaceSource& source);
// The 2-D course map.
void draw_univ_map(const UnivRaceKind& kind, const UnivRaceSource& source);
// Every model's animation clock one step on (paused or map frames skip it).
void advance_univ_anim_clocks();

// ---- shared helpers

int univ_in_field(const UnivRaceKind& kind, const UnivRaceSource& source, int university);
// The followed team: the team at followed_place of university_order in place
// mode, else followed_team; -1 when that is not a university number.
int univ_followed_team();
// The first runner in pool order of the university on the leg, or -1.
int univ_leg_runner(const UnivRaceKind& kind, const UnivRaceSource& source, int university, int leg);
// Leg holding `metres` (the first whose end lies beyond) and metres into it;
// -1 when the distance lies at or past the finish.
int univ_leg_at(const UnivRaceSource& source, double metres, double* into_leg);
// Steps from the start to the start of a leg (legs of length 0 count nothing).
int univ_steps_before_leg(const UnivRaceSource& source, int leg);
// The 1..99 ability as its rating letter.
const char* univ_ability_letter(int value);
// A 0..5 rating index as its letter ("?" outside).
const char* univ_rating_letter(int index);

// The runner card of the followed team t under the leg-places panel at ax.
void draw_univ_card(const UnivRaceKind& kind, const UnivRaceSource& source, int t, int ax);
// A runner's three bests with his team's leg-entry places, "1345-3 ...".
void draw_univ_bests(const UnivRaceSource& source, int runner, int t, int leg, int x, int y);

// ---- the course and screen parts that the high-school frame shares

// The header without the title: button, weather, key help, clock, pause or
// speed line; switch_help adds the 2-D/3-D help line.
void draw_view_header(const char* back_label, int temperature, int wind, int switch_help);
// The key-help block at x 260.
void draw_view_key_help();
// The paused start box at clock 0.
void draw_view_start_box();
// Altitude above the start of the fixed point and the slope x 100 of its step.
void fixed_point_ground(const UnivRaceSource& s, double* altitude, double* slope);
// This frame's camera; (X, Z) is the followed model.
void set_view_camera(float X, float Z);
void draw_road(const UnivRaceSource& s);
void draw_leg_ends(const UnivRaceSource& s);
void draw_km_labels(const UnivRaceSource& s);
// The fixed-point camera line and altitude; 0 when not in fixed-point mode.
int draw_fixed_point_status(const UnivRaceSource& s);
// "カメラ＝%d位(%s)" or "カメラ＝id%d %s(%d位)" of the followed team.
void draw_followed_status(const char* name, int place);
// Stable ascending sort of ids[0..n) by keys[id]; n at most 2685.
void stable_sort_ids(int* ids, int n, const double* keys);
// Steps from the start to the fixed point, and its steps into its leg.
int fixed_point_steps(const UnivRaceSource& s);
int fixed_point_leg_steps(const UnivRaceSource& s);
// The 1-km split panel of one team.
void draw_split_panel(const UnivRaceSource& s, const char* name, const double (*step_team_time)[MAX_LEG_STEPS],
                      double distance, int finished);
// The race-record and leg-record lines at (0,100) and (0,120) with their
// gaps in seconds; no leg line without a runner. The record's years (0..the
// current one, 0 for none) and its holder's grade (0..record_grades) read
// from the record comparison file show as dashes outside those ranges.
void draw_record_gap_lines(const char* team, double team_gap, int leg, const char* runner, int grade,
                           double runner_gap, int record_grades);
// A team's time to `steps_in` steps into `leg` less the race record's splits;
// NaN when the record's splits to that point add up to a time no race gives.
double race_record_gap(const UnivRaceSource& s, const double (*step_team_time)[MAX_LEG_STEPS], int leg, int steps_in);
// A runner's time over the first steps of the leg less the leg record's (NaN
// as above).
double leg_record_gap(const double* step_time, int leg, int steps_in);
// "+%d分%d秒", "+%d秒", "-%d分%d秒" or "-%d秒" of a gap in whole seconds;
// "--分--秒" for a gap longer than any race time, or NaN.
void format_gap(char* out, int size, double seconds);
