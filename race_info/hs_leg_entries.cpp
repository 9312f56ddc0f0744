// The high-school leg-entry table (区間エントリー): the runners of one leg of
// a running high-school relay, 20 to a page, sorted by school or a best time.
#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race_info/info_common.h"
#include "race_info/info_rows.h"
#include "race_info/leg_entries_common.h"
#include "race_view/view_text.h"
#include "team/rankings.h"

// Shows the leg-entry table for four high-school relays with one set of functions. An
// HsRelayFields row says which runner members belong to the relay, and HsInfoRace says whether to
// read the live pools or the copy kept for a replay; the hs_info functions hide that choice and
// check ranges. hs_leg_entry_rows sorts and picks one page, draw_hs_entries draws it, and
// entry_table_loop calls back for redraws. Leg, page and sort key are shared globals, so a draw
// shows whatever they hold at that moment.
const HsRelayFields hs_relay_fields[4] = {
    {&HighSchoolRunner::prefecture_leg, &HighSchoolRunner::prefecture_leg_place, &HighSchoolRunner::prefecture_leg_time},
    {&HighSchoolRunner::regional_leg, &HighSchoolRunner::regional_leg_place, &HighSchoolRunner::regional_leg_time},
    {&HighSchoolRunner::national_leg, &HighSchoolRunner::national_leg_place, &HighSchoolRunner::national_leg_time},
    {&HighSchoolRunner::spring_leg, &HighSchoolRunner::spring_leg_place, &HighSchoolRunner::spring_leg_time},
};
// Indexes into hs_relay_fields, so both must keep the same order.
enum { FIELDS_PREFECTURE, FIELDS_REGIONAL, FIELDS_NATIONAL, FIELDS_SPRING };

// Limits the count to 0..HS_RACE_MAX_TEAMS, so that loops over the team slots stay inside their
// arrays.
int hs_info_team_count(const HsInfoRace& race)
{
    int n = race.team_count;
    return n < 0 ? 0 : n > HS_RACE_MAX_TEAMS ? HS_RACE_MAX_TEAMS : n;
}

// Without a place array every team counts as running; with one, a negative place means it does
// not. The caller must keep k in range.
int hs_info_team_runs(const HsInfoRace& race, int k)
{
    return !race.place || race.place[k] >= 0;
}

// Adds up the 0 or 1 answers: places {2, -1, 0} give a field of 2.
int hs_info_field_size(const HsInfoRace& race)
{
    int n = hs_info_team_count(race), field = 0;
    for (int k = 0; k < n; ++k)
        field += hs_info_team_runs(race, k);
    return field;
}

// Takes a school id, not a team slot. The answer is also 1 when there is no place array or the
// school is not in the list; only a listed school with a negative place gives 0.
int hs_info_school_runs(const HsInfoRace& race, int school)
{
    int n = race.place ? hs_info_team_count(race) : 0;
    for (int k = 0; k < n; ++k)
        if (race.school_ids[k] == school)
            return race.place[k] >= 0;
    return 1;
}

// Turns a runner slot into an id. In a replay the slot is itself the index into hs_race_runners;
// live, it is looked up in runner_ids and leads into high_school_runners. -1 stands for no runner.
// The live branch reads runner_ids[i] unchecked, so i must be a valid slot.
int hs_info_runner(const HsInfoRace& race, int i)
{
    if (race.replay)
        return i >= 0 && i < HS_RACE_MAX_RUNNERS ? i : -1;
    int id = race.runner_ids[i];
    return id >= 0 && id < HS_RUNNERS ? id : -1;
}

// The id must come from hs_info_runner for the same race, since the same number means a different
// runner in the other pool. An id of -1 gives nullptr.
const HighSchoolRunner* hs_info_runner_record(const HsInfoRace& race, int id)
{
    if (race.replay)
        return id >= 0 && id < HS_RACE_MAX_RUNNERS ? &hs_race_runners[id] : nullptr;
    return id >= 0 && id < HS_RUNNERS ? &high_school_runners[id] : nullptr;
}

// k is a team slot. The replay copy is stored by slot, while the live race goes through school_ids
// to the school's number.
const HighSchool* hs_info_school_record(const HsInfoRace& race, int k)
{
    if (k < 0 || k >= HS_RACE_MAX_TEAMS)
        return nullptr;
    if (race.replay)
        return &hs_race_schools[k];
    int h = race.school_ids[k];
    return h >= 0 && h < NUM_HIGH_SCHOOLS ? &high_schools[h] : nullptr;
}

int hs_info_leg_count(const HsInfoRace& race)
{
    int n = race.replay ? last_race_leg_count : course_leg_count;
    return n < 0 ? 0 : n > MAX_LEGS ? MAX_LEGS : n;
}

// A leg outside the table has length 0, so loops over its steps do nothing.
int hs_info_leg_length(const HsInfoRace& race, int leg)
{
    int n = leg >= 0 && leg < MAX_LEGS ? (race.replay ? last_race_leg_length[leg] : course_leg_length[leg]) : 0;
    return n < 0 ? 0 : n > MAX_LEG_STEPS ? MAX_LEG_STEPS : n;
}

// An id of -1 has no record and is on no leg. A true result therefore also means that the record
// exists, which the callers rely on when they dereference it.
static int on_leg(const HsInfoRace& race, int id, const HsRelayFields& f, int leg)
{
    const HighSchoolRunner* r = hs_info_runner_record(race, id);
    return r && info_hs_runner_leg(*r, f.leg) == leg;
}

// Fills rows with the runner ids of one page and returns how many there are. Every runner slot is
// sorted, those not on the leg with NO_TIME_D to put them last. As a relay leg has one runner per
// school, only the first count positions are then read. With 47 teams, page 2 covers positions 40
// to 46, at most 7 rows.
int hs_leg_entry_rows(const HsInfoRace& race, const HsRelayFields& f, int leg, int key, int page, int rows[20])
{
    int count = hs_info_team_count(race), n = count * HS_RUNNERS_PER_SCHOOL;
    for (int i = 0; i < n; ++i) {
        int id = hs_info_runner(race, i);
        double k = NO_TIME_D;
        if (on_leg(race, id, f, leg)) {
            const HighSchoolRunner& r = *hs_info_runner_record(race, id);
            k = key == 0 ? r.school : key == 1 ? r.best_1500 : key == 2 ? r.best_5000 : key == 3 ? r.best_10000 : 0.0;
        }
        hs_sort_ids[i] = id;
        hs_sort_keys[i] = k;
    }
    sort_ids_by_key(hs_sort_ids, hs_sort_keys, n);
    int r = 0;
    // The leg is tested again because a team may have nobody on it, and then the first count
    // positions also include runners from the tail. A negative page reads as page 0.
    for (int i = 20 * (page < 0 ? 0 : page); i < count && r < 20; ++i)
        if (on_leg(race, hs_sort_ids[i], f, leg))
            rows[r++] = hs_sort_ids[i];
    return r;
}

// Borrows both pointers. It is passed on to the key loop, so the race must stay alive until that
// loop returns.
struct HsEntryTable {
    const HsRelayFields* fields;
    const HsInfoRace* race;
};

// Rounds up: 20 teams give 1 page, 21 give 2 and 47 give 3. No teams still give one page, so the
// heading never reads "1/0".
static int page_count(const HsInfoRace& race)
{
    int n = hs_info_team_count(race);
    return n > 0 ? (n - 1) / 20 + 1 : 1;
}

// Draws the whole screen from the shared leg, sort key and page, so after a key press it is enough
// to change those and call it again.
static void draw_hs_entries(const HsEntryTable& t)
{
    int rows[20];
    int n = hs_leg_entry_rows(*t.race, *t.fields, entry_table_leg, entry_table_sort_key, entry_table_page, rows);
    unsigned grey = view_grey(), green = view_green();
    ClearDrawScreen();
    for (int r = 0; r < n; ++r) {
        const HighSchoolRunner& p = *hs_info_runner_record(*t.race, rows[r]);
        int y = INFO_ROW_PITCH * r, ty = y + 150;
        if (r % 2 == 0)
            info_stripe(148 + y, 168 + y);
        if (p.school == player_high_school)
            info_red_frame(0, 148 + y, 1023, 168 + y);
        view_text(2, ty, grey, font_16, "%s(%d)", p.name, p.grade);
        view_text(150, ty, grey, font_16, "%s", info_school_name(high_schools, NUM_HIGH_SCHOOLS, p.school));
        draw_entry_best(260, ty, trunc_to_int(p.best_1500));
        draw_entry_best(360, ty, trunc_to_int(p.best_5000));
        draw_entry_best(460, ty, trunc_to_int(p.best_10000));
        view_text(560, ty, grey, font_16, "%s", univ_rating_letter(p.speed_rating));
        view_text(580, ty, grey, font_16, "%s", univ_rating_letter(p.stamina_rating));
        const int a[10] = {p.uphill,         p.downhill,       p.solo_running,   p.willpower, p.charisma,
                           p.wind_tolerance, p.heat_tolerance, p.cold_tolerance, p.stability, p.recovery};
        draw_entry_attribute_letters(ty, a);
        // The live record has been charged the race's 15; a copy predates it.
        draw_entry_counts(ty, p.fatigue, t.race->replay ? 0 : 15, p.condition, p.limit_breaks);
    }
    // One step is a tenth of a kilometre: a length of 213 shows as 21.3km.
    int len = hs_info_leg_length(*t.race, entry_table_leg);
    view_text(300, 2, grey, font_24, "%d区(%d.%dkm)区間エントリー", entry_table_leg + 1, len / 10, len % 10);
    static const char* const heads[4] = {"所属高校", "1500best", "5千best", "1万best"};
    // The best-time heads land on x = 260, 360 and 460, the columns used in the rows above. The
    // head of the active sort key is grey, the others green.
    for (int k = 0; k < 4; ++k)
        view_text(k == 0 ? 150 : 160 + 100 * k, 125, k == entry_table_sort_key ? grey : green, font_16, "%s", heads[k]);
    draw_entry_headers("スピスタ", "←→で表示区間切り替え、↑↓でページ切替、Eキーで戻る");
    view_text(380, 80, grey, font_16, "%d/%d頁", entry_table_page + 1, page_count(*t.race));
    ScreenFlip();
}

// arg must be the HsEntryTable that hs_entries_loop passed in, as the cast cannot check it.
static void redraw_hs_entries(const void* arg)
{
    draw_hs_entries(*(const HsEntryTable*)arg);
}

// The loop takes the last leg and last page, both zero-based: 7 legs and 47 teams give 6 and 2.
// Without legs the limit is 0, not -1.
static void hs_entries_loop(const HsEntryTable& t)
{
    int legs = hs_info_leg_count(*t.race);
    entry_table_loop(legs > 0 ? legs - 1 : 0, page_count(*t.race) - 1, 1, redraw_hs_entries, &t);
}

// The result is a temporary that holds the address of race. It lasts until the call it is passed
// to returns, which covers the whole key loop.
static HsEntryTable table(int fields, const HsInfoRace& race)
{
    return HsEntryTable{&hs_relay_fields[fields], &race};
}

// The unnamed int is not used here or in the regional functions; the race alone decides what is
// shown.
void draw_prefecture_qualifier_leg_entries(int, const HsInfoRace& race) { draw_hs_entries(table(FIELDS_PREFECTURE, race)); }
void prefecture_qualifier_leg_entries_loop(int, const HsInfoRace& race) { hs_entries_loop(table(FIELDS_PREFECTURE, race)); }
void draw_regional_meet_leg_entries(int, const HsInfoRace& race) { draw_hs_entries(table(FIELDS_REGIONAL, race)); }
void regional_meet_leg_entries_loop(int, const HsInfoRace& race) { hs_entries_loop(table(FIELDS_REGIONAL, race)); }
void draw_national_hs_ekiden_leg_entries(const HsInfoRace& race) { draw_hs_entries(table(FIELDS_NATIONAL, race)); }
void national_hs_ekiden_leg_entries_loop(const HsInfoRace& race) { hs_entries_loop(table(FIELDS_NATIONAL, race)); }
void draw_spring_ekiden_leg_entries(const HsInfoRace& race) { draw_hs_entries(table(FIELDS_SPRING, race)); }
void spring_ekiden_leg_entries_loop(const HsInfoRace& race) { hs_entries_loop(table(FIELDS_SPRING, race)); }

// Any kind other than the three named ones opens the spring ekiden table, so a new relay kind
// needs its own case.
void hs_race_leg_entries_loop(int race_kind, int area, const HsInfoRace& race)
{
    switch (race_kind) {
    case HS_KIND_PREFECTURE: prefecture_qualifier_leg_entries_loop(area, race); break;
    case HS_KIND_REGIONAL: regional_meet_leg_entries_loop(area, race); break;
    case HS_KIND_NATIONAL: national_hs_ekiden_leg_entries_loop(race); break;
    default: spring_ekiden_leg_entries_loop(race); break;
    }
}
