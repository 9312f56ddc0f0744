// The history under data/ belongs to the save, through the real save and
// load: a play never saved changes files in every way the game's writers do
// (appends, whole files replaced, a piece cut, files emptied, copied over,
// removed, cut back in place, made anew), and continuing the save gives
// every file under data/ the bytes it held at the save. Loading another
// save brings the latest save's history back; putting the newer set back
// shows its history; a
// link at a history file's name carries no change out of the folder; a kill
// at any step of the play, of the continue or of a save's commit leaves what
// the next continue brings back to the save that stands. A new game never
// saved and the kills of a play and of its continue lie in the log alone:
// they save and continue as the log meets it (tests/undo_log_fixture.h).
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "menu/history_files.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "tests/check.h"
#include "tests/fork_alone.h"
#include "tests/history_tree.h"
#include "tests/loadable_world.h"
#include "tests/read_file.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"
#include "tests/undo_log_fixture.h"

namespace fs = std::filesystem;

static const char RACE_FILE[] = "data/kako/ekiden10/last.dat";
static const char GROWN_THEN_REPLACED[] = "data/kako/ekiden10/hikakukiroku.dat";
static const char WINNERS[] = "data/kako/ekiden10/rekidaiyuushou.dat";
static const char YEARBOOK[] = "data/tenki/n_s_univ400.dat";
static const char HS_YEARBOOK[] = "data/tenki/n_s_koukou8705.dat";
static const char GRADUATES[] = "data/r/r.dat";
static const char ECHO[] = "data/hyoukousa/ekiden10/test01.txt";
static const char MADE[] = "data/kako/yosen01/last.dat";

// What the saved play had written.
static void saved_play()
{
    write_whole(RACE_FILE, std::string(5000, 'a'));
    write_whole(GROWN_THEN_REPLACED, std::string(300, 'g'));
    write_whole(WINNERS, std::string(60, 'w'));
    write_whole(YEARBOOK, std::string(2 * 113, 'y'));
    write_whole(HS_YEARBOOK, std::string(113, 'h'));
    write_whole(GRADUATES, std::string(700, 'r'));
    write_whole(ECHO, "1 0.5\n");
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "1年10月駅伝");
    std::remove(MADE);
}

// A play after the save, in every way the writers change files.
static void lost_play()
{
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年10月駅伝");      // grows
    chronicle_entry(CHRONICLE_COACH_CAREER, "%s", "2年10月駅伝");  // made by growing
    write_whole(RACE_FILE, std::string(4000, 'b'));                // replaced, shorter
    write_whole(MADE, "made");                                     // made whole
    FILE* f = open_record_append(GROWN_THEN_REPLACED, 100);        // grows, then replaced
    CHECK(f != nullptr);
    if (f) {
        std::fputs(std::string(100, 'G').c_str(), f);
        std::fclose(f);
    }
    write_whole(GROWN_THEN_REPLACED, std::string(50, 'R'));
    static const char winner[NAME_LEN] = "W";
    CHECK_EQ(append_winner(WINNERS, winner, 3600.0), 0);  // a record's piece cut, one appended
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);       // emptied, then copied over
    CHECK(CopyFileA(HS_YEARBOOK, YEARBOOK, 0) != 0);
    CHECK_EQ(platform_truncate_file(GRADUATES, 100), 0);  // cut in place
    f = platform_open_file(ECHO, "w");                  // rewritten in place
    CHECK(f != nullptr);
    if (f) {
        std::fputs("2 0.25\n", f);
        std::fclose(f);
    }
    CHECK_EQ(platform_remove_file(HS_YEARBOOK), 0);  // removed
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年11月駅伝");
}

static void save()
{
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
}

static void load()
{
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
}

// The continue's put-back alone (tests/undo_log_fixture.h).
static void light_load()
{
    CHECK_EQ(light_continue(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
}

static long long kept_log_size()
{
    return platform_file_size("undo/kept.dat");
}

// Saved, played on, continued: every file as at the save, twice over (the
// log starts anew after a continue), and nothing but the log left in undo/.
static void test_lost_play()
{
    saved_play();
    save();
    const Tree at_save = data_tree();
    lost_play();
    CHECK(data_tree() != at_save);
    load();
    check_same(at_save, "first continue");
    CHECK_EQ(kept_log_size(), 256);
    lost_play();
    load();
    check_same(at_save, "second continue");
    int kept_files = 0;
    for (auto it = fs::recursive_directory_iterator("undo"); it != fs::recursive_directory_iterator(); ++it)
        kept_files += it->is_regular_file() && it->path() != "undo/kept.dat";
    CHECK_EQ(kept_files, 0);
}

// A save's own id: the set saved twice over has two.
static SaveId saved_id()
{
    SaveId id;
    CHECK_EQ(read_save_id(&id), 0);
    return id;
}

// A player's copy of the set on disk (its files linked: the commit renames
// new files over the names, so the copy keeps the old ones), or the copy
// put back.
static void copy_set(const char* from, const char* to)
{
    fs::create_directories(to);
    for (const char* name : {"save.dat", "save2.dat", "save3.dat", "save4.dat", "save5.dat", "saveid.dat"}) {
        const std::string src = std::string(from) + "/" + name, dst = std::string(to) + "/" + name;
        std::remove(dst.c_str());
        if (fs::exists(src))
            CHECK_EQ(link(src.c_str(), dst.c_str()), 0);
    }
}

// Save A, play, save B, play on unsaved; A put back and continued brings the
// history back to B's save (B's unsaved play undone: the log belongs to the
// latest save) and tells so; A's play goes on unsaved, and B put back and
// continued still brings B's history back: the log keeps every change until
// the next save. A set without an id is told as such while B's log stands,
// the history B's; one of the earlier version (no id, no log) is given one
// and puts nothing back.
static void test_other_saves()
{
    saved_play();
    save();
    const SaveId a = saved_id();
    copy_set("save", "copy_a");
    lost_play();
    save();
    const SaveId b = saved_id();
    CHECK(std::memcmp(a.bytes, b.bytes, SAVE_ID_BYTES) != 0);
    copy_set("save", "copy_b");
    const Tree at_b = data_tree();
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "3年正月駅伝");
    write_whole(RACE_FILE, "after b");

    copy_set("copy_a", "save");
    load();
    check_same(at_b, "A put back");
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_OTHER_SAVE);
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "2年10月駅伝");
    write_whole(RACE_FILE, "A's play");
    write_whole(WINNERS, "A's play");
    CHECK_EQ(platform_empty_file(GRADUATES), 1);
    copy_set("copy_b", "save");
    load();
    check_same(at_b, "B put back");

    // A set without an id while B's log stands: its id is lost, not an
    // earlier version's; told, the history B's, no id written over it.
    write_whole(RACE_FILE, "after b again");
    std::remove(SAVE_ID_FILE);
    load();
    check_same(at_b, "a set without an id");
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_ID_MISSING);
    SaveId given;
    CHECK_EQ(read_save_id(&given), 1);
    // The earlier version's set: no id and no log; an id is given.
    write_whole(RACE_FILE, "after b again");
    const Tree again = data_tree();
    fs::remove_all("undo");
    undo_forget_memory();
    load();
    check_same(again, "the earlier version's set");
    CHECK_EQ(undo_told_cause, 0);
    CHECK_EQ(read_save_id(&given), 0);
    fs::remove_all("copy_a");
    fs::remove_all("copy_b");
}

// Links the player put at two history files' names after the play: the
// continue takes the names back with files of its own and the files outside
// keep their bytes. During a play, a file with a second name is not written.
static void test_links()
{
    saved_play();
    save();
    const Tree at_save = data_tree();
    lost_play();
    const std::string outside = g_temp_runtime + "/outside.dat", shared = g_temp_runtime + "/shared.dat";
    write_whole("outside.dat", "outside");
    std::remove(CHRONICLE_EKIDEN);
    CHECK_EQ(symlink(outside.c_str(), CHRONICLE_EKIDEN), 0);
    CHECK_EQ(link(GROWN_THEN_REPLACED, shared.c_str()), 0);
    std::string shared_bytes;
    CHECK(read_file(shared, shared_bytes));
    // Nothing is written through the second name.
    FILE* f = open_record_append(GROWN_THEN_REPLACED, 10);
    CHECK(f == nullptr);
    if (f)
        std::fclose(f);
    forget_write_failure();
    // The continue as the player meets it: the link is not the chronicle
    // that grew, whose end is gone, so it is told, counted and left alone,
    // and the game goes on.
    char err[128];
    CHECK_EQ(headless_load_script_text("wait 1000\n", "links", err, sizeof err), 0);
    load_game();
    CHECK_EQ(load_failed, 0);
    CHECK_EQ(undo_put_back_failures, 1);
    CHECK_EQ(undo_failed_errno, ELOOP);
    CHECK(std::strcmp(undo_failed_path, CHRONICLE_EKIDEN) == 0);
    CHECK_EQ(undo_put_back_refused, 0);
    CHECK(shows(100, 300, "記録のファイル1個は、セーブした時の内容に戻せませんでした", kTextRed));
    CHECK(shows(100, 330, "最初のファイル：data/kako/nenpyou_ekiden.dat", kTextGrey));
    CHECK(shows(100, 360, "ファイルの場所にリンクがあります。", kTextGrey));
    CHECK(shows(100, 390, "これらのファイルは今の内容のまま、ゲームを続けます。", kTextGrey));
    std::string bytes;
    CHECK(read_file(outside, bytes) && bytes == "outside");
    CHECK(read_file(shared, bytes) && bytes == shared_bytes);
    struct stat st;
    CHECK(lstat(GROWN_THEN_REPLACED, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1);
    Tree want = at_save, now = data_tree();
    want.erase(CHRONICLE_EKIDEN);
    now.erase(CHRONICLE_EKIDEN);
    CHECK(now == want);
    std::remove(outside.c_str());
    std::remove(shared.c_str());
    std::remove(CHRONICLE_EKIDEN);
}

// A file that grew and was then replaced, with a folder at its name at the
// continue: the continue is refused before anything is read, telling the
// file; once the folder is gone, the next continue brings it back whole and
// cut to its length at the save, and a file put back the first time and
// changed again (a new game's emptying between the two) is put back too.
static void test_put_back_retried()
{
    saved_play();
    save();
    const Tree at_save = data_tree();
    lost_play();
    std::remove(GROWN_THEN_REPLACED);
    fs::create_directories(std::string(GROWN_THEN_REPLACED) + "/inside");
    CHECK_EQ(load_game_files(nullptr), SAVE_HISTORY_KEPT);
    CHECK_EQ(undo_put_back_refused, 1);
    CHECK_EQ(undo_put_back_failures, 1);
    CHECK_EQ(undo_failed_errno, EISDIR);
    CHECK(std::strcmp(undo_failed_path, GROWN_THEN_REPLACED) == 0);
    fs::remove_all(GROWN_THEN_REPLACED);
    write_whole(RACE_FILE, "changed again");
    undo_forget_memory();  // as a new run of the game
    write_whole(RACE_FILE, "and again");
    load();
    check_same(at_save, "put back again");
}

// A new game's emptying that is never saved: the earlier save continues over
// its own history.
static void test_new_game_never_saved()
{
    saved_play();
    light_save();
    const Tree at_save = data_tree();
    undo_play_of_save_on_disk(1);
    CHECK(empty_history_files() >= 0);
    CHECK(undo_keeps_play());
    std::string bytes;
    CHECK(read_file(CHRONICLE_EKIDEN, bytes) && bytes.empty());
    light_load();
    check_same(at_save, "after a new game never saved");
}

// ---- kills -------------------------------------------------------------------

static void put_back_only()
{
    undo_forget_memory();
    SaveId id = {};
    const int id_state = read_save_id(&id);
    (void)undo_put_back_for_load(id_state, id);
}

// The play killed at every probe, each followed by a continue killed at its
// k-th probe, then a whole continue: data/ as at the save every time.
static void test_killed_plays()
{
    saved_play();
    light_save();
    const Tree at_save = data_tree();
    int kills = 0;
    for (int n = 1;; n += 3) {
        const int play_killed = killed_at(n, lost_play);
        kills += play_killed;
        for (int k = 1; k <= 9 && killed_at(k, put_back_only); k += 4) {
        }
        undo_forget_memory();
        light_load();
        check_same(at_save, ("play killed at probe " + std::to_string(n)).c_str());
        if (!play_killed)
            break;
    }
    CHECK(kills >= 10);
}

static void save_b()
{
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
}

// A save killed at each step of its commit and of the log's new start: the
// continue brings data/ to whichever save stands, never undoing one that was
// committed.
static void test_killed_saves()
{
    saved_play();
    save();
    SaveId before = saved_id();
    Tree at_before = data_tree();
    int kills = 0, committed = 0;
    for (int n = 1;; n += 3) {
        saved_play();
        lost_play();
        const Tree played = data_tree();
        const int killed = killed_at(n, save_b);
        kills += killed;
        undo_forget_memory();
        CHECK(recover_save_set() != FILE_SET_PENDING);
        const SaveId now = saved_id();
        const int new_stands = std::memcmp(now.bytes, before.bytes, SAVE_ID_BYTES) != 0;
        committed += new_stands;
        load();
        check_same(new_stands ? played : at_before, ("save killed at probe " + std::to_string(n)).c_str());
        if (!killed)
            break;
        before = now;
        at_before = data_tree();
    }
    CHECK(kills >= 4);
    CHECK(committed >= 2);
}

int main()
{
    if (!enter_journal_runtime())
        return 1;
    test_lost_play();
    test_other_saves();
    test_links();
    test_put_back_retried();
    test_new_game_never_saved();
    test_killed_plays();
    test_killed_saves();
    DxLib_End();
    return check_summary();
}
