// The time analysis (タイム分析, B): every runner of a finished leg with his
// leg time, raw time and the gain or loss of each factor of the race engine,
// read from the race's analysis file at each opening; sortable by any
// column, scrolled sideways, the leg time opening the speed graph.
#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/tables.h"
#include "core/text.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "race_info/info_common.h"
#include "race_info/info_rows.h"
#include "race_view/view_state.h"
#include "race_view/view_text.h"
#include "team/rankings.h"

// ---- files

static int analysis_paths(const AnalysisMember& m, char* path, int size, const char** extra)
{
    *extra = nullptr;
    // Builds the path of the analysis file and returns 1, or 0 for a race or area that has none.
    // Race numbers overlap, 1 being New Year for universities and the national race for high
    // schools, so the kind of member is tested first.
    if (m.university) {
        const UnivRaceDesc* race = info_univ_race(m.race);
        if (!race)
            return 0;
        std::snprintf(path, (size_t)size, "%s", race->analysis_file);
        *extra = race->analysis_extra_file;
        return 1;
    }
    switch (m.race) {
    case 0:
        if (m.index < 0 || m.index >= NUM_PREFECTURES)
            return 0;
        std::snprintf(path, (size_t)size, "data/kako/yosenkoukou/eikyou%d.dat", m.index);
        return 1;
    case 1: std::snprintf(path, (size_t)size, "data/kako/ekidenkoukou/eikyou.dat"); return 1;
    case 2:
        if (m.index < 0 || m.index >= NUM_REGIONS)
            return 0;
        std::snprintf(path, (size_t)size, "data/kako/tikutaikai/eikyou%d.dat", m.index);
        return 1;
    case 3: std::snprintf(path, (size_t)size, "data/kako/ekidenima/eikyou.dat"); return 1;
    default: return 0;
    }
}

// A whole file of exactly `size` bytes into buffer: 1, else 0.
static int read_exact(const char* path, void* buffer, long long size)
{
    return read_file_exact(path, buffer, (long)size) == 0;
}

// Loads the race's records into the shared race_analysis, which sorting, drawing and the speed
// graph then read. Its contents count only after a return of ANALYSIS_READ.
int read_analysis_files(const AnalysisMember& m)
{
    char path[96];
    const char* extra;
    if (!analysis_paths(m, path, sizeof path, &extra))
        return ANALYSIS_UNREADABLE;
    int read = read_exact(path, race_analysis, ANALYSIS_FILE_SIZE);
    // Even a read that failed part way has replaced names: all end in their fields.
    for (RaceAnalysisRecord& a : race_analysis)
        end_file_text(a.name, NAME_LEN);
    if (!read)
        return ANALYSIS_UNREADABLE;
    // The extra file is optional: when it is absent or of another size the terms become 0, which
    // adds nothing to the totals and clears what another race left there. High-school tables do
    // not use these terms, so they are left alone.
    if (m.university && !(extra && read_exact(extra, race_analysis_extra, ANALYSIS_EXTRA_FILE_SIZE)))
        std::memset(race_analysis_extra, 0, sizeof race_analysis_extra);
    return ANALYSIS_READ;
}

// ---- columns

enum ColumnKind { COLUMN_TIME, COLUMN_EFFECT, COLUMN_TENACITY, COLUMN_CHECK, COLUMN_TOTAL };

// One entry serves the header, the cells, the clicks and the sort key, so a column moved or added
// here changes all four together. The x values are positions before scrolling.
struct AnalysisColumn {
    const char* header;
    int x_univ, x_hs;                 // -1: not in that member
    int key_univ, key_hs;             // -1: not sortable
    int kind;
    // Null for the kinds that are computed or read from the extra records; code must look at kind
    // before it uses the pointer.
    double RaceAnalysisRecord::*field;
};

// The scrolled columns, from 素time on.
static const AnalysisColumn columns[] = {
    {"素time", 360, 360, 2, 2, COLUMN_TIME, &RaceAnalysisRecord::raw_time},
    {"登り", 460, 460, 3, 3, COLUMN_EFFECT, &RaceAnalysisRecord::uphill_effect},
    {"下り", 560, 560, 4, 4, COLUMN_EFFECT, &RaceAnalysisRecord::downhill_effect},
    {"怪我", 660, 660, 5, 5, COLUMN_EFFECT, &RaceAnalysisRecord::injury_effect},
    {"疲労", 760, 760, 6, 6, COLUMN_EFFECT, &RaceAnalysisRecord::fatigue_effect},
    {"調子", 860, 860, 7, 7, COLUMN_EFFECT, &RaceAnalysisRecord::condition_effect},
    {"風", 960, 960, 8, 8, COLUMN_EFFECT, &RaceAnalysisRecord::wind_effect},
    {"暑さ", 1060, 1060, 9, 9, COLUMN_EFFECT, &RaceAnalysisRecord::heat_effect},
    {"寒さ", 1160, 1160, 10, 10, COLUMN_EFFECT, &RaceAnalysisRecord::cold_effect},
    {"経験", 1260, 1260, 11, 11, COLUMN_EFFECT, &RaceAnalysisRecord::experience_effect},
    {"単独走", 1360, 1360, 12, 12, COLUMN_EFFECT, &RaceAnalysisRecord::solo_effect},
    {"前半突込", 1460, 1460, 13, 13, COLUMN_EFFECT, &RaceAnalysisRecord::early_push_effect},
    {"バテ突込", 1560, 1560, 14, 14, COLUMN_EFFECT, &RaceAnalysisRecord::push_fatigue_effect},
    {"集団走", 1660, 1660, 15, 15, COLUMN_EFFECT, &RaceAnalysisRecord::group_effect},
    {"バテ集団", 1760, 1760, 16, 16, COLUMN_EFFECT, &RaceAnalysisRecord::group_fatigue_effect},
    {"スパート", 1860, 1860, 17, 17, COLUMN_EFFECT, &RaceAnalysisRecord::spurt_effect},
    {"長距粘り", 1960, -1, 18, -1, COLUMN_TENACITY, nullptr},
    {"計算test", 2060, 1960, -1, -1, COLUMN_CHECK, nullptr},
    {"補正値計", 2160, 2060, 19, 18, COLUMN_TOTAL, nullptr},
};
enum { COLUMN_COUNT = sizeof columns / sizeof columns[0] };

// A correction any race gives: at most the longest time a file holds either
// way. Any other (NaN, the infinities, beyond) is drawn as dashes, ranks after
// every real one and never enters a sum: the file keeps it as written.
static int effect_in_reach(double e)
{
    return e >= -MAX_FILE_TIME && e <= MAX_FILE_TIME;
}

// Beyond every correction and time in reach: drawn as dashes, and as a key
// ranking after all of them, every value out of reach alike.
static const double OUT_OF_REACH = MAX_FILE_TIME + 1.0;

// The fifteen corrections, and the university's tenacity term, into *sum:
// 1; 0 (no sum) when one of them is out of reach.
static int total_correction(const AnalysisMember& m, int runner, double* sum)
{
    const RaceAnalysisRecord& a = race_analysis[runner];
    double s = 0.0;
    for (const AnalysisColumn& c : columns)
        if (c.kind == COLUMN_EFFECT) {
            // *sum stays unwritten on this exit, so callers must test the result before they read
            // it.
            if (!effect_in_reach(a.*c.field))
                return 0;
            s += a.*c.field;
        }
    if (m.university) {
        const double t = race_analysis_extra[runner].tenacity_effect;
        if (!effect_in_reach(t))
            return 0;
        s += t;
    }
    *sum = s;
    return 1;
}

static double effect_key(double e)
{
    // NaN compares false with every number, so as a key it would have no place in the order; the
    // replacement gives it one.
    return effect_in_reach(e) ? e : OUT_OF_REACH;
}

// Maps a column number to a runner's sort key. 0 and 1 are the fixed team and leg-time columns,
// the others are matched against the column table. The same number can mean different columns: 18
// is 長距粘り for universities and 補正値計 for high schools.
double analysis_sort_value(const AnalysisMember& m, int runner, int column)
{
    const RaceAnalysisRecord& a = race_analysis[runner];
    const int teams = m.university ? NUM_UNIVERSITIES : NUM_HIGH_SCHOOLS;
    // Teams sort by index, not by name; an index out of range takes the count itself, one past the
    // last team.
    if (column == 0)
        return a.team >= 0 && a.team < teams ? a.team : teams;
    if (column == 1)
        return ranked_time(a.leg_time);
    for (const AnalysisColumn& c : columns) {
        int key = m.university ? c.key_univ : c.key_hs;
        if (key != column)
            continue;
        if (c.kind == COLUMN_TENACITY)
            return effect_key(race_analysis_extra[runner].tenacity_effect);
        if (c.kind == COLUMN_TOTAL) {
            double sum;
            return total_correction(m, runner, &sum) ? sum : OUT_OF_REACH;
        }
        if (c.kind == COLUMN_TIME)
            return ranked_time(a.*c.field);
        return effect_key(a.*c.field);
    }
    return 0.0;
}

void analysis_effect_text(char* out, int size, double seconds)
{
    seconds_diff_text(out, size, seconds);
}

// ---- field, leg test, rows

static int leg_count_of(const AnalysisMember& m)
{
    int n = m.replay ? last_race_leg_count : course_leg_count;
    return n < 0 ? 0 : n > MAX_LEGS ? MAX_LEGS : n;
}

static int leg_length_of(const AnalysisMember& m, int leg)
{
    if (leg < 0 || leg >= MAX_LEGS)
        return 0;
    int n = m.replay ? last_race_leg_length[leg] : course_leg_length[leg];
    return n < 0 ? 0 : n > MAX_LEG_STEPS ? MAX_LEG_STEPS : n;
}

static int hs_team_count(const AnalysisMember& m)
{
    int n = m.hs ? m.hs->team_count : 0;
    return n < 0 ? 0 : n > HS_RACE_MAX_TEAMS ? HS_RACE_MAX_TEAMS : n;
}

// Counts the teams entered in the race and also stores the count in field_team_count, so a call
// changes shared state. A university counts when the entry flag that the race's descriptor names
// is 1.
int analysis_field_size(const AnalysisMember& m)
{
    int f = 0;
    if (m.university) {
        const UnivRaceDesc* race = info_univ_race(m.race);
        const University* teams = m.replay ? last_race_universities : universities;
        for (int u = 0; race && u < NUM_UNIVERSITIES; ++u)
            f += teams[u].*race->entry_flag == 1;
    } else {
        f = m.hs ? hs_info_field_size(*m.hs) : 0;
    }
    field_team_count = f;
    return f;
}

// A leg is done when the last team of the field has moved past it, so only that one team is
// examined.
int analysis_leg_done(const AnalysisMember& m, int field)
{
    int d = view_leg_start_step;
    // A finished high-school team is on leg -1 and would fail the comparison further down, so the
    // case where d covers the whole field is answered first.
    if (d >= field)
        return 1;
    if (m.university) {
        // The 3D view takes the last place of the field, any other view goes d places further up:
        // with a field of 20 and d = 3, k is 19 in 3D and 16 otherwise.
        int k = view_3d == 1 ? field - 1 : field - 1 - (d < 0 ? 0 : d);
        int u = k >= 0 && k < NUM_UNIVERSITIES ? university_order[k] : -1;
        return u >= 0 && u < NUM_UNIVERSITIES && team_current_leg[u] > analysis_leg;
    }
    int t = field > 0 ? m.hs->order[field - 1] : -1;
    return t >= 0 && t < hs_team_count(m) && m.hs->current_leg[t] > analysis_leg;
}

static int valid_hs_runner(int id)
{
    return id >= 0 && id < RACE_ANALYSIS_RECORDS;
}

// A runner of the shown leg, of a team of the field.
static int analysis_row_runner(const AnalysisMember& m, int id)
{
    // The range test must come first because the id then indexes race_analysis; for a university
    // the last test ends before m.hs, which is null there, is used.
    return valid_hs_runner(id) && race_analysis[id].leg == analysis_leg &&
           (m.university || hs_info_school_runs(*m.hs, race_analysis[id].team));
}

// Fills analysis_row_runners with the runners of the shown page and returns how many there are. It
// gives every candidate a key, sorts ids and keys together in the shared sort arrays, then copies
// the ids that qualify.
int compute_analysis_rows(const AnalysisMember& m, int field)
{
    // Unused rows must read -1, because the click loop looks at all 20 whatever the count.
    for (int& r : analysis_row_runners)
        r = -1;
    int* ids = m.university ? university_sort_ids : hs_sort_ids;
    double* keys = m.university ? university_sort_keys : hs_sort_keys;
    // The runner list holds every team's runners; teams outside the field have no rows.
    int n = m.university ? UNIV_RUNNERS : hs_team_count(m) * HS_RUNNERS_PER_SCHOOL;
    for (int i = 0; i < n; ++i) {
        int id = m.university ? i : m.hs->runner_ids[i];
        ids[i] = id;
        // Runners without a row get NO_TIME_D instead of a real key. An id out of range is caught
        // here too, before analysis_sort_value indexes with it.
        keys[i] = analysis_row_runner(m, id) ? analysis_sort_value(m, id, analysis_sort_column) : NO_TIME_D;
    }
    sort_ids_by_key(ids, keys, n);
    // High schools are paged by sorted position: a field of 47 on page 2 covers positions 40 to
    // 46, at most 7 rows. Universities have no pages, so their whole list is searched until 20
    // rows are filled.
    int first = m.university ? 0 : analysis_page * 20, end = m.university ? n : field;
    int rows = 0;
    for (int i = first < 0 ? 0 : first; i < end && rows < 20; ++i)
        if (analysis_row_runner(m, ids[i]))
            analysis_row_runners[rows++] = ids[i];
    return rows;
}

// ---- drawing

static const char* team_name(const AnalysisMember& m, int team)
{
    // University replays take names from the stored copies, while high-school replays use the
    // current school table.
    if (m.university)
        return info_univ_name(m.replay ? last_race_universities : universities, team);
    return info_school_name(high_schools, NUM_HIGH_SCHOOLS, team);
}

static void draw_title(const AnalysisMember& m)
{
    int len = leg_length_of(m, analysis_leg);
    view_text(300, 2, view_grey(), font_24, "%d区(%d.%dkm) タイム分析", analysis_leg + 1, len / 10, len % 10);
    view_text(2, 10, view_green(), font_16, "戻る");
}

static void draw_cell(const AnalysisMember& m, const AnalysisColumn& c, int x, int y, int runner)
{
    const RaceAnalysisRecord& a = race_analysis[runner];
    char text[32];
    switch (c.kind) {
    case COLUMN_TIME: info_minutes_text(text, sizeof text, a.*c.field); break;
    case COLUMN_EFFECT: analysis_effect_text(text, sizeof text, a.*c.field); break;
    case COLUMN_TENACITY: analysis_effect_text(text, sizeof text, race_analysis_extra[runner].tenacity_effect); break;
    case COLUMN_CHECK:
    case COLUMN_TOTAL: {
        double sum;
        // Both computed columns share this sum. 計算test adds it to the raw time, so 3600 s with -45
        // gives 3555; when either part is out of reach the cell shows dashes.
        const int summed = total_correction(m, runner, &sum);
        if (c.kind == COLUMN_TOTAL)
            analysis_effect_text(text, sizeof text, summed ? sum : OUT_OF_REACH);
        else
            info_minutes_text(text, sizeof text, summed && race_time_in_range(a.raw_time) ? a.raw_time + sum : OUT_OF_REACH);
        break;
    }
    }
    view_text(x, y, view_grey(), font_16, "%s", text);
}

static void draw_table(const AnalysisMember& m, int field, int rows)
{
    unsigned grey = view_grey(), green = view_green();
    for (int r = 0; r < rows; ++r) {
        int id = analysis_row_runners[r], y = 150 + INFO_ROW_PITCH * r;
        const RaceAnalysisRecord& a = race_analysis[id];
        if (r % 2 == 0)
            info_stripe(y - 2, y + 18);
        if (a.team == (m.university ? player_university : player_high_school))
            info_red_frame(0, y - 2, 1023, y + 18);
        char grade[16];
        view_text(2, y, grey, font_16, "%s(%s)", a.name,
                  grade_text(grade, sizeof grade, a.grade, 1, m.university ? UNIV_GRADES : HS_GRADES));
        view_text(150, y, grey, font_16, "%s", team_name(m, a.team));
        char text[32];
        info_minutes_text(text, sizeof text, a.leg_time);
        view_text(260, y, green, font_16, "%s", text);
        for (const AnalysisColumn& c : columns) {
            // The fixed columns lie left of 360, so a cell scrolled past that point is left out.
            // At -200, 下り moves from 560 to 360 and is the first one shown; at -1600 a
            // university's first is 長距粘り.
            int x = (m.university ? c.x_univ : c.x_hs) + analysis_scroll_x;
            if ((m.university ? c.x_univ : c.x_hs) >= 0 && x >= 360)
                draw_cell(m, c, x, y, id);
        }
    }
    draw_title(m);
    view_text(2, 50, green, font_16, "用語説明");
    view_text(350, 70, green, font_16, "左スクロール");
    view_text(900, 70, green, font_16, "右スクロール");
    view_text(2, 125, grey, font_16, "氏名(学年)");
    view_text(150, 125, analysis_sort_column == 0 ? grey : green, font_16, m.university ? "所属大学" : "所属高校");
    view_text(260, 125, analysis_sort_column == 1 ? grey : green, font_16, "走破time");
    for (const AnalysisColumn& c : columns) {
        int x0 = m.university ? c.x_univ : c.x_hs, key = m.university ? c.key_univ : c.key_hs;
        if (x0 < 0 || x0 + analysis_scroll_x < 360)
            continue;
        // Green marks the headers that offer a different sort; the current column and those
        // without a key are grey.
        view_text(x0 + analysis_scroll_x, 125, key < 0 || key == analysis_sort_column ? grey : green, font_16, "%s",
                  c.header);
    }
    // The page count is rounded up: 47 schools give 46 / 20 + 1 = 3, and an empty field still
    // shows page 1 of 1 at the start.
    if (!m.university)
        view_text(500, 651, grey, font_16, "%d/%d頁", analysis_page + 1, field > 0 ? (field - 1) / 20 + 1 : 1);
    view_text(0, 711, grey, font_16,
              "マイナス表記→タイムが良くなる、プラス表記→タイムが悪くなる、各選手の走破タイムをクリックでグラフ表示");
    view_text(0, 731, grey, font_16, "グラフは左クリックで表示をするメインの選手、右クリックで比較用の選手");
    view_text(0, 751, grey, font_16, "←→で表示区間切り替え、、↑↓でページ切替、Bキーで戻る");
}

static void draw_analysis(const AnalysisMember& m)
{
    int field = analysis_field_size(m);
    ClearDrawScreen();
    if (analysis_leg_done(m, field)) {
        draw_table(m, field, compute_analysis_rows(m, field));
    } else {
        // No rows are on screen, so the list is cleared; otherwise a click could open the graph of
        // a runner from the leg shown before.
        for (int& r : analysis_row_runners)
            r = -1;
        draw_title(m);
        view_text(0, 751, view_grey(), font_16,
                  m.university ? "←→で表示区間切り替え、Bキーで戻る" : "←→で表示区間切り替えBキーで戻る");
        view_text(2, 150, view_grey(), font_16, "分析画面は全員が走り終わった区間でないと表示できません");
    }
    ScreenFlip();
}

static void open_speed_graph(const AnalysisMember& m, int compare_runner)
{
    show_speed_graph(m.university, m.replay, m.race, compare_runner);
}

// Returns the sort key of the clicked header, or -1. The click areas follow the current scroll,
// and 計算test has no key, so it cannot be chosen.
static int header_click(const AnalysisMember& m)
{
    if (wait_click_in_rect(150, 125, 230, 141) == 1)
        return 0;
    if (wait_click_in_rect(260, 125, 340, 141) == 1)
        return 1;
    for (const AnalysisColumn& c : columns) {
        int x0 = m.university ? c.x_univ : c.x_hs, key = m.university ? c.key_univ : c.key_hs;
        if (x0 < 0 || key < 0)
            continue;
        int x = x0 + analysis_scroll_x;
        if (wait_click_in_rect(x, 125, x + 80, 141) == 1)
            return key;
    }
    return -1;
}

// Runs the table from opening to return. The file is read once here, and every redraw, sort and
// leg change works from the records in memory. Leg, page and scroll are checked first because they
// survive from the last opening.
static void analysis_loop(const AnalysisMember& m)
{
    if (read_analysis_files(m) != ANALYSIS_READ) {
        info_message(240, 372, "データが見つかりません。Hit Any Key");
        return;
    }
    int last_leg = leg_count_of(m) > 0 ? leg_count_of(m) - 1 : 0;
    if (analysis_leg > last_leg || analysis_leg < 0)
        analysis_leg = 0;
    int field = analysis_field_size(m);
    int last_page = field > 0 ? (field - 1) / 20 : 0;
    if (!m.university && (analysis_page > last_page || analysis_page < 0))
        analysis_page = 0;
    if (analysis_scroll_x < -1600 || analysis_scroll_x > 0)
        analysis_scroll_x = 0;
    draw_analysis(m);
    while (game_mode != GAME_MODE_QUIT) {
        // acted notes that the table must be drawn again, so these actions share one redraw at the
        // end of the pass; the graph branches redraw for themselves.
        int acted = 1;
        if (wait_key_release(KEY_INPUT_B))
            return;
        if (wait_click_in_rect(2, 10, 82, 26) == 1)
            return;
        for (int r = 0; r < 20; ++r) {
            int y = 150 + INFO_ROW_PITCH * r, runner = analysis_row_runners[r];
            int button = check_mouse_in_rect(260, y, 340, y + 16);
            if (button == 1 && runner >= 0) {
                // The main runner is stored before the graph opens, because the graph reads him
                // from the shared variable. He then stays as the partner for a later right click.
                speed_graph_main_runner = runner;
                open_speed_graph(m, -1);
                draw_analysis(m);
            } else if (button == 2) {
                int main = speed_graph_main_runner;
                // The stored main runner can date from another leg, so his record must carry the
                // leg shown before he is compared.
                if (runner >= 0 && main >= 0 && main < RACE_ANALYSIS_RECORDS && race_analysis[main].leg == analysis_leg) {
                    open_speed_graph(m, runner);
                } else {
                    info_message(100, 372, "まずはグラフのメインの選手を左クリックで選択してください。Hit Any Key");
                    platform_wait_repeat(200);
                }
                draw_analysis(m);
            }
        }
        if (wait_click_in_rect(2, 50, 82, 66) == 1)
            show_time_analysis_glossary();
        else if (wait_click_in_rect(350, 70, 462, 86) == 1)
            analysis_scroll_x = analysis_scroll_x - 200 < -1600 ? -1600 : analysis_scroll_x - 200;
        else if (wait_click_in_rect(900, 70, 1012, 86) == 1)
            analysis_scroll_x = analysis_scroll_x + 200 > 0 ? 0 : analysis_scroll_x + 200;
        else if (!m.university && wait_key_release(KEY_INPUT_UP))
            analysis_page = info_wrap_back(analysis_page, last_page);
        else if (!m.university && wait_key_release(KEY_INPUT_DOWN))
            analysis_page = info_wrap_forward(analysis_page, last_page);
        else if (wait_key_release(KEY_INPUT_LEFT))
            analysis_leg = info_wrap_back(analysis_leg, last_leg);
        else if (wait_key_release(KEY_INPUT_RIGHT))
            analysis_leg = info_wrap_forward(analysis_leg, last_leg);
        else
            acted = 0;
        // Headers are looked at only when nothing else was done, since a scroll just made would
        // have moved them away from where they are drawn.
        if (!acted) {
            int key = header_click(m);
            if (key >= 0) {
                analysis_sort_column = key;
                // A new order puts other runners on the page, so the table starts again at its
                // top.
                if (!m.university)
                    analysis_page = 0;
                acted = 1;
            }
        }
        if (acted)
            draw_analysis(m);
        if (info_pass_end())
            return;
    }
}

static AnalysisMember univ_member(int race_code, int replay)
{
    return AnalysisMember{1, replay, race_code, 0, nullptr};
}

static AnalysisMember hs_member(int race_kind, int index, int replay, const HsInfoRace& race)
{
    // Only the address of race is kept, so the caller's race must stay alive until the call that
    // uses this member returns.
    return AnalysisMember{0, replay, race_kind, index, &race};
}

// Draws from the records already in memory and reads no file, so read_analysis_files must have run
// for this race; analysis_loop does that.
void draw_univ_time_analysis(int race_code) { draw_analysis(univ_member(race_code, 0)); }
void univ_time_analysis_loop(int race_code) { analysis_loop(univ_member(race_code, 0)); }
void draw_univ_replay_time_analysis(int race_code) { draw_analysis(univ_member(race_code, 1)); }
void univ_replay_time_analysis_loop(int race_code) { analysis_loop(univ_member(race_code, 1)); }
void draw_hs_time_analysis(int race_kind, int index, const HsInfoRace& race)
{
    draw_analysis(hs_member(race_kind, index, 0, race));
}
void hs_time_analysis_loop(int race_kind, int index, const HsInfoRace& race)
{
    analysis_loop(hs_member(race_kind, index, 0, race));
}
// With replay set, the leg count and lengths come from the last_race_* copies, while race still
// supplies the field and the pool indices.
void draw_hs_replay_time_analysis(int race_kind, int index, const HsInfoRace& race)
{
    draw_analysis(hs_member(race_kind, index, 1, race));
}
void hs_replay_time_analysis_loop(int race_kind, int index, const HsInfoRace& race)
{
    analysis_loop(hs_member(race_kind, index, 1, race));
}
