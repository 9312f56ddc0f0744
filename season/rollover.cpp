// The year rollover: the school year ends on March 25.
#include "season/rollover.h"

#include <climits>
#include <cstdio>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/name_records.h"
#include "core/runner_model.h"
#include "core/text.h"
#include "core/undo_log.h"
#include "core/write_failure.h"
#include "platform/platform.h"
#include "season/calibration.h"
#include "season/draft.h"
#include "season/graduates.h"
#include "season/recruit_event.h"
#include "season/rollover_message.h"
#include "season/turn.h"

enum {
    FAMILY_NAMES = FAMILY_NAME_RECORDS,
    GIVEN_NAMES = GIVEN_NAME_RECORDS,
    NAME_RECORD = NAME_RECORD_BYTES,
};

static int valid_univ_runner(int i)
{
    return i >= 0 && i < UNIV_RUNNERS;
}

static int valid_hs_runner(int i)
{
    return i >= 0 && i < HS_RUNNERS;
}

static int valid_player_teams()
{
    return player_university >= 0 && player_university < NUM_UNIVERSITIES && player_high_school >= 0 &&
           player_high_school < NUM_HIGH_SCHOOLS;
}

// Part of the fame the player's university won since the last rollover
// passes to his high school.
static int carry_fame_over()
{
    long long now = universities[player_university].fame;
    if (no_affiliate_transfer != 1 && now > last_university_fame) {
        long long gain = (now - last_university_fame) / 10 + 1;
        HighSchool& hs = high_schools[player_high_school];
        long long fame = hs.fame + gain;
        hs.fame = fame > INT_MAX ? INT_MAX : (int)fame;
        if (!holiday_active) {
            char univ[NAME_LEN], school[NAME_LEN], message[160];
            copy_text_cut(univ, NAME_LEN, universities[player_university].name);
            copy_text_cut(school, NAME_LEN, high_schools[player_high_school].name);
            std::snprintf(message, sizeof message, "%s大学の名声が増えたので%s高校の名声が %d 上昇しました(Hit Enter Key)",
                          univ, school, (int)(gain > INT_MAX ? INT_MAX : gain));
            if (!show_enter_message(100, 300, message))
                return 0;
        }
    }
    last_university_fame = (int)now;
    return 1;
}

static void forget_leaving_choices(int* list)
{
    for (int i = 0; i < RECENT_CHOICES; ++i)
        if (valid_hs_runner(list[i]) && high_school_runners[list[i]].grade == 3)
            list[i] = -1;
}

static void graduate_runners()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (university_runners[i].grade == 4)
            university_runners[i].graduation_year = current_year;
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (high_school_runners[i].grade == 3)
            high_school_runners[i].graduation_year = current_year;
}

// A grade shift: the leaving grade becomes 0, every other moves up, and 0
// (the freed slots) becomes 1.
static int shifted_grade(int grade, int top)
{
    if (grade == top)
        return 0;
    if (grade >= 1 && grade < top)
        return grade + 1;
    return grade;
}

static void shift_univ_grades()
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.grade = shifted_grade(r.grade, UNIV_GRADES);
        if (r.grade == 0)
            r.grade = 1;
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        if (r.grade != 1)
            continue;
        r.id = next_runner_id;
        if (next_runner_id < INT_MAX)
            ++next_runner_id;
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        if (university_runners[i].grade == 1)
            create_univ_runner(i);
}

static void shift_hs_grades()
{
    for (int i = 0; i < HS_RUNNERS; ++i) {
        HighSchoolRunner& r = high_school_runners[i];
        r.grade = shifted_grade(r.grade, HS_GRADES);
        if (r.grade == 0)
            r.grade = 1;
    }
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (high_school_runners[i].grade == 1)
            create_hs_runner(i);
}

int name_first_years()
{
    static char family[FAMILY_NAMES][NAME_RECORD];
    static char given[GIVEN_NAMES][NAME_RECORD];
    if (!read_name_records("data/name/name_mae.dat", family, FAMILY_NAMES)) {
        show_rollover_failure(100, 100, "data/name/name_mae.datの読み込みに失敗");
        return 0;
    }
    if (!read_name_records("data/name/name_ato.dat", given, GIVEN_NAMES)) {
        show_rollover_failure(100, 100, "data/name/name_ato.datの読み込みに失敗");
        return 0;
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        if (high_school_runners[i].grade != 1)
            continue;
        int f = GetRand(FAMILY_NAMES - 1);
        int g = GetRand(GIVEN_NAMES - 1);
        compose_runner_name(high_school_runners[i].name, family[f], given[g]);
    }
    return 1;
}

// When the shown runner left, the first runner of the top grade of the same
// team takes his place.
static void repoint_shown_runners(int shown_univ, int shown_school)
{
    if (valid_univ_runner(shown_university_runner) && university_runners[shown_university_runner].grade == 1) {
        for (int i = 0; i < UNIV_RUNNERS; ++i) {
            if (university_runners[i].university == shown_univ && university_runners[i].grade == UNIV_GRADES) {
                shown_university_runner = i;
                break;
            }
        }
    }
    if (valid_hs_runner(shown_high_school_runner) && high_school_runners[shown_high_school_runner].grade == 1) {
        for (int i = 0; i < HS_RUNNERS; ++i) {
            if (high_school_runners[i].school == shown_school && high_school_runners[i].grade == HS_GRADES) {
                shown_high_school_runner = i;
                break;
            }
        }
    }
}

static void create_empty_file(const char* path)
{
    if (platform_empty_file(path) < 0)
        note_write_failure(path, failed_call_errno());
}

static int pump_or_quit()
{
    if (ProcessMessage() == 0)
        return 1;
    game_mode = GAME_MODE_QUIT;
    return 0;
}

// A new university runner's yearbook starts as a copy of his high-school
// one; those copies are made before the new first-years' yearbooks are
// emptied, since the first-years take over the same pool indices. A file
// refused (noted: the turn tells it at its end) costs only itself: every
// other yearbook is still copied or emptied. A copy that fails after the
// emptying leaves that freshman's yearbook empty; a file whose emptying
// itself is refused keeps what it held, his predecessor's lines, unless the
// copy then replaces them.
// 1 when university runner i's yearbook starts as a copy of his
// high-school one (if it is there).
static int starts_from_hs_yearbook(int i)
{
    const HighSchoolRunner& career = university_runner_hs_careers[i];
    return career.school != -1 && valid_hs_runner(career.id);
}

// The first-years' yearbooks told to the history's log ahead: their
// records reach the disk with one sync, not two each.
static void keep_yearbooks_ahead()
{
    char path[CHRONICLE_PATH_LEN];
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        if (university_runners[i].grade != 1)
            continue;
        yearbook_university_runner_path(path, i);
        // A copy replaces what the emptying left (its temporary told too).
        undo_keep_ahead(path, starts_from_hs_yearbook(i) ? PLATFORM_CHANGE_REPLACED : PLATFORM_CHANGE_EMPTIED);
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        if (high_school_runners[i].grade != 1)
            continue;
        yearbook_high_school_runner_path(path, i);
        undo_keep_ahead(path, PLATFORM_CHANGE_EMPTIED);
    }
    (void)undo_ahead_on_disk();  // what could not be told ahead is kept as it changes
}

static int start_yearbooks()
{
    ClearDrawScreen();
    DrawStringToHandle(350, 668, "新入生の選手年表ファイル初期化中…", GetColor(200, 200, 200), font_16);
    ScreenFlip();
    if (!pump_or_quit())
        return 0;
    UndoAheadStep step;
    keep_yearbooks_ahead();
    char path[CHRONICLE_PATH_LEN], source[CHRONICLE_PATH_LEN];
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        if (university_runners[i].grade != 1)
            continue;
        university_runner_chronicle_positions[i] = 0;
        yearbook_university_runner_path(path, i);
        create_empty_file(path);
        if (starts_from_hs_yearbook(i)) {
            const HighSchoolRunner& career = university_runner_hs_careers[i];
            yearbook_high_school_runner_path(source, career.id);
            // A missing high-school yearbook leaves the empty one.
            if (!CopyFileA(source, path, FALSE)) {
                const int err = failed_call_errno();
                if (platform_file_exists(source))
                    note_write_failure(path, err);
            }
            if (!pump_or_quit())
                return 0;
        }
    }
    for (int i = 0; i < HS_RUNNERS; ++i) {
        if (high_school_runners[i].grade != 1)
            continue;
        hs_runner_chronicle_positions[i] = 0;
        yearbook_high_school_runner_path(path, i);
        create_empty_file(path);
        if (!pump_or_quit())
            return 0;
    }
    return 1;
}

void run_year_rollover()
{
    if (!valid_player_teams())
        return;
    int shown_univ = valid_univ_runner(shown_university_runner) ? university_runners[shown_university_runner].university : -1;
    int shown_school = valid_hs_runner(shown_high_school_runner) ? high_school_runners[shown_high_school_runner].school : -1;

    if (!carry_fame_over())
        return;
    forget_leaving_choices(recent_joint_practice_runners);
    forget_leaving_choices(recent_recruit_targets);
    graduate_runners();
    // Nothing the rollover did so far changes anything when it runs again:
    // a graduates file that cannot be written ends the turn here, and the
    // next 進む runs the rollover anew.
    if (!append_graduates(GRADUATES_FILE)) {
        note_write_failure(GRADUATES_FILE, failed_call_errno());
        end_turn_for_write_failure();
        return;
    }
    for (int i = 0; i < HS_RUNNERS; ++i)
        if (high_school_runners[i].grade == 3)
            high_school_runners[i].stability = 1 + GetRand(98);

    shift_univ_grades();
    if (!draft_univ_freshmen())
        return;
    if (!holiday_active) {
        univ_recruiting_event_loop();
        if (game_mode == GAME_MODE_QUIT || game_mode < 0)
            return;
    }
    calibrate_univ_freshmen();

    shift_hs_grades();
    if (!draft_hs_freshmen())
        return;
    if (!name_first_years())
        return;
    if (!holiday_active) {
        hs_recruiting_event_loop();
        if (game_mode == GAME_MODE_QUIT || game_mode < 0)
            return;
    }

    repoint_shown_runners(shown_univ, shown_school);
    start_yearbooks();
}
