// The university leg-entry table (区間エントリー): the runners of one leg of
// a university ekiden, live or replayed, sorted by university or a best time.
#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "platform/platform.h"
#include "race_info/info_common.h"
#include "race_info/info_rows.h"
#include "race_info/leg_entries_common.h"
#include "race_view/view_text.h"
#include "team/rankings.h"

// Lists the runners entered on one leg as a table and runs the key and click loop that changes leg
// and sort order. univ_leg_entry_rows picks and sorts runner indices, draw_univ_leg_entries puts
// them on screen, and entry_table_loop changes the shared entry_table_leg, entry_table_page and
// entry_table_sort_key, then calls a redraw callback. The functions at the end bind a race, a live
// or replay source and a fatigue offset to that path. Sorting overwrites the shared
// university_sort_ids and university_sort_keys, so their contents do not survive a draw.
int univ_leg_entry_rows(const UnivRaceDesc& race, const UniversityRunner* runners, int leg, int key, int* rows,
                        int max_rows)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = runners[i];
        // Runners of other legs keep NO_TIME_D and so sort behind real times. The leg is tested
        // again after the sort, because the key alone does not tell who is entered.
        double k = NO_TIME_D;
        if (info_univ_runner_leg(r, race.step.entry) == leg)
            k = key == 0 ? r.university : key == 1 ? r.best_5000 : key == 2 ? r.best_10000 : key == 3 ? r.best_half : 0.0;
        university_sort_ids[i] = i;
        university_sort_keys[i] = k;
    }
    sort_ids_by_key(university_sort_ids, university_sort_keys, UNIV_RUNNERS);
    int n = 0;
    // Rows beyond max_rows are dropped; since the list is already sorted, the runners left out are
    // those with the largest keys.
    for (int i = 0; i < UNIV_RUNNERS && n < max_rows; ++i) {
        int id = university_sort_ids[i];
        if (info_univ_runner_leg(runners[id], race.step.entry) == leg)
            rows[n++] = id;
    }
    return n;
}

void draw_entry_best(int x, int y, int seconds)
{
    // 875 seconds gives 14 and 35, printed as 14分35秒.
    view_text(x, y, view_grey(), font_16, "%2d分%02d秒", seconds / 60, seconds % 60);
}

void draw_entry_attribute_letters(int y, const int values[10])
{
    for (int k = 0; k < 10; ++k)
        view_text(600 + 20 * k, y, view_grey(), font_16, "%s", univ_ability_letter(values[k]));
}

// pair must hold four two-byte characters. They fill two columns from top to bottom: characters 0
// and 1 at x 556, 2 and 3 at x 576, so "スピスタ" reads スピ beside スタ.
void draw_entry_headers(const char* pair, const char* keys_line)
{
    unsigned grey = view_grey();
    // The order must match the values array given to draw_entry_attribute_letters, since heads and
    // letters are paired by column index alone.
    static const char* const attribute_heads[10] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};
    view_text(2, 125, grey, font_16, "氏名(学年)");
    // Two stacked characters (two bytes each) per column.
    char c[3] = {0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        c[0] = pair[2 * k];
        c[1] = pair[2 * k + 1];
        view_text(k < 2 ? 556 : 576, k % 2 == 0 ? 109 : 125, grey, font_16, "%s", c);
    }
    for (int k = 0; k < 10; ++k)
        view_text(596 + 20 * k, 125, grey, font_16, "%s", attribute_heads[k]);
    view_text(820, 125, grey, font_16, "疲労");
    view_text(860, 125, grey, font_16, "調子");
    view_text(900, 125, grey, font_16, "突破");
    view_text(0, 728, grey, font_16, "%s", keys_line);
    view_text(0, 748, grey, font_16,
              "※単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力");
    view_text(2, 30, view_green(), font_16, "戻る");
}

static void draw_univ_entry_row(const UnivRaceSource& s, int id, int r, int fatigue_offset)
{
    const UniversityRunner& p = s.runners[id];
    int y = INFO_ROW_PITCH * r, ty = y + 150;
    unsigned grey = view_grey();
    if (r % 2 == 0)
        info_stripe(148 + y, 168 + y);
    if (p.university == player_university)
        info_red_frame(0, 148 + y, 1023, 168 + y);
    view_text(2, ty, grey, font_16, "%s(%d)", p.name, p.grade);
    view_text(150, ty, grey, font_16, "%s", info_univ_name(s.teams, p.university));
    draw_entry_best(260, ty, p.best_5000);
    draw_entry_best(360, ty, p.best_10000);
    draw_entry_best(460, ty, p.best_half);
    if (ability_display_mode == 0) {
        view_text(560, ty, grey, font_16, "%s", univ_rating_letter(p.speed_rating));
        view_text(580, ty, grey, font_16, "%s", univ_rating_letter(p.stamina_rating));
    } else {
        // The code doubles as an index into aptitude_distance_km: 1500 reads entry 50. Outside
        // 1450 to 1700 there is no entry to read, so both cells stay blank.
        int c = distance_code(p.curve_b);
        if (c >= 1450 && c <= 1700) {
            view_text(560, ty, grey, font_16, "%s", univ_rating_letter(s.rate_base_power(id)));
            view_text(570, ty, grey, font_16, "%2d", aptitude_distance_km[c - 1450]);
        }
    }
    // Same order as attribute_heads in draw_entry_headers; a change to one needs the same change
    // in the other.
    const int a[10] = {p.uphill,         p.downhill,       p.solo_running,   p.willpower, p.charisma,
                       p.wind_tolerance, p.heat_tolerance, p.cold_tolerance, p.stability, p.recovery};
    draw_entry_attribute_letters(ty, a);
    // The offset comes off the printed number alone; the runner's stored fatigue is not changed.
    view_text(820, ty, grey, font_16, "%3d", p.fatigue - fatigue_offset);
    view_text(860, ty, grey, font_16, "%3d", p.condition);
    {
        char n[16];
        view_text(900, ty, grey, font_16, "%s", number_text(n, sizeof n, p.limit_breaks, 0, MAX_RUNNER_COUNT, 3));
    }
    view_text(952, ty, grey, font_16, "%s", univ_ability_letter(p.tenacity));
    view_text(992, ty, grey, font_16, "%s", univ_ability_letter(p.spurt));
}

static void draw_univ_leg_entries(const UnivRaceDesc& race, int replay, int fatigue_offset)
{
    UnivRaceSource s;
    info_univ_source(replay, &s);
    int rows[UNIV_ENTRY_MAX_ROWS];
    int n = univ_leg_entry_rows(race, s.runners, entry_table_leg, entry_table_sort_key, rows, UNIV_ENTRY_MAX_ROWS);
    unsigned grey = view_grey(), green = view_green();
    ClearDrawScreen();
    for (int r = 0; r < n; ++r)
        draw_univ_entry_row(s, rows[r], r, fatigue_offset);
    // Leg lengths count 100 m steps, so 213 prints as 21.3km. A leg outside the array prints 0.0km
    // instead of being used as an index.
    int len = entry_table_leg >= 0 && entry_table_leg < MAX_LEGS ? s.leg_length[entry_table_leg] : 0;
    view_text(300, 2, grey, font_24, "%d区(%d.%dkm)区間エントリー", entry_table_leg + 1, len / 10, len % 10);
    // The green heads are the clickable ones; their x positions must stay equal to header_x in
    // entry_table_loop, which tests the clicks.
    view_text(150, 125, green, font_16, "所属大学");
    view_text(260, 125, green, font_16, "5千best");
    view_text(360, 125, green, font_16, "1万best");
    view_text(460, 125, green, font_16, "ハーフbest");
    draw_entry_headers(ability_display_mode == 0 ? "スピスタ" : "走力距離", "←→で表示区間切り替え、Eキーで戻る");
    view_text(940, 125, grey, font_16, "粘り");
    view_text(980, 125, grey, font_16, "スパ");
    ScreenFlip();
}

// Serves paged and unpaged tables alike: the caller supplies the drawing as redraw(arg), and this
// loop changes the shared selection. It draws once on entry and afterwards just when something
// changed.
void entry_table_loop(int last_leg, int last_page, int paged, void (*redraw)(const void*), const void* arg)
{
    // The selection is global and outlives a table, so a leg kept from a longer race may not exist
    // here; it then falls back to the first leg.
    if (entry_table_leg > last_leg || entry_table_leg < 0)
        entry_table_leg = 0;
    if (paged && (entry_table_page > last_page || entry_table_page < 0))
        entry_table_page = 0;
    redraw(arg);
    static const int header_x[4] = {150, 260, 360, 460};
    while (game_mode != GAME_MODE_QUIT) {
        if (wait_click_in_rect(0, 30, 64, 46) == 1)
            return;
        if (wait_key_release(KEY_INPUT_E))
            return;
        // Assumed changed until the last else of the chain clears it, so a single key is acted on
        // per pass and a header click is tried just when no key matched.
        int changed = 1;
        if (paged && wait_key_release(KEY_INPUT_UP))
            entry_table_page = info_wrap_back(entry_table_page, last_page);
        else if (paged && wait_key_release(KEY_INPUT_DOWN))
            entry_table_page = info_wrap_forward(entry_table_page, last_page);
        else if (wait_key_release(KEY_INPUT_LEFT))
            entry_table_leg = info_wrap_back(entry_table_leg, last_leg);
        else if (wait_key_release(KEY_INPUT_RIGHT))
            entry_table_leg = info_wrap_forward(entry_table_leg, last_leg);
        else
            changed = 0;
        // The column index is stored as the sort key, so header_x must follow the key order of
        // univ_leg_entry_rows: university, 5000, 10000, half.
        for (int k = 0; k < 4 && !changed; ++k)
            if (wait_click_in_rect(header_x[k], 125, header_x[k] + 80, 141) == 1) {
                entry_table_sort_key = k;
                // A new order puts other runners on the current page, so the view starts again
                // from the top of the list.
                if (paged)
                    entry_table_page = 0;
                changed = 1;
            }
        if (changed)
            redraw(arg);
        if (info_pass_end())
            return;
    }
}

// Carries the drawing arguments through the untyped callback pointer. It lives on the stack of
// univ_leg_entries_loop, which does not return before the loop has ended.
struct UnivEntryTable {
    const UnivRaceDesc* race;
    int replay;
    int fatigue_offset;
};

static void redraw_univ_entries(const void* arg)
{
    const UnivEntryTable& t = *(const UnivEntryTable*)arg;
    draw_univ_leg_entries(*t.race, t.replay, t.fatigue_offset);
}

static void univ_leg_entries_loop(const UnivRaceDesc& race, int replay, int fatigue_offset)
{
    UnivRaceSource s;
    info_univ_source(replay, &s);
    UnivEntryTable t = {&race, replay, fatigue_offset};
    // A source without legs gives last leg 0 instead of -1. The two zeros after it switch paging
    // off.
    entry_table_loop(s.leg_count > 0 ? s.leg_count - 1 : 0, 0, 0, redraw_univ_entries, &t);
}

static const UnivRaceDesc& new_year = univ_races[UNIV_RACE_NEW_YEAR];
static const UnivRaceDesc& november = univ_races[UNIV_RACE_NOVEMBER];
static const UnivRaceDesc& october = univ_races[UNIV_RACE_OCTOBER];

// Live tables show the fatigue the runners started with: the race's charge
// comes off (not before the New Year race, when nothing was charged yet).
void draw_new_year_ekiden_leg_entries(int before_race)
{
    draw_univ_leg_entries(new_year, 0, before_race == 1 ? 0 : new_year.fatigue_charge);
}
// Uses the same offset rule as the single draw above, so the fatigue column does not jump when the
// loop takes over.
void new_year_ekiden_leg_entries_loop(int before_race)
{
    univ_leg_entries_loop(new_year, 0, before_race == 1 ? 0 : new_year.fatigue_charge);
}
void draw_november_ekiden_leg_entries() { draw_univ_leg_entries(november, 0, november.fatigue_charge); }
void november_ekiden_leg_entries_loop() { univ_leg_entries_loop(november, 0, november.fatigue_charge); }
void draw_october_ekiden_leg_entries() { draw_univ_leg_entries(october, 0, october.fatigue_charge); }
void october_ekiden_leg_entries_loop() { univ_leg_entries_loop(october, 0, october.fatigue_charge); }
// Replays pass no offset, so fatigue appears as the replay source holds it.
void draw_new_year_ekiden_replay_leg_entries() { draw_univ_leg_entries(new_year, 1, 0); }
void new_year_ekiden_replay_leg_entries_loop() { univ_leg_entries_loop(new_year, 1, 0); }
void draw_november_ekiden_replay_leg_entries() { draw_univ_leg_entries(november, 1, 0); }
void november_ekiden_replay_leg_entries_loop() { univ_leg_entries_loop(november, 1, 0); }
void draw_october_ekiden_replay_leg_entries() { draw_univ_leg_entries(october, 1, 0); }
void october_ekiden_replay_leg_entries_loop() { univ_leg_entries_loop(october, 1, 0); }
