// State of the live race views and replays: what the view loops change with
// their keys and the frames read, the per-frame position results that the
// frames write and the information screens read, and the models' animation
// clocks. race_clock, race_paused, replay_speed_level, team_distance,
// team_current_leg, view_leg_start_step and the order tables live in
// core/game_values.h with the rest of the save set.
#pragma once

#include "core/world.h"

// ---- view state (program-start values in view_state.cpp)
extern double seconds_per_frame;        // race seconds per pass before the speed factor
extern int view_3d;                     // 1 = 3-D scene, anything else = 2-D map
extern int top_down_view;               // 1 = free top-down camera
extern float camera_x;                  // top-down camera along the course, world units
extern float camera_z;                  // top-down camera across the road (always 0)
extern float camera_height;             // top-down camera height, 0..9500
extern int camera_heading;              // 1 = looks the running way, 0 = backwards
extern int followed_team;               // university followed, -1 = follow a place
extern int followed_place;              // 0-based place followed while followed_team is -1
extern int fixed_point_mode;            // 1 = camera at a fixed point of the course
extern int fixed_point_leg;             // 0-based
extern int fixed_point_step;            // 100 m steps into that leg
extern double fixed_point_distance;     // metres from the start
extern int fixed_point_order;           // 0 = team passing order, 1 = individual order
extern int fixed_point_direction;       // 0/1: camera reversed and side panels swapped
extern int info_panel_shown;            // 0 = leg places, 1 = 1-km splits
extern double world_units_per_metre;    // 10 or 30
extern double runner_model_scale;       // 1 or 3

// The map's pixels per 100 m step is the saved race_view_setting (5).

// ---- per-frame results of the position step (indexed by university)
extern double team_altitude[NUM_UNIVERSITIES];   // metres above the start
extern double team_slope[NUM_UNIVERSITIES];      // rise in metres per 100 m of the step run
extern int team_map_x[NUM_UNIVERSITIES];         // map pixels of the steps completed
extern int team_place[NUM_UNIVERSITIES];         // 0-based, -1 outside the field
extern int team_finished[NUM_UNIVERSITIES];      // 1 = home at the clock

// Animation time shown by each university's runner model, kept across frames.
extern float university_model_anim_clocks[NUM_UNIVERSITIES];

// ---- the map's saved positions
// The map x of kilometre k (1..30) of each leg goes to index k - 1 of an
// int[20][30] view of the saved spare_block; the leg ends go straight to the
// saved leg_screen_positions.
enum { MAP_KM_TICKS = 30 };
void store_spare_block_km_x(int leg, int km_index, int x);
int spare_block_km_x(int leg, int km_index);
