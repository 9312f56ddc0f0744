// Whom the history's log belongs to, and what is on disk when, through the
// real save and load: a save whose new log cannot start still makes the log
// its own, so that an older copy of save/ loaded later never brings the play
// it saved back; a put-back that fails for a cause outside its record keeps
// the log for the next continue, whatever the errno; a save puts the history
// the play wrote on disk before its commit; a new game has the records of
// every file it empties on disk before it empties the first.
#include <errno.h>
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
#include "menu/history_files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/cut_fails.h"
#include "tests/fork_alone.h"
#include "tests/history_tree.h"
#include "tests/loadable_world.h"
#include "tests/read_file.h"
#include "tests/runtime_owner.h"
#include "tests/screen_text.h"
#include "tests/undo_log_fixture.h"
#include "tests/undo_play_fixture.h"
#include "tests/undo_records.h"

namespace fs = std::filesystem;

// ---- the calls the game makes, seen ---------------------------------------------

// The game's library is linked in whole, so these are the calls it makes:
// each sync is seen (which file, at what size, or which file system) and
// not made; the next cut can be made to fail with a given errno.
struct Seen {
    int whole_system;  // a syncfs
    dev_t dev;
    ino_t ino;
    off_t size;
};
enum { MAX_SEEN = 1 << 16 };
// A real save of a world made anew: a continue refused earlier in the run
// lets the world go, as the game does, and a world let go saves no set that
// loads.
static Tree fresh_real_save()
{
    make_plain_loadable_world(2);
    return fresh_save(save);
}

static Seen g_seen[MAX_SEEN];
static int g_num_seen;
static int g_system_sync_fails_with;

static void see(int fd, int whole_system)
{
    struct stat st;
    if (fstat(fd, &st) == 0 && g_num_seen < MAX_SEEN)
        g_seen[g_num_seen++] = {whole_system, st.st_dev, st.st_ino, st.st_size};
}

static ino_t g_fsync_fails_at;  // the inode whose sync fails (0: none), with g_fsync_fails_with
static int g_fsync_fails_with;

extern "C" int fsync(int fd)
{
    struct stat st;
    if (g_fsync_fails_at && fstat(fd, &st) == 0 && st.st_ino == g_fsync_fails_at) {
        errno = g_fsync_fails_with;
        return -1;
    }
    see(fd, 0);
    return 0;
}

extern "C" int syncfs(int fd)
{
    if (g_system_sync_fails_with) {
        errno = g_system_sync_fails_with;
        return -1;
    }
    see(fd, 1);
    return 0;
}

// The last sync of the file at path at its size now, or (whole_system) of
// the whole file system path is on: its place among the calls seen (-1:
// none).
static int last_sync_of(const char* path, int whole_system)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return -1;
    int at = -1;
    for (int i = 0; i < g_num_seen; ++i)
        if (g_seen[i].whole_system == whole_system && g_seen[i].dev == st.st_dev &&
            (whole_system || (g_seen[i].ino == st.st_ino && g_seen[i].size == st.st_size)))
            at = i;
    return at;
}

// ---- a save whose new log cannot start, then an older copy loaded ------------------

static Tree g_played;

// As an ordinary user, undo/ pinned as Y is saved: it can be neither moved
// nor written into (kept.dat still can be). Exit 0 when Y was saved.
static void save_with_undo_pinned()
{
    if (!play_as_ordinary_user() || chmod(UNDO_FOLDER_NAME, 0555) != 0)
        _exit(3);
    _exit(save_game_files(nullptr) == SAVE_OK ? 0 : 4);
}

static void move_folder(const char* from, const char* to)
{
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::rename(from, to, ec);
    CHECK(!ec);
}

// The season's save O copied aside to save_o, a month played (g_played),
// then Y saved by save_y in a child with undo/ locked.
static void older_copy_then(void (*save_y)(), const char* what)
{
    fresh_real_save();
    std::error_code ec;
    fs::remove_all("save_o", ec);
    fs::copy("save", "save_o", fs::copy_options::recursive, ec);
    CHECK(!ec);
    lost_play();
    g_played = data_tree();
    check_child_with_locked(save_y, UNDO_FOLDER_NAME, what);
}

// The season's save O copied aside, a month played, Y saved while its log
// cannot start anew; undo/ working again, O's copy is put back and
// continued, then Y's: data/ holds Y's history byte for byte each time,
// the first told as an older save.
static void test_older_copy_after_pinned_save()
{
    older_copy_then(save_with_undo_pinned, "Y saved with undo/ pinned");
    move_folder("save", "save_y");
    move_folder("save_o", "save");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_OTHER_SAVE);
    check_same(g_played, "the season's copy continued after Y");
    move_folder("save_y", "save");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_told_cause, 0);
    check_same(g_played, "Y continued after the season's copy");
    // Y's log keeps its next play as ever.
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "3年10月駅伝");
    write_whole(RACE_FILE, "lost");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    check_same(g_played, "a play of Y never saved");
}

// ---- the log made the saved set's where it stands ----------------------------------

static std::string log_bytes()
{
    std::string bytes;
    CHECK(read_file(UNDO_LOG_NAME, bytes));
    return bytes;
}

static RawRecord record_at(const std::string& log, long long from_end)
{
    RawRecord r;
    std::memset(&r, 0, sizeof r);
    const long long n = (long long)(log.size() / sizeof r) - from_end;
    if (n >= 0)
        std::memcpy(&r, log.data() + n * sizeof r, sizeof r);
    return r;
}

static long long g_log_size_at_commit;
static RawRecord g_last_at_commit[2];

// At the commit's first step: the log as the save's hand-over left it.
static void look_at_hand_over(int point)
{
    if (point != 0 || g_log_size_at_commit >= 0)
        return;
    const std::string log = log_bytes();
    g_log_size_at_commit = (long long)log.size();
    g_last_at_commit[0] = record_at(log, 2);
    g_last_at_commit[1] = record_at(log, 1);
}

// As an ordinary user, undo/ pinned: Y is saved, its log cannot start anew.
static void save_pinned_looking()
{
    if (!play_as_ordinary_user() || chmod(UNDO_FOLDER_NAME, 0555) != 0)
        _exit(3);
    g_log_size_at_commit = -1;
    file_set_probe = look_at_hand_over;
    const int saved = save_game_files(nullptr);
    file_set_probe = nullptr;
    const SaveId y = saved_id();
    const RawRecord coming = checked([&] {
        RawRecord r;
        std::memset(&r, 0, sizeof r);
        r.kind = 5;
        std::memcpy(r.id, y.bytes, sizeof r.id);
        return r;
    }());
    // The hand-over is written twice, the second the owner record's room.
    for (const RawRecord& r : g_last_at_commit)
        if (std::memcmp(&r, &coming, sizeof r) != 0)
            _exit(5);
    _exit(saved == SAVE_OK ? 0 : 4);
}

// The log's last records after the set with id was made its owner where the
// log stands: the hand-over, then the owner record over the room the second
// hand-over took, the log no longer than that.
static void check_owned_in_room(const SaveId& id, long long size_before, const char* what)
{
    const std::string log = log_bytes();
    RawRecord coming, owner;
    std::memset(&coming, 0, sizeof coming);
    coming.kind = 5;
    std::memcpy(coming.id, id.bytes, sizeof coming.id);
    owner = coming;
    owner.kind = 1;
    coming = checked(coming);
    owner = checked(owner);
    const RawRecord last[2] = {record_at(log, 2), record_at(log, 1)};
    const int ok = (long long)log.size() == size_before + 2 * UNDO_RECORD_BYTES &&
                   std::memcmp(&last[0], &coming, sizeof coming) == 0 && std::memcmp(&last[1], &owner, sizeof owner) == 0;
    if (!ok)
        std::fprintf(stderr, "%s: the log is %zu bytes (%lld before the save), ends in kinds %d, %d\n", what, log.size(),
                     size_before, last[0].kind, last[1].kind);
    CHECK(ok);
}

// As an ordinary user, undo/ pinned and kept.dat refusing writes from the
// commit on: Y is saved with its log made its own nowhere.
static void save_owned_nowhere()
{
    if (!play_as_ordinary_user() || chmod(UNDO_FOLDER_NAME, 0555) != 0)
        _exit(3);
    file_set_probe = [](int point) {
        if (point == 0)
            chmod(UNDO_LOG_NAME, 0444);
    };
    _exit(save_game_files(nullptr) == SAVE_OK ? 0 : 4);
}

// As an ordinary user, undo/ pinned still: a new run of the game.
static void new_run_pinned()
{
    if (!play_as_ordinary_user() || chmod(UNDO_FOLDER_NAME, 0555) != 0)
        _exit(3);
    new_run();
    _exit(0);
}

// Y saved while its log cannot start anew: the owner record takes the room
// of its second hand-over, in the run that saved and, where that run could
// write it nowhere, in the next one, which finds the room on disk.
static void test_owner_record_in_its_room()
{
    fresh_save();
    lost_play();
    long long before = (long long)log_bytes().size();
    check_child_with_locked(save_pinned_looking, UNDO_FOLDER_NAME, "Y saved with undo/ pinned");
    check_owned_in_room(saved_id(), before, "the run that saved");

    fresh_save();
    lost_play();
    before = (long long)log_bytes().size();
    check_child_with_locked(save_owned_nowhere, UNDO_FOLDER_NAME, "Y saved with its log owned nowhere");
    CHECK_EQ(chmod(UNDO_LOG_NAME, 0644), 0);
    CHECK_EQ((long long)log_bytes().size(), before + 2 * UNDO_RECORD_BYTES);
    check_child_with_locked(new_run_pinned, UNDO_FOLDER_NAME, "a new run with undo/ pinned");
    check_owned_in_room(saved_id(), before, "the next run");
}

// The same as test_older_copy_after_pinned_save, but the log can be made Y's
// nowhere (kept.dat takes no write after the hand-over): the season's copy
// is refused, nothing changed, and told why; Y's continue then gives its
// history.
static void test_older_copy_after_save_owned_nowhere()
{
    older_copy_then(save_owned_nowhere, "Y saved with its log owned nowhere");
    CHECK_EQ(chmod(UNDO_LOG_NAME, 0644), 0);
    move_folder("save", "save_y");
    move_folder("save_o", "save");
    CHECK_EQ(continue_game(), SAVE_HISTORY_KEPT);
    CHECK_EQ(undo_failed_errno, WRITE_FAILURE_HANDED_ELSEWHERE);
    CHECK_EQ(std::strcmp(undo_failed_path, UNDO_LOG_NAME), 0);
    check_same(g_played, "the season's copy continued after Y");
    move_folder("save_y", "save");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_told_cause, 0);
    check_same(g_played, "Y continued after the season's copy");
}

// ---- the owner record that counts ---------------------------------------------------

static RawRecord raw(int kind, const unsigned char* id, const char* path, long long length)
{
    RawRecord r;
    std::memset(&r, 0, sizeof r);
    r.kind = kind;
    if (id)
        std::memcpy(r.id, id, sizeof r.id);
    if (path)
        std::snprintf(r.path, sizeof r.path, "%s", path);
    r.length = length;
    return r;
}

// A log whose first record is garbled, then a whole owner record, a play's
// record and the hand-over to the set on disk: the log is that set's, the
// part that counts whole: nothing put back, nothing told.
static void test_owner_that_counts()
{
    const Tree at_save = fresh_save();
    SaveId y, x;
    CHECK_EQ(new_save_id(&y), 0);
    CHECK_EQ(new_save_id(&x), 0);
    CHECK_EQ(std::remove(UNDO_LOG_NAME), 0);
    RawRecord garbled;
    std::memset(&garbled, 0x5a, sizeof garbled);
    append_raw(garbled);
    append_raw(checked(raw(1, x.bytes, nullptr, 0)));
    append_raw(checked(raw(3, nullptr, CHRONICLE_EKIDEN, 1)));
    append_raw(checked(raw(5, y.bytes, nullptr, 0)));
    append_raw(checked(raw(5, y.bytes, nullptr, 0)));
    CHECK_EQ(write_save_id_file(y), 0);
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_told_cause, 0);
    check_same(at_save, "a log handed to the set, its first record garbled");
}

// An owner record later in the log without a check word (only the earlier
// version's first record carries none) is no owner: the play before it is
// put back, and the log told damaged.
static void test_later_owner_without_check()
{
    const Tree at_save = fresh_save();
    lost_play();
    SaveId z;
    CHECK_EQ(new_save_id(&z), 0);
    append_raw(raw(1, z.bytes, nullptr, 0));
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_told_cause, WRITE_FAILURE_LOG_DAMAGED);
    check_same(at_save, "a later owner record with no check word");
}

// ---- a put-back that fails for a cause outside its record --------------------------

// The continue's first cut of a grown history file fails once: the continue
// is refused and the log kept, and the next one gives the save's bytes.
static void test_put_back_failing_once()
{
    static const struct {
        const char* what;
        int err;
    } causes[] = {
        {"a disk error", EIO},
        {"a stale network handle", ESTALE},
        {"a network time-out", ETIMEDOUT},
        {"a remote disk error", EREMOTEIO},
        {"an invalid argument", EINVAL},
        {"a file too large", EFBIG},
    };
    int real = 1;  // the first case through the real load
    for (const auto& c : causes) {
        const Tree at_save = fresh_save(real ? save : light_save);
        lost_play();
        const Tree played = data_tree();
        g_cut_fails_with = c.err;
        const int first = real ? continue_game() : light_continue_game();
        if (first != SAVE_HISTORY_KEPT || undo_failed_errno != c.err)
            std::fprintf(stderr, "%s: the continue gave %d, told %d at %s\n", c.what, first, undo_failed_errno,
                         undo_failed_path);
        CHECK_EQ(first, SAVE_HISTORY_KEPT);
        CHECK_EQ(undo_put_back_refused, 1);
        CHECK_EQ(undo_failed_errno, c.err);
        CHECK_EQ(std::strcmp(undo_failed_path, CHRONICLE_EKIDEN), 0);
        CHECK(data_tree() != played);  // the rest is back already
        CHECK_EQ(g_cut_fails_with, 0);
        CHECK_EQ(real ? continue_game() : light_continue_game(), SAVE_OK);
        CHECK_EQ(undo_put_back_failures, 0);
        CHECK_EQ(undo_told_cause, 0);
        check_same(at_save, c.what);
        real = 0;
    }
}

// The refused continue's screen gives advice that works for the cause: the
// network looked at, or the game's folder copied to a disk that takes what
// this one cannot.
static void test_refused_continue_advice()
{
    static const struct {
        int err;
        const char* cause;
        const char* advice;
    } cases[] = {
        {ESTALE, "ネットワーク上のディスクとの読み書きに失敗しました。",
         "ゲームはまだ読み込んでいません。ネットワークの接続を確かめてから、もう一度「つづきから始める」を選ぶと、"},
        {EINVAL, "このファイルシステムでは、その名前や書き込みが使えません。",
         "ゲームはまだ読み込んでいません。ゲームのフォルダごと別のディスクにコピーし、"},
    };
    for (const auto& c : cases) {
        fresh_save(light_save);
        lost_play();
        new_run();
        char err[128];
        CHECK_EQ(headless_load_script_text("wait 1000\n", "refused", err, sizeof err), 0);
        g_cut_fails_with = c.err;
        load_game();
        CHECK(load_failed);
        CHECK_EQ(undo_put_back_refused, 1);
        CHECK(shows(100, 360, c.cause, kTextGrey));
        if (!shows(100, 390, c.advice, kTextGrey))
            std::fprintf(stderr, "errno %d: other advice\n", c.err);
        CHECK(shows(100, 390, c.advice, kTextGrey));
    }
}

// ---- the history on disk before the commit ---------------------------------------

static int g_on_disk;  // 1: all was on disk at the commit's first step; -1: not; 0: never looked

// At the commit's first step: the file systems of the history folders the
// play wrote in were synced after the play's last write, the log's too.
static void look_before_commit(int point)
{
    if (point != 0 || g_on_disk)
        return;
    const int log = last_sync_of(UNDO_LOG_NAME, 0);
    int ok = log >= 0;
    for (const char* folder : {"data/kako", "data/kako/ekiden10", "data/tenki", "."}) {
        const int at = last_sync_of(folder, 1);
        if (at < 0)
            std::fprintf(stderr, "at the commit: %s's file system never synced\n", folder);
        ok = ok && at >= 0;
    }
    g_on_disk = ok ? 1 : -1;
}

static void test_history_on_disk_before_commit()
{
    fresh_real_save();
    lost_play();
    g_num_seen = 0;
    g_on_disk = 0;
    file_set_probe = look_before_commit;
    save();
    file_set_probe = nullptr;
    CHECK_EQ(g_on_disk, 1);
}

// The disk cannot take what the play wrote (its file system's sync fails):
// the save is refused, nothing committed, told by the folder with the
// cause; the next continue undoes the play as ever.
static void test_history_sync_refused()
{
    const Tree at_save = fresh_real_save();
    const SaveId before = saved_id();
    lost_play();
    const Tree played = data_tree();
    char err[128];
    CHECK_EQ(headless_load_script_text("wait 1000\n", "refused", err, sizeof err), 0);
    game_mode = GAME_MODE_PLAYING;
    holiday_active = 0;
    g_system_sync_fails_with = EIO;
    CHECK_EQ(save_game(), SAVE_FAILED);
    g_system_sync_fails_with = 0;
    CHECK(shows(100, 300, "ゲームのフォルダに書き込めないため、セーブしませんでした", kTextRed));
    CHECK(shows(100, 330, "フォルダ：ゲームのフォルダ", kTextGrey));
    CHECK(shows(100, 360, "ディスクの読み書きでエラーが起きました。", kTextGrey));
    CHECK(shows(100, 410, "前回のセーブデータは残っています。", kTextGrey));
    CHECK(std::memcmp(saved_id().bytes, before.bytes, SAVE_ID_BYTES) == 0);
    check_same(played, "a save refused by the history's disk");
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_told_cause, 0);
    check_same(at_save, "the continue after it");
}

// As an ordinary user, a history folder the game writes into but may not
// list: the save still goes through (every file system synced). Exit 0
// when so.
static void save_with_unlisted_folder()
{
    if (!play_as_ordinary_user() || chmod("data/tenki", 0300) != 0)
        _exit(3);
    write_whole(YEARBOOK, "written where nothing can be listed");
    _exit(save_game_files(nullptr) == SAVE_OK ? 0 : 4);
}

static void test_unlisted_history_folder()
{
    fresh_save(light_save);
    check_child_with_locked(save_with_unlisted_folder, "data/tenki", "a save with data/tenki unlisted");
}

// A history folder whose path cannot be looked up: nothing can have been
// written under it, so the save goes through as over a missing one.
static const char* g_unsearchable;  // made so by the child, as an ordinary user

static void save_with_unsearchable_parent()
{
    if (!play_as_ordinary_user() || chmod(g_unsearchable, 0600) != 0)
        _exit(3);
    _exit(save_game_files(nullptr) == SAVE_OK ? 0 : 4);
}

static void test_history_folder_not_looked_up()
{
    static const struct {
        const char* what;
        const char* folder;  // taken away and replaced
        int link_to_itself;  // else a file at its name
    } cases[] = {
        {"a file at a parent folder's name", "data/hyoukousa", 0},
        {"a link to itself at a parent folder", "data/hyoukousa", 1},
    };
    for (const auto& c : cases) {
        fresh_save(light_save);
        lost_play();
        move_folder(c.folder, "folder_aside");
        if (c.link_to_itself)
            CHECK_EQ(symlink(fs::path(c.folder).filename().c_str(), c.folder), 0);
        else
            write_whole(c.folder, "a file of the player's");
        // The save's step that syncs the history's file systems.
        SaveId id;
        CHECK_EQ(new_save_id(&id), 0);
        const int coming = undo_save_coming(id);
        if (coming != 0)
            std::fprintf(stderr, "%s: the save refused at %s (%d)\n", c.what, undo_refused_path, undo_refused_errno);
        CHECK_EQ(coming, 0);
        CHECK_EQ(std::remove(c.folder), 0);
        move_folder("folder_aside", c.folder);
    }
    // A parent that may not be searched.
    fresh_save(light_save);
    g_unsearchable = "data/hyoukousa";
    check_child_with_locked(save_with_unsearchable_parent, g_unsearchable, "a save with data/hyoukousa unsearchable");
}

// ---- a new game's records on disk before it empties --------------------------------

static int g_changes_with_log_unsynced;
static int g_emptied_looked;

// Before each file is emptied: nothing the log holds is still to be synced.
static void look_before_emptying(int)
{
    ++g_emptied_looked;
    struct stat st;
    if (stat(UNDO_LOG_NAME, &st) == 0 && last_sync_of(UNDO_LOG_NAME, 0) < 0)
        ++g_changes_with_log_unsynced;
}

// A new game over a played folder (never saved): every record on disk
// before the first file is emptied; the continue of the save gives its
// history back. The same with data/kako gone (the folder a player deletes
// to free its gigabytes): its files are passed over, and the records
// written ahead for the rest stay on disk.
static void new_game_over_played_folder()
{
    new_run();
    g_num_seen = 0;
    g_changes_with_log_unsynced = 0;
    g_emptied_looked = 0;
    undo_play_of_save_on_disk(save_set_on_disk());
    history_emptying_probe = look_before_emptying;
    HistoryRefusal refusal;
    CHECK(empty_history_files(&refusal) >= 0);
    history_emptying_probe = nullptr;
    forget_write_failure();
    CHECK(g_emptied_looked > 0);
    if (g_changes_with_log_unsynced)
        std::fprintf(stderr, "%d files emptied while the log held records not on disk\n", g_changes_with_log_unsynced);
    CHECK_EQ(g_changes_with_log_unsynced, 0);
    // The files it emptied are kept as ever.
    struct stat st;
    CHECK(stat(YEARBOOK, &st) == 0 && st.st_size == 0);
}

static void test_new_game_journals_first()
{
    Tree at_save = fresh_real_save();
    lost_play();
    new_game_over_played_folder();
    CHECK_EQ(continue_game(), SAVE_OK);
    CHECK_EQ(undo_put_back_failures, 0);
    CHECK_EQ(undo_told_cause, 0);
    check_same(at_save, "the continue after a new game never saved");

    at_save = fresh_save();
    lost_play();
    move_folder("data/kako", "kako_aside");
    new_game_over_played_folder();
    move_folder("kako_aside", "data/kako");
}

// A new game whose records written ahead cannot be put on disk: refused
// before anything is emptied, told by the folder whose sync failed and its
// cause. As an ordinary user, undo/ may be written into but not read (its
// sync opens it for reading): told as a read refusal. Exit 0 when so.
static void new_game_with_undo_unreadable()
{
    if (!play_as_ordinary_user() || chmod(UNDO_FOLDER_NAME, 0300) != 0)
        _exit(3);
    new_run();
    undo_play_of_save_on_disk(save_set_on_disk());
    HistoryRefusal refusal;
    if (empty_history_files(&refusal) != -1 || refusal.count != 1)
        _exit(4);
    if (std::strcmp(refusal.path, UNDO_FOLDER_NAME) != 0 || refusal.err != WRITE_FAILURE_READ_DENIED) {
        std::fprintf(stderr, "undo/ unreadable: told %s, %d\n", refusal.path, refusal.err);
        _exit(5);
    }
    _exit(0);
}

static void test_records_ahead_not_on_disk()
{
    const Tree at_save = fresh_save(light_save);
    new_run();
    undo_play_of_save_on_disk(save_set_on_disk());
    struct stat st;
    CHECK_EQ(stat(".", &st), 0);
    g_fsync_fails_at = st.st_ino;
    g_fsync_fails_with = EIO;
    HistoryRefusal refusal;
    CHECK_EQ(empty_history_files(&refusal), -1);
    g_fsync_fails_at = 0;
    forget_write_failure();
    CHECK_EQ(refusal.count, 1);
    if (std::strcmp(refusal.path, ".") != 0 || refusal.err != EIO)
        std::fprintf(stderr, "the game's folder's sync failing: told %s, %d\n", refusal.path, refusal.err);
    CHECK_EQ(std::strcmp(refusal.path, "."), 0);
    CHECK_EQ(refusal.err, EIO);
    check_same(at_save, "a new game refused before its first change");
    check_child_with_locked(new_game_with_undo_unreadable, UNDO_FOLDER_NAME, "a new game with undo/ unreadable");
}

int main()
{
    // The syncs are asked for, and seen here.
    unsetenv("KORI_TEST_NO_SYNC");
    if (!enter_journal_runtime())
        return 1;
    test_older_copy_after_pinned_save();
    test_owner_record_in_its_room();
    test_older_copy_after_save_owned_nowhere();
    test_owner_that_counts();
    test_later_owner_without_check();
    test_put_back_failing_once();
    test_refused_continue_advice();
    test_history_on_disk_before_commit();
    test_unlisted_history_folder();
    test_history_folder_not_looked_up();
    test_history_sync_refused();
    test_new_game_journals_first();
    test_records_ahead_not_on_disk();
    DxLib_End();
    return check_summary();
}
