// The key and button rows that every race view loop shares, after its own
// first rows (the end of the view): the live university and high-school
// views and the replays test the same rows in the same order with the same
// waits, and differ only in what the table of their race opens.
#pragma once

#include "race_view/univ_view.h"

struct ViewLoopRace;

// What one pass knows of the race: its descriptor and the course the
// fixed-point prompt is bounded by.
struct ViewLoopPass {
    const ViewLoopRace* race;
    int leg_count;
    const int* leg_length;
};

// A race's side of the rows. The actions that can end the game return 0
// then (game_mode 1), else 1.
struct ViewLoopRace {
    const UnivRaceKind* univ;                  // the university race shown, null in a high-school view
    int replay;                                // 1: shown from the last-race copies
    void (*entries)();                         // E
    void (*standings)();                       // R
    void (*analysis)(const ViewLoopPass&);     // B
    void (*graph)(const ViewLoopPass&);        // G, outside fixed-point mode
    void (*course_info)();                     // the "コース紹介" button
    void (*follow_player)(const ViewLoopPass&);  // Y
    int (*next_target)(const ViewLoopPass&);     // 2
    int (*previous_target)(const ViewLoopPass&); // 8
    int switch_view;                           // 1: BackSpace switches the 3-D scene and the 2-D map
};

// Tests every shared row once, in order, and acts. 0 when the loop has to
// end at once (game_mode 1), else 1; a sub-screen may have set game_mode.
int run_view_key_rows(const ViewLoopPass& pass);

// Waits until ENTER has been pressed and released (normally the release of
// the ENTER that closed a number box). 0 when the message pump failed
// (game_mode 1).
int wait_enter_press_and_release();

// The end of a pass: the clock advance, 1 ms, the message pump. 0 when the
// pump failed (game_mode 1).
int finish_view_pass();

// The end dialog "本当にイベントを終了してよろしいですか？": 1 when the player
// confirmed or the game has to end (game_mode 1), 0 to go back to the view.
// Only a new ENTER press answers it.
int confirm_end_of_view();

// The view-start values: clock 0 and paused, the top-down camera and the
// fixed point reset, the camera on `team` (a team of the field, or -1 to
// follow the leader).
void start_race_view(int team);

// ---- the university rows (live views and replays)

// The race of the pass as a frame source: the live world or the copies.
void univ_loop_source(const ViewLoopPass& pass, UnivRaceSource* source);
void univ_loop_analysis(const ViewLoopPass& pass);
void univ_loop_graph(const ViewLoopPass& pass);
void univ_loop_follow_player(const ViewLoopPass& pass);
int univ_loop_next_target(const ViewLoopPass& pass);
int univ_loop_previous_target(const ViewLoopPass& pass);
