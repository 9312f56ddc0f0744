// Runner models: one per university and a pool of identical ones for the
// high-school races, turned to run along the course, animated and dressed in
// their uniform colours. Loaded once at start, released once at the end.
#pragma once

#include "core/world.h"
#include "platform/platform.h"

extern int university_model_handles[NUM_UNIVERSITIES];     // mmd/test%02d.pmx
extern int university_model_anims[NUM_UNIVERSITIES];       // attach index of animation 0
extern float university_model_anim_times[NUM_UNIVERSITIES];
extern int hs_model_handles[HS_RACE_MAX_TEAMS];            // all mmd/test00.pmx
extern int hs_model_anims[HS_RACE_MAX_TEAMS];
extern float hs_model_anim_times[HS_RACE_MAX_TEAMS];

// The camera and light as start-up left them; previews restore them.
extern MATRIX default_camera_matrix;
extern VECTOR default_light_direction;
extern VECTOR default_light_position;

// Material 1 (shirt) takes the upper colour, material 2 (shorts) the lower:
// with c = value / 255.1, diffuse 0.5c, specular c, ambient 0.25c, alpha 1.
void apply_uniform_colours(int model, int upper_r, int upper_g, int upper_b, int lower_r, int lower_g,
                           int lower_b);

// The 40 university models, the camera's clip range, their rotation and
// animation, settei/unicolor.dat and their colours.
void load_university_models();
// The 179 pool models, rotation and animation, settei/unicolor_koukou.dat and
// the colours of schools 0..178.
void load_hs_models();
// Keeps the camera matrix and light of the moment in the defaults above.
void keep_camera_defaults();
// Releases the university models, then the pool, each in index order.
void delete_runner_models();
