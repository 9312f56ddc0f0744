// A refused write is told with the cause the system gave: each errno the
// writers meet names its own cause, and a refusal from the disk is told in
// those words, from the call that failed, with advice that fits the cause.
// A temporary is made afresh, whatever stood at its name.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/undo_log.h"
#include "core/write_failure.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/read_file.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

static void test_causes()
{
    struct Case {
        int err;
        const char *sentence;
    };
    static const Case cases[] = {
        {ENOSPC, "ディスクの空きが足りません。"},
        {EDQUOT, "ディスクの空きが足りません。"},
        {EACCES, "書き込みの許可がありません。"},
        {EPERM, "書き込みの許可がありません。"},
        {EROFS, "読み込み専用のファイルシステムです。"},
        {EISDIR, "ファイルの場所にフォルダがあります。"},
        {EEXIST, "ファイルの場所にフォルダがあります。"},
        {ENOTEMPTY, "ファイルの場所にフォルダがあります。"},
        {ENOTDIR, "フォルダの場所にファイルがあります。"},
        {ENOENT, "書き込む先のフォルダがありません。"},
        {EIO, "ディスクの読み書きでエラーが起きました。"},
        {ENAMETOOLONG, "ファイルの名前が長すぎます。"},
        {ELOOP, "ファイルの場所にリンクがあります。"},
        {EMLINK, "ファイルの場所にリンクがあります。"},  // a hard link: the file has a second name
        {WRITE_FAILURE_NO_INODES, "ディスクに作れるファイルの数が足りません。"},
        {ENXIO, "ファイルの場所にデバイスやパイプがあります。"},
        {ENODEV, "ファイルの場所にデバイスやパイプがあります。"},
        {EMFILE, "開いているファイルが多すぎます。"},
        {ENFILE, "開いているファイルが多すぎます。"},
        {EFBIG, "ファイルが大きすぎます。"},
        {EBUSY, "ファイルやフォルダが使用中です。"},
        {ETXTBSY, "ファイルやフォルダが使用中です。"},
        {EXDEV, "ファイルを別のファイルシステムへ移せません。"},
        {EINVAL, "このファイルシステムでは、その名前や書き込みが使えません。"},
        // A disk reached over the network.
        {ESTALE, "ネットワーク上のディスクとの読み書きに失敗しました。"},
        {ETIMEDOUT, "ネットワーク上のディスクとの読み書きに失敗しました。"},
        {EREMOTEIO, "ネットワーク上のディスクとの読み書きに失敗しました。"},
        {ENOTCONN, "ネットワーク上のディスクとの読み書きに失敗しました。"},
        {ENODATA, "ファイルがセーブした時より短くなっていて、元の内容に戻せません。"},
        // The undo log's own causes.
        {WRITE_FAILURE_LOG_FULL, "セーブしてから書き換えた記録のファイルが多すぎて、元に戻す控えを取れません。"},
        {WRITE_FAILURE_SHORTER, "ファイルがセーブした時より短くなっていて、元の内容に戻せません。"},
        {WRITE_FAILURE_KEPT_NOT_FILE, "セーブした時の内容の控えが、ゲームの作ったファイルではありません。"},
        {WRITE_FAILURE_LOG_DAMAGED, "控えの記録（undo/kept.dat）の一部が、ゲームの書いた内容ではありません。"},
        {WRITE_FAILURE_NOT_HISTORY, "控えの記録が、ゲームの書く記録のファイルではない名前を指しています。"},
        {WRITE_FAILURE_ID_UNREADABLE, "セーブデータの識別ファイル（save/saveid.dat）が読めません。"},
        {WRITE_FAILURE_OTHER_SAVE, "このセーブデータは、最後にセーブしたものではありません。"},
        {WRITE_FAILURE_LOG_CUT, "控えの記録（undo/kept.dat）が、記録の途中で切れています。"},
        {WRITE_FAILURE_ID_MISSING, "セーブデータの識別ファイル（save/saveid.dat）がありません。"},
        {WRITE_FAILURE_READ_DENIED, "読み込みの許可がありません。"},
        // Only a cause the game never meets is told by its number.
        {ECONNRESET, "書き込みできませんでした（エラー番号104）。"},
        {-1, "書き込みできませんでした。"},
        {0, "書き込みできませんでした。"},
    };
    for (const Case &c : cases) {
        char got[128];
        write_failure_cause(got, (int)sizeof got, c.err);
        if (std::strcmp(got, c.sentence) != 0)
            std::fprintf(stderr, "errno %d: another sentence\n", c.err);
        CHECK(std::strcmp(got, c.sentence) == 0);
    }
}

// Refusals of write_file_blocks told where the failure stopped it: the
// temporary's open, the rename over the file, a missing folder.
static void test_told_cause()
{
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    const int value = 7;
    const FileBlock block = {&value, sizeof value};
    struct Case {
        const char *fixture;   // a folder made first
        const char *path;      // the file written
        const char *told;
    };
    static const Case cases[] = {
        {"data/cause_tmp.dat.tmp", "data/cause_tmp.dat",
         "ファイルの場所にフォルダがあります。この書き込みは行われませんでした。"},
        {"data/cause_rename.dat/inside", "data/cause_rename.dat",
         "ファイルの場所にフォルダがあります。この書き込みは行われませんでした。"},
        {nullptr, "data/no_such_folder/cause.dat",
         "書き込む先のフォルダがありません。この書き込みは行われませんでした。"},
    };
    for (const Case &c : cases) {
        if (c.fixture)
            fs::create_directories(c.fixture);
        CHECK_EQ(write_file_blocks(c.path, &block, 1), -1);
        char err[64];
        headless_load_script_text("tap ENTER\n", "key", err, sizeof err);
        CHECK_EQ(tell_write_failure(WRITE_TOLD_ON_SCREEN), 1);
        CHECK(shows(80, 345, c.told, kTextGrey));
        CHECK(!fs::exists(std::string(c.path) + ".tmp") || fs::is_directory(std::string(c.path) + ".tmp"));
    }
    // The first failure is told with its own cause, not a later one's.
    fs::create_directories("data/first.dat.tmp");
    CHECK_EQ(write_file_blocks("data/first.dat", &block, 1), -1);
    CHECK_EQ(write_file_blocks("data/no_such_folder/second.dat", &block, 1), -1);
    char err[64];
    headless_load_script_text("tap ENTER\n", "key", err, sizeof err);
    CHECK_EQ(tell_write_failure(WRITE_TOLD_ON_SCREEN), 1);
    CHECK(shows(80, 315, "data/first.datの書き込みに失敗しました", kTextRed));
    CHECK(shows(80, 345, "ファイルの場所にフォルダがあります。この書き込みは行われませんでした。", kTextGrey));
    DxLib_End();
}

// The advice under the cause says what helps against that cause: free
// space only when space is short.
static void test_advice()
{
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    struct Case {
        int err;
        int place;
        const char *advice;
    };
    static const Case cases[] = {
        {ENOSPC, WRITE_TOLD_IN_TURN, "空きを作ってからセーブするか、このまま終了してください。"},
        {EDQUOT, WRITE_TOLD_ON_SCREEN, "空きを作ってください。"},
        {EISDIR, WRITE_TOLD_IN_TURN, "その場所にあるものを移してからセーブするか、このまま終了してください。"},
        {ENOTDIR, WRITE_TOLD_ON_SCREEN, "その場所にあるものを移してください。"},
        {ENXIO, WRITE_TOLD_AT_START, "その場所にあるものを移すまで、このファイルは書き込まれません。"},
        {EACCES, WRITE_TOLD_IN_TURN, "書き込みを許可してからセーブするか、このまま終了してください。"},
        {EROFS, WRITE_TOLD_IN_TURN, "書き込めるようにしてからセーブするか、このまま終了してください。"},
        {ENOENT, WRITE_TOLD_IN_TURN, "フォルダを作ってからセーブするか、このまま終了してください。"},
        {EIO, WRITE_TOLD_AT_START, "原因を取り除かないと、セーブや記録の書き込みも失敗することがあります。"},
        {ELOOP, WRITE_TOLD_ON_SCREEN, "その場所にあるものを移してください。"},
        {EMLINK, WRITE_TOLD_ON_SCREEN, "その場所にあるものを移してください。"},
        {EMLINK, WRITE_TOLD_AT_START, "その場所にあるものを移すまで、このファイルは書き込まれません。"},
        {WRITE_FAILURE_NO_INODES, WRITE_TOLD_IN_TURN, "空きを作ってからセーブするか、このまま終了してください。"},
        {WRITE_FAILURE_NO_INODES, WRITE_TOLD_AT_START,
         "空きを作らないと、セーブや記録の書き込みも失敗することがあります。"},
        // A full undo log takes files again once the play is saved.
        {WRITE_FAILURE_LOG_FULL, WRITE_TOLD_IN_TURN, "セーブすると、続けて記録を書き込めます。"},
        {WRITE_FAILURE_LOG_FULL, WRITE_TOLD_ON_SCREEN, "セーブしてください。"},
        // What the player cannot mend by a step of his own.
        {WRITE_FAILURE_SHORTER, WRITE_TOLD_ON_SCREEN, "原因を取り除いてください。"},
        {WRITE_FAILURE_OTHER_SAVE, WRITE_TOLD_ON_SCREEN, "原因を取り除いてください。"},
        {WRITE_FAILURE_LOG_DAMAGED, WRITE_TOLD_IN_TURN, "原因を取り除いてからセーブするか、このまま終了してください。"},
        {ESTALE, WRITE_TOLD_IN_TURN, "ネットワークの接続を確かめてからセーブするか、このまま終了してください。"},
        {ETIMEDOUT, WRITE_TOLD_AT_START,
         "ネットワークの接続を確かめないと、セーブや記録の書き込みも失敗することがあります。"},
        // A log that may not be read refuses changes until it can be.
        {WRITE_FAILURE_READ_DENIED, WRITE_TOLD_IN_TURN, "読み書きを許可してからセーブするか、このまま終了してください。"},
    };
    for (const Case &c : cases) {
        note_write_failure("data/advice.dat", c.err);
        char err[64];
        headless_load_script_text("tap ENTER\n", "key", err, sizeof err);
        CHECK_EQ(tell_write_failure(c.place), 1);
        if (!shows(80, 370, c.advice, kTextGrey))
            std::fprintf(stderr, "errno %d, place %d: other advice\n", c.err, c.place);
        CHECK(shows(80, 370, c.advice, kTextGrey));
    }
    DxLib_End();
}

// Whatever stands at a temporary's name is replaced, never written through:
// a file that a link there points to, or that shares its inode, keeps its
// contents, and the file itself gets the new ones. Both writers of a
// temporary: the whole-file writes and the copy (a freshman's yearbook).
static void test_temporary_made_afresh()
{
    const char value[] = "new";
    FILE *source = std::fopen("data/source.dat", "wb");
    CHECK(source != nullptr);
    if (source) {
        std::fputs(value, source);
        std::fclose(source);
    }
    struct Link {
        const char *what;
        int (*make)(const char *target, const char *name);
    };
    static const Link links[] = {
        {"symbolic link", [](const char *target, const char *name) { return symlink(target, name); }},
        {"hard link", [](const char *target, const char *name) { return link(target, name); }},
    };
    struct Writer {
        const char *what;
        int (*write)(const char *path);  // 0 on success
    };
    static const Writer writers[] = {
        {"whole-file write",
         [](const char *path) {
             const FileBlock block = {"new", 3};
             return write_file_blocks(path, &block, 1);
         }},
        {"copy", [](const char *path) { return CopyFileA("data/source.dat", path, FALSE) ? 0 : -1; }},
    };
    const std::string outside = fs::absolute("outside.dat").string();
    for (const Writer &w : writers)
        for (const Link &l : links) {
            FILE *f = std::fopen(outside.c_str(), "wb");
            CHECK(f != nullptr);
            if (f) {
                std::fputs("keep", f);
                std::fclose(f);
            }
            CHECK_EQ(l.make(outside.c_str(), "data/linked.dat.tmp"), 0);
            int written = w.write("data/linked.dat");
            if (written != 0 || read_text(outside) != "keep")
                std::fprintf(stderr, "%s, a %s at the temporary's name: refused or written through\n", w.what,
                             l.what);
            CHECK_EQ(written, 0);
            CHECK(read_text(outside) == "keep");
            CHECK(read_text("data/linked.dat") == value);
            CHECK(!fs::exists(fs::symlink_status("data/linked.dat.tmp")));
            std::remove("data/linked.dat");
            std::remove("data/linked.dat.tmp");
        }
    std::remove(outside.c_str());
    std::remove("data/source.dat");
    forget_write_failure();
}

// A device at a chronicle's name refuses the append with its own cause, not
// as a folder. Making a device node needs root: skipped without.
static void test_device_cause()
{
    if (mknod("data/device.dat", S_IFCHR | 0666, makedev(1, 3)) != 0) {
        std::printf("device cause: skipped (no device node can be made here)\n");
        return;
    }
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    FILE *f = open_record_append("data/device.dat", 113);
    CHECK(f == nullptr);
    if (f)
        std::fclose(f);
    char err[64];
    headless_load_script_text("tap ENTER\n", "key", err, sizeof err);
    CHECK_EQ(tell_write_failure(WRITE_TOLD_IN_TURN), 1);
    CHECK(shows(80, 345, "ファイルの場所にデバイスやパイプがあります。進行中のターンはここで終わります。", kTextGrey));
    std::remove("data/device.dat");
    DxLib_End();
}

// Makes empty files in folder until the file system has no inode left.
static void use_every_inode(const char *folder)
{
    fs::create_directories(folder);
    for (int k = 0;; ++k) {
        const std::string name = std::string(folder) + "/" + std::to_string(k);
        FILE *f = std::fopen(name.c_str(), "wb");
        if (!f)
            break;
        std::fclose(f);
    }
    struct statvfs vfs;
    CHECK(statvfs(folder, &vfs) == 0 && vfs.f_files > 0 && vfs.f_favail == 0);
}

// A write the disk refuses for want of inodes, though bytes are free, is told
// as too few files to be made, in a turn as anywhere: a file made in a full
// folder, and a history file whose first change after the save must keep the
// file as it was in undo/, on a disk with no inode left, while the history
// lies on another disk with room to spare. A write short of bytes stays short
// of space. Needs a small file system mounted in the game's folder: skipped
// where mounting is not permitted.
static void test_too_few_inodes()
{
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    struct Case {
        const char *what;
        const char *options;
        int (*write)();  // 0 when the write went through
        const char *cause;
    };
    static const Case cases[] = {
        {"a file in a folder with no inode left", "size=4m,nr_inodes=64",
         [] {
             use_every_inode("disk/fill");
             const FileBlock block = {"new", 3};
             return write_file_blocks("disk/new.dat", &block, 1);
         },
         "ディスクに作れるファイルの数が足りません。進行中のターンはここで終わります。"},
        {"a file bigger than the bytes left", "size=64k,nr_inodes=1000",
         [] {
             static char big[256 * 1024];
             const FileBlock block = {big, sizeof big};
             return write_file_blocks("disk/big.dat", &block, 1);
         },
         "ディスクの空きが足りません。進行中のターンはここで終わります。"},
        {"a history file kept in undo/ on a disk with no inode left", "size=4m,nr_inodes=64",
         [] {
             // The game's folder on the small disk; data/kako a link to a
             // folder on the test's own disk.
             fs::create_directories("disk/data");
             fs::create_directories("elsewhere");
             fs::create_symlink(fs::absolute("elsewhere"), "disk/data/kako");
             if (chdir("disk") != 0)
                 return -1;
             CHECK(write_bytes("data/kako/nenpyou_univ0.dat", std::string(113 * 3, 'x')));
             SaveId id;
             CHECK_EQ(new_save_id(&id), 0);
             undo_forget_memory();
             undo_saved(id);  // just saved: the history's next changes are kept
             CHECK(fs::exists("undo/kept.dat"));
             use_every_inode("fill");
             static const char first[113] = {'y'};
             const FileBlock one = {first, sizeof first};
             const int written = write_file_blocks("data/kako/nenpyou_univ0.dat", &one, 1);
             CHECK_EQ(fs::file_size("data/kako/nenpyou_univ0.dat"), 113u * 3);
             undo_forget_memory();
             CHECK_EQ(chdir(".."), 0);
             return written;
         },
         "ディスクに作れるファイルの数が足りません。進行中のターンはここで終わります。"},
    };
    for (const Case &c : cases) {
        fs::create_directories("disk");
        if (mount("kori_test", "disk", "tmpfs", 0, c.options) != 0) {
            std::printf("%s: skipped (no file system can be mounted here)\n", c.what);
            fs::remove("disk");
            continue;
        }
        forget_write_failure();
        CHECK_EQ(c.write(), -1);
        char err[64];
        headless_load_script_text("tap ENTER\n", "key", err, sizeof err);
        CHECK_EQ(tell_write_failure(WRITE_TOLD_IN_TURN), 1);
        if (!shows(80, 345, c.cause, kTextGrey))
            std::fprintf(stderr, "%s: not told as such\n", c.what);
        CHECK(shows(80, 345, c.cause, kTextGrey));
        CHECK(shows(80, 370, "空きを作ってからセーブするか、このまま終了してください。", kTextGrey));
        platform_wait_for_removals();
        CHECK_EQ(umount("disk"), 0);
        fs::remove_all("disk");
        fs::remove_all("elsewhere");
    }
    DxLib_End();
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    test_causes();
    test_told_cause();
    test_advice();
    test_temporary_made_afresh();
    test_device_cause();
    test_too_few_inodes();
    return check_summary();
}
