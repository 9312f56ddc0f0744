// The start-choice screens: the two dialogs, the confirmation, the hard
// start's high-school list with paging and search, the university list and
// the salary prompt, driven by scripted input on the headless backend.
#include <cstring>

#include "core/game_values.h"
#include "menu/school_search.h"
#include "menu/start_screens.h"
#include "tests/check.h"
#include "tests/picker_fixture.h"

static void test_dialogs()
{
    // A right click does nothing; the first button is tested first.
    script("rclick 410 505\nwait 300\nclick 410 505\n");
    CHECK_EQ(ask_start_type(), 1);
    script("click 410 705\n");
    CHECK_EQ(ask_start_type(), 0);
    script("click 410 305\n");
    CHECK_EQ(ask_edit_mode(), 0);
    script("click 410 505\n");
    CHECK_EQ(ask_edit_mode(), 1);
    script("quit\n");
    CHECK_EQ(ask_start_type(), -1);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    game_mode = GAME_MODE_PLAYING;

    script("click 60 305\n");
    CHECK_EQ(confirm_start_choice("あなたが監督をする大学は%sでよろしいですか？", "X"), 1);
    script("click 210 305\n");
    CHECK_EQ(confirm_start_choice("あなたが監督をする大学は%sでよろしいですか？", "X"), 0);

    script("tap ENTER\n");
    show_start_introduction(0);
    CHECK_EQ(headless_script_line(), 0);
}

static void test_hs_list()
{
    // 前頁 on page 1 shows page 88, where row 2 is empty; its first row is
    // school 1740: いいえ keeps the list on that page, はい takes it.
    high_school_select_page = 0;
    script("click 5 110\nwait 300\nclick 10 205\nwait 300\nclick 10 180\nwait 300\nclick 210 305\nwait 300\n"
           "click 10 180\nwait 300\nclick 60 305\n");
    CHECK_EQ(pick_hs_from_list(), 1740);
    CHECK_EQ(high_school_select_page, 87);

    // 次頁 on page 88 wraps to page 1. A search found nowhere keeps the page;
    // an empty search text matches school 0 and shows page 1; a found name
    // shows its page (not highlighted); ESC leaves it all as it was.
    std::strcpy(high_schools[345].name, "Kq");
    script("click 80 110\nwait 300\nclick 80 110\nwait 300\n"
           "click 10 665\nwait 300\ntext nowhere\ntap ENTER\nwait 300\n"
           "click 10 665\nwait 300\ntext Kq\ntap ENTER\nwait 300\n"
           "click 10 665\nwait 300\ntext x\ntap ESC\nwait 300\n"
           "click 10 665\nwait 300\ntap ENTER\nwait 300\n"
           "click 10 185\nwait 300\nclick 60 305\n");
    CHECK_EQ(pick_hs_from_list(), 0);
    CHECK_EQ(high_school_select_page, 0);
    CHECK_EQ(school_search_text[0], 0);

    std::strcpy(high_schools[345].name, "Kq");
    script("click 10 665\nwait 300\ntext Kq\ntap ENTER\nwait 300\nclick 10 305\nwait 300\nclick 60 305\n");
    CHECK_EQ(pick_hs_from_list(), 345);
    CHECK_EQ(high_school_select_page, 17);
    CHECK(std::strcmp(school_search_text, "Kq") == 0);
}

static void test_univ_list_and_salary()
{
    script("click 410 35\nwait 300\nclick 210 305\nwait 300\nclick 410 35 \nwait 300\nclick 60 305\n");
    CHECK_EQ(pick_univ_from_list(), 0);
    script("click 410 737\nwait 300\nclick 60 305\n");
    CHECK_EQ(pick_univ_from_list(), 39);

    // Out of range is asked again, ESC does nothing; a negative salary is kept.
    int salary = 0;
    script("text 1000001\ntap ENTER\ntap ESC\ntext -5001\ntap ENTER\ntext -5000\ntap ENTER\n");
    CHECK_EQ(ask_coach_salary(&salary), 1);
    CHECK_EQ(salary, -5000);
    script("text 1000000\ntap ENTER\n");
    CHECK_EQ(ask_coach_salary(&salary), 1);
    CHECK_EQ(salary, 1000000);
    // Typed at the cursor: two steps left, then a digit.
    script("text 4071\ntap LEFT\ntap LEFT\ntext 5\ntap ENTER\n");
    CHECK_EQ(ask_coach_salary(&salary), 1);
    CHECK_EQ(salary, 40571);
    script("quit\n");
    CHECK_EQ(ask_coach_salary(&salary), 0);
    CHECK_EQ(game_mode, GAME_MODE_QUIT);
    game_mode = GAME_MODE_PLAYING;
}

int main()
{
    start_platform();
    build_small_world();
    test_dialogs();
    test_hs_list();
    test_univ_list_and_salary();
    return check_summary();
}
