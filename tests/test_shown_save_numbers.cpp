// Numbers of the save set that the screens only show: the school screen's
// pages, the player screen's cards, the records screen and the record pages
// draw any value the game cannot have written as dashes, so two such values
// of a field draw the same frame, and a sound value draws as before.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "core/game_values.h"
#include "core/save_game.h"
#include "menu/record_init.h"
#include "platform/internal.h"
#include "records/record_pages.h"
#include "records/records_screen.h"
#include "season/news_screen.h"
#include "season/recruit_cards.h"
#include "team/hs_roster.h"
#include "team/player_screen.h"
#include "team/school_screen.h"
#include "tests/check.h"
#include "tests/screen_text.h"
#include "tests/team_fixture.h"

namespace fs = std::filesystem;

// The nine RECORDS_ values must stay together and in this order, because draw subtracts
// RECORDS_UNIV_BOOK from them to find a row of its table. The other values have cases of their own
// there and may move, as long as none comes between the nine.
enum Screen {
    SCHOOL_UNIV,         // the school screen's university page, records view
    SCHOOL_FACILITIES,   // the same page's facilities view
    SCHOOL_HS,           // the 高校 page
    PLAYER_UNIV,         // the player screen's university card
    PLAYER_HS,           // the player screen's high-school card
    RECORDS_UNIV_BOOK,   // records screen, university: the October record book
    RECORDS_UNIV_TRACK,  // university 5000 m all-time top 10
    RECORDS_UNIV_BESTS,  // university current 5000 m bests
    RECORDS_UNIV_WINS,   // university winners' count ranking
    RECORDS_UNIV_ENTRIES,
    RECORDS_HS_BOOK,     // records screen, high school: the national record book
    RECORDS_HS_TRACK,    // high-school 1500 m all-time top 10
    RECORDS_HS_BESTS,    // high-school current 1500 m bests
    RECORDS_HS_WINS,
    UNIV_OWN_RECORDS,    // a university's own October records page
    HS_OWN_RECORDS,      // a high school's own national records page
    HS_ROSTER,           // the high school's roster (選手一覧)
    RECRUIT_RUNNER,      // the recruiting events' runner card
    RECRUIT_SCHOOL,      // and their school card
    NEWS_LEAGUE,         // the news screen's final league table
};

// The tests count on runner UR belonging to university U: the ten-best average on the school page
// is expected to change with that runner's best_10000.
static const int U = 3, S = 7, UR = 3, HR = 7;   // the shown schools and runners

// Builds the state both tests start from. The fixture comes first, the record initialisers next
// and the values set by hand last, so the earlier steps cannot overwrite them.
static void world()
{
    fill_team_fixture();
    init_school_records();
    init_area_records();
    init_record_books();
    current_year = 5;
    current_month = 6;
    current_day = 10;
    // Puts every university in the league with values in range, divisions 1 to 4 and places 1 to
    // 10. For U = 3 this gives division 4 and place 4.
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        universities[u].coach_salary = 700;
        league_division[u] = previous_league_division[u] = 1 + u % 4;
        previous_league_place[u] = 1 + u % 10;
    }
    // 900 is the fastest time given here, so the 800 set below for UR leads the list, and so does
    // the 805 that a later test tries on the same list.
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_runners[i].best_5000 = 900 + i;
    // Likewise 250.0 is the fastest here, behind the 240.0 of HR and the 239.5 tried later. A
    // runner far down the list might not be on screen, and a change to his fields would then leave
    // the frame as it was.
    for (int i = 0; i < HS_RUNNERS; ++i)
        high_school_runners[i].best_1500 = 250.0 + i * 0.01;
    // The shown runners lead the current-best lists.
    university_runners[UR].best_5000 = 800;
    high_school_runners[HR].best_1500 = 240.0;
    coach_total_earnings = 2100;
    board_ask_total = alumni_ask_total = 300;
    edit_mode = 0;
}

// The pixels of the latest draw, copied out because the next draw reuses the framebuffer.
static uint32_t frame[SCREEN_H][SCREEN_W];

// Draws one screen from the current globals and leaves the result in frame. It sets the selection
// globals itself, so a caller has to change nothing but the field under test.
static void draw(Screen screen)
{
    // The script and the game mode are set again for every draw, so that two frames being compared
    // start from the same conditions.
    load_script("wait 100000\n");
    game_mode = GAME_MODE_PLAYING;
    switch (screen) {
    case SCHOOL_UNIV:
    case SCHOOL_FACILITIES:
    case SCHOOL_HS:
        // Kind 0 is the high-school side and 1 the university side, here as well as on the player
        // and records screens.
        school_screen_kind = screen == SCHOOL_HS ? 0 : 1;
        school_screen_view = screen == SCHOOL_FACILITIES ? 1 : 0;
        shown_university = U;
        shown_high_school = S;
        draw_school_screen();
        break;
    case PLAYER_UNIV:
    case PLAYER_HS:
        // Selects a runner on both sides whichever card is drawn, so the card cannot depend on
        // what an earlier draw had selected.
        player_screen_kind = screen == PLAYER_HS ? 0 : 1;
        shown_university = U;
        shown_university_runner = UR;
        shown_high_school = S;
        shown_high_school_runner = HR;
        draw_player_screen();
        break;
    case UNIV_OWN_RECORDS:
        draw_univ_own_records(U, 10);
        break;
    case HS_OWN_RECORDS:
        draw_hs_own_records(S, 1);
        break;
    case HS_ROSTER:
        runner_list_view = -1;   // list order: no key
        draw_hs_roster(S);
        break;
    case RECRUIT_RUNNER:
        shown_high_school_runner = HR;
        draw_hs_runner_card();
        break;
    case RECRUIT_SCHOOL:
        shown_high_school = S;
        draw_hs_school_card();
        break;
    case NEWS_LEAGUE:
        // Clearing first keeps pixels of the preceding draw out of the frame that is compared.
        ClearDrawScreen();
        draw_league_final_table();
        break;
    // Takes the RECORDS_ values. A new screen needs either its own case above or a row in this
    // table, otherwise the index computed below would not fit it.
    default: {
        // Each row is a kind and a category, in the order of the enum. RECORDS_HS_TRACK lies 6
        // after RECORDS_UNIV_BOOK and so takes row 6, {0, 0}.
        static const int kind_category[][2] = {{1, 11}, {1, 0}, {1, 3}, {1, 23}, {1, 24},
                                               {0, 11}, {0, 0}, {0, 3}, {0, 23}};
        records_screen_kind = kind_category[screen - RECORDS_UNIV_BOOK][0];
        records_screen_category = kind_category[screen - RECORDS_UNIV_BOOK][1];
        // Both grade filters are reset so that the lists do not depend on a filter set before.
        records_hs_grade_filter = records_univ_grade_filter = 0;
        draw_records_screen();
        break;
    }
    }
    std::memcpy(frame, g_framebuffer, sizeof frame);
}

// An int field: its name, where it lies, the screen that shows it, a sound
// value and two values the game cannot write.
struct IntField {
    const char* name;
    // Untyped, because check_field copies the value as bytes. What it points to must really be an
    // int: a double listed in this table would have just part of its bytes replaced.
    void* field;
    Screen screen;
    int sound, bad1, bad2;
};

// Kept apart from the int table because the bad values here include NaN and infinities, which an
// int cannot hold.
struct DoubleField {
    const char* name;
    void* field;
    Screen screen;
    double sound, bad1, bad2;
};

// Expands to two initializers, the text of the expression and its address, which fill name and
// field. AT(ur.id) gives "ur.id" and the address of ur.id. The cast drops the type, so the
// compiler cannot tell when a row stands in the wrong table.
#define AT(expr) #expr, (void*)&(expr)

// Hold the frames of the sound and the first bad value. The third draw needs no copy, as it is
// still in frame when the comparison is made.
static uint32_t sound_frame[SCREEN_H][SCREEN_W], bad_frame[SCREEN_H][SCREEN_W];

// Draws the screen with the sound value and with each bad value, and asks for two things: both bad
// frames are equal, and they differ from the sound one. T comes from the three values and must be
// the true type of the field.
template <class T>
static void check_field(const char* name, void* field, Screen screen, T sound, T bad1, T bad2)
{
    T kept;
    // The old value is kept as bytes so that the field can be put back after the draws. Many rows
    // share one world, and a value left behind would change the frames of the rows after it.
    std::memcpy(&kept, field, sizeof kept);
    std::memcpy(field, &sound, sizeof sound);
    draw(screen);
    std::memcpy(sound_frame, frame, sizeof frame);
    std::memcpy(field, &bad1, sizeof bad1);
    draw(screen);
    std::memcpy(bad_frame, frame, sizeof frame);
    std::memcpy(field, &bad2, sizeof bad2);
    draw(screen);
    std::memcpy(field, &kept, sizeof kept);
    // Compares every pixel, so a bad value that shifts or recolours anything else on the screen is
    // noticed too.
    int same = std::memcmp(bad_frame, frame, sizeof frame) == 0;
    // Without this test a field that its screen does not draw would pass, since all three frames
    // would be alike. Comparing with the second bad frame is enough, because the first has to
    // equal it.
    int shown = std::memcmp(sound_frame, frame, sizeof frame) != 0;
    if (!same || !shown)
        std::printf("field %s: impossible values draw %s, %s\n", name, same ? "alike" : "differently",
                    shown ? "unlike the sound value" : "like the sound value (not on screen?)");
    CHECK(same);
    CHECK(shown);
}

// One world serves all rows, as check_field restores each field. Some fields appear under several
// screens, because each screen has to reject the bad value itself.
static void test_two_impossible_values()
{
    world();
    University& v = universities[U];
    HighSchool& h = high_schools[S];
    UniversityRunner& ur = university_runners[UR];
    HighSchoolRunner& hr = high_school_runners[HR];
    // The extreme ints also catch a screen that calculates before it tests the range: adding 1 to
    // a place of INT_MAX overflows.
    const int MIN = INT_MIN, MAX = INT_MAX;
    // Some bad values lie just past the limit, such as month 13, day 32, a high-school grade of 4
    // or MAX_SAVED_YEAR + 1, and the sound value beside the last is the limit itself. -1 serves as
    // a bad value where it has no meaning of its own. Places counted from 0 use it for "none", so
    // their rows take -2 or INT_MIN instead.
    const IntField ints[] = {
        // School screen, university page.
        {AT(v.ekiden_summary[1][SUMMARY_WINS]), SCHOOL_UNIV, 2, MIN, MAX},
        {AT(v.ekiden_summary[1][SUMMARY_APPEARANCES]), SCHOOL_UNIV, 3, MIN, MAX},
        {AT(v.ekiden_summary[1][SUMMARY_BEST_PLACE]), SCHOOL_UNIV, 4, MIN, MAX},
        {AT(v.october_history.place_by_year[0]), SCHOOL_UNIV, 5, MIN, MAX},
        {AT(v.november_qualifier_history.place_by_year[4]), SCHOOL_UNIV, 5, -2, MAX},
        {AT(v.track_records[0].time), SCHOOL_UNIV, 830, MIN, -1},
        {AT(v.track_records[0].grade), SCHOOL_UNIV, 3, MIN, MAX},
        {AT(v.track_records[0].year), SCHOOL_UNIV, 4, -1, MAX},
        {AT(v.track_records[0].month), SCHOOL_UNIV, 7, MIN, 13},
        {AT(v.track_records[0].day), SCHOOL_UNIV, 30, -1, MAX},
        {AT(v.freshman_track_records[2].time), SCHOOL_UNIV, 3800, MIN, MAX},
        {AT(v.freshman_track_records[2].year), SCHOOL_UNIV, MAX_SAVED_YEAR, MIN, MAX_SAVED_YEAR + 1},
        {AT(v.freshman_track_records[2].month), SCHOOL_UNIV, 2, -1, MAX},
        {AT(v.freshman_track_records[2].day), SCHOOL_UNIV, 2, MIN, 32},
        {AT(ur.best_10000), SCHOOL_UNIV, 1700, MIN, MAX},   // the ten-best average
        {AT(league_division1_titles[U]), SCHOOL_UNIV, 1, MIN, MAX},
        {AT(league_best_finish[U]), SCHOOL_UNIV, 20003, MIN, MAX},
        {AT(previous_league_points[U]), SCHOOL_UNIV, 40, MIN, MAX},
        {AT(previous_league_division[U]), SCHOOL_UNIV, 2, MIN, MAX},
        {AT(previous_league_place[U]), SCHOOL_UNIV, 2, -1, MAX},
        {AT(league_seasons_division1[U]), SCHOOL_UNIV, 3, MIN, MAX},
        {AT(league_seasons_division2[U]), SCHOOL_UNIV, 3, -1, MAX},
        {AT(league_seasons_division3[U]), SCHOOL_UNIV, MAX_SAVED_YEAR, MIN, MAX_SAVED_YEAR + 1},
        {AT(league_seasons_division4[U]), SCHOOL_UNIV, 3, MIN, MAX},
        // School screen, facilities view.
        {AT(v.coach_salary), SCHOOL_FACILITIES, 900, MIN, MAX},
        {AT(coach_total_earnings), SCHOOL_FACILITIES, -300, MIN, MAX},
        {AT(board_ask_total), SCHOOL_FACILITIES, 50, MIN, MAX},
        {AT(alumni_ask_total), SCHOOL_FACILITIES, 50, -1, MAX},
        // School screen, 高校 page.
        {AT(h.ekiden_summary[0][SUMMARY_WINS]), SCHOOL_HS, 1, MIN, MAX},
        {AT(h.ekiden_summary[3][SUMMARY_APPEARANCES]), SCHOOL_HS, 1, -1, MAX},
        {AT(h.ekiden_summary[2][SUMMARY_BEST_PLACE]), SCHOOL_HS, 1, MIN, MAX},
        {AT(h.national_history.place_by_year[1]), SCHOOL_HS, 1, MIN, MAX},
        {AT(h.track_records[1].grade), SCHOOL_HS, 2, MIN, 4},
        {AT(h.track_records[1].year), SCHOOL_HS, 2, MIN, MAX},
        {AT(h.track_records[1].month), SCHOOL_HS, 2, MIN, MAX},
        {AT(h.track_records[1].day), SCHOOL_HS, 2, MIN, MAX},
        {AT(h.best7_average[0]), SCHOOL_HS, 250, MIN, MAX},
        {AT(h.best7_rank_national[0]), SCHOOL_HS, 3, MIN, MAX},
        {AT(h.best7_rank_prefecture[2]), SCHOOL_HS, 3, MIN, MAX},
        // Player screen, university card.
        {AT(ur.id), PLAYER_UNIV, 77, -1, MIN},
        {AT(ur.fatigue), PLAYER_UNIV, 12, -1, MIN},
        {AT(ur.condition), PLAYER_UNIV, 80, MIN, MAX},
        {AT(ur.limit_breaks), PLAYER_UNIV, 2, MIN, MAX},
        {AT(ur.entry_5000), PLAYER_UNIV, 880, MIN, MAX},
        {AT(ur.best_5000), PLAYER_UNIV, 850, MIN, MAX},
        {AT(ur.best_5000_date[0]), PLAYER_UNIV, 3, MIN, MAX},
        {AT(ur.best_5000_date[1]), PLAYER_UNIV, 3, -1, MAX},
        {AT(ur.best_5000_date[2]), PLAYER_UNIV, 3, MIN, 32},
        {AT(ur.recent_half), PLAYER_UNIV, 3900, MIN, MAX},
        {AT(ur.recent_half_date[0]), PLAYER_UNIV, 3, MIN, MAX},
        {AT(ur.october_leg[1]), PLAYER_UNIV, 2, MIN, MAX},
        {AT(ur.october_leg_place[1]), PLAYER_UNIV, 2, MIN, MAX},
        {AT(ur.student_half_place[0]), PLAYER_UNIV, 20, MIN, MAX},
        {AT(ur.league_10000_place[2]), PLAYER_UNIV, 20002, MIN, MAX},
        // Player screen, high-school card.
        {AT(hr.fatigue), PLAYER_HS, 12, -1, MIN},
        {AT(hr.condition), PLAYER_HS, 80, -1, MAX},
        {AT(hr.limit_breaks), PLAYER_HS, 1, MIN, MAX},
        {AT(hr.best_5000_date[0]), PLAYER_HS, 3, MIN, MAX},
        {AT(hr.best_1500_date[1]), PLAYER_HS, 3, MIN, MAX},
        {AT(hr.national_leg[0]), PLAYER_HS, 2, MIN, MAX},
        {AT(hr.prefecture_leg_place[0]), PLAYER_HS, 2, MIN, MAX},
        {AT(hr.national_meet5000_place[2]), PLAYER_HS, 200, MIN, MAX},
        // Records screen, university side.
        {AT(october_race_record_time), RECORDS_UNIV_BOOK, 19000, MIN, MAX},
        {AT(october_race_record_year), RECORDS_UNIV_BOOK, 2, MIN, MAX},
        {AT(october_leg_top10_time[1][0]), RECORDS_UNIV_BOOK, 1800, MIN, MAX},
        {AT(october_leg_top10_grade[1][0]), RECORDS_UNIV_BOOK, 2, MIN, MAX},
        {AT(october_leg_top10_year[1][0]), RECORDS_UNIV_BOOK, 2, MIN, MAX},
        {AT(october_freshman_leg_record_time[2]), RECORDS_UNIV_BOOK, 1900, MIN, MAX},
        {AT(october_freshman_leg_record_year[2]), RECORDS_UNIV_BOOK, 3, MIN, MAX},
        {AT(track5000_top10_time[0]), RECORDS_UNIV_TRACK, 800, MIN, MAX},
        {AT(track5000_top10_grade[0]), RECORDS_UNIV_TRACK, 3, MIN, MAX},
        {AT(track5000_top10_year[0]), RECORDS_UNIV_TRACK, 3, MIN, MAX},
        {AT(track5000_top10_month[0]), RECORDS_UNIV_TRACK, 3, MIN, MAX},
        {AT(track5000_top10_day[0]), RECORDS_UNIV_TRACK, 3, MIN, MAX},
        {AT(track5000_record_year), RECORDS_UNIV_TRACK, 3, MIN, MAX},
        {AT(ur.best_5000), RECORDS_UNIV_BESTS, 805, MIN, MAX},
        {AT(ur.best_5000_date[0]), RECORDS_UNIV_BESTS, 2, MIN, MAX},
        {AT(ur.best_5000_date[1]), RECORDS_UNIV_BESTS, 2, MIN, MAX},
        {AT(ur.best_5000_date[2]), RECORDS_UNIV_BESTS, 2, MIN, MAX},
        {AT(v.ekiden_summary[1][SUMMARY_WINS]), RECORDS_UNIV_WINS, 2, MIN, MAX},
        {AT(v.ekiden_summary[0][SUMMARY_APPEARANCES]), RECORDS_UNIV_ENTRIES, 2, MIN, MAX},
        // Records screen, high-school side.
        {AT(hs_record_book.national_race_record.time), RECORDS_HS_BOOK, 7500, MIN, MAX},
        {AT(hs_record_book.national_race_record.year), RECORDS_HS_BOOK, 2, MIN, MAX},
        {AT(hs_record_book.national_leg_top10.time[0][0]), RECORDS_HS_BOOK, 1800, MIN, MAX},
        {AT(hs_record_book.national_leg_top10.grade[0][0]), RECORDS_HS_BOOK, 3, MIN, MAX},
        {AT(hs_record_book.national_leg_top10.year[0][0]), RECORDS_HS_BOOK, 3, MIN, MAX},
        {AT(hs_record_book.track1500_top10.grade[0]), RECORDS_HS_TRACK, 3, MIN, MAX},
        {AT(hs_record_book.track1500_top10.year[0]), RECORDS_HS_TRACK, 3, MIN, MAX},
        {AT(hs_record_book.track1500_top10.month[0]), RECORDS_HS_TRACK, 3, MIN, MAX},
        {AT(hs_record_book.track1500_top10.day[0]), RECORDS_HS_TRACK, 3, MIN, MAX},
        {AT(hr.best_1500_date[0]), RECORDS_HS_BESTS, 2, MIN, MAX},
        {AT(hr.best_1500_date[2]), RECORDS_HS_BESTS, 2, MIN, MAX},
        {AT(h.ekiden_summary[1][SUMMARY_WINS]), RECORDS_HS_WINS, 3, MIN, MAX},
        // The record pages.
        {AT(v.team_best_time[1]), UNIV_OWN_RECORDS, 19000, MIN, MAX},
        {AT(v.team_best_year[1]), UNIV_OWN_RECORDS, 2, MIN, MAX},
        {AT(v.october_leg_records.time[0]), UNIV_OWN_RECORDS, 1800, MIN, MAX},
        {AT(v.october_leg_records.year[0]), UNIV_OWN_RECORDS, 2, MIN, MAX},
        {AT(v.october_leg_records.grade[0]), UNIV_OWN_RECORDS, 2, MIN, MAX},
        {AT(v.october_freshman_leg_records.year[3]), UNIV_OWN_RECORDS, 2, MIN, MAX},
        {AT(h.team_best_time[0]), HS_OWN_RECORDS, 7600, MIN, MAX},
        {AT(h.team_best_year[0]), HS_OWN_RECORDS, 2, MIN, MAX},
        {AT(h.national_leg_records.year[0]), HS_OWN_RECORDS, 2, MIN, MAX},
        {AT(h.national_leg_records.grade[0]), HS_OWN_RECORDS, 2, MIN, MAX},
        // The roster and the recruiting cards.
        {AT(hr.fatigue), HS_ROSTER, 12, -1, MIN},
        {AT(hr.condition), HS_ROSTER, 80, MIN, MAX},
        {AT(hr.limit_breaks), HS_ROSTER, 1, -1, MAX},
        {AT(hr.fatigue), RECRUIT_RUNNER, 12, -1, MIN},
        {AT(hr.condition), RECRUIT_RUNNER, 80, -1, MAX},
        {AT(hr.limit_breaks), RECRUIT_RUNNER, 1, MIN, MAX},
        {AT(hr.best_10000_date[2]), RECRUIT_RUNNER, 3, MIN, MAX},
        {AT(hr.spring_leg[2]), RECRUIT_RUNNER, 2, MIN, MAX},
        {AT(hr.national_leg_place[0]), RECRUIT_RUNNER, 2, MIN, MAX},
        {AT(hr.national_meet1500_place[1]), RECRUIT_RUNNER, 200, MIN, MAX},
        {AT(h.ekiden_summary[1][SUMMARY_BEST_PLACE]), RECRUIT_SCHOOL, 1, MIN, MAX},
        {AT(h.ekiden_summary[1][SUMMARY_WINS]), RECRUIT_SCHOOL, 1, MIN, MAX},
        {AT(h.spring_history.place_by_year[3]), RECRUIT_SCHOOL, 1, MIN, MAX},
        {AT(h.track_records[2].year), RECRUIT_SCHOOL, 2, MIN, MAX},
        {AT(h.best7_average[1]), RECRUIT_SCHOOL, 900, MIN, MAX},
        {AT(h.best7_rank_national[1]), RECRUIT_SCHOOL, 3, MIN, MAX},
        {AT(previous_league_points[U]), NEWS_LEAGUE, 30, MIN, MAX},
    };
    // NaN makes every ordered comparison false, so a test that looks for values too low or too
    // high lets it through; a test has to ask whether the value lies inside the range.
    const double nan = std::nan(""), inf = HUGE_VAL;
    // The pairs mix kinds of bad value: NaN, both infinities, the negative -1.0, and 1e300, which
    // is finite but far too large to convert to an int.
    const DoubleField doubles[] = {
        {AT(h.track_records[0].time), SCHOOL_HS, 850.0, nan, inf},
        {AT(h.track_records[2].time), SCHOOL_HS, 1750.0, -inf, 1e300},
        {AT(hr.best_1500), PLAYER_HS, 245.0, nan, -inf},
        {AT(hr.entry_1500), PLAYER_HS, 260.0, inf, -1.0},
        {AT(hr.best_10000), PLAYER_HS, 1800.0, nan, inf},
        {AT(hr.spring_leg_time[1]), PLAYER_HS, 700.0, nan, -inf},
        {AT(ur.november_leg_time[2]), PLAYER_UNIV, 1700.0, nan, inf},
        {AT(ur.league_half_time[1]), PLAYER_UNIV, 3800.0, -inf, 1e300},
        {AT(hs_record_book.track1500_top10.time[0]), RECORDS_HS_TRACK, 239.0, nan, inf},
        {AT(hr.best_1500), RECORDS_HS_BESTS, 239.5, nan, -inf},
        {AT(hr.best_5000), HS_ROSTER, 900.0, nan, inf},
        {AT(hr.entry_1500), RECRUIT_RUNNER, 260.0, nan, -inf},
        {AT(hr.best_5000), RECRUIT_RUNNER, 900.0, inf, -1.0},
        {AT(hr.national_leg_time[2]), RECRUIT_RUNNER, 900.0, nan, 1e300},
        {AT(h.track_records[1].time), RECRUIT_SCHOOL, 240.0, nan, -inf},
    };
    // The int members make T an int here, and the double members of the second loop make it a
    // double, which is what sets the number of bytes copied.
    for (const IntField& f : ints)
        check_field(f.name, f.field, f.screen, f.sound, f.bad1, f.bad2);
    for (const DoubleField& f : doubles)
        check_field(f.name, f.field, f.screen, f.sound, f.bad1, f.bad2);
}

// Sound values and the game's own marks draw as they always have.
static void test_sound_values()
{
    // Starts from a fresh world, so this test does not rely on the one before it.
    world();
    University& v = universities[U];
    UniversityRunner& ur = university_runners[UR];
    v.ekiden_summary[1][SUMMARY_WINS] = 3;
    // The values are the time, year, month, day, name and, at the end, the grade. 830 seconds are
    // 13 minutes 50, and the grade follows the name as Rec(3).
    v.track_records[0] = {830, 4, 7, 30, "Rec", {}, 3};
    league_best_finish[U] = 20003;
    // Place and division count from 1 in these arrays, so 2 and 5 are drawn unchanged as 2部 5位.
    previous_league_division[U] = 2, previous_league_place[U] = 5, previous_league_points[U] = 40;
    draw(SCHOOL_UNIV);
    // keep_frame has to follow each draw before shows is asked about it, so a further draw needs a
    // further keep_frame.
    keep_frame();
    CHECK(shows(150, 132, kTextGrey, "優勝回数 3回"));
    CHECK(shows(150, 200 + 24, kTextGrey, " 2回前"));
    CHECK(shows(150 + 64, 200, kTextGrey, " 0位"));         // -1: no place
    CHECK(shows(150, 152, kTextGrey, "最高順位99位"));      // 98: none yet
    CHECK(shows(400, 350, kTextGrey, "13分50秒"));
    CHECK(shows(500, 350, kTextGrey, "Rec(3)"));
    CHECK(shows(660, 350, kTextGrey, "4年7月30日記録"));
    CHECK(shows(400, 380, kTextGrey, "999分00秒"));         // 59940: no record
    CHECK(shows(660, 380, kTextGrey, "0年0月0日記録"));     // year 0: no record
    CHECK(shows(4, 650, kTextGrey, "過去最高 2部 3位"));
    CHECK(shows(230, 650, kTextGrey, "前回 2部 5位 40点"));
    // Each part of a date is judged alone: the month turns into dashes while the year and the day
    // beside it are still drawn.
    v.track_records[0].month = 13;
    draw(SCHOOL_UNIV);
    keep_frame();
    CHECK(shows(660, 350, kTextGrey, "4年--月30日記録"));

    // A negative total is a legal value and keeps its sign; INT_MIN further down is out of range
    // and becomes dashes.
    coach_total_earnings = -300;
    draw(SCHOOL_FACILITIES);
    keep_frame();
    CHECK(shows(760, 80, kTextGrey, "あなたの生涯年収 -300"));
    CHECK(shows(760, 60, kTextGrey, "あなたの年収 700"));
    coach_total_earnings = INT_MIN;
    draw(SCHOOL_FACILITIES);
    keep_frame();
    CHECK(shows(760, 80, kTextGrey, "あなたの生涯年収 --"));

    // 850 seconds are 14 minutes 10. The expected text has the date in the order year, month, day.
    ur.best_5000 = 850;
    ur.best_5000_date[0] = 3, ur.best_5000_date[1] = 11, ur.best_5000_date[2] = 2;
    ur.fatigue = 12, ur.condition = 80;
    ur.limit_breaks = 2;
    // Leg and place count from 0, so 2 and 4 are drawn as 3区 and 5位. 1830.5 seconds come out as
    // 30分30秒, with the half second dropped.
    ur.october_leg[1] = 2, ur.october_leg_place[1] = 4, ur.october_leg_time[1] = 1830.5;
    draw(PLAYER_UNIV);
    keep_frame();
    CHECK(shows(650, 108, kTextGrey, "best5千 14分10秒(3年11月2日)"));
    CHECK(shows(300, 132, kTextGrey, "直近1万999分00秒(0年0月0日)"));
    CHECK(shows(630, 60, kTextGrey, "疲労 12"));
    CHECK(shows(710, 60, kTextGrey, "調子 80"));
    CHECK(shows(650, 180, kTextGrey, "限界突破回数 2回"));
    CHECK(shows(300, 60, kTextGrey, "ID 3 (通算ID 5003)"));
    CHECK(shows(332, 250 + 24 * 3, kTextGrey, " 3区"));
    CHECK(shows(372, 250 + 24 * 3, kTextGrey, " 5位"));
    CHECK(shows(414, 250 + 24 * 3, kTextGrey, "30分30秒"));
    CHECK(shows(332, 250 + 24 * 4, kTextGrey, " 0区"));     // -1: did not run
    CHECK(shows(414, 250 + 24 * 4, kTextGrey, "6000分01秒")); // 360001: no time
    // Here the place part counts from 0, unlike the best finish on the school page: 10004 is
    // division 1 and place 4 + 1, while 20003 there is third place.
    CHECK(shows(330, 550 + 24 * 4, kTextGrey, "1部 5位"));   // 10004
    ur.best_5000 = INT_MIN;
    // Month 0 is the mark for an unset month and not a bad value, so it is drawn as 0月 even though
    // the time beside it turns into dashes.
    ur.best_5000_date[1] = 0;
    ur.id = -1;
    ur.limit_breaks = INT_MIN;
    // One above the highest condition, to test the limit itself.
    ur.condition = 101;
    draw(PLAYER_UNIV);
    keep_frame();
    CHECK(shows(650, 108, kTextGrey, "best5千---分--秒(3年0月2日)"));
    // The first number is the runner's index, 3, and does not come from the id field, so it stays
    // when the id is bad.
    CHECK(shows(300, 60, kTextGrey, "ID 3 (通算ID --)"));
    // The dashes fill the width of the padded number: " 2" becomes "--" here, and " 80" becomes
    // "---" for the condition below. The text after the number keeps its position.
    CHECK(shows(650, 180, kTextGrey, "限界突破回数--回"));
    CHECK(shows(710, 60, kTextGrey, "調子---"));

    october_leg_top10_year[0][0] = 4;
    october_leg_top10_grade[0][0] = 5;
    draw(RECORDS_UNIV_BOOK);
    keep_frame();
    CHECK(shows(700, 140, kTextGrey, "4年に記録"));
    // The same mark reads differently from screen to screen: 360001 seconds are 100 hours and 1
    // second here, and 6000分01秒 on the player card, which does not split off hours.
    CHECK(shows(200, 100, kTextGrey, "チーム記録 100時間00分01秒"));   // 360001: none yet

    // The 名将 setting takes any int: the player's school's coaching is the
    // sum as computed, in a wider type.
    const int player_school = player_high_school;
    // The setting counts for the player's own school, so the shown school is made that school for
    // these checks.
    player_high_school = S;
    high_schools[S].coaching = 100;
    // 100 + 2147483647 is 2147483747, more than an int holds. Computed in int, the sum would
    // overflow and the expected text could not be relied on.
    great_coach_setting = INT_MAX;
    draw(RECRUIT_SCHOOL);
    keep_frame();
    CHECK(shows(420, 84, kTextGrey, "育成力 2147483747"));
    // The opposite direction: 100 - 100 gives 0, which is drawn as a plain number and not as
    // dashes.
    great_coach_setting = -100;
    draw(RECRUIT_SCHOOL);
    keep_frame();
    CHECK(shows(420, 84, kTextGrey, "育成力 0"));
    great_coach_setting = 0;
    player_high_school = player_school;
}

int main()
{
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
    // characters.
    char dir[] = "/tmp/kori_shown_XXXXXX";
    // Works inside a new directory, so files opened by relative path stay out of the place the
    // test was started from. If that fails, the test ends with 1 before the platform is started.
    if (!mkdtemp(dir) || chdir(dir) != 0)
        return 1;
    // Both tests draw, so the platform has to be running before them and is ended after the last
    // one.
    start_platform();
    test_two_impossible_values();
    test_sound_values();
    DxLib_End();
    // The directory is left before it is removed. If the change to / fails, it stays on disk, and
    // the test result is not affected.
    if (chdir("/") == 0)
        fs::remove_all(dir);
    return check_summary();
}
