/*
 * Holds the view state with its program-start values, and packs the map's kilometre positions as
 * ints into the saved spare_block, where the store and the read share one index formula and one
 * range check.
 */
#include "race_view/view_state.h"

#include <cstring>

double seconds_per_frame = 1.0;
int view_3d = 1;
int top_down_view;
float camera_x;
float camera_z;
float camera_height = 2500.0f;
int camera_heading = 1;
int followed_team = -1;
int followed_place;
int fixed_point_mode;
int fixed_point_leg;
int fixed_point_step;
double fixed_point_distance;
int fixed_point_order;
int fixed_point_direction;
int info_panel_shown;
double world_units_per_metre = 10.0;
double runner_model_scale = 1.0;

double team_altitude[NUM_UNIVERSITIES];
double team_slope[NUM_UNIVERSITIES];
int team_map_x[NUM_UNIVERSITIES];
int team_place[NUM_UNIVERSITIES];
int team_finished[NUM_UNIVERSITIES];

float university_model_anim_clocks[NUM_UNIVERSITIES];

// Makes the last index, leg MAX_LEGS - 1 with km_index 29, end exactly at the end of the block.
static_assert(sizeof spare_block == (int)MAX_LEGS * (int)MAP_KM_TICKS * sizeof(int), "map ticks fill the spare block");

// spare_block is a byte array, so its ints are copied rather than aliased.
void store_spare_block_km_x(int leg, int km_index, int x)
{
    if (leg < 0 || leg >= MAX_LEGS || km_index < 0 || km_index >= MAP_KM_TICKS)
        return;
    // Leg 2 with km_index 4 is int 2 * 30 + 4 = 64, which is byte 256 with 4-byte ints.
    std::memcpy(spare_block + (leg * MAP_KM_TICKS + km_index) * sizeof(int), &x, sizeof x);
}

int spare_block_km_x(int leg, int km_index)
{
    int x = 0;
    // Outside the range the result stays 0, the same as a stored 0.
    if (leg >= 0 && leg < MAX_LEGS && km_index >= 0 && km_index < MAP_KM_TICKS)
        std::memcpy(&x, spare_block + (leg * MAP_KM_TICKS + km_index) * sizeof(int), sizeof x);
    return x;
}
