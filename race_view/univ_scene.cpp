// The 3-D race scene: one model per team on a straight road, the camera of
// the current mode and its status lines, the road, leg ends, labels.
#include "core/game_values.h"
#include "core/models.h"
#include "race_view/univ_view.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "platform/platform.h"

// World position of each model for this frame, indexed by university number. draw_univ_scene
// refills both arrays on each call: x comes from the distance run, z from the lane that keeps
// close teams apart.
static float scene_x[NUM_UNIVERSITIES];
static float scene_z[NUM_UNIVERSITIES];

// Altitude of the fixed point (metres above the start) and the slope x 100 of
// its step. A point at a leg's very end has no step of its own there: it shows
// the slope of the leg's last step.
void fixed_point_ground(const UnivRaceSource& s, double* altitude, double* slope)
{
    // The stored point may belong to another course, so it is held to this one. With no legs, a
    // leg number of 0 or more turns into -1 and the function returns with altitude and slope at 0.
    int leg = fixed_point_leg < 0 ? 0 : fixed_point_leg >= s.leg_count ? s.leg_count - 1 : fixed_point_leg;
    *altitude = 0.0;
    *slope = 0.0;
    if (leg < 0)
        return;
    // The step may equal the leg length, which means the end of the leg.
    int step = fixed_point_step < 0 ? 0 : fixed_point_step > s.leg_length[leg] ? s.leg_length[leg] : fixed_point_step;
    double sum = 0.0;
    for (int k = 0; k < leg; ++k)
        for (int i = 0; i < s.leg_length[k]; ++i)
            sum += s.slopes[k][i];
    // Slopes are rise per metre and a step is 100 m, hence the factor below: slopes 0.01, 0.02 and
    // -0.01 add up to 0.02, an altitude of 2 m. At step 3 of that three-step leg the slope shown
    // is -1.0, taken from the last step.
    for (int i = 0; i < step; ++i)
        sum += s.slopes[leg][i];
    *altitude = 100.0 * sum;
    if (step < s.leg_length[leg])
        *slope = s.slopes[leg][step] * 100.0;
    else if (step > 0)
        *slope = s.slopes[leg][step - 1] * 100.0;
}

// Sets this frame's camera from the view state (top-down, fixed point or
// following) and, for the top-down camera, draws its two lines.
void set_view_camera(float X, float Z)
{
    // Top-down wins over fixed point when both are set. camera_x is an offset from the followed
    // model's X, so the view travels with the team, while its Z is not used. Heading 0 puts the
    // eye on the larger-x side looking back toward the start, which is why view_key_move_top_down
    // lowers x for "forward" there.
    if (top_down_view == 1) {
        VECTOR target = VGet(camera_x + X, 0.0f, camera_z - 50.0f);
        float cx = camera_heading == 0 ? target.x + 150.0f : target.x - 150.0f;
        SetCameraPositionAndTarget_UpVecY(VGet(cx, camera_height + 50.0f, camera_z + 50.0f), target);
        view_text(260, 704, view_grey(), VIEW_FONT_DEFAULT, "WとSで前後、FとVで高度、AとDでカメラ向き、Zで初期位置");
        view_text(260, 724, view_grey(), font_16, "SHIFT+WS、CTRL+WSで高速前後  (x=%.0f y=%.0f)", camera_x / 100.0,
                  camera_height / 100.0);
    } else if (fixed_point_mode == 1) {
        // The distance is kept in metres and scaled here, so a zoom change keeps the camera at the
        // same point of the course: 10700 m is x 107000 at 10 units per metre and 321000 at 30.
        float p = (float)(fixed_point_distance * world_units_per_metre);
        float cx = fixed_point_direction == 0 ? p + 150.0f : p - 150.0f;
        SetCameraPositionAndTarget_UpVecY(VGet(cx, 50.0f, 50.0f), VGet(p, 0.0f, -50.0f));
    } else {
        // The following camera uses the same direction switch as the fixed point: 0 looks back at
        // the runner from ahead, otherwise from behind.
        float cx = fixed_point_direction == 0 ? X + 150.0f : X - 150.0f;
        SetCameraPositionAndTarget_UpVecY(VGet(cx, 50.0f, Z + 100.0f), VGet(X, 0.0f, Z));
    }
}

// "%d区%d.%dkm" at every 100 m of the road that is on screen and in front
// of the camera (points behind it project mirrored).
void draw_km_labels(const UnivRaceSource& s)
{
    // x runs on across the legs without a reset, because the road is one straight line, while the
    // printed leg and kilometre start again with each leg.
    float x = 0.0f, step_units = 100.0f * (float)world_units_per_metre;
    unsigned blue = GetColor(0, 100, 255);
    for (int leg = 0; leg < s.leg_count; ++leg)
        for (int step = 0; step < s.leg_length[leg]; ++step) {
            x += step_units;
            VECTOR p = ConvWorldPosToScreenPos(VGet(x, 0.0f, 0.0f));
            if (p.z < 0.0f || p.z > 1.0f)
                continue;
            int sx = (int)p.x, sy = (int)p.y;
            // Strictly between 100 and 924, a label drawn up to 100 pixels to either side of its
            // point starts inside the 1024-pixel screen. With a non-zero heading the text goes to
            // the left of the point.
            if (p.x - 100.0f > 0.0f && p.x < 924.0f)
                view_text(camera_heading != 0 ? (int)(p.x - 100.0f) : sx, sy, blue, font_16, "%d区%d.%dkm", leg + 1,
                          step / 10, step % 10);
        }
}

// The road is two long edge lines at z 0 and -500 with short ticks every 100 m on the inside of
// both. The edges begin 5000 units before the start at either zoom, but their end is scaled, 2500
// m past the finish.
void draw_road(const UnivRaceSource& s)
{
    unsigned grey = view_dark_grey();
    float length = 0.0f;
    for (int k = 0; k < s.leg_count; ++k)
        length += (float)s.leg_length[k] * 100.0f * (float)world_units_per_metre;
    float tick = 100.0f * (float)world_units_per_metre;
    for (float xt = 0.0f; xt < length; xt += tick) {
        DrawLine3D(VGet(xt, 0, -500), VGet(xt, 0, -450), grey);
        DrawLine3D(VGet(xt, 0, -50), VGet(xt, 0, 0), grey);
    }
    float end = 2500.0f * (float)world_units_per_metre + length;
    DrawLine3D(VGet(-5000, 0, -500), VGet(end, 0, -500), grey);
    DrawLine3D(VGet(-5000, 0, 0), VGet(end, 0, 0), grey);
}

void draw_leg_ends(const UnivRaceSource& s)
{
    unsigned yellow = view_yellow();
    float e = 0.0f;
    for (int k = 0; k < s.leg_count; ++k) {
        e += (float)s.leg_length[k] * 100.0f * (float)world_units_per_metre;
        DrawLine3D(VGet(e - 1, 0, 0), VGet(e - 1, 0, -500), yellow);
        DrawLine3D(VGet(e + 1, 0, 0), VGet(e + 1, 0, -500), yellow);
    }
}

// Positions are read back from the models, so this has to run after draw_univ_scene has placed
// them and set the camera.
static void draw_runner_labels(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    int offset = 0;
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        int u = university_order[k];
        if (!univ_in_field(kind, s, u))
            continue;
        VECTOR pos = MV1GetPosition(university_model_handles[u]);
        if (CheckCameraViewClip(pos))
            continue;
        VECTOR sp = ConvWorldPosToScreenPos(pos);
        int sx = (int)sp.x, sy = (int)sp.y;
        // Teams less than 1.5 m behind the one before them in the order stack their labels upward
        // by 16 pixels. Distances 5000, 4999, 4998.2 and 4990 give offsets 0, 16, 32 and 0. Only
        // the small-model label of a team still running uses the offset.
        if (k > 0)
            offset = team_distance[u] + 1.5 > team_distance[university_order[k - 1]] ? offset + 16 : 0;
        const char* name = s.teams[u].name;
        int place = team_place[u] + 1;
        unsigned grey = view_grey();
        // view_key_toggle_zoom sets the scale to 1.0 or 3.0, so 1.1 separates the two. Small
        // models get a short label beside them, large ones a label above with the runner's name.
        if (runner_model_scale < 1.1) {
            if (team_finished[u])
                view_text(sx + 25, sy, grey, VIEW_FONT_DEFAULT, "%d位でGOAL %s", place, name);
            else
                view_text(sx + 25, sy - offset, grey, VIEW_FONT_DEFAULT, "%d位 %s", place, name);
            continue;
        }
        // A finished team has no current leg, so no runner is looked up. -1 also comes back when
        // nobody is entered on the leg, and the label then falls back to place and team name.
        int runner = team_finished[u] ? -1 : univ_leg_runner(kind, s, u, team_current_leg[u]);
        if (race_clock > 0.1 && runner >= 0)
            view_text(sx - 50, sy - 140, grey, VIEW_FONT_DEFAULT, "%d位 %s %s(%d)", place, name,
                      s.runners[runner].name, s.runners[runner].grade);
        else if (team_finished[u])
            view_text(sx - 50, sy - 140, grey, VIEW_FONT_DEFAULT, "%d位でGOAL %s", place, name);
        else
            view_text(sx - 50, sy - 140, grey, VIEW_FONT_DEFAULT, "%d位 %s", place, name);
    }
}

// The return value tells the caller whether the camera line at (10,55) is taken;
// draw_camera_status writes the followed team there only after a 0.
int draw_fixed_point_status(const UnivRaceSource& s)
{
    unsigned grey = view_grey();
    if (fixed_point_mode == 1) {
        double altitude, slope;
        fixed_point_ground(s, &altitude, &slope);
        char alt[32];
        format_altitude(alt, sizeof alt, altitude);
        // Leg and step are stored from 0 and in 100 m units: leg 1, step 107 reads as 2区10.7km.
        view_text(10, 55, grey, VIEW_FONT_DEFAULT, "カメラ＝定点（%d区%d.%dkm地点）", fixed_point_leg + 1,
                  fixed_point_step / 10, fixed_point_step % 10);
        view_text(500, 55, grey, font_16, "標高%sm(%+.1f)", alt, slope);
        return 1;
    }
    return 0;
}

void draw_followed_status(const char* name, int place)
{
    unsigned grey = view_grey();
    if (followed_place != -1)
        view_text(10, 55, grey, VIEW_FONT_DEFAULT, "カメラ＝%d位(%s)", place, name);
    else
        view_text(10, 55, grey, VIEW_FONT_DEFAULT, "カメラ＝id%d %s(%d位)", followed_team, name, place);
}

static void draw_camera_status(const UnivRaceSource& s)
{
    if (draw_fixed_point_status(s))
        return;
    int t = univ_followed_team();
    const char* name = t >= 0 ? s.teams[t].name : "";
    draw_followed_status(name, t >= 0 ? team_place[t] + 1 : 0);
}

// The order of the steps matters: distances and order are settled first, then models placed, then
// the camera set, and only then is anything drawn in 3-D. Labels and status lines come last so
// that they lie over the models.
void draw_univ_scene(const UnivRaceKind& kind, const UnivRaceSource& s)
{
    // This changes both team_distance and university_order, which all the placing below reads.
    move_finished_past_finish(kind, s);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        scene_x[u] = 0.0f;
        scene_z[u] = 0.0f;
        if (univ_in_field(kind, s, u))
            scene_x[u] = (float)(world_units_per_metre * team_distance[u]);
    }
    int offset = 0;
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        int u = university_order[k];
        if (!univ_in_field(kind, s, u))
            continue;
        // Lanes use the same 1.5 m rule as the labels, in steps of 50 units away from z -50:
        // distances 5000, 4999, 4998.2 and 4990 stand at z -50, -100, -150 and -50. The comparison
        // needs university_order sorted by distance, leader first.
        if (k > 0 && team_distance[u] + 1.5 > team_distance[university_order[k - 1]])
            offset += 50;
        else
            offset = 0;
        scene_z[u] = (float)(-50 - offset);
        MV1SetPosition(university_model_handles[u], VGet(scene_x[u], 0.0f, scene_z[u]));
    }
    // Finished teams are left out, so their models hold the pose of their last running frame.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (univ_in_field(kind, s, u) && !team_finished[u])
            MV1SetAttachAnimTime(university_model_handles[u], university_model_anims[u],
                                 university_model_anim_clocks[u]);
    // The light moves with the leader, 100 units ahead and 1000 up.
    int lead = university_order[0];
    SetLightPosition(VGet(scene_x[lead] + 100.0f, 1000.0f, scene_z[lead]));
    SetLightDirection(VGet(-0.3f, -0.58f, 0.58f));

    // This frame's camera before anything 3-D is drawn, so the road and the
    // kilometre labels never lag a camera jump by a frame.
    int t = univ_followed_team();
    // With no valid followed team the camera falls back to the start of the road.
    set_view_camera(t >= 0 ? scene_x[t] : 0.0f, t >= 0 ? scene_z[t] : 0.0f);
    draw_road(s);
    view_text(260, 684, view_grey(), VIEW_FONT_DEFAULT, "Pキー見下ろしカメラモードONOFF、SPACE一時停止再開");
    if (top_down_view == 1)
        draw_km_labels(s);
    draw_leg_ends(s);
    float scale = (float)runner_model_scale;
    for (int i = 0; i < NUM_UNIVERSITIES; ++i) {
        // Models are drawn from far to near for the following and fixed cameras: with direction 0
        // the camera looks back from ahead, so the last place goes first and the leader last.
        int u = university_order[fixed_point_direction == 0 ? NUM_UNIVERSITIES - 1 - i : i];
        if (!univ_in_field(kind, s, u))
            continue;
        MV1SetScale(university_model_handles[u], VGet(scale, scale, scale));
        MV1DrawModel(university_model_handles[u]);
    }
    draw_runner_labels(kind, s);
    draw_camera_status(s);
}

void advance_univ_anim_clocks()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        // Clocks go on by 2 and return to 0 on reaching the animation's length: with length 35
        // they run 0, 2, up to 34, then 0. A length of 0 keeps the clock at 0.
        float t = university_model_anim_clocks[u] + 2.0f;
        university_model_anim_clocks[u] = t < university_model_anim_times[u] ? t : 0.0f;
    }
}
