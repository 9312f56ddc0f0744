// A save's hand-over of the history's log, through the real save and load:
// the log is on disk before the set is committed (its records and the
// hand-over, its folder and the game's folder synced), or the save is
// refused and told by the log's name; a new log that cannot start leaves
// the old one standing for the next save to hand over; a record holding
// what no change could have kept is damage, told, the rest put back; the
// copy of a file the play grew and then emptied or replaced gives the
// save's bytes even when the grown ones never reached the disk; every
// copy's name in undo/ is synced before its change; a
// refusal whose cause lies in undo/ names undo/; a hand-over behind an
// owner record that cannot be read is told; and the loading text is back
// once the history is.
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/fork_alone.h"
#include "tests/history_tree.h"
#include "tests/read_file.h"
#include "tests/runtime_owner.h"
#include "tests/screen_text.h"
#include "tests/undo_log_fixture.h"
#include "tests/undo_play_fixture.h"
#include "tests/undo_records.h"

namespace fs = std::filesystem;

// ---- every sync the game asks for ----------------------------------------------

// The game's library is linked in whole, so this is the fsync it calls: the
// sync is seen (which file, at what size, in what order) and not made (the
// tests need only what is asked, and when); one file's sync can be made to
// fail.
struct SeenSync {
    dev_t dev;
    ino_t ino;
    off_t size;
};
enum { MAX_SEEN = 4096 };
static SeenSync g_seen[MAX_SEEN];
static int g_num_seen;
static ino_t g_failing_ino;
// The names in undo/ at its last sync: durable there.
static std::set<std::string> g_undo_names_synced;

static void note_undo_names()
{
    g_undo_names_synced.clear();
    if (DIR* d = opendir(UNDO_FOLDER_NAME)) {
        while (const dirent* e = readdir(d))
            g_undo_names_synced.insert(e->d_name);
        closedir(d);
    }
}

extern "C" int fsync(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return -1;
    if (g_failing_ino && st.st_ino == g_failing_ino) {
        errno = EIO;
        return -1;
    }
    if (g_num_seen < MAX_SEEN)
        g_seen[g_num_seen++] = {st.st_dev, st.st_ino, st.st_size};
    struct stat undo;
    if (S_ISDIR(st.st_mode) && stat(UNDO_FOLDER_NAME, &undo) == 0 && undo.st_dev == st.st_dev &&
        undo.st_ino == st.st_ino)
        note_undo_names();
    return 0;
}

// The last sync of the file or folder at path, at its size now for a file
// (-1: none).
static int last_sync_of(const char* path, int whole)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return -1;
    int at = -1;
    for (int i = 0; i < g_num_seen; ++i)
        if (g_seen[i].dev == st.st_dev && g_seen[i].ino == st.st_ino && (!whole || g_seen[i].size == st.st_size))
            at = i;
    return at;
}

// ---- the log ------------------------------------------------------------------

// The log's last record.
static RawRecord last_record()
{
    std::string log;
    RawRecord r;
    std::memset(&r, 0, sizeof r);
    if (read_file(UNDO_LOG_NAME, log) && log.size() >= sizeof r)
        std::memcpy(&r, log.data() + log.size() - sizeof r, sizeof r);
    return r;
}

// ---- the log on disk before the commit -----------------------------------------

static int g_on_disk;  // 1: all was on disk at the commit's first step; -1: not; 0: never looked

// At the commit's first step, before its marker is written: the log's last
// record hands it to the set about to stand, and the log at its whole
// length was synced, its folder and the game's folder after it.
static void look_at_log_before_commit(int point)
{
    if (point != 0 || g_on_disk)
        return;
    std::string id;
    const RawRecord r = last_record();
    const int handed = read_file("save/saveid.dat.tmp", id) && id.size() >= SAVE_ID_BYTES && r.kind == 5 &&
                       std::memcmp(r.id, id.data(), SAVE_ID_BYTES) == 0;
    const int log = last_sync_of(UNDO_LOG_NAME, 1);
    const int folder = last_sync_of(UNDO_FOLDER_NAME, 0), game = last_sync_of(".", 0);
    if (!handed || log < 0 || folder < log || game < log)
        std::fprintf(stderr, "at the commit: hand-over %d, log synced at %d, undo/ at %d, the game's folder at %d\n",
                     handed, log, folder, game);
    g_on_disk = handed && log >= 0 && folder > log && game > log ? 1 : -1;
}

static void test_log_on_disk_before_commit()
{
    fresh_save(save);
    lost_play();
    g_num_seen = 0;
    g_on_disk = 0;
    file_set_probe = look_at_log_before_commit;
    save();
    file_set_probe = nullptr;
    CHECK_EQ(g_on_disk, 1);
}

// A hand-over that cannot be synced refuses the save: nothing committed,
// the earlier set and its log kept, told by the log's name with what helps;
// the next continue undoes the play as ever.
static void test_hand_over_refused()
{
    const Tree at_save = fresh_save(save);
    const SaveId before = saved_id();
    lost_play();
    const Tree played = data_tree();
    struct stat st;
    CHECK_EQ(stat(UNDO_LOG_NAME, &st), 0);
    g_failing_ino = st.st_ino;
    char err[128];
    CHECK_EQ(headless_load_script_text("wait 1000\n", "refused", err, sizeof err), 0);
    game_mode = GAME_MODE_PLAYING;
    holiday_active = 0;
    CHECK_EQ(save_game(), SAVE_FAILED);
    g_failing_ino = 0;
    CHECK_EQ(std::strcmp(undo_refused_path, UNDO_LOG_NAME), 0);
    CHECK_EQ(undo_refused_errno, EIO);
    CHECK(shows(100, 300, "控えの記録に書き込めないため、セーブしませんでした", kTextRed));
    CHECK(shows(100, 330, "ファイル：undo/kept.dat", kTextGrey));
    CHECK(shows(100, 360, "ディスクの読み書きでエラーが起きました。", kTextGrey));
    CHECK(shows(100, 390, "原因を取り除いてから、もう一度セーブしてください。", kTextGrey));
    CHECK(shows(100, 410, "前回のセーブデータは残っています。", kTextGrey));
    CHECK(std::memcmp(saved_id().bytes, before.bytes, SAVE_ID_BYTES) == 0);
    for (const auto& e : fs::directory_iterator("save"))
        CHECK(e.path().extension() != ".tmp");
    check_same(played, "a save refused by its hand-over");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    CHECK_EQ(undo_put_back_failures, 0);
    check_same(at_save, "the continue after a refused save");
}

// A folder's sync that refuses the hand-over is told by that folder: the game's
// folder as itself; undo/ that may be written into but not read (its sync
// opens it for reading) as a refusal to read, with advice that works.
struct FolderSyncCase {
    const char* what;
    mode_t mode;  // undo/'s, as an ordinary user; 0755: the game folder's sync fails instead
    const char* lines[4];  // from (100, 300), a line each 30 pixels down; the first red
};
static const FolderSyncCase* g_sync_case;

// Exit 0 when the save is refused and told as the case says.
static int save_refused_as_told()
{
    char err[128];
    if (headless_load_script_text("wait 1000\n", "sync", err, sizeof err) != 0)
        return 3;
    game_mode = GAME_MODE_PLAYING;
    holiday_active = 0;
    if (save_game() != SAVE_FAILED)
        return 4;
    int failed = 0;
    for (int i = 0; i < 4; ++i)
        if (!shows(100, 300 + 30 * i, g_sync_case->lines[i], i == 0 ? kTextRed : kTextGrey)) {
            std::fprintf(stderr, "%s: line %d not shown\n", g_sync_case->what, i + 1);
            failed = 1;
        }
    return failed ? 5 : 0;
}

static void save_with_undo_locked()
{
    if (!play_as_ordinary_user() || chmod(UNDO_FOLDER_NAME, g_sync_case->mode) != 0)
        _exit(3);
    _exit(save_refused_as_told());
}

static void test_folder_sync_refusals()
{
    static const FolderSyncCase cases[] = {
        {"the game folder's sync failing", 0755,
         {"ゲームのフォルダに書き込めないため、セーブしませんでした", "フォルダ：ゲームのフォルダ",
          "ディスクの読み書きでエラーが起きました。", "原因を取り除いてから、もう一度セーブしてください。"}},
        {"undo/ of mode 0300", 0300,
         {"控えの記録が読めないため、セーブしませんでした", "フォルダ：undo", "読み込みの許可がありません。",
          "読み書きを許可してから、もう一度セーブしてください。"}},
        {"undo/ of mode 000", 0,
         {"控えの記録が読めないため、セーブしませんでした", "フォルダ：undo", "読み込みの許可がありません。",
          "読み書きを許可してから、もう一度セーブしてください。"}},
    };
    for (const FolderSyncCase& c : cases) {
        const Tree at_save = fresh_save();
        const SaveId before = saved_id();
        lost_play();
        g_sync_case = &c;
        if (c.mode == 0755) {
            struct stat st;
            CHECK_EQ(stat(".", &st), 0);
            g_failing_ino = st.st_ino;
            CHECK_EQ(save_refused_as_told(), 0);
            g_failing_ino = 0;
        } else {
            check_child_with_locked(save_with_undo_locked, UNDO_FOLDER_NAME, c.what);
        }
        CHECK(std::memcmp(saved_id().bytes, before.bytes, SAVE_ID_BYTES) == 0);
        CHECK_EQ(light_continue_game(), SAVE_OK);
        CHECK_EQ(undo_put_back_failures, 0);
        check_same(at_save, c.what);
    }
}

// ---- a new log that cannot start -------------------------------------------------

static Tree g_played;

// As an ordinary user, undo/ pinned (it can be neither moved nor written
// into, as a changed permission or a failing disk would do; kept.dat can
// still be written): save Y, whose new log cannot start; in the next run Y
// continued, then saved as X. Exit 0 when all went as the player meets it.
static void saves_with_undo_pinned()
{
    if (!play_as_ordinary_user() || chmod(UNDO_FOLDER_NAME, 0555) != 0)
        _exit(3);
    if (save_game_files(nullptr) != SAVE_OK)
        _exit(4);
    if (continue_game() != SAVE_OK || undo_told_cause != 0 || undo_put_back_failures != 0)
        _exit(5);
    if (data_tree() != g_played)
        _exit(6);
    if (save_game_files(nullptr) != SAVE_OK)
        _exit(7);
    _exit(chmod(UNDO_FOLDER_NAME, 0755) == 0 ? 0 : 8);
}

// Once undo/ works again, the continue of X gives Y's history byte for byte
// (the log on disk handed over by both saves), and the game goes on.
static void test_log_kept_until_a_new_one_stands()
{
    fresh_save(save);
    lost_play();
    g_played = data_tree();
    check_child_with_locked(saves_with_undo_pinned, UNDO_FOLDER_NAME, "saves with undo/ pinned");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    CHECK_EQ(undo_put_back_failures, 0);
    check_same(g_played, "X continued, undo/ working again");
    // Its new log keeps the next play as ever.
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "3年10月駅伝");
    CHECK_EQ(light_continue_game(), SAVE_OK);
    check_same(g_played, "a play after X never saved");
}

// As an ordinary user, undo/ pinned: the save hands the log over, but its new
// start, a kept.dat made in undo/, is refused, and the log is made the new
// set's where it stands; the play's next change of a history file that must
// be kept whole (its copy made in undo/) is refused in the turn, told by the
// folder undo, not by the kept.dat that can be written, with advice that
// works. Exit 0 when so.
static void turn_with_undo_pinned()
{
    if (!play_as_ordinary_user() || chmod(UNDO_FOLDER_NAME, 0555) != 0)
        _exit(3);
    if (save_game_files(nullptr) != SAVE_OK)
        _exit(4);
    forget_write_failure();
    const std::string bytes(300, 'r');
    const FileBlock block = {bytes.data(), bytes.size()};
    if (write_file_blocks(RACE_FILE, &block, 1) == 0)
        _exit(9);
    if (std::strcmp(undo_refused_path, UNDO_FOLDER_NAME) != 0 || undo_refused_errno != EACCES)
        _exit(5);
    char err[128];
    if (headless_load_script_text("tap ENTER\n", "pinned", err, sizeof err) != 0)
        _exit(6);
    tell_write_failure(WRITE_TOLD_IN_TURN);
    if (!shows(80, 315, "undoの書き込みに失敗しました", kTextRed) ||
        !shows(80, 370, "書き込みを許可してからセーブするか、このまま終了してください。", kTextGrey))
        _exit(7);
    _exit(0);
}

static void test_turn_told_by_undo()
{
    fresh_save(save);
    lost_play();
    check_child_with_locked(turn_with_undo_pinned, UNDO_FOLDER_NAME, "a turn with undo/ pinned");
}

// As above, then more saves than memory holds hand-overs, each refused
// after its record (the log's syncs failing); the next run, undo/ still
// pinned, continues Y: the log is Y's, found on disk, so nothing is put
// back over the play Y saved. Exit 0 when so.
static void saves_refused_after_a_pinned_save()
{
    if (!play_as_ordinary_user() || chmod(UNDO_FOLDER_NAME, 0555) != 0)
        _exit(3);
    if (save_game_files(nullptr) != SAVE_OK)
        _exit(4);
    struct stat st;
    if (stat(UNDO_LOG_NAME, &st) != 0)
        _exit(5);
    g_failing_ino = st.st_ino;
    for (int i = 0; i < 20; ++i)
        if (save_game_files(nullptr) != SAVE_FAILED || std::strcmp(undo_refused_path, UNDO_LOG_NAME) != 0)
            _exit(6);
    g_failing_ino = 0;
    if (continue_game() != SAVE_OK || undo_told_cause != 0 || undo_put_back_failures != 0)
        _exit(7);
    _exit(data_tree() == g_played ? 0 : 8);
}

static void test_log_kept_behind_refused_saves()
{
    fresh_save(save);
    lost_play();
    g_played = data_tree();
    check_child_with_locked(saves_refused_after_a_pinned_save, UNDO_FOLDER_NAME, "saves refused after Y");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    check_same(g_played, "Y continued, undo/ working again");
}

// ---- records that hold what no change could keep --------------------------------

// A kept length below nothing or beyond any file, with a check word that
// matches: damage, told; every other record put back and the game going on,
// the next continue too.
static void test_impossible_lengths()
{
    struct Case {
        const char* what;
        long long length;
    };
    static const Case cases[] = {
        {"-1", -1},
        {"the least", LLONG_MIN},
        {"the most", LLONG_MAX},
        {"beyond any file", 1LL << 50},
    };
    int real = 1;  // the first case through the real save and load
    for (const Case& c : cases) {
        const Tree at_save = fresh_save(real ? save : light_save);
        lost_play();
        RawRecord r;
        std::memset(&r, 0, sizeof r);
        r.kind = 3;  // a kept length
        r.length = c.length;
        std::snprintf(r.path, sizeof r.path, "%s", CHRONICLE_EKIDEN);
        append_raw(checked(r));
        for (int time = 1; time <= 2; ++time) {
            CHECK_EQ(real ? continue_game() : light_continue_game(), SAVE_OK);
            const int told = time == 1 ? WRITE_FAILURE_LOG_DAMAGED : 0;
            if (undo_told_cause != told || undo_put_back_failures != 0)
                std::fprintf(stderr, "a kept length of %s, continue %d: told %x, %d files not put back (%s)\n", c.what,
                             time, undo_told_cause, undo_put_back_failures, undo_failed_path);
            CHECK_EQ(undo_put_back_refused, 0);
            CHECK_EQ(undo_told_cause, told);
            CHECK_EQ(undo_put_back_failures, 0);
            check_same(at_save, c.what);
        }
        real = 0;
    }
}

// A kept copy shorter than the file it kept is not put back: told as such,
// the file left as the play made it, every other file back.
static void test_copy_not_whole()
{
    Tree want = fresh_save();
    lost_play();
    const Tree played = data_tree();
    want[RACE_FILE] = played.at(RACE_FILE);
    std::string log;
    CHECK(read_file(UNDO_LOG_NAME, log));
    long long copy = -1;
    for (size_t at = 0; at + sizeof(RawRecord) <= log.size(); at += sizeof(RawRecord)) {
        RawRecord r;
        std::memcpy(&r, log.data() + at, sizeof r);
        if (r.kind == 4 && std::strcmp(r.path, RACE_FILE) == 0)
            copy = (long long)(at / sizeof r);
    }
    CHECK(copy > 0);
    char name[64];
    undo_copy_name(name, (int)sizeof name, copy);
    CHECK_EQ(truncate(name, 2500), 0);
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_refused, 0);
    CHECK_EQ(undo_put_back_failures, 1);
    CHECK_EQ(undo_failed_errno, WRITE_FAILURE_KEPT_CUT);
    CHECK_EQ(std::strcmp(undo_failed_path, RACE_FILE), 0);
    check_same(want, "a kept copy cut short");
}

// ---- a file the play grew, then emptied or replaced ------------------------------

// Appends n bytes to path as the game's writers do.
static void append_to(const char* path, size_t n)
{
    FILE* f = platform_open_file(path, "ab");
    CHECK(f != nullptr);
    if (f) {
        CHECK(std::fwrite(std::string(n, 'g').data(), n, 1, f) == 1);
        CHECK_EQ(std::fclose(f), 0);
    }
}

static void grown_then_emptied()
{
    append_to(YEARBOOK, 5000);
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);
}

static void grown_then_replaced()
{
    append_to(YEARBOOK, 5000);
    write_whole(YEARBOOK, std::string(300, 'r'));
}

static void grown_then_removed()
{
    append_to(YEARBOOK, 5000);
    CHECK_EQ(platform_remove_file(YEARBOOK), 0);
}

static void cut_then_grown_then_emptied()
{
    CHECK_EQ(platform_truncate_file(YEARBOOK, 50), 0);
    append_to(YEARBOOK, 5000);
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);
}

// The emptying told ahead by a step: the copy is the file's second name.
static void grown_then_emptied_by_a_step()
{
    append_to(YEARBOOK, 5000);
    UndoAheadStep step;
    CHECK_EQ(undo_keep_ahead(YEARBOOK, PLATFORM_CHANGE_EMPTIED), 0);
    CHECK_EQ(undo_ahead_on_disk(), 0);
    CHECK_EQ(platform_empty_file(YEARBOOK), 1);
}

// Each copy of path kept in undo/ as a power cut may leave it when the
// bytes the play appended never reached the disk: only the length bytes
// the save had.
static void copies_as_after_a_power_cut(const char* path, long long length)
{
    std::string log;
    CHECK(read_file(UNDO_LOG_NAME, log));
    int found = 0;
    for (size_t at = 0; at + sizeof(RawRecord) <= log.size(); at += sizeof(RawRecord)) {
        RawRecord r;
        std::memcpy(&r, log.data() + at, sizeof r);
        char name[64];
        undo_copy_name(name, (int)sizeof name, (long long)(at / sizeof r));
        struct stat st;
        if (r.kind == 4 && std::strcmp(r.path, path) == 0 && stat(name, &st) == 0) {
            ++found;
            if (st.st_size > length)
                CHECK_EQ(truncate(name, length), 0);
        }
    }
    CHECK_EQ(found, 1);
}

// A file the play grew and then emptied, replaced or removed (cut first or
// not, untold or told ahead): its copy in undo/ may hold all the play wrote
// or, after a power cut, only the save's bytes; either way the continue
// gives the save's bytes exactly.
static void test_copy_of_a_grown_file()
{
    struct Case {
        const char* what;
        void (*play)();
    };
    static const Case cases[] = {
        {"grown then emptied", grown_then_emptied},
        {"grown then replaced", grown_then_replaced},
        {"grown then removed", grown_then_removed},
        {"cut, grown, then emptied", cut_then_grown_then_emptied},
        {"grown then emptied by a step", grown_then_emptied_by_a_step},
    };
    for (const Case& c : cases) {
        for (int power_cut = 0; power_cut <= 1; ++power_cut) {
            const Tree at_save = fresh_save();
            c.play();
            if (power_cut)
                copies_as_after_a_power_cut(YEARBOOK, (long long)at_save.at(YEARBOOK).size());
            CHECK_EQ(light_continue_game(), SAVE_OK);
            if (undo_put_back_failures != 0)
                std::fprintf(stderr, "%s%s: %d files not put back (%s, %x)\n", c.what,
                             power_cut ? ", a power cut after" : "", undo_put_back_failures, undo_failed_path,
                             undo_failed_errno);
            CHECK_EQ(undo_put_back_failures, 0);
            check_same(at_save, c.what);
        }
    }
}

// Every copy put in undo/ has its name there synced before the change it
// keeps the file from: at each history file's emptying or replace, every
// copy's name stands in undo/ as last synced (moved, copied or linked
// there; untold, or told ahead by a step).
static int g_copies_unsynced;

static void look_at_undo_names(const char* path, int change)
{
    if (!undo_history_name(path) || (change != PLATFORM_CHANGE_EMPTIED && change != PLATFORM_CHANGE_REPLACED))
        return;
    DIR* d = opendir(UNDO_FOLDER_NAME);
    if (!d)
        return;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] >= '0' && e->d_name[0] <= '9' && !g_undo_names_synced.count(e->d_name)) {
            std::fprintf(stderr, "%s changed with undo/%s not yet synced\n", path, e->d_name);
            ++g_copies_unsynced;
        }
    }
    closedir(d);
}

static void test_copies_named_on_disk()
{
    fresh_save(save);
    g_undo_names_synced.clear();
    g_copies_unsynced = 0;
    platform_change_probe = look_at_undo_names;
    grown_then_emptied_by_a_step();
    lost_play();
    platform_change_probe = nullptr;
    CHECK_EQ(g_copies_unsynced, 0);
}

// ---- a refusal whose cause lies in undo/ -----------------------------------------

// As an ordinary user, undo/ that may not be written into: the continue is
// refused naming undo/, not the history file whose copy could not be taken
// out of it, with advice that works. Exit 0 when so.
static void continue_with_undo_unwritable()
{
    if (!play_as_ordinary_user() || chmod(UNDO_FOLDER_NAME, 0555) != 0)
        _exit(3);
    new_run();
    char err[128];
    if (headless_load_script_text("wait 1000\n", "unwritable", err, sizeof err) != 0)
        _exit(4);
    load_game();
    if (!load_failed || !undo_put_back_refused || undo_failed_errno != EACCES ||
        std::strcmp(undo_failed_path, UNDO_FOLDER_NAME) != 0)
        _exit(5);
    if (!shows(100, 300, "控えの記録を使えないため、記録のファイルをセーブした時の内容に戻せませんでした", kTextRed) ||
        !shows(100, 330, "フォルダ：undo", kTextGrey) || !shows(100, 360, "書き込みの許可がありません。", kTextGrey) ||
        !shows(100, 390, "ゲームはまだ読み込んでいません。書き込みを許可してから、もう一度「つづきから始める」を選ぶと、",
               kTextGrey))
        _exit(6);
    _exit(0);
}

static void test_refusal_names_undo()
{
    const Tree at_save = fresh_save();
    lost_play();
    check_child_with_locked(continue_with_undo_unwritable, UNDO_FOLDER_NAME, "undo/ unwritable");
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    check_same(at_save, "undo/ writable again");
}

// ---- a hand-over behind an owner record that cannot be read ----------------------

// A save killed as its commit returned, its log's owner record damaged: the
// start leaves it be, and the continue hands it over (nothing put back: the
// play was saved) and tells the damage, and that nothing was put back.
static void test_hand_over_with_garbled_owner()
{
    fresh_save(save);
    lost_play();
    const Tree played = data_tree();
    SaveId id;
    CHECK_EQ(new_save_id(&id), 0);
    CHECK_EQ(undo_save_coming(id), 0);
    CHECK_EQ(write_save_id_file(id), 0);
    FILE* f = std::fopen(UNDO_LOG_NAME, "r+b");
    CHECK(f != nullptr);
    if (f) {
        const unsigned char garble[8] = {0xde, 0xad, 0xbe, 0xef, 0xde, 0xad, 0xbe, 0xef};
        CHECK_EQ(std::fseek(f, 16, SEEK_SET), 0);  // the owner's id
        CHECK_EQ(std::fwrite(garble, sizeof garble, 1, f), 1u);
        std::fclose(f);
    }
    const long long size = platform_file_size(UNDO_LOG_NAME);
    new_run();
    CHECK_EQ(platform_file_size(UNDO_LOG_NAME), size);
    char err[128];
    CHECK_EQ(headless_load_script_text("wait 1000\n", "garbled", err, sizeof err), 0);
    load_game();
    CHECK_EQ(load_failed, 0);
    CHECK(shows(100, 300, "控えの記録に、使えない部分がありました", kTextRed));
    CHECK(shows(100, 330, "控えの記録（undo/kept.dat）の一部が、ゲームの書いた内容ではありません。", kTextGrey));
    CHECK(shows(100, 360, "控えの記録はこのセーブデータまでのプレイのもので、戻すファイルはありませんでした。", kTextGrey));
    CHECK(shows(100, 380, "記録のファイルは今の内容のまま、ゲームを続けます。", kTextGrey));
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_LOG_DAMAGED);
    CHECK_EQ(undo_put_back_failures, 0);
    check_same(played, "a hand-over behind a garbled owner");
    CHECK_EQ(light_continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    check_same(played, "the next continue");
}

// ---- the loading screen after the put-back ---------------------------------------

// Once every file is back, the loading text stands again while the save is
// read: the counter's last figure is no sign of life.
static void test_loading_text_after_put_back()
{
    fresh_save(save);
    lost_play();
    new_run();
    char err[128];
    CHECK_EQ(headless_load_script_text("wait 1000\n", "loading", err, sizeof err), 0);
    load_game();
    CHECK_EQ(load_failed, 0);
    CHECK_EQ(undo_told_cause, 0);
    CHECK(shows(240, 372, "走り込み中です… 長時間かかる可能性があります", kTextGrey));
}

int main()
{
    // The syncs are asked for, and seen here.
    unsetenv("KORI_TEST_NO_SYNC");
    if (!enter_journal_runtime())
        return 1;
    test_log_on_disk_before_commit();
    test_hand_over_refused();
    test_folder_sync_refusals();
    test_log_kept_until_a_new_one_stands();
    test_turn_told_by_undo();
    test_log_kept_behind_refused_saves();
    test_impossible_lengths();
    test_copy_not_whole();
    test_copy_of_a_grown_file();
    test_copies_named_on_disk();
    test_refusal_names_undo();
    test_hand_over_with_garbled_owner();
    test_loading_text_after_put_back();
    DxLib_End();
    return check_summary();
}
