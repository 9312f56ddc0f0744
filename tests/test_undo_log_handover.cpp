// The history's undo log belongs to the latest committed save: a save
// killed as its commit returns hands the log to the set that stands; a log
// with a second name, or one that cannot be read for now, is never given up;
// loading an older save first brings the history back to the latest save;
// and the smaller edges of the put-back (an empty file, a failed replace,
// records that act on nothing, a missing id, the counter, a file at a
// folder's name, a check-less record). The killed save, the older sets put
// back and the refused load go through the real save and load; the rest lie
// in the log alone, and save and continue as the log meets them
// (tests/undo_log_fixture.h).
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/fork_alone.h"
#include "tests/history_tree.h"
#include "tests/loadable_world.h"
#include "tests/read_file.h"
#include "tests/runtime_owner.h"
#include "tests/screen_text.h"
#include "tests/undo_records.h"
#include "tests/save_set_links.h"
#include "tests/temp_runtime.h"
#include "tests/undo_log_fixture.h"
#include "tests/undo_play_fixture.h"

namespace fs = std::filesystem;

static const char EMPTY_YEARBOOK[] = "data/tenki/n_s_univ8.dat";

// ---- a save killed as its commit returns ---------------------------------------

static int g_set_probes, g_kill_at;

// The save killed at the commit's last probe: the set stands (its marker
// gone), and the log's hand-over after the commit never came.
static void save_killed_after_commit()
{
    file_set_probe = [](int) {
        if (++g_set_probes == g_kill_at)
            kill(getpid(), SIGKILL);
    };
    save();
}

static void test_save_killed_after_commit()
{
    // A save's commit, its probes counted.
    g_set_probes = 0;
    file_set_probe = [](int) { ++g_set_probes; };
    fresh_save(save);
    file_set_probe = nullptr;
    g_kill_at = g_set_probes;
    CHECK(g_kill_at > 0);
    g_set_probes = 0;
    const SaveId before = saved_id();
    lost_play();
    write_whole(RACE_FILE, "saved at the kill");
    const Tree played = data_tree();
    CHECK_EQ(in_child(save_killed_after_commit), -SIGKILL);
    // The next start: the set is the new one, and the log is its own.
    undo_forget_memory();
    CHECK(recover_save_set() != FILE_SET_PENDING);
    start_undo_log();
    CHECK(std::memcmp(saved_id().bytes, before.bytes, SAVE_ID_BYTES) != 0);
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    CHECK_EQ(undo_put_back_failures, 0);
    check_same(played, "the first continue of a save killed after its commit");
    // Its play never saved is undone by the next continue.
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "3年10月駅伝");
    write_whole(RACE_FILE, "lost");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    check_same(played, "a play of it never saved");
}

// ---- a log never given up ----------------------------------------------------------

// The log with a second name (a copy of the folder made with links), made
// after the play or before it: read as it is, put back whole; what the play
// adds goes to a log of the game's own name, never through the other.
static void test_log_with_second_name()
{
    Tree at_save = fresh_save();
    lost_play();
    CHECK_EQ(link(UNDO_LOG_NAME, "kept_link.dat"), 0);
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_told_cause, 0);
    check_same(at_save, "a log linked after the play");
    std::remove("kept_link.dat");

    at_save = fresh_save();
    CHECK_EQ(link(UNDO_LOG_NAME, "kept_link.dat"), 0);
    std::string linked;
    CHECK(read_file("kept_link.dat", linked));
    undo_forget_memory();
    lost_play();
    std::string now;
    CHECK(read_file("kept_link.dat", now) && now == linked);
    struct stat st;
    CHECK(stat(UNDO_LOG_NAME, &st) == 0 && st.st_nlink == 1 && st.st_size > (off_t)linked.size());
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    check_same(at_save, "a log linked before the play");
    std::remove("kept_link.dat");
}

static const char* g_unreadable;  // the name made unreadable for the child

// As an ordinary user, with g_unreadable of mode 000: the continue is
// refused, naming it and the cause; a change of a history file is refused
// too, the log untouched. Exit 0 when so. The superuser reads anything, so
// a test run as root becomes nobody, the runtime folder handed to it.
static void continue_unreadable()
{
    if (!play_as_ordinary_user() || chmod(g_unreadable, 0) != 0)
        _exit(3);
    if (continue_game() != SAVE_HISTORY_KEPT || !undo_put_back_refused ||
        undo_failed_errno != WRITE_FAILURE_READ_DENIED || std::strcmp(undo_failed_path, g_unreadable) != 0)
        _exit(4);
    const std::string bytes = "a change while the log cannot be read";
    FileBlock b = {bytes.data(), bytes.size()};
    if (write_file_blocks(RACE_FILE, &b, 1) == 0)
        _exit(5);
    _exit(0);
}

// After a play never saved, kept.dat or undo/ that may not be read: the
// continue is refused with its true cause, nothing is loaded or changed;
// the cause removed, the next continue puts every file back.
static void test_unreadable_log_refuses()
{
    for (const char* name : {UNDO_LOG_NAME, UNDO_FOLDER_NAME}) {
        const Tree at_save = fresh_save();
        lost_play();
        const Tree played = data_tree();
        g_unreadable = name;
        check_child_with_locked(continue_unreadable, name, name);
        check_same(played, "while the log could not be read");
        CHECK_EQ(light_continue_game(), SAVE_OK);
        CHECK_EQ(undo_told_cause, 0);
        check_same(at_save, name);
    }
}

// ---- an older save loaded ----------------------------------------------------------

static void play_of_a()
{
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "3年正月駅伝");
    write_whole(RACE_FILE, "A's play");
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);
}

// Save A, save L, L's play never saved; A put back and continued: the
// history is L's as saved (its lost play undone), and told. A's play never
// saved leaves L continuing exactly; A's play saved starts from L's history
// and no trace of the lost play.
static void test_older_save_after_lost_play()
{
    fresh_save(save);
    link_save_set(".", "copy_a");
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年4月");
    write_whole(RACE_FILE, "L's play");
    save();
    const Tree at_l = data_tree();
    link_save_set(".", "copy_l");
    lost_play();

    link_save_set("copy_a", ".");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_OTHER_SAVE);
    check_same(at_l, "A continued after L's lost play");
    play_of_a();
    link_save_set("copy_l", ".");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    check_same(at_l, "L continued after A's play never saved");

    // Once more, A's play saved: the history is L's with A's play on it.
    lost_play();
    link_save_set("copy_a", ".");
    CHECK_EQ(continue_game(), SAVE_OK);
    play_of_a();
    const Tree a_played = data_tree();
    save();
    lost_play();
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    check_same(a_played, "A's play saved, continued");
    Tree want = at_l;
    want.erase(RACE_FILE);
    want.erase(YEARBOOK);
    want.erase(CHRONICLE_EKIDEN);
    Tree now = a_played;
    now.erase(RACE_FILE);
    now.erase(YEARBOOK);
    now.erase(CHRONICLE_EKIDEN);
    CHECK(now == want);  // nothing of the lost play (MADE among them)
    fs::remove_all("copy_a");
    fs::remove_all("copy_l");
}

// The older save's screen, through the real load: which record screens are
// this save's and which the files', true whether the latest save is of this
// game or of a new game saved since, and the one way to end this play without saving it offered there
// (the MENU's 終了 saves; a window's close box does nothing). Going on keeps
// the game running; ending leaves nothing changed.
static void test_older_save_screen()
{
    fresh_save(save);
    link_save_set(".", "copy_a");
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年4月");
    save();
    const Tree at_l = data_tree();
    for (int end = 0; end <= 1; ++end) {
        link_save_set("copy_a", ".");
        new_run();
        char err[128];
        CHECK_EQ(headless_load_script_text(end ? "wait 1000\nclick 150 578\nwait 300\n" : "wait 1000\nclick 150 538\nwait 300\n",
                                           "older", err, sizeof err),
                 0);
        game_mode = GAME_MODE_NONE;
        load_game();
        CHECK_EQ(load_failed, 0);
        CHECK_EQ(undo_told_cause, WRITE_FAILURE_OTHER_SAVE);
        // Which screens are this save's and which the files', whatever the
        // latest save; the advice.
        static const char* const lines[] = {
            "記録画面（大会記録・区間記録・過去20回優勝校など。歴代全優勝校のほか）と選手画面・学校画面は、",
            "このセーブの時のものです。年表・選手年表・歴代全優勝校・監督実績・過去天候確認・卒業生表示・前回大会と、",
            "レース中の大会記録・区間記録は、記録のファイルから読むため、最後のセーブの時のものです。",
        };
        for (int i = 0; i < 3; ++i)
            CHECK(shows(100, 205 + 20 * i, lines[i], kTextGrey));
        CHECK(shows(100, 465, "最後のセーブのsaveフォルダを別に残してあれば、「セーブせずに終了」で終え、それを戻してつづきから始められます。",
                    kTextGrey));
        CHECK(shows(100, 530, "このまま続ける", kTextGreen));
        CHECK(shows(100, 570, "セーブせずに終了", kTextGreen));
        CHECK_EQ(game_mode == GAME_MODE_QUIT, end == 1);
        check_same(at_l, end ? "the older save ended without saving" : "the older save going on");
    }
    fs::remove_all("copy_a");
}

// ---- the smaller edges -------------------------------------------------------------

static RawRecord record_naming(int kind, const char* path)
{
    RawRecord r;
    std::memset(&r, 0, sizeof r);
    r.kind = kind;
    std::snprintf(r.path, sizeof r.path, "%s", path);
    return r;
}

static long long g_done = -1, g_total = -1;

static void test_put_back_edges()
{
    // An empty file at the save that grew, then was removed by something
    // other than the game: it comes back empty.
    write_whole(EMPTY_YEARBOOK, "");
    Tree at_save = fresh_save();
    FILE* f = platform_open_file(EMPTY_YEARBOOK, "ab");
    CHECK(f != nullptr);
    if (f) {
        std::fputs("grown", f);
        std::fclose(f);
    }
    std::remove(EMPTY_YEARBOOK);
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    check_same(at_save, "an empty file removed");
    std::remove(EMPTY_YEARBOOK);

    // A replace that fails after the file was kept leaves it at its name.
    at_save = fresh_save();
    CHECK(platform_replace_file("no_such_file.tmp", RACE_FILE) != 0);
    check_same(at_save, "a failed replace");
    lost_play();
    CHECK_EQ(light_continue_game(), SAVE_OK);
    check_same(at_save, "a failed replace, then a play");

    // Records that act on nothing are no files that could not be put back:
    // 19 of garbage, and one without the check word this version writes.
    at_save = fresh_save();
    lost_play();
    RawRecord garbage;
    std::memset(&garbage, 0x5a, sizeof garbage);
    for (int i = 0; i < 19; ++i)
        append_raw(garbage);
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_LOG_DAMAGED);
    check_same(at_save, "19 records of garbage");
    at_save = fresh_save();
    append_raw(record_naming(2, RACE_FILE));  // absent, check 0: would remove the file
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_LOG_DAMAGED);
    check_same(at_save, "a record of the earlier layout in this one's log");
    // Nor is it taken for a file already kept by a new run: the play's
    // change of the file it names is kept all the same, and put back.
    struct CheckLess {
        const char* what;
        int kind;
        const char* path;
        void (*play)();
    };
    static const CheckLess check_less[] = {
        {"a check-less length, then the file grows", 3, CHRONICLE_EKIDEN,
         [] { chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年10月駅伝"); }},
        {"a check-less absence, then the file is replaced", 2, RACE_FILE,
         [] { write_whole(RACE_FILE, std::string(4000, 'b')); }},
    };
    for (const CheckLess& c : check_less) {
        at_save = fresh_save();
        RawRecord r = record_naming(c.kind, c.path);
        r.length = (long long)at_save.at(c.path).size();
        append_raw(r);
        undo_forget_memory();
        c.play();
        CHECK_EQ(light_continue_game(), SAVE_OK);
        CHECK_EQ(undo_put_back_failures, 0);
        CHECK_EQ(undo_told_cause, WRITE_FAILURE_LOG_DAMAGED);
        check_same(at_save, c.what);
    }

    // A missing id while a log stands is told as missing; the history is
    // the latest save's.
    at_save = fresh_save();
    lost_play();
    std::remove(SAVE_ID_FILE);
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_ID_MISSING);
    check_same(at_save, "a missing id");

    // The counter ends at the number of records put back, of as many.
    at_save = fresh_save();
    lost_play();
    const long long records = platform_file_size(UNDO_LOG_NAME) / UNDO_RECORD_BYTES - 1;
    undo_progress = [](long long done, long long total) {
        g_done = done;
        g_total = total;
    };
    CHECK_EQ(light_continue_game(), SAVE_OK);
    undo_progress = nullptr;
    CHECK(records > 0);
    CHECK_EQ(g_done, records);
    CHECK_EQ(g_total, records);

    // A file the play made, whose folder is now a file: nothing to take away,
    // the continue goes on.
    fresh_save();
    lost_play();
    fs::remove_all("data/kako/yosen01");
    write_whole("data/kako/yosen01", "a file at the folder's name");
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_refused, 0);
    CHECK_EQ(undo_put_back_failures, 0);
    std::remove("data/kako/yosen01");
    fs::create_directories("data/kako/yosen01");
}

int main()
{
    if (!enter_journal_runtime())
        return 1;
    test_save_killed_after_commit();
    test_log_with_second_name();
    test_unreadable_log_refuses();
    test_older_save_after_lost_play();
    test_older_save_screen();
    test_put_back_edges();
    DxLib_End();
    return check_summary();
}
