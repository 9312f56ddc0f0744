// Runner models at start: loading order and paths, rotation and animation,
// uniform colours from the settings files, the colour formula, release order.
// The 3-D calls are recorded by fakes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/models.h"
#include "core/settings.h"
#include "tests/check.h"

// Recorders shared by the fakes and the checks. The tests read them back after the calls under
// test have run; only loaded_paths is cleared, so the others add up over the whole program.
static std::vector<std::string> loaded_paths;
static std::vector<int> deleted;
static std::map<int, VECTOR> rotations;
// Keyed by model handle and material index. Reading a pair that was never set creates a zeroed
// colour, whose alpha of 0 then fails colour_is.
static std::map<std::pair<int, int>, COLOR_F> dif, spc, amb;
static float near_set, far_set;
// Loads hand out 100, 101 and so on, so the literal handle 7 of the colour test cannot collide
// with a loaded model.
static int next_handle = 100;

int MV1LoadModel(const char* path)
{
    loaded_paths.push_back(path);
    return next_handle++;
}
int MV1DeleteModel(int model)
{
    deleted.push_back(model);
    return 0;
}
int MV1SetRotationXYZ(int model, VECTOR r)
{
    rotations[model] = r;
    return 0;
}
// The attach result is offset from the handle so that mixing up the two shows: model 139 gives
// 5139, and the total time below turns that into 51.39.
int MV1AttachAnim(int model, int anim_index, int, int) { return anim_index == 0 ? model + 5000 : -1; }
float MV1GetAttachAnimTotalTime(int, int attach) { return (float)attach / 100.0f; }
int MV1SetMaterialDifColor(int m, int i, COLOR_F c) { dif[{m, i}] = c; return 0; }
int MV1SetMaterialSpcColor(int m, int i, COLOR_F c) { spc[{m, i}] = c; return 0; }
int MV1SetMaterialAmbColor(int m, int i, COLOR_F c) { amb[{m, i}] = c; return 0; }
int SetCameraNearFar(float n, float f)
{
    near_set = n;
    far_set = f;
    return 0;
}
MATRIX GetCameraViewMatrix()
{
    MATRIX m = {};
    m.m[3][2] = 42.0f;
    return m;
}
VECTOR GetLightDirection() { return VGet(0.5f, -0.5f, 0.5f); }
VECTOR GetLightPosition() { return VGet(1.0f, 2.0f, 3.0f); }

// The tolerance is tight enough to tell a divisor of 255.1 from 255: full intensity is 0.99961 and
// not 1.
static int near(float a, double b) { return std::fabs(a - b) < 0.00001; }

static int colour_is(const COLOR_F& c, double r, double g, double b)
{
    return near(c.r, r) && near(c.g, g) && near(c.b, b) && c.a == 1.0f;
}

// The first triple colours material 1 and the second material 2. For 100 the specular part is 100
// / 255.1, the diffuse half of that and the ambient a quarter.
static void test_colour_formula()
{
    apply_uniform_colours(7, 0, 255, 0, 255, 0, 100);
    CHECK(colour_is(dif[{7, 1}], 0, 0.49980, 0));
    CHECK(colour_is(spc[{7, 1}], 0, 0.99961, 0));
    CHECK(colour_is(amb[{7, 1}], 0, 0.24990, 0));
    CHECK(colour_is(spc[{7, 2}], 0.99961, 0, 100 / 255.1));
    CHECK(colour_is(dif[{7, 2}], 0.49980, 0, 50 / 255.1));
}

static void test_loading()
{
    // A uniform file where school 178 and school 179 differ.
    set_settings_defaults(SETTINGS_UNICOLOR_KOUKOU);
    high_school_uniform_upper_r[178] = 200;
    high_school_uniform_upper_r[179] = 10;
    high_school_uniform_lower_g[0] = 77;
    CHECK_EQ(write_settings_file(SETTINGS_UNICOLOR_KOUKOU), 0);
    // Puts the defaults back in memory, so the 200, 10 and 77 checked below can only have come
    // from the file.
    set_settings_defaults(SETTINGS_UNICOLOR_KOUKOU);

    loaded_paths.clear();
    // The order matters to the path checks: 40 university models fill entries 0 to 39, then 179
    // school models follow, 219 in all.
    load_university_models();
    load_hs_models();
    keep_camera_defaults();

    CHECK_EQ(loaded_paths.size(), 219u);
    CHECK(loaded_paths[0] == "mmd/test00.pmx");
    CHECK(loaded_paths[7] == "mmd/test07.pmx");
    CHECK(loaded_paths[39] == "mmd/test39.pmx");
    for (size_t i = 40; i < loaded_paths.size(); ++i)
        CHECK(loaded_paths[i] == "mmd/test00.pmx");
    CHECK(near_set == 50.0f && far_set == 10000.0f);

    // Every model is its own handle, turned a quarter and animated.
    int u39 = university_model_handles[39], h178 = hs_model_handles[178];
    CHECK(u39 != h178 && hs_model_handles[5] != hs_model_handles[6]);
    CHECK(near(rotations[u39].y, -M_PI / 2) && rotations[u39].x == 0 && rotations[u39].z == 0);
    CHECK(near(rotations[h178].y, -M_PI / 2));
    CHECK_EQ(university_model_anims[39], u39 + 5000);
    CHECK(near(hs_model_anim_times[178], (h178 + 5000) / 100.0));

    // The university file was created with its defaults, the pool coloured from schools 0..178.
    struct stat st;
    CHECK(stat("settei/unicolor.dat", &st) == 0 && st.st_size == 960);
    CHECK(colour_is(spc[{u39, 1}], 0, 0.99961, 0));
    // Only red was changed for school 178; green 0 and blue 180 are the defaults that went through
    // the file.
    CHECK(colour_is(spc[{h178, 1}], 200 / 255.1, 0, 180 / 255.1));
    CHECK(colour_is(spc[{hs_model_handles[0], 2}], 0, 77 / 255.1, 180 / 255.1));
    CHECK_EQ(high_school_uniform_upper_r[179], 10);  // read, but no model of its own

    // Recolouring pool model 5 leaves model 6 alone.
    COLOR_F before = dif[{hs_model_handles[6], 1}];
    // The colour of model 6 is copied beforehand, because the map entry itself would follow any
    // change.
    apply_uniform_colours(hs_model_handles[5], 255, 255, 255, 1, 2, 3);
    CHECK(colour_is(dif[{hs_model_handles[5], 1}], 0.49980, 0.49980, 0.49980));
    CHECK(colour_is(dif[{hs_model_handles[6], 1}], before.r, before.g, before.b));

    CHECK(default_camera_matrix.m[3][2] == 42.0f);
    CHECK(default_light_direction.y == -0.5f && default_light_position.z == 3.0f);

    delete_runner_models();
    // Nothing clears this list, so the count also shows that no model was deleted during loading.
    // The handle arrays must keep their values after the release, as the order checks read them.
    CHECK_EQ(deleted.size(), 219u);
    CHECK_EQ(deleted[0], university_model_handles[0]);
    CHECK_EQ(deleted[39], university_model_handles[39]);
    CHECK_EQ(deleted[40], hs_model_handles[0]);
    CHECK_EQ(deleted[218], hs_model_handles[178]);
}

int main()
{
    char dir[] = "/tmp/kori_models_XXXXXX";
    // mkdtemp fills in the X's in place, hence the writable array. The settings and their checks
    // use relative paths, so the directory change must come before the tests.
    if (!mkdtemp(dir) || chdir(dir) != 0)
        return 1;
    mkdir("settei", 0700);
    test_colour_formula();
    test_loading();
    std::system((std::string("rm -rf ") + dir).c_str());
    return check_summary();
}
