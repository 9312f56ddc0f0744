// The previous November ekiden qualifier: the field's team result and the
// player's runners, two pages switched by ↑↓.
#include "core/game_values.h"
#include "core/input.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "menu/menu_common.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "records/previous_races.h"
#include "season/header_row.h"
#include "season/rank_sort.h"

// Shows the stored November qualifier on two pages, the team table and the runners of the player's
// university. The loop loads the snapshot into the last_race_ data, ranks all its runners once,
// and then redraws only when ↑ or ↓ changes result_page. The ranking must come after the load and
// before the drawing, because the runner page takes its order from the shared university_sort_ids.
static const UnivSnapshotFile& november_qualifier_file()
{
    return univ_snapshot_files[4];
}

// Entries are stored per grade at index grade - 1, so a third-year runner reads slot 2. The grade
// is tested first to keep that index in range, and an entry value of 0 means the runner took part.
static int ran_qualifier(const UniversityRunner& r)
{
    return r.grade >= 1 && r.grade <= UNIV_GRADES && r.november_qualifier_entry[r.grade - 1] == 0;
}

// The individual ranking of the stored edition: entrants by time, ties by slot.
static void rank_qualifier_runners()
{
    static double keys[UNIV_RUNNERS];
    for (int s = 0; s < UNIV_RUNNERS; ++s) {
        const UniversityRunner& r = last_race_university_runners[s];
        // Runners who did not take part get the key for no time, so the position in the ranking is
        // the place among those who ran.
        keys[s] = ran_qualifier(r) ? r.november_qualifier_time[r.grade - 1] : NO_TIME_D;
    }
    // The keys stay indexed by runner slot; the loop after this copies them in ranked order to
    // university_sort_keys, so both shared arrays describe the same ranking.
    rank_ascending(university_sort_ids, keys, UNIV_RUNNERS);
    for (int i = 0; i < UNIV_RUNNERS; ++i)
        university_sort_keys[i] = keys[university_sort_ids[i]];
}

// The qualifier sets the runners' 10000 m bests before its snapshot, dated
// with the meet: a best of that day is a best run in this race.
static int set_best_here(const UniversityRunner& r)
{
    // Year, month and day must all match: June 15 of the loaded year.
    return r.best_10000_date[0] == last_race_year && r.best_10000_date[1] == 6 && r.best_10000_date[2] == 15;
}

void draw_previous_november_qualifier()
{
    const unsigned grey = color_grey();
    ClearDrawScreen();
    DrawStringToHandle(210, 0, " 戻る ", color_green(), font_16);
    DrawFormatStringToHandle(0, 30, grey, font_16, "%d年11月駅伝予選", last_race_year);
    DrawStringToHandle(228, 30, temperature_word(last_race_temperature), grey, font_16);
    DrawStringToHandle(280, 30, wind_word(last_race_wind), grey, font_16);
    if (result_page == 0) {
        DrawStringToHandle(350, 50, "11月駅伝予選結果表示（上位7校通過）", grey, font_16);
        // For each place from 0 to 31 the inner loop looks for the university that holds it. A
        // place nobody holds leaves its row empty, and the rows below do not move up.
        for (int k = 0; k < 32; ++k)
            for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
                const University& uni = last_race_universities[u];
                if (uni.november_qualifier_history.place_by_year[0] != k)
                    continue;
                const int y = 80 + 20 * k;
                // The copy's history entry as read: one no race gives shows as dashes.
                char time[40];
                // Places 0 to 6 are the seven teams that go through, as the heading says.
                if (k < 7)
                    DrawStringToHandle(200, y, "通過", grey, font_16);
                DrawFormatStringToHandle(250, y, grey, font_16, "%2d位", k + 1);
                DrawFormatStringToHandle(300, y, grey, font_16, "%s", uni.name);
                const double team_time = uni.november_qualifier_history.time_by_year[0];
                DrawStringToHandle(420, y, time_text(time, sizeof time, TIME_HMS, team_time), grey, font_16);
                break;
            }
    } else if (result_page == 1) {
        // Falls back to university 0 so that the name and the runner filter always have a valid
        // index.
        const int me = player_university >= 0 && player_university < NUM_UNIVERSITIES ? player_university : 0;
        DrawFormatStringToHandle(100, 50, grey, font_16, "あなたの大学　%sの選手の結果", last_race_universities[me].name);
        int n = 0;
        // Goes through the whole field in ranked order, so the team's runners appear fastest first
        // and pos + 1 is the place in the whole race: a runner at pos 41 is shown as 42位.
        for (int pos = 0; pos < UNIV_RUNNERS; ++pos) {
            const UniversityRunner& r = last_race_university_runners[university_sort_ids[pos]];
            if (r.university != me || !ran_qualifier(r))
                continue;
            // Twenty rows fill the left column and the rest go to the right: n = 22 stands at x
            // 510, y 80 + 24 * 2 = 128.
            const int x = n <= 19 ? 0 : 510, y = n <= 19 ? 80 + 24 * n : 80 + 24 * (n - 20);
            // Fractions are cut, not rounded: 1835.7 seconds becomes 1835 and is shown as 30分35秒.
            const int t = trunc_to_int(r.november_qualifier_time[r.grade - 1]);
            DrawFormatStringToHandle(x, y, grey, font_16, "%4d位", pos + 1);
            DrawFormatStringToHandle(x + 70, y, grey, font_16, "%s(%d)", r.name, r.grade);
            DrawFormatStringToHandle(x + 200, y, grey, font_16, "%02d分%02d秒", t / 60, t % 60);
            if (set_best_here(r))
                DrawStringToHandle(x + 280, y, "※PB", grey, font_16);
            ++n;
        }
    }
    DrawStringToHandle(100, 751, "↑↓で全体表示とあなたの大学の結果表示を切替", grey, font_16);
    ScreenFlip();
}

void previous_november_qualifier_loop()
{
    // Without a loaded snapshot the viewer returns before anything is ranked or drawn.
    if (!load_univ_snapshot(november_qualifier_file()))
        return;
    rank_qualifier_runners();
    draw_previous_november_qualifier();
    if (wait_fresh_press() != 0 || game_mode == GAME_MODE_QUIT)
        return;
    for (;;) {
        if (wait_click_in_rect(210, 0, 274, 16) == 1) {
            // Only leaving by 戻る clears this flag; the exits for quitting leave it as it is.
            replay_setup_done = 0;
            return;
        }
        if (wait_key_release(KEY_INPUT_UP)) {
            // Wraps around: from page 0 this goes to -1 and so to page 1. With two pages, ↑ and ↓
            // both lead to the other one.
            result_page = result_page - 1 < 0 ? 1 : result_page - 1;
            draw_previous_november_qualifier();
        }
        if (wait_key_release(KEY_INPUT_DOWN)) {
            result_page = result_page + 1 > 1 ? 0 : result_page + 1;
            draw_previous_november_qualifier();
        }
        if (pump_page_loop() != 0 || game_mode == GAME_MODE_QUIT)
            return;
    }
}
