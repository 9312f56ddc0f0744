/*
 * Sets the date, weather and screen state of a new world, and later the player's selections and
 * the first chronicle lines. set_opening_state belongs to the end of world generation, while the
 * other steps need the player's schools and so follow the start choices. For the chronicles,
 * link_freshmen sorts both runner pools and threads the first-years of each school into linked
 * lists held in static arrays. The line writers only walk those lists, so the linking has to come
 * before them.
 */
#include "menu/new_game_opening.h"

#include <cmath>
#include <cstdio>

#include "core/chronicle.h"
#include "core/runner_model.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "menu/freshmen.h"
#include "menu/new_game_screen.h"
#include "menu/start_effects.h"
#include "platform/platform.h"
#include "season/turn.h"

void set_opening_state()
{
    current_year = 1;
    current_month = 4;
    current_day = 5;
    int c = GetRand(99);
    // c runs from 0 to 99, which gives 0 in 10 percent of draws, 1 in 70 and 2 in 20.
    current_temperature = c < 10 ? 0 : c < 80 ? 1 : 2;
    int w = GetRand(99);
    // The limits are cumulative: 0 to 4 come up in 10, 60, 15, 12 and 3 percent of draws, so w =
    // 84 gives 2 and w = 85 gives 3.
    current_wind = w < 10 ? 0 : w < 70 ? 1 : w < 85 ? 2 : w < 97 ? 3 : 4;
    shown_university_runner = 0;
    shown_university = 0;
    player_screen_univ_page = 0;
    player_screen_runner_page = 0;
    university_select_page = 0;
    school_screen_runner_page = 0;
    last_race_view_page = 0;
    last_race_view_scroll = 0;
    last_race_view_range_scroll = 0;
    last_race_view_range_start = 0;
    last_race_view_range_end = 1;
    last_race_view_mode = 0;
    game_mode = GAME_MODE_PLAYING;
    screen_state = SCREEN_NEWS;
    clear_turn_flags();
}

void show_coaching_tips()
{
    unsigned grey = GetColor(200, 200, 200);
    ClearDrawScreen();
    DrawStringToHandle(10, 300, "MENU画面の「監督するしない設定」で、高校の監督だけや大学の監督だけにすることも可能です。",
                       grey, font_16);
    DrawStringToHandle(10, 320, "同じくMENU画面の「監督するしない設定」で、一緒に練習や熱烈勧誘を無しにすることも可能です。",
                       grey, font_16);
    DrawStringToHandle(10, 340, "どちらかに集中したい、鬱陶しいなどと思われる場合にはご利用くださいませ。", grey, font_16);
    DrawStringToHandle(10, 400, "Hit any key or click", grey, font_16);
    ScreenFlip();
    WaitKey();
}

void set_starting_selections()
{
    draw_progress_line(240, 372, "走り込み中です…");
    recompute_hs_rankings();
    // The shown schools are copied from the player's, so this has to run after the start choices
    // have set them.
    shown_university = player_university;
    shown_high_school = player_high_school;
    // The lists have 20 schools to a page counted from 0, so school 45 opens page 2.
    high_school_select_page = player_high_school / 20;
    player_screen_hs_page = player_high_school / 20;
    shown_high_school_runner = first_runner_of_school(player_high_school);
    last_university_fame = universities[player_university].fame;
}

// ---- chronicle lines ----------------------------------------------------------

// First-years of each school in entry-time order, as linked lists through
// the sorted pool.
static int univ_first[NUM_UNIVERSITIES], univ_next[UNIV_RUNNERS];
static int hs_first[NUM_HIGH_SCHOOLS], hs_next[HS_RUNNERS];

// Links the first-years of each school in the sorted order: first[school]
// and next[runner], -1 ending a list.
static void link_by_school(const int *order, int pool, int schools, int univ, int *first, int *next, int *last)
{
    // Each list starts empty. last keeps the tail of a school's list, so a runner is appended in
    // one step and the list keeps the sorted order.
    for (int k = 0; k < schools; ++k)
        first[k] = last[k] = -1;
    for (int p = 0; p < pool; ++p) {
        int r = order[p];
        int grade = univ ? university_runners[r].grade : high_school_runners[r].grade;
        int school = univ ? university_runners[r].university : high_school_runners[r].school;
        // Set before the skip below, so that the static arrays carry no link over from an earlier
        // new game.
        next[r] = -1;
        // The range test also guards first and last, which are indexed by school.
        if (grade != 1 || school < 0 || school >= schools)
            continue;
        // If the order holds runners 7, 3 and 9 of one school, first becomes 7, next[7] is 3,
        // next[3] is 9 and next[9] stays -1.
        if (last[school] < 0)
            first[school] = r;
        else
            next[last[school]] = r;
        last[school] = r;
    }
}

static void link_freshmen()
{
    static int univ_last[NUM_UNIVERSITIES];
    static int hs_last[NUM_HIGH_SCHOOLS];
    // The sorts leave their result in university_sort_ids and hs_sort_ids, which link_by_school
    // reads, so they have to come first.
    order_univ_by_entry_time(1);
    order_hs_freshmen_by_entry_time();
    link_by_school(university_sort_ids, UNIV_RUNNERS, NUM_UNIVERSITIES, 1, univ_first, univ_next, univ_last);
    link_by_school(hs_sort_ids, HS_RUNNERS, NUM_HIGH_SCHOOLS, 0, hs_first, hs_next, hs_last);
}

static void write_hs_freshman_lines(FILE *f, int school)
{
    for (int j = hs_first[school]; j >= 0; j = hs_next[j]) {
        double t = high_school_runners[j].entry_1500;
        // Fractions are cut off, not rounded: 245.7 seconds gives 4 minutes and 245 - 240 = 5
        // seconds, written as 4分05秒.
        int minutes = (int)std::trunc(t / 60.0);
        int seconds = (int)std::trunc(t) - 60 * minutes;
        chronicle_more(f, "%2d分%02d秒　%s", minutes, seconds, high_school_runners[j].name);
    }
}

static void write_univ_freshman_lines(FILE *f, int university)
{
    for (int i = univ_first[university]; i >= 0; i = univ_next[i]) {
        const UniversityRunner &r = university_runners[i];
        // Whole seconds are enough for integer division here: 905 gives 15 minutes and 5 seconds.
        int t = r.entry_5000;
        int school = university_runner_hs_careers[i].school;
        // A school number outside the table has no name to look up, so the line says that the high
        // school is unknown.
        if (school >= 0 && school < NUM_HIGH_SCHOOLS)
            chronicle_more(f, "%2d分%02d秒　%s %s", t / 60, t % 60, r.name, high_schools[school].name);
        else
            chronicle_more(f, "%2d分%02d秒　%s 出身高校不明", t / 60, t % 60, r.name);
    }
}

// Pumps messages after a school's chronicle; 0 once the window is gone.
static int keep_window_alive()
{
    // ProcessMessage returns 0 while the window lives and another value on an error or once it is
    // closed.
    if (ProcessMessage() == 0)
        return 1;
    game_mode = GAME_MODE_QUIT;
    return 0;
}

// Links the first-years once and then walks the same lists twice for the player's schools: once
// for the coach career and once for the chronicle of the school itself.
int write_opening_chronicles()
{
    link_freshmen();
    UndoAheadStep step;
    keep_school_chronicles_ahead();
    chronicle_entry(CHRONICLE_COACH_CAREER, "あなたは%s大学と%s高校の陸上長距離チーム" CHRONICLE_APPOINTED,
                    universities[player_university].name, high_schools[player_high_school].name);
    FILE *f = chronicle_open(CHRONICLE_COACH_CAREER);
    chronicle_first(f, "%s" CHRONICLE_HS_FRESHMEN, high_schools[player_high_school].name);
    write_hs_freshman_lines(f, player_high_school);
    // The university's heading goes through chronicle_more because both lists share the one entry
    // begun by chronicle_first above.
    chronicle_more(f, "%s" CHRONICLE_UNIV_FRESHMEN, universities[player_university].name);
    write_univ_freshman_lines(f, player_university);
    chronicle_end(f);

    char path[CHRONICLE_PATH_LEN];
    // A school without first-years still gets its heading, since its list is then empty and the
    // writer adds no line.
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        chronicle_high_school_path(path, s);
        f = chronicle_open(path);
        chronicle_first(f, "%s" CHRONICLE_HS_FRESHMEN, high_schools[s].name);
        write_hs_freshman_lines(f, s);
        chronicle_end(f);
        // Tested after chronicle_end, so that stopping falls between two schools and not inside an
        // entry. Chronicles written up to then stay as they are.
        if (!keep_window_alive())
            return 0;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        chronicle_university_path(path, u);
        f = chronicle_open(path);
        chronicle_first(f, "%s" CHRONICLE_UNIV_FRESHMEN, universities[u].name);
        write_univ_freshman_lines(f, u);
        chronicle_end(f);
        if (!keep_window_alive())
            return 0;
    }
    return 1;
}
