// The school screen's drawing: the frame, the high-school page with its
// preview model, and the university page with its records view (race
// history, league, records and the team rankings) or facilities view.
#include "team/school_screen.h"

#include <cmath>
#include <cstdio>

#include "core/game_values.h"
#include "core/models.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "team/player_screen.h"
#include "team/rankings.h"
#include "season/finance.h"
#include "season/header_row.h"

// A sum taken wide, held at the int range: the power drawn and used never
// overflows, whatever the parts.
static int int_in_range(long long v)
{
    return v > 2147483647LL ? 2147483647 : v < -2147483648LL ? (int)-2147483648LL : (int)v;
}

// Kind 0 compares the high-school selection and any other kind the university one, since the two
// selections are kept apart.
int shown_school_is_players()
{
    return school_screen_kind == 0 ? shown_high_school == player_high_school : shown_university == player_university;
}

int hs_coaching_power(int school)
{
    // An index outside the table gives power 0 and reads nothing from it.
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        return 0;
    // The cast widens the first part, so the addition itself is done in 64 bits and cannot wrap
    // before it is clamped.
    return int_in_range((long long)high_schools[school].coaching + high_schools[school].great_coach_bonus);
}

// Unlike a high school's, a university's power also grows with its facilities. With coaching 50, a
// bonus of 5 and two owned facilities of effect 3 and 4 the result is 62.
int univ_coaching_power(int university)
{
    if (university < 0 || university >= NUM_UNIVERSITIES)
        return 0;
    long long power = (long long)universities[university].coaching + universities[university].great_coach_bonus;
    // The running total stays 64-bit through the loop and is clamped once at the end, so a large
    // part followed by a negative one still adds up correctly.
    for (int f = 0; f < NUM_FACILITIES; ++f)
        if (facility_defs[f].owned[university] == 1)
            power += facility_defs[f].training_effect;
    return int_in_range(power);
}

// Takes a double so that the high-school, university and average times can share it; integer times
// are converted at the call.
static void draw_record_time(int x, int y, double t)
{
    char text[40];
    DrawStringToHandle(x, y, time_text(text, sizeof text, TIME_MS, t), colour_grey(), font_16);
}

// A track record's holder with his grade then (0..grades; 0 = none yet) and
// the date it was set.
static void draw_record_holder(int y, const char* holder, int grade, int grades, int year, int month, int day)
{
    unsigned grey = colour_grey();
    char g[16], date[64];
    // The grade is passed with its range 0..grades, so the caller's grade count decides which
    // values count as valid for that kind of school.
    DrawFormatStringToHandle(500, y, grey, font_16, "%s(%s)", holder, grade_text(g, sizeof g, grade, 0, grades));
    DrawFormatStringToHandle(660, y, grey, font_16, "%s記録", date_text(date, sizeof date, year, month, day));
}

// ---- race-history blocks -------------------------------------------------------

// Title, summary lines and the five latest places of one race.
void draw_history_block(int x, const char* title, const RaceHistory& h, const int* summary, int lines)
{
    unsigned grey = colour_grey();
    // One buffer serves every line of the block, because each text is drawn before the next one is
    // written into it.
    char n[16];
    DrawStringToHandle(x, 112, title, colour_green(), font_16);
    // With SUMMARY_NONE the summary pointer is never read, so callers may pass null for it.
    if (lines != SUMMARY_NONE) {
        DrawFormatStringToHandle(x, 132, grey, font_16, "優勝回数%s回", season_count_text(n, sizeof n, summary[SUMMARY_WINS], 2));
        // The best place is 0-based, or the "none yet" marks 98 and 998.
        DrawFormatStringToHandle(x, 152, grey, font_16, "最高順位%s位",
                                 shown_place_text(n, sizeof n, summary[SUMMARY_BEST_PLACE], NO_BEST_PLACE_HS, 2));
        if (lines == SUMMARY_ALL)
            DrawFormatStringToHandle(x, 172, grey, font_16, "出場回数%s回",
                                     season_count_text(n, sizeof n, summary[SUMMARY_APPEARANCES], 2));
    }
    // place_by_year runs from the latest edition backwards: k = 2 is labelled "3回前" and drawn at y
    // 248.
    for (int k = 0; k < 5; ++k) {
        DrawFormatStringToHandle(x, 200 + 24 * k, grey, font_16, "%2d回前", k + 1);
        DrawFormatStringToHandle(x + 64, 200 + 24 * k, grey, font_16, "%s位",
                                 shown_place_text(n, sizeof n, h.place_by_year[k], MAX_FILE_PLACE, 2));
    }
}

// ---- frame ---------------------------------------------------------------------

static void draw_name_line(const char* name, int own, const char* own_format_easy, const char* own_format_hard)
{
    // The player's own school fills the format chosen by easy_start, which must hold exactly one
    // %s for the name. Another school gets its plain name and the offer to become its coach.
    if (own) {
        DrawFormatStringToHandle(300, 30, colour_green(), font_24, easy_start == 1 ? own_format_easy : own_format_hard,
                                 name);
    } else {
        DrawStringToHandle(300, 30, name, colour_green(), font_24);
        DrawStringToHandle(480, 30, "この学校の監督になる", colour_green(), font_16);
    }
}

static void draw_frame()
{
    unsigned grey = colour_grey(), green = colour_green();
    draw_date_and_weather();
    draw_header_row(HEADER_SCHOOL);
    // The kind now shown is grey and the other one green, the same colouring the page buttons use
    // for a move that is not available.
    DrawStringToHandle(0, 50, "高校", school_screen_kind == 0 ? grey : green, font_16);
    DrawStringToHandle(40, 50, "大学", school_screen_kind == 1 ? grey : green, font_16);
    DrawStringToHandle(0, 70, "所属選手タイム一覧", green, font_16);
}

// ---- 3-D preview ---------------------------------------------------------------

static void restore_default_camera()
{
    // DxLib keeps the camera and light settings until they are changed, so each preview sets the
    // defaults again rather than relying on what was drawn before.
    SetCameraViewMatrix(default_camera_matrix);
    SetLightDirection(default_light_direction);
    SetLightPosition(default_light_position);
}

// Draws the model enlarged 20 times and facing along its own axes, then leaves it at scale 1 and
// turned -90 degrees about y. The handle keeps these values between draws, so without the last two
// lines its next use would start from the preview's size and rotation. The position is not put
// back.
static void draw_preview_model(int model, VECTOR position)
{
    MV1SetPosition(model, position);
    MV1SetRotationXYZ(model, VGet(0, 0, 0));
    MV1SetScale(model, VGet(20, 20, 20));
    MV1DrawModel(model);
    MV1SetRotationXYZ(model, VGet(0, (float)(-M_PI / 2), 0));
    MV1SetScale(model, VGet(1, 1, 1));
}

static void draw_hs_preview(int school)
{
    restore_default_camera();
    // One model stands in for every high school, so the shown school's colours must be applied
    // before each draw.
    int model = hs_model_handles[0];
    apply_uniform_colours(model, high_school_uniform_upper_r[school], high_school_uniform_upper_g[school],
                          high_school_uniform_upper_b[school], high_school_uniform_lower_r[school],
                          high_school_uniform_lower_g[school], high_school_uniform_lower_b[school]);
    draw_preview_model(model, VGet(340, -110, 590));
}

static void draw_univ_preview(int university)
{
    restore_default_camera();
    // Each university has a model of its own, so no colours are applied here; a colour change has
    // to recolour that model when it is stored.
    draw_preview_model(university_model_handles[university], VGet(320, -70, 600));
}

// ---- high-school page ----------------------------------------------------------

static void draw_hs_lists(int school)
{
    unsigned grey = colour_grey(), green = colour_green();
    char name[NAME_LEN];
    DrawStringToHandle(0, 104, "前頁", green, font_16);
    DrawStringToHandle(70, 104, "次頁", green, font_16);
    DrawStringToHandle(0, 128, "自分の高校", green, font_16);
    DrawFormatStringToHandle(5, 152, grey, font_16, "%d/%d", high_school_select_page + 1, HS_LIST_PAGES);
    for (int k = 0; k < 20; ++k) {
        // Page 3 with k = 5 gives school 65, drawn at y 296.
        int n = 20 * high_school_select_page + k;
        // The last page may run past the end of the table, and a bad page number could give a
        // negative index; such rows stay empty.
        if (n >= 0 && n < NUM_HIGH_SCHOOLS)
            DrawStringToHandle(0, 176 + 24 * k, hs_name(n, name), n == school ? grey : green, font_16);
    }
    // Sized for a full school; count says how many entries were filled, and only those may be
    // read.
    int list[HS_RUNNERS_PER_SCHOOL];
    int count = list_hs_runners(school, list);
    for (int k = 0; k < count; ++k) {
        const HighSchoolRunner& r = high_school_runners[list[k]];
        DrawFormatStringToHandle(890, 128 + 24 * k, green, font_16, "%s(%d)", r.name, r.grade);
    }
}

static void draw_auto_mode_lines()
{
    unsigned green = colour_green();
    char school[NAME_LEN];
    // In manual mode only the mode line is drawn, even if a practice partner or recruit is still
    // set.
    if (joint_practice_recruit_auto != 1) {
        DrawStringToHandle(600, 550, "一緒に練習・熱烈勧誘マニュアルモード中", green, font_16);
        return;
    }
    DrawStringToHandle(600, 550, "一緒に練習・熱烈勧誘オートモード中", green, font_16);
    // The index is checked before it is used on the runner table, so an unset partner just leaves
    // the line out. The recruit below is tested on its own, and either line can appear without the
    // other.
    if (valid_hs_runner(joint_practice_runner)) {
        const HighSchoolRunner& r = high_school_runners[joint_practice_runner];
        DrawFormatStringToHandle(610, 580, green, font_16, "%s(%d) と一緒に練習中", r.name, r.grade);
    }
    if (valid_hs_runner(recruit_target)) {
        const HighSchoolRunner& r = high_school_runners[recruit_target];
        // The school name comes from the runner's own record, not from the page shown.
        DrawFormatStringToHandle(610, 610, green, font_16, "%s(%d)%s を熱烈勧誘中", r.name, r.grade,
                                 hs_name(r.school, school));
    }
}

void draw_hs_records(const HighSchool& h)
{
    static const char* const record_labels[3] = {"1500m校内記録", "5000m校内記録", "10000m校内記録"};
    static const char* const average_labels[3] = {"1500mbest上位7名平均", "5000mbest上位7名平均",
                                                  "10000mbest上位7名平均"};
    // Only track_records needs this mapping: row 0 (1500 m) reads entry 1 and row 1 (5000 m) entry
    // 0. The averages and their ranks are indexed by row directly.
    static const int record_index[3] = {1, 0, 2};   // track_records holds 5000, 1500, 10000
    unsigned grey = colour_grey();
    for (int e = 0; e < 3; ++e) {
        // Each distance takes two lines, the record at y and the average 30 below it, so row 1
        // uses y 410 and 440.
        int y = 350 + 60 * e;
        const SchoolTrackRecord& r = h.track_records[record_index[e]];
        DrawStringToHandle(150, y, record_labels[e], grey, font_16);
        draw_record_time(400, y, r.time);
        draw_record_holder(y, r.holder, r.grade, HS_GRADES, r.year, r.month, r.day);
        DrawStringToHandle(150, y + 30, average_labels[e], grey, font_16);
        draw_record_time(370, y + 30, h.best7_average[e]);
        // Both places go into the same draw call, so they need separate buffers; a shared one
        // would show the same text twice.
        char national[16], prefecture[16];
        DrawFormatStringToHandle(450, y + 30, grey, font_16, "(全国%s位 都道府県内%s位)",
                                 shown_place_text(national, sizeof national, h.best7_rank_national[e],
                                                  NUM_HIGH_SCHOOLS - 1, 0),
                                 shown_place_text(prefecture, sizeof prefecture, h.best7_rank_prefecture[e],
                                                  NUM_HIGH_SCHOOLS - 1, 0));
    }
}

static void draw_hs_page()
{
    unsigned grey = colour_grey(), green = colour_green();
    int school = shown_high_school;
    // The shared selection itself is reset, not just the local copy, so that later code reading
    // shown_high_school gets the same school as the page.
    if (school < 0 || school >= NUM_HIGH_SCHOOLS)
        school = shown_high_school = 0;
    const HighSchool& h = high_schools[school];
    // name is reused for the region name further down, which is fine only because the school's
    // name has already been drawn by then.
    char name[NAME_LEN], title[40];
    DrawStringToHandle(943, 30, "年表表示", green, font_16);
    draw_hs_preview(school);
    draw_hs_lists(school);
    DrawStringToHandle(300, 748, "↑↓キーで選択高校変更", grey, font_16);
    DrawStringToHandle(0, 660, "高校名検索", green, font_16);
    draw_name_line(hs_name(school, name), school == player_high_school, "%s(あなたが監督する高校)",
                   "%s(いばらの道からのあなたが監督する高校)");
    DrawFormatStringToHandle(300, 60, grey, font_16, "ID %d", school);
    DrawFormatStringToHandle(380, 60, grey, font_16, "名声 %d(全国%d位 都道府県内%d位)", h.fame,
                             shown_number(h.fame_rank_national), shown_number(h.fame_rank_prefecture));
    DrawFormatStringToHandle(300, 84, grey, font_16, "目標順位 %d位", shown_number(h.target_place));
    // This figure already includes the bonus printed next to it, so the two must not be added
    // together.
    DrawFormatStringToHandle(420, 84, grey, font_16, "育成力 %d", hs_coaching_power(school));
    // The + flag prints the sign for positive values and zero too: 3 appears as +3 and 0 as +0.
    DrawFormatStringToHandle(510, 84, green, font_16, "名将=%+d", h.great_coach_bonus);
    DrawStringToHandle(150, 600, "名声順位・TOP7順位再計算", green, font_16);
    DrawStringToHandle(0, 728,
                       "緑の「年末駅伝予選」「年末駅伝」を左クリック前回結果概要、右クリック校内記録、SHIFT+左で全体概要、"
                       "SHIFT+右で大会記録",
                       grey, font_16);
    DrawStringToHandle(300, 708, "上のユニ色変更", green, font_16);
    DrawStringToHandle(500, 708, "下のユニ色変更", green, font_16);
    // The practice and recruiting modes belong to the player's school, so other schools' pages
    // leave these lines out.
    if (school == player_high_school)
        draw_auto_mode_lines();
    // ekiden_summary rows: national, spring, prefecture qualifier, regional meet.
    draw_history_block(150, "年末駅伝予選", h.prefecture_history, h.ekiden_summary[2], SUMMARY_WINS_BEST);
    // The regional block is titled with the shown school's region, so the title is built for each
    // draw while the other blocks have fixed ones.
    snprintf(title, sizeof title, "%s大会", region_name_of_school(school, name));
    draw_history_block(300, title, h.regional_history, h.ekiden_summary[3], SUMMARY_ALL);
    draw_history_block(450, "年末駅伝", h.national_history, h.ekiden_summary[0], SUMMARY_ALL);
    draw_history_block(600, "居間駅伝", h.spring_history, h.ekiden_summary[1], SUMMARY_ALL);
    draw_hs_records(h);
}

// ---- university page -----------------------------------------------------------

static void draw_page_controls(int x, int page)
{
    // For lists of exactly two pages, numbered 0 and 1: page 0 has a green "次頁" and a grey "前頁",
    // page 1 the reverse.
    unsigned grey = colour_grey(), green = colour_green();
    DrawStringToHandle(x, 104, "前頁", page == 1 ? green : grey, font_16);
    DrawStringToHandle(x + 70, 104, "次頁", page == 0 ? green : grey, font_16);
    DrawFormatStringToHandle(x + 38, 104, grey, font_16, "%d/2", page + 1);
}

static void draw_univ_lists(int university)
{
    unsigned grey = colour_grey(), green = colour_green();
    char name[NAME_LEN];
    // Any value but 1 counts as page 0, which keeps n within 0..39 without a test on each row.
    int page = university_select_page == 1 ? 1 : 0;
    draw_page_controls(0, page);
    for (int k = 0; k < 20; ++k) {
        int n = 20 * page + k;
        DrawStringToHandle(0, 128 + 24 * k, univ_name(n, name), n == university ? grey : green, font_16);
    }
    int runner_page = school_screen_runner_page == 1 ? 1 : 0;
    draw_page_controls(900, runner_page);
    int list[UNIV_GRADES * UNIV_RUNNERS_PER_GRADE];
    int count = list_univ_runners(university, list);
    // p indexes the whole runner list and the row is counted from the page's start: p = 23 on page
    // 1 is row 3, at y 200. The count ends the loop early, so page 1 is empty for a team of 20 or
    // fewer.
    for (int p = 20 * runner_page; p < 20 * runner_page + 20 && p < count; ++p) {
        const UniversityRunner& r = university_runners[list[p]];
        DrawFormatStringToHandle(890, 128 + 24 * (p - 20 * runner_page), green, font_16, "%s(%d)", r.name, r.grade);
    }
    DrawStringToHandle(300, 708, "↑↓キーで選択大学変更", grey, font_16);
}

static void draw_league_box(int u)
{
    unsigned grey = colour_grey();
    // Up to three numbers go into one draw call, hence three buffers; lines with a single number
    // reuse the first.
    char a[16], b[16], c[16];
    DrawBox(1, 627, 950, 670, colour_dark_grey(), FALSE);
    DrawFormatStringToHandle(4, 630, grey, font_16, "1部優勝回数 %s回", season_count_text(a, sizeof a, league_division1_titles[u], 0));
    // The best finish is division * 10000 + place (divisions 1..4, places
    // 1..10), or 0 before the first season's totals.
    int best = league_best_finish[u], bd = best / 10000, bp = best % 10000;
    // Both halves are judged together. For a bad value such as 50003 the upper limit becomes -1, a
    // range 0..-1 that no number fits, so the place 3 is not shown as valid beside a wrong
    // division.
    int best_ok = best == 0 || (bd >= 1 && bd <= 4 && bp >= 1 && bp <= 10);
    DrawFormatStringToHandle(4, 650, grey, font_16, "過去最高 %s部 %s位", number_text(a, sizeof a, bd, 0, best_ok ? 4 : -1, 0),
                             number_text(b, sizeof b, bp, 0, best_ok ? 10 : -1, 0));
    DrawFormatStringToHandle(230, 630, grey, font_16, "現在 対校戦 %s部所属", number_text(a, sizeof a, league_division[u], 0, 4, 0));
    DrawFormatStringToHandle(230, 650, grey, font_16, "前回 %s部 %s位 %s点",
                             number_text(a, sizeof a, previous_league_division[u], 0, 4, 0),
                             number_text(b, sizeof b, previous_league_place[u], 0, 10, 0),
                             number_text(c, sizeof c, previous_league_points[u], 0, LEAGUE_POINTS_MAX, 0));
    DrawFormatStringToHandle(530, 630, grey, font_16, "1部通算所属年数 %s年", season_count_text(a, sizeof a, league_seasons_division1[u], 0));
    DrawFormatStringToHandle(750, 630, grey, font_16, "2部通算所属年数 %s年", season_count_text(a, sizeof a, league_seasons_division2[u], 0));
    DrawFormatStringToHandle(530, 650, grey, font_16, "3部通算所属年数 %s年", season_count_text(a, sizeof a, league_seasons_division3[u], 0));
    DrawFormatStringToHandle(750, 650, grey, font_16, "4部通算所属年数 %s年", season_count_text(a, sizeof a, league_seasons_division4[u], 0));
}

// Shared by the all-grades and first-year rows, whose record types differ, which is why the fields
// are passed one by one.
static void draw_univ_record_row(int y, const char* label, int time, const char* holder_field, int grade, int year,
                                 int month, int day)
{
    DrawStringToHandle(150, y, label, colour_grey(), font_16);
    draw_record_time(400, y, time);
    draw_record_holder(y, holder_field, grade, UNIV_GRADES, year, month, day);
}

// One average row: the best ranking at x 370/440, the recent one at 760/830.
static void draw_average_row(int y, const char* label, const char* recent_label, int recent_x, int university,
                             int best_field)
{
    unsigned grey = colour_grey();
    int sums[NUM_UNIVERSITIES];
    DrawStringToHandle(150, y, label, grey, font_16);
    DrawStringToHandle(recent_x, y, recent_label, grey, font_16);
    for (int k = 0; k < 2; ++k) {
        // Each call fills sums and also sets the ranking that university_rank_of reads below, so
        // the rank has to be drawn before the next pass ranks again. The recent field must
        // directly follow its best field, since k = 1 selects it.
        rank_universities_by_top10(best_field + k, sums);
        int s = sums[university];
        int x = k == 0 ? 370 : 760;
        // The sum covers ten runners, so s / 10 is the average in seconds and s / 600 its minutes.
        // A sum of 8725 gives 14 minutes and 872 - 840 = 32 seconds, drawn as 14分32秒; the fraction
        // is dropped.
        DrawFormatStringToHandle(x, y, grey, font_16, "%2d分%02d秒", s / 600, s / 10 - 60 * (s / 600));
        DrawFormatStringToHandle(x + 70, y, grey, font_16, "(%d位)", university_rank_of(university));
    }
}

static void draw_records_view(int u)
{
    static const char* const record_labels[3] = {"5000m校内記録", "1万m校内記録", "ハーフ校内記録"};
    static const char* const freshman_labels[3] = {"5000m1年生記録", "1万m1年生記録", "ハーフ1年生記録"};
    static const char* const average_labels[3] = {"5000mbest上位10名平均", "1万mbest上位10名平均",
                                                  "ハーフbest上位10名平均"};
    static const char* const recent_labels[3] = {"5000m直近上位10名平均", "1万m直近上位10名平均",
                                                 "ハーフ直近上位10名平均"};
    static const int recent_x[3] = {540, 540, 535};
    unsigned grey = colour_grey(), green = colour_green();
    const University& v = universities[u];
    DrawStringToHandle(190, 70, "施設表示へ", green, font_16);
    DrawStringToHandle(0, 688,
                       "緑の「10月駅伝」などを左クリで前回の結果概要、右クリで学内記録、SHIFT+左で全体概要、"
                       "SHIFT+右で大会記録・区間記録",
                       grey, font_16);
    draw_league_box(u);
    // This must come just before the fame rank is read: the average rows further down rank the
    // universities by other values and replace this order.
    rank_universities_by_fame();
    DrawFormatStringToHandle(380, 60, grey, font_16, "名声 %d(%d位)", v.fame, university_rank_of(u));
    DrawFormatStringToHandle(300, 84, grey, font_16, "目標順位 %d位", shown_number(v.target_place));
    DrawFormatStringToHandle(420, 84, grey, font_16, "育成力 %d", univ_coaching_power(u));
    DrawFormatStringToHandle(510, 84, green, font_16, "名将=%+d", v.great_coach_bonus);
    // The two seeds are independent and have separate lines, so a university can show both, one or
    // neither.
    if (v.new_year_seed == 1)
        DrawStringToHandle(600, 60, "正月駅伝シード(10月駅伝出場権もあり)", grey, font_16);
    if (v.november_seed == 1)
        DrawStringToHandle(600, 84, "11月駅伝シード", grey, font_16);
    // ekiden_summary rows: New Year, October, November.
    draw_history_block(150, "10月駅伝", v.october_history, v.ekiden_summary[1], SUMMARY_ALL);
    // The qualifiers have no summary row, so only their five latest places are drawn.
    draw_history_block(300, "11月駅伝予選", v.november_qualifier_history, nullptr, SUMMARY_NONE);
    draw_history_block(450, "11月駅伝", v.november_history, v.ekiden_summary[2], SUMMARY_ALL);
    draw_history_block(600, "正月駅伝予選", v.new_year_qualifier_history, nullptr, SUMMARY_NONE);
    draw_history_block(750, "正月駅伝", v.new_year_history, v.ekiden_summary[0], SUMMARY_ALL);
    for (int e = 0; e < 3; ++e) {
        int y = 350 + 90 * e;
        const UniversityTrackRecord& r = v.track_records[e];
        const FreshmanTrackRecord& f = v.freshman_track_records[e];
        draw_univ_record_row(y, record_labels[e], r.time, r.holder, r.grade, r.year, r.month, r.day);
        // A first-year record has no grade field; its holder's grade is 1 by definition.
        draw_univ_record_row(y + 30, freshman_labels[e], f.time, f.holder, 1, f.year, f.month, f.day);
        // The ranking fields come in pairs of best and recent for each distance, so the step is 2:
        // e = 1 passes TOP10_BEST_5000 + 2, and the recent average uses + 3.
        draw_average_row(y + 60, average_labels[e], recent_labels[e], recent_x[e], u, TOP10_BEST_5000 + 2 * e);
    }
}

// The first owned catalogue slot of a range, or -1.
static int first_owned(int u, int from, int to)
{
    // Both ends are included, and the lowest slot wins if more than one is owned.
    for (int s = from; s <= to; ++s)
        if (facility_defs[s].owned[u] == 1)
            return s;
    return -1;
}

static void draw_facility_line(int y, int slot, int u, const char* format)
{
    // The format must take a %s and then a %lld, because the years left are computed as a long
    // long. Acquired in 2020 with a service life of 30, a facility shows 5 in 2045.
    const FacilityDef& f = facility_defs[slot];
    DrawFormatStringToHandle(150, y, colour_grey(), font_16, format, f.name,
                             (long long)f.acquired_year[u] + f.service_life - current_year);
}

static void draw_facilities_view(int u)
{
    unsigned grey = colour_grey(), green = colour_green();
    const University& v = universities[u];
    int own = u == player_university;
    DrawStringToHandle(190, 70, "戦歴表示へ", green, font_16);
    DrawStringToHandle(0, 688, "施設の更新は1月中旬に行います。", grey, font_16);
    DrawStringToHandle(300, 688, "上のユニフォーム色変更", green, font_16);
    DrawStringToHandle(500, 688, "下のユニフォーム色変更", green, font_16);
    DrawStringToHandle(500, 668, "大きい字の大学名クリックで大学名変更", grey, font_16);
    DrawFormatStringToHandle(380, 60, grey, font_16, "資金残高 %d", v.funds);
    char n[16];
    // Both formats take one %s, as the salary is first turned into text with its allowed range.
    DrawFormatStringToHandle(760, 60, grey, font_16, own ? "あなたの年収 %s" : "監督の年収 %s",
                             number_text(n, sizeof n, v.coach_salary, SALARY_LOW, SALARY_HIGH, 0));
    // These totals are kept for the player only, not per university, so they appear just on the
    // player's own page.
    if (own) {
        DrawFormatStringToHandle(760, 80, grey, font_16, "あなたの生涯年収 %s",
                                 signed_number_text(n, sizeof n, coach_total_earnings, EARNINGS_LOW, EARNINGS_HIGH, 0));
        DrawFormatStringToHandle(600, 100, grey, font_16, "理事会おねだり総額 %s",
                                 number_text(n, sizeof n, board_ask_total, 0, FUNDS_LIMIT, 0));
        DrawFormatStringToHandle(600, 120, grey, font_16, "ОＢ会おねだり総額 %s",
                                 number_text(n, sizeof n, alumni_ask_total, 0, FUNDS_LIMIT, 0));
    }
    // Slots 0 to 3 are the dormitories and share one line, so only the first owned one is shown;
    // slots 4 to 6 share the next line in the same way.
    int dorm = first_owned(u, 0, 3);
    if (dorm >= 0)
        draw_facility_line(112, dorm, u, "%s(使用可能年数あと%lld年)");
    else
        DrawStringToHandle(150, 112, "寮なし", grey, font_16);
    int system = first_owned(u, 4, 6);
    if (system >= 0)
        draw_facility_line(142, system, u, "%s(あと%lld年)");
    else
        DrawStringToHandle(150, 142, "スポーツ特待制度なし", grey, font_16);
    // These slots can be owned side by side, so each has a fixed line: slot 9 is drawn at y 232
    // whether or not 7 and 8 are owned, and a missing one leaves a gap.
    for (int s = 7; s <= 11; ++s)
        if (facility_defs[s].owned[u] == 1)
            draw_facility_line(172 + 30 * (s - 7), s, u, "%s(あと%lld年)");
}

static void draw_univ_page()
{
    int u = shown_university;
    // As on the high-school page, a bad selection is reset in the shared variable, before anything
    // indexes the university tables with it.
    if (u < 0 || u >= NUM_UNIVERSITIES)
        u = shown_university = 0;
    char name[NAME_LEN];
    draw_univ_lists(u);
    // The model belongs to the facilities view only and is drawn ahead of that view's text, so the
    // text lies on top of it.
    if (school_screen_view == 1)
        draw_univ_preview(u);
    DrawStringToHandle(943, 30, "年表表示", colour_green(), font_16);
    draw_name_line(univ_name(u, name), u == player_university, "%s(あなたが監督する大学)",
                   "%s(いばらの道からのあなたが監督する大学)");
    DrawFormatStringToHandle(300, 60, colour_grey(), font_16, "ID %d", u);
    // Any view value other than 1 shows the records.
    if (school_screen_view == 1)
        draw_facilities_view(u);
    else
        draw_records_view(u);
}

// Redraws the whole screen on each call, so a changed selection, page or view shows up at the next
// one. The flip has to stay last, after the page has been drawn; any kind but 0 draws the
// university page.
void draw_school_screen()
{
    ClearDrawScreen();
    draw_frame();
    if (school_screen_kind == 0)
        draw_hs_page();
    else
        draw_univ_page();
    ScreenFlip();
}
