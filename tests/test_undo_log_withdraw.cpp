// A save that is refused or cut short never leaves the log handed to a set
// nothing on disk carries, through the real save and load: a refused
// commit's hand-over is cut, on disk, before its temporaries go (a cut that
// fails or a kill between the steps leaves what the next start withdraws);
// a log that arrives ending in hand-overs to another set is withdrawn where
// the disk shows that set never committed, and otherwise left to the
// player's word; a damaged id file with no log standing is made anew and
// told, so that the play from there is kept; and every step of a save that
// refuses it names its cause.
#include <errno.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/game_values.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/write_failure.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/cut_fails.h"
#include "tests/fork_alone.h"
#include "tests/history_tree.h"
#include "tests/read_file.h"
#include "tests/screen_text.h"
#include "tests/undo_log_fixture.h"
#include "tests/undo_play_fixture.h"
#include "tests/undo_records.h"

namespace fs = std::filesystem;

// ---- the calls the game makes ------------------------------------------------------

// The game's library is linked in whole, so this is the fsync it calls: the
// sync of a file whose name ends in a given tail fails (the next cut can be
// made to fail too: tests/cut_fails.h).
static const char* g_sync_fails_at;

extern "C" int fsync(int fd)
{
    if (g_sync_fails_at) {
        char link[64], path[PATH_MAX];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = readlink(link, path, sizeof path - 1);
        if (n > 0) {
            path[n] = 0;
            const size_t tail = std::strlen(g_sync_fails_at);
            if ((size_t)n >= tail && std::strcmp(path + n - tail, g_sync_fails_at) == 0) {
                errno = EIO;
                return -1;
            }
        }
    }
    return 0;
}

static const char MARKER_TEMP[] = "save/commit.dat.tmp";

static bool temporaries_left()
{
    for (const char* dir : {"save", "settei"})
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".tmp")
                return true;
    return false;
}

// The log ends in a hand-over (kind 5).
static bool log_ends_in_hand_over()
{
    std::string log;
    if (!read_file(UNDO_LOG_NAME, log) || log.size() < sizeof(RawRecord))
        return false;
    RawRecord r;
    std::memcpy(&r, log.data() + log.size() - sizeof r, sizeof r);
    return r.kind == 5;
}

// ---- a refused commit ---------------------------------------------------------------

// The commit is refused: a folder stands at its marker's temporary.
static void refuse_commits(bool refuse)
{
    std::error_code ec;
    if (refuse)
        fs::create_directory(MARKER_TEMP, ec);
    else
        fs::remove_all(MARKER_TEMP, ec);
}

// Where a kill comes after the refused commit: at the hand-over's cut, at
// the first temporary's removal, at the id's temporary's removal.
static const char* g_kill_at;

static void refused_save_killed()
{
    platform_change_probe = [](const char* path, int) {
        if (std::strcmp(path, g_kill_at) == 0)
            _exit(0);
    };
    save_game_files(nullptr);
    _exit(1);  // never reached the kill
}

// A play saved where the commit is refused: the save says so and names the
// marker; the hand-over's cut then works, fails once, or a kill comes
// between the steps after the refusal. The next run's continue gives the
// saved history (the play never saved is gone), the log no longer ends in
// the refused set's hand-over, and no temporary stays.
static void test_refused_commit()
{
    static const struct {
        const char* what;
        int cut_fails;
        const char* kill_at;  // nullptr: no kill
    } cases[] = {
        {"the cut works", 0, nullptr},
        {"the cut fails", EIO, nullptr},
        {"a kill at the cut", 0, UNDO_LOG_NAME},
        {"a kill at the first temporary's removal", 0, "settei/nenpyouichi_inkare.dat.tmp"},
        {"a kill at the id's temporary's removal", 0, "save/saveid.dat.tmp"},
    };
    for (const auto& c : cases) {
        const Tree at_save = fresh_save(save);
        const SaveId before = saved_id();
        lost_play();
        refuse_commits(true);
        if (c.kill_at) {
            g_kill_at = c.kill_at;
            const int status = in_child(refused_save_killed);
            if (status != 0)
                std::fprintf(stderr, "%s: the child ended with %d\n", c.what, status);
            CHECK_EQ(status, 0);
        } else {
            g_cut_fails_with = c.cut_fails;
            CHECK_EQ(save_game_files(nullptr), SAVE_FAILED);
            g_cut_fails_with = 0;
            CHECK_EQ(std::strcmp(save_refused_path, SAVE_COMMIT_MARKER), 0);
            CHECK_EQ(save_refused_errno, EISDIR);
        }
        refuse_commits(false);
        CHECK(std::memcmp(saved_id().bytes, before.bytes, SAVE_ID_BYTES) == 0);
        const int result = continue_game();
        if (result != SAVE_OK)
            std::fprintf(stderr, "%s: the continue gave %d, told %d at %s\n", c.what, result, undo_failed_errno,
                         undo_failed_path);
        CHECK_EQ(result, SAVE_OK);
        CHECK_EQ(undo_told_cause, 0);
        CHECK(!log_ends_in_hand_over());
        CHECK(!temporaries_left());
        check_same(at_save, c.what);
    }
}

// ---- a log that arrives handed to another set ---------------------------------------

static void append_hand_overs(int count)
{
    SaveId other;
    CHECK_EQ(new_save_id(&other), 0);
    RawRecord r;
    std::memset(&r, 0, sizeof r);
    r.kind = 5;
    std::memcpy(r.id, other.bytes, sizeof r.id);
    for (int i = 0; i < count; ++i)
        append_raw(checked(r));
}

// The continue's screen, its script of input run.
static void continue_on_screen(const char* script)
{
    char err[128];
    CHECK_EQ(headless_load_script_text(script, "continue", err, sizeof err), 0);
    game_mode = GAME_MODE_NONE;
    new_run();
    load_game();
}

// A log received with a hand-over to another set appended: one alone never
// committed, and is withdrawn at the continue, silently; two may be of a
// set committed later, told as such, and withdrawn when the player says no
// such save stands (メニューに戻る leaves all as it was).
static void test_received_hand_overs()
{
    Tree at_save = fresh_save(save);
    lost_play();
    append_hand_overs(1);
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    check_same(at_save, "a lone hand-over to another set");

    at_save = fresh_save(save);
    lost_play();
    const Tree played = data_tree();
    append_hand_overs(2);
    continue_on_screen("wait 1000\nclick 150 538\nwait 300\n");
    CHECK_EQ(load_failed, 1);
    CHECK_EQ(undo_failed_errno, WRITE_FAILURE_HANDED_ELSEWHERE);
    CHECK(shows(100, 530, "メニューに戻る", kTextGreen));
    CHECK(shows(100, 570, "控えの記録を戻す", kTextGreen));
    check_same(played, "two hand-overs, the menu chosen");
    CHECK(log_ends_in_hand_over());

    continue_on_screen("wait 1000\nclick 150 578\nwait 300\n");
    CHECK_EQ(load_failed, 0);
    CHECK_EQ(undo_told_cause, 0);
    CHECK(!log_ends_in_hand_over());
    check_same(at_save, "two hand-overs, withdrawn by the player");
}

// ---- a damaged id file --------------------------------------------------------------

// No log standing (the earlier version's set, or undo/ gone), the id file
// cut short: the continue makes it anew and tells so, and the play after it
// is kept, so that the next continue puts it back.
static void test_damaged_id()
{
    const Tree at_save = fresh_save(save);
    platform_wait_for_removals();
    fs::remove_all("undo");
    fs::resize_file(SAVE_ID_FILE, 8);
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_ID_RENEWED);
    SaveId id;
    CHECK_EQ(read_save_id(&id), 0);
    lost_play();
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    check_same(at_save, "a play after a damaged id file");
}

// ---- every refusal of a save names its cause ----------------------------------------

// A save refused at one of its own steps: the screen names the file (or
// folder) that refused, the cause, advice and that the earlier set stands.
static void test_save_refusals_told()
{
    static const struct {
        const char* what;
        const char* sync_fails;  // the tail of the file whose sync fails
        const char* folder_at;   // a folder made at this name
        const char* shown;
        const char* cause;
        const char* advice;
    } cases[] = {
        {"a save file's sync", "save/save4.dat.tmp", nullptr, "ファイル：save/save4.dat.tmp",
         "ディスクの読み書きでエラーが起きました。", "原因を取り除いてから、もう一度セーブしてください。"},
        {"the id's sync", "save/saveid.dat.tmp", nullptr, "ファイル：save/saveid.dat.tmp",
         "ディスクの読み書きでエラーが起きました。", "原因を取り除いてから、もう一度セーブしてください。"},
        {"a save file's create", nullptr, "save/save.dat.tmp", "ファイル：save/save.dat.tmp",
         "ファイルの場所にフォルダがあります。", "その場所にあるものを移してから、もう一度セーブしてください。"},
        {"the commit's marker", nullptr, MARKER_TEMP, "ファイル：save/commit.dat",
         "ファイルの場所にフォルダがあります。", "その場所にあるものを移してから、もう一度セーブしてください。"},
    };
    for (const auto& c : cases) {
        const Tree at_save = fresh_save(save);
        lost_play();
        const Tree played = data_tree();
        if (c.folder_at)
            fs::create_directory(c.folder_at);
        g_sync_fails_at = c.sync_fails;
        char err[128];
        CHECK_EQ(headless_load_script_text("wait 1000\n", "refused", err, sizeof err), 0);
        game_mode = GAME_MODE_PLAYING;
        holiday_active = 0;
        CHECK_EQ(save_game(), SAVE_FAILED);
        g_sync_fails_at = nullptr;
        if (c.folder_at)
            fs::remove_all(c.folder_at);
        const bool told = shows(100, 300, "セーブデータを書き込めないため、セーブしませんでした", kTextRed) &&
                          shows(100, 330, c.shown, kTextGrey) && shows(100, 360, c.cause, kTextGrey) &&
                          shows(100, 390, c.advice, kTextGrey) &&
                          shows(100, 410, "前回のセーブデータは残っています。", kTextGrey);
        if (!told)
            std::fprintf(stderr, "%s: not told (%s, %d)\n", c.what, save_refused_path, save_refused_errno);
        CHECK(told);
        CHECK(!temporaries_left());
        check_same(played, c.what);
        CHECK_EQ(continue_game(), SAVE_OK);
        check_same(at_save, c.what);
    }
}

int main()
{
    // The syncs are asked for, and seen here.
    unsetenv("KORI_TEST_NO_SYNC");
    if (!enter_journal_runtime())
        return 1;
    test_refused_commit();
    test_received_hand_overs();
    test_damaged_id();
    test_save_refusals_told();
    DxLib_End();
    return check_summary();
}
