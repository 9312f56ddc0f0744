// advance_turn: the calendar's end, the event of the date, the turn's rules,
// the weather log and the date advance, the yearbooks, the autosave and the
// turn banner.
#include "season/turn.h"

#include <climits>

#include "core/runner_model.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "platform/platform.h"
#include "season/calendar.h"
#include "season/runner_rules.h"
#include "season/weather.h"

int turn_halted()
{
    return game_mode == GAME_MODE_QUIT || game_mode < 0;
}

int end_turn_for_write_failure()
{
    if (!write_failure_noted())
        return 0;
    holiday_active = 0;
    screen_state = SCREEN_NEWS;
    game_mode = tell_write_failure() ? GAME_MODE_PLAYING : GAME_MODE_QUIT;
    return 1;
}

// An entry, camp or prediction screen left with game_mode 10 sends the turn
// back to the screens; a callee that ended the game stops it too.
static int screen_left_turn()
{
    return game_mode == GAME_MODE_PLAYING || turn_halted();
}

int grow_summer_campers()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        int u = r.university;
        if (r.summer_camp_entry != 1 || r.injured == 1 || u < 0 || u >= NUM_UNIVERSITIES)
            continue;
        int days = universities[u].summer_camp_days;
        if (days > MAX_SUMMER_CAMP_DAYS)
            days = MAX_SUMMER_CAMP_DAYS;
        for (int d = 0; d < days; ++d) {
            grow_univ_runner(i);
            if (universities[u].funds > INT_MIN)
                universities[u].funds -= 1;
            if (turn_halted())
                return 0;
        }
    }
    return 1;
}

static void run_areas(const SeasonEvent& e)
{
    for (int a = 0; a < e.area_count && !turn_halted(); ++a)
        e.area_driver(a);
}

// Runs one event; 1 to go on (also when the event is not in the game yet).
static int run_event(int kind)
{
    if (!season_event_ready(kind))
        return 1;
    const SeasonEvent& e = season_events[kind];
    if (e.entry_loop) {
        e.entry_loop();
        if (screen_left_turn())
            return 0;
    }
    if (kind == EVENT_SUMMER_CAMP && !grow_summer_campers())
        return 0;
    if (e.prediction && holiday_active != 1) {
        e.prediction();
        if (screen_left_turn())
            return 0;
    }
    if (e.driver)
        e.driver();
    if (e.area_driver && e.areas_ahead) {
        // One step of the history's log over every area's race.
        UndoAheadStep step;
        e.areas_ahead();
        run_areas(e);
    } else if (e.area_driver) {
        run_areas(e);
    }
    return !turn_halted();
}

// The flags that say the event of the date ran are saved, so a turn taken
// up again after a failed write or a load goes on behind the event, with no
// entry, prediction or result screen of what already ran and no entry open
// to refuse holiday mode. Only a failed write ends a turn after its race.
static void mark_event_of_date_done()
{
    university_event_done = 1;
    race_simulated = 1;
    entry_done = 0;
}

int run_event_of_date()
{
    const CalendarDate* date = find_calendar_date(current_month, current_day);
    if (!date)
        return 1;
    if (event_of_date_done(*date)) {
        entry_done = 0;   // a save of an earlier version may hold its entry open
        return 1;
    }
    if (date->university_event != EVENT_NONE && university_event_done == 0) {
        if (!run_event(date->university_event))
            return 0;
        // The high-school entry of the same date starts fresh.
        university_event_done = 1;
        race_simulated = 0;
        entry_done = 0;
        // A failed write ends the turn here, before the high-school part:
        // the next 進む opens its entry.
        if (date->high_school_event != EVENT_NONE && write_failure_noted())
            return 1;
    }
    if (date->high_school_event != EVENT_NONE && !run_event(date->high_school_event))
        return 0;
    mark_event_of_date_done();
    return 1;
}

void clear_turn_flags()
{
    race_simulated = 0;
    for (int p = 0; p < NUM_PREFECTURES; ++p)
        prefecture_qualifier_done[p] = 0;
    entry_done = 0;
    joint_practice_done = 0;
    recruit_done = 0;
    for (int r = 0; r < NUM_REGIONS; ++r)
        regional_meet_done[r] = 0;
    university_event_done = 0;
}

void clamp_fame()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        if (universities[u].fame > FAME_CAP)
            universities[u].fame = FAME_CAP;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s)
        if (high_schools[s].fame > FAME_CAP)
            high_schools[s].fame = FAME_CAP;
}

// The holiday ends in the first new date of its month in or after its year.
// 0 when the window went away during the key wait.
static int end_holiday_when_due()
{
    if (holiday_active != 1 || current_year < holiday_end_year || current_month != holiday_end_month)
        return 1;
    unsigned grey = GetColor(200, 200, 200);
    ClearDrawScreen();
    DrawStringToHandle(140, 200, "ルンルン休暇から復帰しました！", grey, font_16);
    DrawStringToHandle(140, 240, "Hit Any Key", grey, font_16);
    ScreenFlip();
    holiday_active = 0;
    if (WaitKey() < 0) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    return 1;
}

static void show_turn_banner()
{
    static const char* const thirds[3] = {"%d年%d月上旬", "%d年%d月中旬", "%d年%d月下旬"};
    int third = current_day == 5 ? 0 : current_day == 15 ? 1 : 2;
    int graduation = current_month == 3 && current_day == 25;
    unsigned grey = GetColor(200, 200, 200);
    DrawBox(280, 170, 800, 240, GetColor(0, 50, 0), TRUE);
    DrawFormatStringToHandle(300, 180, grey, font_24, thirds[third], current_year, current_month);
    if (graduation)
        DrawStringToHandle(300, 215, "今日は卒業記念に高校３年生と一緒に練習すれば…", grey, font_16);
    ScreenFlip();
    if (WaitTimer(graduation ? 5000 : 1500) < 0)
        game_mode = GAME_MODE_QUIT;  // the window went away during the banner
}

// The calendar ends with MAX_SAVED_YEAR, the last year a save set takes: the
// turn whose date advance would pass it is refused before any of it runs, so
// no file is written with a year the load refuses and the last save set
// stays. The player is told; holiday mode ends. 1 when the turn is refused.
static int refuse_turn_past_calendar()
{
    int year = current_year, month = current_month, day = current_day;
    step_game_date(&year, &month, &day);
    if (year <= MAX_SAVED_YEAR)
        return 0;
    unsigned grey = GetColor(200, 200, 200);
    DrawBox(280, 160, 800, 240, GetColor(0, 50, 0), TRUE);
    DrawFormatStringToHandle(300, 180, grey, font_16, "%d年で暦は終わりです。これ以上進めません", MAX_SAVED_YEAR);
    DrawStringToHandle(300, 200, "Hit Any Key", grey, font_16);
    ScreenFlip();
    game_mode = GAME_MODE_PLAYING;
    if (holiday_active == 1) {
        holiday_active = 0;
        screen_state = SCREEN_NEWS;
    }
    if (WaitKey() < 0)
        game_mode = GAME_MODE_QUIT;
    return 1;
}

void advance_turn()
{
    if (refuse_turn_past_calendar())
        return;
    if (!run_event_of_date())
        return;
    // The done flags keep what ran of the event from being offered again
    // when 進む takes the turn up again.
    if (end_turn_for_write_failure())
        return;

    if (joint_practice_recruit_auto == 1) {
        if (!run_auto_joint_practice() || !run_auto_recruiting())
            return;
        if (end_turn_for_write_failure())
            return;
    }

    if (current_month == 3 && current_day == 25 && season_event_ready(EVENT_YEAR_ROLLOVER)) {
        // A rollover that could not begin (its graduates file refused) ends
        // the turn with game_mode 10 itself; once begun, it runs to its end.
        season_events[EVENT_YEAR_ROLLOVER].driver();
        if (screen_left_turn())
            return;
    }

    if (!grow_and_rate_runners())
        return;

    if (holiday_active != 1) {
        ClearDrawScreen();
        DrawStringToHandle(240, 372, "走り込み中です…", GetColor(200, 200, 200), font_16);
        ScreenFlip();
    }

    // From here the turn cannot be taken up again: a failed write is told at
    // its end, which then skips the autosave.
    append_weather_log();
    advance_date_and_weather();

    if (current_month == 4 && current_day == 5 && !write_freshman_lists())
        return;
    if (!end_holiday_when_due())
        return;

    apply_condition_injury_fatigue();
    if (!write_runner_yearbooks())
        return;

    clear_turn_flags();
    clamp_fame();
    if (end_turn_for_write_failure())
        return;

    if (current_year >= 2 && current_month == 4 && current_day == 5) {
        save_game();  // game_mode is still 55: loading this save plays April 5 at once
        if (turn_halted())
            return;
    }

    if (holiday_active != 1)
        screen_state = SCREEN_NEWS;
    game_mode = GAME_MODE_PLAYING;
    if (holiday_active == 1)
        return;
    show_turn_banner();
}
