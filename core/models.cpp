/*
 * Loads the runner models, turns them, attaches their animation, colours them and finally deletes
 * them. Both loaders work in the same order: handles first, since the later steps need them, then
 * rotation and animation, then the settings file, and the uniform colours last. The handles,
 * attach indexes and animation lengths stay in global arrays for the code that draws races.
 */
#include "core/models.h"

#include <cstdio>

#include "core/settings.h"

// Entry u of these three arrays describes the same university; the hs_ arrays are matched by pool
// slot in the same way.
int university_model_handles[NUM_UNIVERSITIES];
int university_model_anims[NUM_UNIVERSITIES];
float university_model_anim_times[NUM_UNIVERSITIES];
int hs_model_handles[HS_RACE_MAX_TEAMS];
int hs_model_anims[HS_RACE_MAX_TEAMS];
float hs_model_anim_times[HS_RACE_MAX_TEAMS];

// These hold zeros until keep_camera_defaults has run, so nothing may be restored from them
// earlier.
MATRIX default_camera_matrix;
VECTOR default_light_direction;
VECTOR default_light_position;

static void colour_material(int model, int material, int r, int g, int b)
{
    // Dividing by 255.1 keeps even 255 just below 1 (0.9996). A value of 128 gives about 0.502, so
    // diffuse 0.251 and ambient 0.125.
    float cr = (float)r / 255.1f, cg = (float)g / 255.1f, cb = (float)b / 255.1f;
    MV1SetMaterialDifColor(model, material, GetColorF(cr * 0.5f, cg * 0.5f, cb * 0.5f, 1.0f));
    MV1SetMaterialSpcColor(model, material, GetColorF(cr, cg, cb, 1.0f));
    MV1SetMaterialAmbColor(model, material, GetColorF(cr * 0.25f, cg * 0.25f, cb * 0.25f, 1.0f));
}

void apply_uniform_colours(int model, int upper_r, int upper_g, int upper_b, int lower_r, int lower_g,
                           int lower_b)
{
    colour_material(model, 1, upper_r, upper_g, upper_b);
    colour_material(model, 2, lower_r, lower_g, lower_b);
}

// A quarter turn about the vertical axis, and animation 0 attached.
static void set_up_model(int model, int* anim, float* anim_time)
{
    // The total time is asked for by attach index, so the attach must come before it; the source
    // -1 takes the animation from the model itself.
    MV1SetRotationXYZ(model, VGet(0.0f, -3.14159265f / 2.0f, 0.0f));
    *anim = MV1AttachAnim(model, 0, -1, FALSE);
    *anim_time = MV1GetAttachAnimTotalTime(model, *anim);
}

void load_university_models()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        char path[32];
        // Two digits with a leading zero: university 7 loads mmd/test07.pmx.
        std::snprintf(path, sizeof path, "mmd/test%02d.pmx", u);
        university_model_handles[u] = MV1LoadModel(path);
    }
    // Anything nearer to the camera than 50 units or farther than 10000 is not drawn.
    SetCameraNearFar(50.0f, 10000.0f);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        set_up_model(university_model_handles[u], &university_model_anims[u], &university_model_anim_times[u]);
    read_or_create_settings_file(SETTINGS_UNICOLOR);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        apply_uniform_colours(university_model_handles[u], university_uniform_upper_r[u], university_uniform_upper_g[u],
                              university_uniform_upper_b[u], university_uniform_lower_r[u],
                              university_uniform_lower_g[u], university_uniform_lower_b[u]);
}

void load_hs_models()
{
    // The same file is loaded once per slot, which gives each slot a handle of its own and so its
    // own colours and animation state.
    for (int i = 0; i < HS_RACE_MAX_TEAMS; ++i)
        hs_model_handles[i] = MV1LoadModel("mmd/test00.pmx");
    for (int i = 0; i < HS_RACE_MAX_TEAMS; ++i)
        set_up_model(hs_model_handles[i], &hs_model_anims[i], &hs_model_anim_times[i]);
    read_or_create_settings_file(SETTINGS_UNICOLOR_KOUKOU);
    for (int i = 0; i < HS_RACE_MAX_TEAMS; ++i)
        apply_uniform_colours(hs_model_handles[i], high_school_uniform_upper_r[i], high_school_uniform_upper_g[i],
                              high_school_uniform_upper_b[i], high_school_uniform_lower_r[i],
                              high_school_uniform_lower_g[i], high_school_uniform_lower_b[i]);
}

void keep_camera_defaults()
{
    // Takes whatever is set at the moment of the call, so a call after a screen has moved the
    // camera would make that view the default.
    default_camera_matrix = GetCameraViewMatrix();
    default_light_direction = GetLightDirection();
    default_light_position = GetLightPosition();
}

void delete_runner_models()
{
    // The arrays keep the old handle numbers, so no model may be used after this.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        MV1DeleteModel(university_model_handles[u]);
    for (int i = 0; i < HS_RACE_MAX_TEAMS; ++i)
        MV1DeleteModel(hs_model_handles[i]);
}
