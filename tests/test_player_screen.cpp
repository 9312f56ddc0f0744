// The player screen: its lists, arrow keys, paging, search, training-target
// ring, rename and header row, driven in-process on the headless platform,
// with shots of both tabs and of the pages the evidence asks for.
#include <cstring>
#include <string>

#include "core/settings.h"
#include "core/text.h"
#include "platform/internal.h"
#include "team/career_card.h"
#include "team/player_actions.h"
#include "team/player_screen.h"
#include "tests/check.h"
#include "tests/team_fixture.h"

static void test_training_target_ring()
{
    struct Case {
        int s, t, backwards, want_s, want_t;
    } cases[] = {
        {0, 1500, 0, 0, 1565}, {0, 1565, 0, 0, 1650}, {0, 1650, 0, 1, 1650}, {1, 1650, 0, 2, 1650},
        {9, 1650, 0, 10, 1650}, {10, 1650, 0, 0, 1500}, {0, 1234, 0, 0, 1234}, {11, 1234, 0, 0, 1500},
        {0, 1500, 1, 10, 1500}, {0, 1565, 1, 0, 1500}, {0, 1650, 1, 0, 1565}, {10, 1500, 1, 9, 1500},
        {2, 1500, 1, 1, 1500}, {1, 1650, 1, 0, 1650}, {0, 1234, 1, 0, 1234}, {-3, 1500, 1, 0, 1650},
    };
    for (const Case& c : cases) {
        int s = c.s, t = c.t;
        cycle_training_target(&s, &t, c.backwards);
        CHECK_EQ(s, c.want_s);
        CHECK_EQ(t, c.want_t);
    }
    // Thirteen steps either way walk the whole ring back to the start.
    for (int backwards = 0; backwards <= 1; ++backwards) {
        int s = 0, t = 1500;
        for (int i = 0; i < 13; ++i)
            cycle_training_target(&s, &t, backwards);
        CHECK_EQ(s, 0);
        CHECK_EQ(t, 1500);
    }
}

static void test_lists_and_arrows()
{
    fill_team_fixture();
    int list[HS_RUNNERS_PER_SCHOOL];
    CHECK_EQ(list_hs_runners(7, list), 15);
    // Third-years first, then by pool index: slot 10 of school 7.
    CHECK_EQ(list[0], 10 * NUM_HIGH_SCHOOLS + 7);
    CHECK_EQ(list[14], 4 * NUM_HIGH_SCHOOLS + 7);
    CHECK_EQ(first_hs_runner_of_school(7), 7);   // a first-year at the bottom of the list
    CHECK_EQ(list_hs_runners(1741, list), 0);
    CHECK_EQ(list_hs_runners(-1, list), 0);

    // ↑ on the first runner and ↓ on the fifteenth stay.
    int last = 0;
    shown_high_school_runner = list[0];
    step_hs_runner(-1, &last);
    CHECK_EQ(shown_high_school_runner, list[0]);
    shown_high_school_runner = list[14];
    step_hs_runner(1, &last);
    CHECK_EQ(shown_high_school_runner, list[14]);
    CHECK_EQ(last, 14);
    // A runner not in the list starts from the last position.
    shown_high_school_runner = 8;
    last = 3;
    step_hs_runner(1, &last);
    CHECK_EQ(shown_high_school_runner, list[4]);

    int ulist[40];
    CHECK_EQ(list_univ_runners(3, ulist), 40);
    CHECK_EQ(ulist[0], 30 * NUM_UNIVERSITIES + 3);
    shown_university = 3;
    shown_university_runner = ulist[0];
    player_screen_runner_page = 0;
    step_univ_runner(-1, &last);
    CHECK_EQ(shown_university_runner, ulist[39]);
    CHECK_EQ(player_screen_runner_page, 1);
    step_univ_runner(1, &last);
    CHECK_EQ(shown_university_runner, ulist[0]);
    CHECK_EQ(player_screen_runner_page, 0);
    CHECK_EQ(last, 0);
}

static void test_school_search()
{
    fill_team_fixture();
    set_name(high_schools[100].name, NAME_LEN, "桜丘");
    set_name(high_schools[500].name, NAME_LEN, "桜丘東");
    CHECK_EQ(find_school_by_name("桜丘"), 100);
    CHECK_EQ(find_school_by_name(""), 0);
    CHECK_EQ(find_school_by_name("ない名前"), -1);
    // "ぁ" (82 9F) spans the boundary of two characters of school 3's name:
    // no match there, the whole character at school 900 is the hit.
    const unsigned char split[] = {0x88, 0x82, 0x9F, 0x40, 0};
    std::memcpy(high_schools[3].name, split, sizeof split);
    set_name(high_schools[900].name, NAME_LEN, "ぁ");
    CHECK_EQ(find_school_by_name("ぁ"), 900);
    // An unterminated name is read only within its field.
    std::memset(high_schools[4].name, 'x', NAME_LEN);
    CHECK_EQ(find_school_by_name("xxxxxxxxxxxxx"), -1);
    end_saved_texts();   // the screens draw names as a load leaves them

    // Through the screen: the dialog, the text, ENTER; the loop returns on
    // the hit's first runner and page.
    player_screen_kind = 0;
    screen_state = SCREEN_PLAYER;
    load_script(u8"click 20 665\ntext 桜丘\ntap ENTER\n");
    player_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(shown_high_school, 100);
    CHECK_EQ(shown_high_school_runner, 100);
    CHECK_EQ(player_screen_hs_page, 5);

    // A text in no name leaves the screen as it was; MENU leaves it.
    load_script(u8"click 20 665\ntext 無名\ntap ENTER\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    CHECK_EQ(screen_state, SCREEN_MENU);
    CHECK_EQ(shown_high_school, 100);
}

static void test_rename_and_memo()
{
    fill_team_fixture();
    player_screen_kind = 0;
    shown_high_school_runner = 7;
    high_school_runners[7].name[0] = '\0';   // the field starts with the old name
    // Seven full-width characters: six are kept, cut at a whole character.
    load_script(u8"click 310 35\ntext あいうえおかき\ntap ENTER\nwait 1500\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(screen_state, SCREEN_MENU);
    CHECK(std::strcmp(high_school_runners[7].name, "あいうえおか") == 0);

    // ESC keeps the old memo; a typed memo of a university runner of another
    // university is kept.
    std::strcpy(high_school_runners[7].memo, "old");
    load_script(u8"click 310 210\ntext new\ntap ESC\nwait 1500\nclick 10 5\n");
    player_screen_loop();
    CHECK(std::strcmp(high_school_runners[7].memo, "old") == 0);
    player_screen_kind = 1;
    shown_university = 5;
    shown_university_runner = 5;
    load_script(u8"click 310 210\ntext 走れ\ntap ENTER\nwait 1500\nclick 10 5\n");
    player_screen_loop();
    CHECK(std::strcmp(university_runners[5].memo, "走れ") == 0);
    // A memo of 41 full-width characters keeps 40 whole ones (80 bytes).
    std::string typed;
    for (int i = 0; i < 41; ++i)
        typed += "\xE3\x81\x82";   // あ in the script's UTF-8
    load_script(("click 310 210\ntext " + typed + "\ntap ENTER\nwait 1500\nclick 10 5\n").c_str());
    university_runners[5].memo[0] = '\0';
    player_screen_loop();
    CHECK_EQ(std::strlen(university_runners[5].memo), 80u);
    CHECK(std::strncmp(university_runners[5].memo, "\x82\xA0", 2) == 0);
    CHECK(std::strcmp(university_runners[5].memo + 78, "\x82\xA0") == 0);
}

// "能力編集" opens the shown runner's editor in edit mode only.
static void test_ability_editor_button()
{
    fill_team_fixture();
    player_screen_kind = 1;
    shown_university = 3;
    shown_university_runner = 3;
    university_runners[3].injured = 0;
    for (int mode : {0, 1}) {
        edit_mode = mode;
        load_script("click 440 5\nwait 300\nclick 360 105\nwait 300\nclick 20 15\nwait 300\nclick 10 5\n");
        player_screen_loop();
        CHECK_EQ(screen_state, SCREEN_MENU);
        CHECK_EQ(university_runners[3].injured, mode);
    }
    player_screen_kind = 0;
    shown_high_school_runner = 7;
    high_school_runners[7].injured = 0;
    load_script("click 440 5\nwait 300\nclick 360 105\nwait 300\nclick 20 15\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(high_school_runners[7].injured, 1);
    edit_mode = 0;
}

static void test_paging_rows_and_header()
{
    fill_team_fixture();
    player_screen_kind = 0;
    player_screen_hs_page = 0;
    // 前頁 on the first page wraps to the 88th; an empty row there does nothing.
    load_script("click 10 110\nwait 300\nclick 10 200\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(player_screen_hs_page, 87);
    CHECK_EQ(shown_high_school, 7);
    // Its one school row works.
    load_script("click 10 180\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(shown_high_school, 1740);
    CHECK_EQ(shown_high_school_runner, 1740);
    // 次頁 on the last page wraps to the first.
    load_script("click 80 110\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(player_screen_hs_page, 0);

    // A recent-list row and an auto-target link open the screen afresh on
    // their runner, whatever school is shown.
    recent_recruit_targets[1] = 10 * NUM_HIGH_SCHOOLS + 100;
    load_script("click 840 515\n");
    player_screen_loop();
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(shown_high_school, 100);
    CHECK_EQ(shown_high_school_runner, 10 * NUM_HIGH_SCHOOLS + 100);
    joint_practice_recruit_auto = 1;
    joint_practice_runner = 5 * NUM_HIGH_SCHOOLS + 7;
    load_script("click 620 708\n");
    player_screen_loop();
    CHECK_EQ(shown_high_school, 7);
    CHECK_EQ(shown_high_school_runner, 5 * NUM_HIGH_SCHOOLS + 7);
    joint_practice_recruit_auto = 0;

    // The roster left by its own 戻る ends the pass: the screen is entered
    // afresh, so the MENU click that follows is not taken by this visit.
    screen_state = SCREEN_PLAYER;
    load_script("click 10 75\nwait 300\nclick 10 25\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(screen_state, SCREEN_PLAYER);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    load_script("wait 100\nclick 10 5\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(screen_state, SCREEN_MENU);
    screen_state = SCREEN_PLAYER;

    // ENTER opens the news screen, or advances the turn while an entry is open.
    load_script("tap ENTER\n");
    player_screen_loop();
    CHECK_EQ(screen_state, SCREEN_NEWS);
    CHECK_EQ(game_mode, GAME_MODE_PLAYING);
    entry_done = 1;
    screen_state = SCREEN_PLAYER;
    load_script("tap ENTER\n");
    player_screen_loop();
    CHECK_EQ(game_mode, GAME_MODE_ADVANCE);
    entry_done = 0;
    game_mode = GAME_MODE_PLAYING;

    // University tab: the training target of an own runner, left then right,
    // and copy-all; nothing for another university's runner.
    player_screen_kind = 1;
    shown_university = 3;
    shown_university_runner = 3;
    university_runners[3].training_target = 1650;
    load_script("click 560 90\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(university_special_training[3], 1);
    CHECK_EQ(university_runners[3].training_target, 1650);
    load_script("rclick 560 90\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(university_special_training[3], 0);
    CHECK_EQ(university_runners[3].training_target, 1650);
    load_script("click 770 90\nwait 300\ntap SPACE\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(university_runners[43].training_target, 1650);
    CHECK_EQ(university_runners[4].training_target, 1500);
    shown_university_runner = 4;
    load_script("click 560 90\nwait 300\nclick 10 5\n");
    player_screen_loop();
    CHECK_EQ(university_runners[4].training_target, 1500);
    CHECK_EQ(university_special_training[4], 0);
}

// Damaged values draw without reading outside a table.
static void test_damaged_values_draw()
{
    fill_team_fixture();
    std::memset(high_school_runners[7].name, 'n', NAME_LEN);
    std::memset(high_school_runners[7].memo, 'm', MEMO_LEN);
    end_saved_texts();   // texts as the load of a damaged save leaves them
    high_school_runners[7].speed_rating = 9;
    high_school_runners[7].prefecture_leg[0] = 2147483647;
    high_schools[7].prefecture = 99;
    recent_recruit_targets[0] = 999999;
    player_screen_hs_page = -3;
    player_screen_kind = 0;
    draw_player_screen();
    player_screen_hs_page = 2000000000;
    draw_player_screen();
    shown_high_school_runner = -5;
    draw_player_screen();
    player_screen_kind = 1;
    for (double b : {0.1701, 0.1449, -1e300, 1e300}) {
        university_runners[3].curve_b = b;
        draw_player_screen();
    }
    shown_university = 77;
    player_screen_runner_page = -1;
    draw_player_screen();
    player_screen_kind = 7;   // only the common frame
    draw_player_screen();
    CHECK(true);
}

// Both card functions draw the same card from the same career record.
static void test_career_cards_agree()
{
    fill_team_fixture();
    shown_university_runner = 4;
    HighSchoolRunner& c = university_runner_hs_careers[4];
    c.national_leg[2] = 3;
    c.national_leg_place[2] = 0;
    c.national_leg_time[2] = 1834.7;
    std::strcpy(c.memo, "career memo");
    graduate_view_row = 6;
    graduate_view_hs_careers[6] = c;
    draw_univ_runner_hs_career();
    static uint32_t first[SCREEN_H][SCREEN_W];
    std::memcpy(first, g_framebuffer, sizeof first);
    draw_graduate_hs_career();
    CHECK(std::memcmp(first, g_framebuffer, sizeof first) == 0);
    graduate_view_row = 10;   // outside the list: nothing is drawn, nothing read
    draw_graduate_hs_career();
}

static void test_shots()
{
    fill_team_fixture();
    player_screen_kind = 0;
    player_screen_hs_page = 0;
    draw_player_screen();
    save_shot("player_hs_tab");
    player_screen_hs_page = 87;
    shown_high_school = 1740;
    shown_high_school_runner = 1740;
    draw_player_screen();
    save_shot("player_hs_page88");
    player_screen_kind = 1;
    ability_display_mode = 1;
    draw_player_screen();
    save_shot("player_univ_tab");
    university_runners[3].curve_b = 0.1701;   // distance code 1701: "err"
    draw_player_screen();
    save_shot("player_univ_code1701");
    draw_univ_runner_hs_career();
    save_shot("career_card");
}

int main()
{
    start_platform();
    test_training_target_ring();
    test_lists_and_arrows();
    test_school_search();
    test_rename_and_memo();
    test_ability_editor_button();
    test_paging_rows_and_header();
    test_damaged_values_draw();
    test_career_cards_agree();
    test_shots();
    DxLib_End();
    return check_summary();
}
