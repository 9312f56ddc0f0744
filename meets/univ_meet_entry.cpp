// The entry loops and rosters of the university meets and road races: once a
// turn the computer enters every university's runners (and charges the
// computer universities' fees), then the player edits his own entries on the
// roster and goes forward after the fee or size check, or leaves through the
// header row (game_mode 10) and finds the same entries when he comes back.
#include <cstdio>

#include "core/game_values.h"
#include "core/input.h"
#include "core/runner_model.h"
#include "core/text.h"
#include "entry/course.h"
#include "entry/univ_entry.h"
#include "meets/meet_common.h"
#include "meets/univ_meets.h"
#include "menu/picker_common.h"
#include "team/rankings.h"
#include "platform/platform.h"
#include "season/header_row.h"
#include "team/player_screen.h"
#include "team/screen_wait.h"
#include "team/univ_roster.h"

// One entry loop: the flag is a plain int (track meets: 1 entered, 0 not) or
// the grade slot of an array (road races: 0 entered, -1 not).
struct UnivMeetEntry {
    // Each event sets either flag or slots and leaves the other null; flag_of and clear_flags test
    // flag to know which one to use.
    int UniversityRunner::*flag;
    int (UniversityRunner::*slots)[UNIV_GRADES];
    // The values differ by event, and 0 can mean entered, so compare a flag with these fields and
    // never test it for truth.
    int entered, not_entered;
    const UnivTrackMeet* meet;                // track meets: titles and the computer's rules
    int course;                               // CourseCaller of a road race, -1 for a track
    // Takes no argument and reads the global entry, which must therefore point to this event
    // before the call.
    void (*computer_entries)();
    int charges_fees;                         // the player pays 1 per entrant going forward
    void (*draw)();
    void (*course_page)();
    // The qualifiers: a team of team_size from every university without a
    // seed (field_flag 1), picked by ranking key; null / 0 otherwise.
    int University::*seed;
    int University::*field_flag;
    int team_size;
    // A predicted time, so the smallest ranks first. The student half ranks by it too without
    // being a qualifier, which is why is_qualifier looks at seed.
    double (*ranking_key)(const UniversityRunner& r);
    const char* team_size_message;
    const char* announcement;                 // road races and qualifiers
};

// The event in progress, for the callbacks that get no event passed in, such as redraw,
// draw_entry_cell and the computer's entry functions. Both meet_entry_loop and draw_meet_entry set
// it.
static const UnivMeetEntry* entry = nullptr;

static unsigned grey()
{
    return GetColor(200, 200, 200);
}

static unsigned green()
{
    return GetColor(0, 200, 0);
}

static int player_university_valid()
{
    return player_university >= 0 && player_university < NUM_UNIVERSITIES;
}

// The runner's flag; null for a grade outside 1..4 in a road race.
static int* flag_of(const UnivMeetEntry& e, int p)
{
    if (p < 0 || p >= UNIV_RUNNERS)
        return nullptr;
    UniversityRunner& r = university_runners[p];
    if (e.flag)
        return &(r.*e.flag);
    // Only the slots are indexed by grade, so a track meet's plain flag is returned whatever the
    // grade.
    if (r.grade < 1 || r.grade > UNIV_GRADES)
        return nullptr;
    return &(r.*e.slots)[r.grade - 1];
}

static int is_entered(const UnivMeetEntry& e, int p)
{
    const int* f = flag_of(e, p);
    // A runner without a flag counts as not entered.
    return f && *f == e.entered;
}

static void clear_flags(const UnivMeetEntry& e)
{
    // In a road race the slots of all four grades are reset, not just that of the runner's present
    // grade.
    for (UniversityRunner& r : university_runners) {
        if (e.flag)
            r.*e.flag = e.not_entered;
        else
            for (int g = 0; g < UNIV_GRADES; ++g)
                (r.*e.slots)[g] = e.not_entered;
    }
}

static void set_player_entries(const UnivMeetEntry& e, int on)
{
    // Injury and fatigue are not looked at here; those limits belong to the computer's choices,
    // and the player may enter whom he likes.
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        if (university_runners[p].university == player_university)
            if (int* f = flag_of(e, p))
                *f = on ? e.entered : e.not_entered;
}

static int player_entrants(const UnivMeetEntry& e)
{
    int n = 0;
    for (int p = 0; p < UNIV_RUNNERS; ++p)
        n += university_runners[p].university == player_university && is_entered(e, p);
    return n;
}

static void enter_runner(const UnivMeetEntry& e, int p, int fee)
{
    if (int* f = flag_of(e, p))
        *f = e.entered;
    int u = university_runners[p].university;
    // Computer universities pay 1 per runner at the moment of entry. The player's university is
    // left out because forward_accepted charges it for the final list.
    if (fee && u != player_university && u >= 0 && u < NUM_UNIVERSITIES)
        --universities[u].funds;
}

// ---- the computer's entries -----------------------------------------------------------

static int days_ago(const int (&date)[3])
{
    // Counts a year as 365 days and a month as 30, which is enough for comparing dates. From 20
    // November to 10 April of the next year it gives 365 - 210 - 10 = 145; a larger result means a
    // race longer ago.
    return (current_year - date[0]) * 365 + (current_month - date[1]) * 30 + (current_day - date[2]);
}

static void track_computer_entries()
{
    const UnivTrackMeet& m = *entry->meet;
    int kind = univ_meet_kind(m);
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        const UniversityRunner& r = university_runners[p];
        if (r.injured == 1)
            continue;
        // A league meet wants the matching training target and fatigue of at most 15, a resort
        // meet has its own fatigue limit, and the rest need only the 15. The rule on the oldest
        // race can then only turn a yes into a no.
        int enter;
        if (kind == MEET_LEAGUE)
            enter = r.training_target == m.league_training_target && r.fatigue <= 15;
        else if (kind == MEET_RESORT)
            enter = r.fatigue <= m.resort_fatigue_limit;
        else
            enter = r.fatigue <= 15;
        // Some time trials take only runners whose last race of the distance is their oldest.
        if (kind == MEET_TIME_TRIAL && m.oldest_race_rule)
            for (int d = 0; d < TRACK_DISTANCES; ++d)
                enter = enter && days_ago(r.*univ_track_books[m.book].recent_date) >=
                                     days_ago(r.*univ_track_books[d].recent_date);
        // The player's own runners are entered by the same rules, as a first proposal he can edit.
        if (enter)
            enter_runner(*entry, p, 1);
    }
}

// Predicts a half marathon time from ability alone: a quadratic in the distance, a distance
// offset, and two corrections. Each point of tenacity below 99 adds about 1.87 seconds, so 89 adds
// about 18.7; spurt takes time off, 49 points being worth 16 seconds. It is the ranking key of the
// New Year qualifier and the student half.
double theory_half_time(const UniversityRunner& r)
{
    const double d = 21097.5;
    return r.curve_a * d * d + r.curve_b * d + (99 - r.tenacity) * 1.8665819387755103 + compute_distance_offset(d) -
           r.spurt * (16.0 / 49.0);
}

// The key of the November qualifier's picks: his 10000 m time without state.
static double theory_10000_time(const UniversityRunner& r)
{
    const double d = 10000.0;
    // The same form as theory_half_time at 10000 m, but without the tenacity term.
    return r.curve_a * d * d + r.curve_b * d + compute_distance_offset(d) - r.spurt * (16.0 / 49.0);
}

static double ranking_key(int p)
{
    const UniversityRunner& r = university_runners[p];
    // Injured runners share one key at the end of the ranking instead of being removed, so a
    // qualifier team that runs short of others can still take them.
    return r.injured == 1 ? NO_TIME_D : entry->ranking_key(r);
}

// The whole pool by the entry's ranking key, injured runners last.
static void rank_for_entries()
{
    // The ids are refilled from 0 so that each runner occurs exactly once, whatever order an
    // earlier ranking left. This overwrites the shared sort tables.
    for (int p = 0; p < UNIV_RUNNERS; ++p) {
        university_sort_ids[p] = p;
        university_sort_keys[p] = ranking_key(p);
    }
    sort_ids_by_key(university_sort_ids, university_sort_keys, UNIV_RUNNERS);
}

static void qualifier_computer_entries()
{
    rank_for_entries();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& uni = universities[u];
        // A seeded university gets 0 and no entrants; the others get 1 and must run the qualifier.
        uni.*entry->field_flag = uni.*entry->seed == 1 ? 0 : 1;
        if (uni.*entry->field_flag == 0)
            continue;
        int n = 0;
        // Walking the ranking from the front gives each university its fastest runners. A
        // university with fewer usable runners than team_size ends up with a smaller team.
        for (int k = 0; k < UNIV_RUNNERS && n < entry->team_size; ++k) {
            int p = university_sort_ids[k];
            // flag_of is null for a grade outside 1 to 4, so such a runner does not use up a place
            // in the team.
            if (university_runners[p].university == u && flag_of(*entry, p)) {
                enter_runner(*entry, p, 0);
                ++n;
            }
        }
    }
}

static void student_half_computer_entries()
{
    rank_for_entries();
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int n = 0;
        // At most 30 per university, the fastest first. Skipped runners do not count towards the
        // 30, so the search goes on further down the ranking.
        for (int k = 0; k < UNIV_RUNNERS && n < 30; ++k) {
            int p = university_sort_ids[k];
            const UniversityRunner& r = university_runners[p];
            if (r.university != u || r.grade < 1 || r.grade > 3 || r.injured == 1 || r.fatigue > 24)
                continue;
            enter_runner(*entry, p, 1);
            ++n;
        }
    }
}

// ---- preparation ---------------------------------------------------------------------

static int is_qualifier(const UnivMeetEntry& e)
{
    // The seed pointer is what marks a qualifier, since no other event sets it.
    return e.seed != nullptr;
}

// The player picks his entries on the screen.
static int screen_shown(const UnivMeetEntry& e)
{
    // The player's index is checked here, before it is used to read his university's seed. A
    // seeded university has nothing to enter, so its qualifier passes without a screen.
    if (!player_coaches_university() || !player_university_valid())
        return 0;
    return !(is_qualifier(e) && universities[player_university].*e.seed == 1);
}

static const char* announcement(const UnivMeetEntry& e)
{
    if (e.meet)
        return e.meet->announcements[univ_meet_kind(*e.meet)];
    return e.announcement;
}

static int prepare(const UnivMeetEntry& e)
{
    // The steps that can fail come before any flag is touched. Returning 0 leaves entry_done at 0,
    // so the next call of the loop starts the preparation afresh.
    if (screen_shown(e) && !show_entry_announcement(announcement(e)))
        return 0;
    if (e.course >= 0 && !load_course((CourseCaller)e.course))
        return 0;
    // Must come before the computer's entries, which only ever set flags; otherwise entrants of an
    // earlier running of the event would stay in.
    clear_flags(e);
    e.computer_entries();
    // In a qualifier the computer has also picked the player's team. It is emptied for a player
    // who coaches a university, who then chooses from nothing, and otherwise stands. In the other
    // events the proposal stays unless the university cannot pay for even one runner.
    if (is_qualifier(e)) {
        if (player_coaches_university())
            set_player_entries(e, 0);
    } else if (player_university_valid() && universities[player_university].funds < 1) {
        set_player_entries(e, 0);
    }
    // Keeps later calls from preparing again, which would charge the computer universities twice
    // and wipe the player's edits.
    entry_done = 1;
    return 1;
}

// ---- the roster --------------------------------------------------------------------------

static void draw_entry_cell(int runner, int y)
{
    DrawStringToHandle(2, y, is_entered(*entry, runner) ? "出場" : "不出場", green(), font_16);
}

// The qualifier's entrants in ranking order, five a line from y 700.
static void draw_qualifier_names()
{
    int i = 0;
    for (int k = 0; k < UNIV_RUNNERS; ++k) {
        int p = university_sort_ids[k];
        const UniversityRunner& r = university_runners[p];
        if (r.university != player_university || !is_entered(*entry, p))
            continue;
        // Three lines of five names fit, and entrants past the fifteenth are not drawn. The eighth
        // name, i = 7, goes to x 450, y 725.
        if (i < 15) {
            DrawFormatStringToHandle(50 + 200 * (i % 5), 700 + 25 * (i / 5), grey(), font_16, "%s(%d)",
                                     r.name, r.grade);
        }
        ++i;
    }
}

static void draw_meet_entry(const UnivMeetEntry& e, const char* title)
{
    // Set here as well because the public draw functions can be called without the entry loop, and
    // draw_entry_cell reads it.
    entry = &e;
    ClearDrawScreen();
    draw_entry_header_row();
    DrawStringToHandle(600, 0, "コース紹介", green(), font_16);
    DrawStringToHandle(0, 30, title, grey(), font_16);
    DrawStringToHandle(150, 30, temperature_word(current_temperature), grey(), font_16);
    DrawStringToHandle(200, 30, wind_word(current_wind), grey(), font_16);
    DrawStringToHandle(0, 17, "全て出場", green(), font_12);
    DrawStringToHandle(70, 17, "全て不出場", green(), font_12);
    draw_univ_list_headers();
    draw_univ_list_size_button(435);
    draw_univ_list_rows(player_university, 0, draw_entry_cell);
    if (university_list_paged == 1) {
        DrawFormatStringToHandle(10, 670, grey(), font_16, "%d人選択済", player_entrants(e));
        if (is_qualifier(e))
            draw_qualifier_names();
    }
    ScreenFlip();
}

// ---- the screen loop -------------------------------------------------------------------

static void redraw()
{
    // Has no parameters so that it can be handed to the list functions as their redraw callback.
    entry->draw();
}

static void redraw_and_wait()
{
    redraw();
    platform_wait_repeat(200);
}

static int message_and_key(const char* line1, const char* line2)
{
    ClearDrawScreen();
    DrawStringToHandle(200, 200, line1, grey(), font_16);
    DrawStringToHandle(200, 300, line2, grey(), font_16);
    DrawStringToHandle(200, 400, "Hit Any Key", grey(), font_16);
    ScreenFlip();
    // A negative result means the wait failed, so the game is set to quit and the roster is not
    // drawn again.
    if (WaitKey() < 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    redraw_and_wait();
    return 1;
}

// 1 when the player may go on to the race (the fee then paid).
static int forward_accepted(const UnivMeetEntry& e)
{
    int n = player_entrants(e);
    char line[160];
    if (!e.charges_fees) {
        // The team must have exactly team_size runners, 12 for the New Year qualifier and 8 for
        // the November one; too many is refused just like too few.
        if (n == e.team_size) {
            platform_wait_repeat(200);
            return 1;
        }
        std::snprintf(line, sizeof line, "現在%d名の選手が選択されています", n);
        message_and_key(e.team_size_message, line);
        return 0;
    }
    // A reference, so the subtraction below changes the university's funds directly. With 7
    // entrants, funds of 7 drop to 0, while funds of 5 are left alone and the message shows both
    // numbers.
    int& funds = universities[player_university].funds;
    // Nobody entered costs nothing, whatever the funds.
    if (n == 0 || funds >= n) {
        funds -= n;
        platform_wait_repeat(200);
        return 1;
    }
    // Both texts take the funds first and then the number of entrants, so one argument list serves
    // either; keep that order when editing them.
    std::snprintf(line, sizeof line,
                  e.course >= 0 ? "資金残高%dに対して%d人(1人当たり1費用)の登録です。"
                                : "資金残高%dに対して%d人(1人1万円)の登録です。",
                  funds, n);
    message_and_key("資金残高不足です。", line);
    return 0;
}

static void test_entry_toggles(const UnivMeetEntry& e)
{
    int rows = univ_list_rows();
    for (int r = 0; r < rows; ++r) {
        int y = univ_list_row_y(r);
        int p = univ_list_row_runner(r);
        // flag_of also checks the runner's index, so a row that holds no valid runner is passed
        // over.
        int* f = flag_of(e, p);
        if (!f)
            continue;
        if (check_mouse_in_rect(2, y, 50, y + 16) != 0) {
            *f = *f == e.entered ? e.not_entered : e.entered;
            redraw_and_wait();
        }
    }
}

static void entry_screen(const UnivMeetEntry& e)
{
    redraw();
    if (!wait_screen_start())
        return;
    while (game_mode != GAME_MODE_QUIT) {
        // Leaving through the header row charges nothing and keeps the flags as they are.
        if (test_entry_header_row())
            return;
        if (entry_advance_requested()) {
            // The request itself can end in a negative game_mode; the return then comes before
            // forward_accepted could take the fee.
            if (game_mode < 0)
                return;
            if (forward_accepted(e))
                return;
        }
        // The click areas of this and the next two tests match the labels placed by
        // draw_meet_entry, so move them together.
        if (wait_click_in_rect(0, 17, 60, 29) == 1) {
            set_player_entries(e, 1);
            redraw_and_wait();
        }
        if (wait_click_in_rect(70, 17, 130, 29) == 1) {
            set_player_entries(e, 0);
            redraw_and_wait();
        }
        if (wait_click_in_rect(600, 0, 680, 16) == 1) {
            e.course_page();
            redraw_and_wait();
        }
        test_univ_list_sort_spots(redraw);
        test_entry_toggles(e);
        // Opening a runner's page leaves this loop. The flags stay set, and while entry_done is 1
        // the next call returns to the roster without preparing again.
        for (int r = 0; r < univ_list_rows(); ++r)
            if (open_univ_list_name(univ_list_row_y(r), univ_list_row_runner(r)))
                return;
        test_univ_list_size_button(435, redraw);
        test_univ_list_paging(redraw);
        if (game_mode < 0 || !end_of_pass())
            return;
    }
}

static void meet_entry_loop(const UnivMeetEntry& e)
{
    // Must be set before prepare, because the computer's entry functions and the ranking read it.
    entry = &e;
    if (entry_done == 0 && !prepare(e))
        return;
    // When no screen is shown, the entries made in prepare simply stand.
    if (!screen_shown(e))
        return;
    entry_screen(e);
}

// ---- the four events -----------------------------------------------------------------

static const UnivMeetEntry entry_5000m = {
    &UniversityRunner::meet5000_entry, nullptr, 1, 0, &univ_5000m_meet, -1, track_computer_entries, 1,
    draw_univ_5000m_entry, show_track_5000m_course_info, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
};
// The values are positional, so they must follow the field order of UnivMeetEntry; a new field in
// the middle would shift all six tables.
static const UnivMeetEntry entry_10000m = {
    &UniversityRunner::meet10000_entry, nullptr, 1, 0, &univ_10000m_meet, -1, track_computer_entries, 1,
    draw_univ_10000m_entry, show_track_10000m_course_info, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
};
static const UnivMeetEntry entry_half = {
    &UniversityRunner::half_meet_entry, nullptr, 1, 0, &univ_half_meet, -1, track_computer_entries, 1,
    draw_univ_half_entry, show_univ_half_course_info, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
};
static const UnivMeetEntry entry_qualifier = {
    nullptr, &UniversityRunner::new_year_qualifier_entry, 0, -1, nullptr, COURSE_NEW_YEAR_QUALIFIER,
    qualifier_computer_entries, 0, draw_new_year_qualifier_entry, new_year_qualifier_course_info_loop,
    &University::new_year_seed, &University::runs_new_year_qualifier, 12, theory_half_time,
    "出場選手は12名にしてください(タイム上位10名で計算されますが)", "大学　正月駅伝予選会",
};
// The course is -1 here, so prepare loads none. The team is picked by 10000 m time rather than
// half marathon time.
static const UnivMeetEntry entry_november_qualifier = {
    nullptr, &UniversityRunner::november_qualifier_entry, 0, -1, nullptr, -1, qualifier_computer_entries, 0,
    draw_november_qualifier_entry, show_november_qualifier_course_info, &University::november_seed,
    &University::runs_november_qualifier, 8, theory_10000_time, "出場選手は8名にしてください",
    "大学　11月駅伝予選会",
};
// Charges fees like a track meet but keeps its entries in grade slots like the qualifiers. With no
// seed and a team size of 0, the player may enter any number he can pay for.
static const UnivMeetEntry entry_student_half = {
    nullptr, &UniversityRunner::student_half_entry, 0, -1, nullptr, COURSE_STUDENT_HALF,
    student_half_computer_entries, 1, draw_student_half_entry, student_half_course_info_loop, nullptr, nullptr, 0,
    theory_half_time, nullptr, "大学　学生ハーフ",
};

void univ_5000m_entry_loop()
{
    meet_entry_loop(entry_5000m);
}

void univ_10000m_entry_loop()
{
    meet_entry_loop(entry_10000m);
}

void univ_half_entry_loop()
{
    meet_entry_loop(entry_half);
}

void new_year_qualifier_entry_loop()
{
    meet_entry_loop(entry_qualifier);
}

void november_qualifier_entry_loop()
{
    meet_entry_loop(entry_november_qualifier);
}

void student_half_entry_loop()
{
    meet_entry_loop(entry_student_half);
}

void draw_univ_5000m_entry()
{
    draw_meet_entry(entry_5000m, univ_5000m_meet.titles[univ_meet_kind(univ_5000m_meet)]);
}

void draw_univ_10000m_entry()
{
    draw_meet_entry(entry_10000m, univ_10000m_meet.titles[univ_meet_kind(univ_10000m_meet)]);
}

void draw_univ_half_entry()
{
    draw_meet_entry(entry_half, univ_half_meet.titles[univ_meet_kind(univ_half_meet)]);
}

void draw_new_year_qualifier_entry()
{
    char title[40];
    // The title names the year after the current one: in 2024 it announces the race of 2025.
    std::snprintf(title, sizeof title, "%d年正月駅伝の予選", current_year + 1);
    draw_meet_entry(entry_qualifier, title);
}

void draw_november_qualifier_entry()
{
    char title[40];
    std::snprintf(title, sizeof title, "%d年11月駅伝の予選", current_year);
    draw_meet_entry(entry_november_qualifier, title);
}

void draw_student_half_entry()
{
    char title[40];
    std::snprintf(title, sizeof title, "%d年学生ハーフ", current_year);
    draw_meet_entry(entry_student_half, title);
}
