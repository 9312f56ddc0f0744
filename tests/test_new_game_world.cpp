// One whole new world, built by a scripted hard start in a scratch runtime
// folder, checked against its invariants: counts by school and grade,
// facilities and money, seeds and divisions, sentinels, names, the spurt
// multiset and tenacity ranges, the pre-growth counts, the opening state and
// the first chronicle lines. Before it, a new game with a missing
// initial-value file must leave every table and history file untouched.
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/undo_log.h"
#include "core/world.h"
#include "core/write_failure.h"
#include "menu/facilities.h"
#include "menu/history_files.h"
#include "menu/new_game.h"
#include "menu/new_game_screen.h"
#include "menu/new_game_script.h"
#include "menu/new_game_world.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/fork_alone.h"
#include "tests/new_game_fixture.h"
#include "tests/runtime_owner.h"
#include "tests/screen_text.h"

static const int kPlayerUniversity = 3;   // seeded in the New Year and October fields
static const int kPlayerHighSchool = 100;

static bool is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Printable CP932: ASCII, half-width kana, or lead byte + trail byte.
static bool valid_cp932(const char* s)
{
    for (size_t i = 0; s[i]; ++i) {
        unsigned char c = (unsigned char)s[i];
        if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF))
            continue;
        unsigned char t = (unsigned char)s[i + 1];
        if (!is_lead(c) || t < 0x40 || t > 0xFC || t == 0x7F)
            return false;
        ++i;
    }
    return true;
}

static std::vector<ChronicleRecord> read_chronicle(const std::string& path)
{
    std::string bytes = read_text(path);
    std::vector<ChronicleRecord> out(bytes.size() / sizeof(ChronicleRecord));
    if (!out.empty())
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(ChronicleRecord));
    CHECK_EQ(bytes.size() % sizeof(ChronicleRecord), 0u);
    return out;
}

// Declining the confirmation, or a missing shokiti_koukou.txt after it, ends
// the new game before any table or history file is touched.
static void test_missing_initial_values()
{
    write_text("data/tenki/n_s_koukou26114.dat", "old yearbook");
    write_text("data/kako/nenpyou_univ7.dat", "old chronicle");
    write_text("data/r/r2.dat", "old");
    universities[0].fame = 4242;
    facility_defs[2].owned[5] = 1;
    game_mode = 0;
    screen_state = 0;
    char err[64];
    headless_load_script_text("click 300 305\n", "decline", err, sizeof err);  // やっぱりスタートしない
    start_new_game();
    CHECK(game_mode == 0 && screen_state == 0 && headless_script_line() == 0);
    CHECK(read_text("data/tenki/n_s_koukou26114.dat") == "old yearbook");
    CHECK(universities[0].fame == 4242 && facility_defs[2].owned[5] == 1);

    std::remove("data/meisei/shokiti_koukou.txt");
    script_one_key();
    CHECK_EQ(generate_new_world(), 0);
    CHECK_EQ(game_mode, 1);
    CHECK_EQ(screen_state, 0);
    CHECK_EQ(headless_script_line(), 0);  // the message waited for its key
    CHECK(read_text("data/tenki/n_s_koukou26114.dat") == "old yearbook");
    CHECK(read_text("data/kako/nenpyou_univ7.dat") == "old chronicle");
    CHECK(read_text("data/r/r2.dat") == "old");
    CHECK(!fs::exists("data/tenki/n_s_univ0.dat"));
    CHECK(universities[0].fame == 4242 && facility_defs[2].owned[5] == 1);
    write_initial_values();
}

static void make_folders(const char* const* paths, int count)
{
    for (int i = 0; i < count; ++i)
        fs::create_directories(paths[i]);
}

// 1 when the refusal screen's frame shows text, grey, on any of its lines.
static bool shown_on_a_line(const char* text)
{
    for (int y = 100; y <= 400; y += 30)
        if (shows(100, y, text, kTextGrey))
            return true;
    return false;
}

// The refusal names its first file and gives, under the cause, the advice
// that fits it.
static void test_refusal_advice()
{
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    struct Case {
        const char* what;
        int err;
        const char* cause;
        const char* advice;
    };
    static const Case cases[] = {
        {"no space", ENOSPC, "ディスクの空きが足りません。", "空きを作ってください。"},
        {"no permission", EACCES, "書き込みの許可がありません。", "書き込みを許可してください。"},
        {"read-only file system", EROFS, "読み込み専用のファイルシステムです。", "書き込めるようにしてください。"},
        {"folder in the way", EISDIR, "ファイルの場所にフォルダがあります。", "その場所にあるものを移してください。"},
        {"link", ELOOP, "ファイルの場所にリンクがあります。", "その場所にあるものを移してください。"},
        {"hard link", EMLINK, "ファイルの場所にリンクがあります。", "その場所にあるものを移してください。"},
        {"missing folder", ENOENT, "書き込む先のフォルダがありません。", "フォルダを作ってください。"},
        {"too few inodes", WRITE_FAILURE_NO_INODES, "ディスクに作れるファイルの数が足りません。",
         "空きを作ってください。"},
    };
    for (const Case& c : cases) {
        HistoryRefusal r = {"data/kako/nenpyou_koukou5.dat", "data/kako", c.err, 1, 1, 0, 0};
        script_one_key();
        show_history_refusal(&r, 0);
        CHECK_EQ(headless_script_line(), 0);
        const bool told = shows(100, 130, "最初のファイル: data/kako/nenpyou_koukou5.dat", kTextGrey) &&
                          shows(100, 160, c.cause, kTextGrey) && shows(100, 190, c.advice, kTextGrey);
        if (!told)
            std::fprintf(stderr, "refused for %s: not told with its file, cause and advice\n", c.what);
        CHECK(told);
    }
}

// What the refusal says of the earlier game is what is on disk: its save
// only where a save stands, and files emptied before a stop as lost only
// where continuing that save cannot bring them back.
static void test_refusal_earlier_game()
{
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    static const char* const kKeptAll = "前回のゲームの記録とセーブはそのまま残っています。";
    static const char* const kNothingChanged = "ファイルは何も変更していません。";
    static const char* const kLost = "前回のゲームの記録は3個のファイルが消去済みで、元には戻せません。";
    static const char* const kBack = "前回のゲームの記録は3個のファイルが消去済みですが、つづきから始めると元に戻ります。";
    static const char* const kSaveKept = "セーブは前回のゲームのまま残っています。";
    struct Case {
        const char* what;
        int partway, saved, kept;
        const char* told[2];     // the lines after the advice
        const char* untold[3];   // said nowhere
    };
    static const Case cases[] = {
        {"refused at the check, a save stands", 0, 1, 0, {kKeptAll, nullptr}, {kNothingChanged}},
        {"refused at the check, a fresh folder", 0, 0, 0, {kNothingChanged, nullptr}, {kKeptAll, kSaveKept}},
        {"stopped, a save stands", 1, 1, 0, {kLost, kSaveKept}, {kBack}},
        {"stopped, the emptied files kept for the save", 1, 1, 1, {kBack, kSaveKept}, {kLost}},
        {"stopped, no save", 1, 0, 0, {kLost, nullptr}, {kSaveKept, kKeptAll, kBack}},
        {"stopped, files kept but no save to continue", 1, 0, 1, {kLost, nullptr}, {kSaveKept, kBack}},
    };
    fs::create_directories("save");
    for (const Case& c : cases) {
        std::remove("save/save5.dat");
        if (c.saved)
            write_text("save/save5.dat", "old save");
        HistoryRefusal r = {"data/kako/nenpyou_univ3.dat", "data/kako", EISDIR, 1, 1, 3, c.kept};
        script_one_key();
        show_history_refusal(&r, c.partway);
        // Title, cause and advice, with the first file's line at the check.
        int y = c.partway ? 190 : 220;
        bool told = true;
        for (const char* line : c.told) {
            if (line)
                told &= shows(100, y, line, kTextGrey);
            y += 30;
        }
        for (const char* line : c.untold)
            if (line)
                told &= !shown_on_a_line(line);
        if (!told)
            std::fprintf(stderr, "%s: the earlier game not told as it is\n", c.what);
        CHECK(told);
    }
    std::remove("save/save5.dat");
}

static void refuse_univ3_chronicle(int index)
{
    if (index == 0)
        fs::create_directories("data/kako/nenpyou_univ3.dat");
}

// History files that cannot be emptied (folders standing at their names, as
// files of another user refuse a new game): checked before anything
// changes, the new game does not start, the earlier game's history, its save
// and the tables stay as they were, and one message names the folder and the
// count. A refusal that only shows once the emptying has begun stops it there
// and says what is already gone.
static void test_unwritable_history()
{
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    write_text("data/kako/nenpyou_inkare.dat", "old chronicle");
    write_text("data/kako/nenpyou_univ7.dat", "old chronicle");
    write_text("data/kako/nenpyou_ekiden.dat", "old chronicle");
    write_text("data/kako/nenpyou_univ1.dat", "");
    write_text("data/tenki/n_s_koukou26114.dat", "old yearbook");
    fs::create_directories("save");
    write_text("save/save.dat", "old save");
    write_text("save/save5.dat", "old save");
    static const char* const refusing[] = {
        "data/kako/nenpyou_koukou0.dat", "data/kako/nenpyou_koukou1.dat", "data/kako/nenpyou_koukou900.dat",
        "data/kako/nenpyou_koukou1740.dat", "data/r/r2.dat/inside",
    };
    fs::remove("data/r/r2.dat");
    make_folders(refusing, 5);
    universities[0].fame = 4242;
    game_mode = 0;
    screen_state = 0;
    char err[64];
    headless_load_script_text("click 300 380\nwait 300\ntap ENTER\n", "refused", err, sizeof err);
    start_new_game();
    CHECK_EQ(game_mode, 0);
    CHECK_EQ(screen_state, 0);
    CHECK_EQ(headless_script_line(), 0);  // the message waited for its key
    CHECK(shows(100, 100, "data/kakoの4個のファイルに書き込めないため、新規スタートできません", kTextRed));
    CHECK(shows(100, 130, "最初のファイル: data/kako/nenpyou_koukou0.dat", kTextGrey));
    CHECK(shows(100, 160, "ほかのフォルダでも1個のファイルに書き込めません。", kTextGrey));
    CHECK(shows(100, 190, "ファイルの場所にフォルダがあります。", kTextGrey));
    CHECK(shows(100, 220, "その場所にあるものを移してください。", kTextGrey));
    CHECK(shows(100, 250, "前回のゲームの記録とセーブはそのまま残っています。", kTextGrey));
    CHECK_EQ(write_failure_noted(), 0);   // told once, not file by file
    CHECK(read_text("data/kako/nenpyou_inkare.dat") == "old chronicle");
    CHECK(read_text("data/kako/nenpyou_univ7.dat") == "old chronicle");
    CHECK(read_text("data/tenki/n_s_koukou26114.dat") == "old yearbook");
    CHECK(read_text("save/save.dat") == "old save");
    CHECK(!fs::exists("data/tenki/n_s_univ0.dat"));
    CHECK(universities[0].fame == 4242);
    fs::remove_all("data/r/r2.dat");
    for (const char* p : refusing)
        fs::remove_all(p);

    // The check passes; the fourth university's chronicle refuses only once
    // the six files before it are emptied, two of which held something. No
    // save stands: nothing is said of one.
    std::remove("save/save5.dat");
    history_emptying_probe = refuse_univ3_chronicle;
    script_one_key();
    CHECK_EQ(generate_new_world(), 0);
    history_emptying_probe = nullptr;
    CHECK_EQ(game_mode, 0);
    CHECK(shows(100, 100, "data/kako/nenpyou_univ3.datに書き込めないため、新規スタートを中止しました", kTextRed));
    CHECK(shows(100, 130, "ファイルの場所にフォルダがあります。", kTextGrey));
    CHECK(shows(100, 160, "その場所にあるものを移してください。", kTextGrey));
    CHECK(shows(100, 190, "前回のゲームの記録は2個のファイルが消去済みで、元には戻せません。", kTextGrey));
    CHECK(!shown_on_a_line("セーブは前回のゲームのまま残っています。"));
    CHECK_EQ(write_failure_noted(), 0);
    CHECK(read_text("data/kako/nenpyou_inkare.dat").empty());
    CHECK(read_text("data/kako/nenpyou_univ7.dat") == "old chronicle");
    CHECK(read_text("save/save.dat") == "old save");
    fs::remove_all("data/kako/nenpyou_univ3.dat");
}

// What stands at a history file's name, looked at where the emptying would
// meet it: a link (dangling or to a file outside the game's folder), a
// second name of a file outside, a device or a pipe refuses the new game
// before anything changes, each told with its own cause; the file a link
// points to is left alone. No save stands, and none is spoken of.
static void test_odd_history_files()
{
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    write_text("data/kako/nenpyou_inkare.dat", "old chronicle");
    const std::string outside = fs::absolute("../kori_outside_" + std::to_string(getpid()) + ".dat").string();
    const std::string nowhere = fs::absolute("../kori_dangling_" + std::to_string(getpid()) + ".dat").string();
    struct Case {
        const char *what;
        int (*make)(const char *path, const char *outside, const char *nowhere);
        const char *cause;
    };
    static const Case cases[] = {
        {"dangling link", [](const char *p, const char *, const char *n) { return symlink(n, p); },
         "ファイルの場所にリンクがあります。"},
        {"link out of the folder", [](const char *p, const char *o, const char *) { return symlink(o, p); },
         "ファイルの場所にリンクがあります。"},
        {"hard link", [](const char *p, const char *o, const char *) { return link(o, p); },
         "ファイルの場所にリンクがあります。"},
        {"pipe", [](const char *p, const char *, const char *) { return mkfifo(p, 0644); },
         "ファイルの場所にデバイスやパイプがあります。"},
        {"device", [](const char *p, const char *, const char *) { return mknod(p, S_IFCHR | 0666, makedev(1, 3)); },
         "ファイルの場所にデバイスやパイプがあります。"},
    };
    const char *path = "data/kako/nenpyou_koukou3.dat";
    for (const Case &c : cases) {
        write_text(outside, "outside");
        fs::remove(path);
        if (c.make(path, outside.c_str(), nowhere.c_str()) != 0) {
            std::printf("%s: skipped (cannot be made here)\n", c.what);
            continue;
        }
        game_mode = 0;
        char err[64];
        headless_load_script_text("click 300 380\nwait 300\ntap ENTER\n", "odd", err, sizeof err);
        start_new_game();
        if (!shows(100, 160, c.cause, kTextGrey))
            std::fprintf(stderr, "a %s at a history file's name: not told as such\n", c.what);
        CHECK_EQ(game_mode, 0);
        CHECK(shows(100, 100, "data/kakoの1個のファイルに書き込めないため、新規スタートできません", kTextRed));
        CHECK(shows(100, 130, "最初のファイル: data/kako/nenpyou_koukou3.dat", kTextGrey));
        CHECK(shows(100, 160, c.cause, kTextGrey));
        CHECK(shows(100, 190, "その場所にあるものを移してください。", kTextGrey));
        CHECK(shows(100, 220, "ファイルは何も変更していません。", kTextGrey));
        CHECK(!shown_on_a_line("前回のゲームの記録とセーブはそのまま残っています。"));
        CHECK(read_text("data/kako/nenpyou_inkare.dat") == "old chronicle");
        CHECK(read_text(outside) == "outside");
        CHECK(!fs::exists(nowhere));
        fs::remove(nowhere);
        CHECK(!fs::exists("data/tenki/n_s_univ0.dat"));
        fs::remove(path);
    }
    fs::remove(outside);
}

// A folder whose file system has too few inodes for the history files still
// to be created refuses the new game before anything changes, naming the
// files that find none and telling that too few files can be made, though
// bytes are free; one short of bytes is told as short of space. Needs a small
// file system mounted over data/tenki: skipped where mounting is not
// permitted.
static void test_short_of_room()
{
    struct Case {
        const char* what;
        const char* options;
        int by_inodes;
        const char* cause;
    };
    static const Case cases[] = {
        {"few inodes, bytes to spare", "nr_inodes=100,size=4m", 1, "ディスクに作れるファイルの数が足りません。"},
        {"few bytes, inodes to spare", "nr_inodes=20000,size=64k", 0, "ディスクの空きが足りません。"},
    };
    for (const Case& c : cases) {
        if (mount("kori_test", "data/tenki", "tmpfs", 0, c.options) != 0) {
            std::printf("%s: skipped (no file system can be mounted here)\n", c.what);
            continue;
        }
        struct statvfs vfs;
        CHECK_EQ(statvfs("data/tenki", &vfs), 0);
        write_text("data/kako/nenpyou_inkare.dat", "old chronicle");
        game_mode = 0;
        char err[64];
        headless_load_script_text("click 300 380\nwait 300\ntap ENTER\n", "room", err, sizeof err);
        start_new_game();
        CHECK_EQ(game_mode, 0);
        if (c.by_inodes) {
            // Every yearbook and the weather log are missing in the new
            // folder; the university yearbooks come first.
            const int missing = UNIV_RUNNERS + HS_RUNNERS + 1;
            char line[128];
            std::snprintf(line, sizeof line, "data/tenkiの%d個のファイルに書き込めないため、新規スタートできません",
                          missing - (int)vfs.f_favail);
            CHECK(shows(100, 100, line, kTextRed));
            std::snprintf(line, sizeof line, "最初のファイル: data/tenki/n_s_univ%d.dat", (int)vfs.f_favail);
            CHECK(shows(100, 130, line, kTextGrey));
        }
        if (!shows(100, 160, c.cause, kTextGrey))
            std::fprintf(stderr, "%s: not told as such\n", c.what);
        CHECK(shows(100, 160, c.cause, kTextGrey));
        CHECK(shows(100, 190, "空きを作ってください。", kTextGrey));
        CHECK(shows(100, 220, "ファイルは何も変更していません。", kTextGrey));
        CHECK(read_text("data/kako/nenpyou_inkare.dat") == "old chronicle");
        CHECK(fs::is_empty("data/tenki"));
        CHECK_EQ(umount("data/tenki"), 0);
    }
}

// The game's folder on a small disk: save/ with a save, just saved (the
// undo log stands for it), the new game's inputs (links to this folder's),
// and data/tenki either on the small disk itself or a link to a folder on
// the test's own disk.
static void make_small_disk_game(const std::string& root, bool tenki_elsewhere)
{
    fs::create_directories("disk/save");
    fs::create_directories("disk/data");
    for (const char* d : {"name", "meisei", "ikuseiryoku"})
        fs::create_directory_symlink(fs::path(root) / "data" / d, fs::path("disk/data") / d);
    if (tenki_elsewhere) {
        fs::create_directories("elsewhere_tenki");
        fs::create_directory_symlink(fs::absolute("elsewhere_tenki"), "disk/data/tenki");
    } else {
        fs::create_directories("disk/data/tenki");
    }
    write_text("disk/save/save5.dat", "old save");
}

// 1 when the game folder's history and undo/ are as before the new game.
static bool small_disk_untouched(const std::string& held, long long held_size, long long log_size)
{
    return fs::exists(held) && (long long)fs::file_size(held) == held_size &&
           (long long)fs::file_size("undo/kept.dat") == log_size;
}

// With a save on disk the emptying is kept for it: each history file that
// held something is moved into undo/ and made anew, empty, at its name, or,
// lying on another disk than undo/, copied there whole. The check counts
// what that takes where it is taken and refuses the new game before anything
// changes: too few inodes for the files made anew, told in their folder;
// too few bytes on undo/'s disk for the copies, told in the folder undo.
// Needs a small file system mounted in the game's folder: skipped where
// mounting is not permitted.
static void test_kept_short_of_room(const std::string& root)
{
    struct Case {
        const char* what;
        const char* options;
        bool tenki_elsewhere;
        const char* title;
        const char* first;
        const char* cause;
    };
    static const Case cases[] = {
        // Ten yearbooks hold something; three inodes are left, and the
        // fourth yearbook finds none.
        {"files made anew, too few inodes", "nr_inodes=30000,size=64m", false,
         "data/tenkiの7個のファイルに書き込めないため、新規スタートできません",
         "最初のファイル: data/tenki/n_s_univ3.dat", "ディスクに作れるファイルの数が足りません。"},
        // Five yearbooks of 25 MB on another disk: the third copy no longer
        // fits in undo/'s 64 MB.
        {"copies on undo/'s disk, too few bytes", "nr_inodes=30000,size=64m", true,
         "undoの3個のファイルに書き込めないため、新規スタートできません",
         "最初のファイル: data/tenki/n_s_univ2.dat", "ディスクの空きが足りません。"},
    };
    for (const Case& c : cases) {
        fs::create_directories("disk");
        if (mount("kori_test", "disk", "tmpfs", 0, c.options) != 0) {
            std::printf("%s: skipped (no file system can be mounted here)\n", c.what);
            fs::remove("disk");
            continue;
        }
        make_small_disk_game(root, c.tenki_elsewhere);
        CHECK_EQ(chdir("disk"), 0);
        // Every yearbook and the coach career stand: the emptying creates none.
        char path[96];
        long long held_size = 0;
        if (c.tenki_elsewhere) {
            held_size = 25000000;
            for (int i = 0; i < 5; ++i) {
                std::snprintf(path, sizeof path, "data/tenki/n_s_univ%d.dat", i);
                write_text(path, "");
                fs::resize_file(path, (uintmax_t)held_size);  // sparse: the copy would take it all
            }
        } else {
            for (int i = 0; i < UNIV_RUNNERS; ++i) {
                std::snprintf(path, sizeof path, "data/tenki/n_s_univ%d.dat", i);
                write_text(path, i < 10 ? "old yearbook" : "");
            }
            for (int j = 0; j < HS_RUNNERS; ++j) {
                std::snprintf(path, sizeof path, "data/tenki/n_s_koukou%d.dat", j);
                write_text(path, "");
            }
            write_text("data/tenki/tenki.dat", "");
            write_text("data/kantokukeireki.dat", "");
            held_size = 12;
        }
        SaveId id;
        CHECK(new_save_id(&id) == 0 && write_save_id_file(id) == 0);
        undo_forget_memory();
        undo_saved(id);
        const long long log_size = (long long)fs::file_size("undo/kept.dat");
        if (!c.tenki_elsewhere) {
            // Three inodes left.
            fs::create_directories("fill");
            struct statvfs vfs;
            for (int k = 0; statvfs(".", &vfs) == 0 && vfs.f_favail > 3; ++k)
                write_text("fill/" + std::to_string(k), "");
            CHECK_EQ(vfs.f_favail, 3u);
        }
        game_mode = 0;
        char err[64];
        headless_load_script_text("click 300 380\nwait 300\ntap ENTER\n", "kept room", err, sizeof err);
        start_new_game();
        CHECK_EQ(game_mode, 0);
        const bool told = shows(100, 100, c.title, kTextRed) && shows(100, 130, c.first, kTextGrey) &&
                          shows(100, 160, c.cause, kTextGrey) && shows(100, 190, "空きを作ってください。", kTextGrey) &&
                          shows(100, 220, "前回のゲームの記録とセーブはそのまま残っています。", kTextGrey);
        if (!told)
            std::fprintf(stderr, "%s: not refused at the check with its file and cause\n", c.what);
        CHECK(told);
        CHECK(small_disk_untouched("data/tenki/n_s_univ0.dat", held_size, log_size));
        undo_forget_memory();
        CHECK_EQ(chdir(".."), 0);
        platform_wait_for_removals();
        CHECK_EQ(umount("disk"), 0);
        fs::remove_all("disk");
        fs::remove_all("elsewhere_tenki");
    }
}

// The history's log standing in the way of a new game (a save on disk, its
// log there): told once, by the log's own name and cause, never by a history
// file that can be written; one that cannot be read refuses at the check, one
// that cannot be written stops the emptying at its first file, and nothing
// is said to be erased when nothing was. A log handed to a newer save must
// start anew in undo/: where undo/ takes no new file, undo/ is told, not the
// kept.dat that can still be written.
struct LogRefusalCase {
    const char* what;
    const char* locked;  // made of mode, as an ordinary user
    mode_t mode;
    bool handed;  // the log handed over to the set on disk, its new start due
    const char* lines[5];  // from (100, 100), a line each 30 pixels down; the first red
};
static const LogRefusalCase* g_log_case;
static std::string g_log_root;

static void new_game_as_user_with_log_locked()
{
    if (!play_as_ordinary_user(g_log_root) || chmod(g_log_case->locked, g_log_case->mode) != 0)
        _exit(3);
    undo_forget_memory();
    game_mode = 0;
    script_one_key();
    if (generate_new_world() != 0)
        _exit(4);
    int failed = 0;
    for (int i = 0; i < 5; ++i)
        if (!shows(100, 100 + 30 * i, g_log_case->lines[i], i == 0 ? kTextRed : kTextGrey)) {
            std::fprintf(stderr, "%s: line %d not shown\n", g_log_case->what, i + 1);
            failed = 1;
        }
    if (write_failure_noted()) {
        std::fprintf(stderr, "%s: told a second time after the refusal\n", g_log_case->what);
        failed = 1;
    }
    _exit(failed ? 5 : 0);
}

static void test_log_refusal_named(const std::string& root)
{
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    static const LogRefusalCase cases[] = {
        {"undo/ unreadable", "undo", 0, false,
         {"控えの記録が読めないため、新規スタートできません", "フォルダ：undo", "読み込みの許可がありません。",
          "読み書きを許可してください。", "前回のゲームの記録とセーブはそのまま残っています。"}},
        {"the log unreadable", "undo/kept.dat", 0, false,
         {"控えの記録が読めないため、新規スタートできません", "ファイル：undo/kept.dat", "読み込みの許可がありません。",
          "読み書きを許可してください。", "前回のゲームの記録とセーブはそのまま残っています。"}},
        {"the log not writable", "undo/kept.dat", 0444, false,
         {"undo/kept.datに書き込めないため、新規スタートを中止しました", "書き込みの許可がありません。",
          "書き込みを許可してください。", "前回のゲームの記録は、まだ何も消去していません。",
          "セーブは前回のゲームのまま残っています。"}},
        {"undo/ taking no new file", "undo", 0555, true,
         {"undoに書き込めないため、新規スタートを中止しました", "書き込みの許可がありません。",
          "書き込みを許可してください。", "前回のゲームの記録は、まだ何も消去していません。",
          "セーブは前回のゲームのまま残っています。"}},
    };
    fs::create_directories("save");
    write_text("save/save5.dat", "old save");
    write_text("data/kako/nenpyou_inkare.dat", "old chronicle");
    g_log_root = root;
    for (const LogRefusalCase& c : cases) {
        SaveId id;
        CHECK(new_save_id(&id) == 0 && write_save_id_file(id) == 0);
        undo_forget_memory();
        undo_saved(id);
        if (c.handed) {
            SaveId next;
            CHECK(new_save_id(&next) == 0 && undo_save_coming(next) == 0 && write_save_id_file(next) == 0);
        }
        const long long log_size = (long long)fs::file_size("undo/kept.dat");
        g_log_case = &c;
        const int status = in_child(new_game_as_user_with_log_locked);
        if (status != 0)
            std::fprintf(stderr, "%s: the child ended with %d\n", c.what, status);
        CHECK_EQ(status, 0);
        take_runtime_back(root);
        CHECK_EQ(chmod(c.locked, fs::is_directory(c.locked) ? 0755 : 0644), 0);
        CHECK(read_text("data/kako/nenpyou_inkare.dat") == "old chronicle");
        // A log handed over to the set on disk that cannot start anew is
        // made that set's where it stands: its owner record goes over the
        // room the hand-over's second copy took, and the log keeps its size.
        CHECK_EQ((long long)fs::file_size("undo/kept.dat"), log_size);
    }
    undo_forget_memory();
    platform_wait_for_removals();
    fs::remove_all("undo");
    std::remove("save/saveid.dat");
    std::remove("save/save5.dat");
}

static int lodge(int u) { return facility_defs[FACILITY_CAMP_LODGE].owned[u] == 1; }

// Growth steps count only the 6 in 100 steps that grow, so the number of
// calls shows in the means: 36 turns and a 30-day camp (40 with the lodge) a
// past year for university runners, 36 turns for high-school runners.
static void check_mean_growth(double sum, int n, int calls)
{
    double expected = calls * 0.06;
    double se = std::sqrt(calls * 0.06 * 0.94 / n);
    CHECK(n > 0 && std::fabs(sum / n - expected) < 4 * se + 0.05);
}

static void check_counts_and_growth()
{
    int univ_count[NUM_UNIVERSITIES][5] = {};
    static int hs_count[NUM_HIGH_SCHOOLS][4];
    double univ_sum[5][2] = {}, hs_sum[4] = {};
    int univ_n[5][2] = {}, hs_n[4] = {};
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        CHECK(r.grade >= 1 && r.grade <= 4 && r.university >= 0 && r.university < NUM_UNIVERSITIES);
        ++univ_count[r.university][r.grade];
        if (r.grade == 1 || r.university == kPlayerUniversity) {
            CHECK_EQ(r.growth_steps, 0);
        } else {
            univ_sum[r.grade][lodge(r.university)] += r.growth_steps;
            ++univ_n[r.grade][lodge(r.university)];
        }
        CHECK(r.theory_5000 > 0 && r.theory_marathon > r.theory_half);
        CHECK(r.speed_rating >= 0 && r.speed_rating <= 5);
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        for (int g = 1; g <= 4; ++g)
            CHECK_EQ(univ_count[u][g], 10);
    for (int g = 2; g <= 4; ++g) {
        check_mean_growth(univ_sum[g][0], univ_n[g][0], (g - 1) * 66);
        check_mean_growth(univ_sum[g][1], univ_n[g][1], (g - 1) * 76);
    }

    for (const HighSchoolRunner& r : high_school_runners) {
        CHECK(r.grade >= 1 && r.grade <= 3 && r.school >= 0 && r.school < NUM_HIGH_SCHOOLS);
        ++hs_count[r.school][r.grade];
        if (r.grade == 1 || r.school == kPlayerHighSchool) {
            CHECK_EQ(r.growth_steps, 0);
        } else {
            hs_sum[r.grade] += r.growth_steps;
            ++hs_n[r.grade];
        }
    }
    int bad = 0;
    for (int k = 0; k < NUM_HIGH_SCHOOLS; ++k)
        for (int g = 1; g <= 3; ++g)
            bad += hs_count[k][g] != 5;
    CHECK_EQ(bad, 0);
    check_mean_growth(hs_sum[2], hs_n[2], 36);
    check_mean_growth(hs_sum[3], hs_n[3], 72);
}

static void check_facilities_money_and_seeds()
{
    int luxury = -1;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        const University& un = universities[u];
        int dorms = 0, systems = 0, staff = 0;
        for (int f = 0; f <= 3; ++f)
            dorms += facility_defs[f].owned[u];
        for (int f = 4; f <= 6; ++f)
            systems += facility_defs[f].owned[u];
        for (int f = 7; f <= 9; ++f)
            staff += facility_defs[f].owned[u];
        if (facility_defs[FACILITY_DORM_LUXURY].owned[u]) {
            CHECK_EQ(luxury, -1);
            luxury = u;
        }
        if (u == kPlayerUniversity) {
            CHECK(dorms == 0 && systems == 0 && staff == 0);
            CHECK(un.funds == 1000 && un.board_reserve == 1000 && un.alumni_reserve == 1000);
            CHECK(un.board_income == 3500 && un.alumni_income == 3500 && un.coach_salary == 0);
            continue;
        }
        CHECK(dorms == 1 && systems == 1 && staff == 3);
        CHECK(un.funds >= 2000 && un.funds <= 15800);
        CHECK(un.board_reserve >= 1000 && un.board_reserve <= 7900 && un.alumni_reserve == un.board_reserve);
        CHECK(un.board_income >= 4000 && un.board_income <= 10900 && un.alumni_income == un.board_income);
        CHECK_EQ(un.coach_salary, 700);
    }
    CHECK(luxury >= 0 && luxury != kPlayerUniversity);

    // The player's New Year seed and October place went to university 39.
    CHECK(universities[39].new_year_seed == 1 && universities[39].runs_october == 1);
    CHECK(universities[kPlayerUniversity].new_year_seed == 0 && universities[kPlayerUniversity].runs_october == 0);
    int seeds = 0, division_size[5] = {};
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        seeds += universities[u].new_year_seed;
        ++division_size[league_division[u]];
    }
    CHECK_EQ(seeds, 10);
    CHECK_EQ(league_division[kPlayerUniversity], 4);
    for (int d = 1; d <= 4; ++d)
        CHECK_EQ(division_size[d], 10);
    CHECK(growth_system_switch == 1 && compact_race_snapshot == 1 && easy_start == 0 && edit_mode == 0);
    CHECK_EQ(new_game_in_progress, 0);
}

static void check_names_traits_and_sentinels()
{
    int bad_names = 0;
    for (const UniversityRunner& r : university_runners)
        bad_names += !(r.name[0] && std::strlen(r.name) <= 12 && valid_cp932(r.name));
    for (const HighSchoolRunner& r : high_school_runners)
        bad_names += !(r.name[0] && std::strlen(r.name) <= 12 && valid_cp932(r.name));
    CHECK_EQ(bad_names, 0);

    std::map<int, int> spurts;
    int fastest = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        ++spurts[r.spurt];
        if (r.entry_5000 < university_runners[fastest].entry_5000)
            fastest = i;
        static const int lo[5] = {0, 1, 20, 50, 60}, hi[5] = {0, 40, 59, 99, 99};
        CHECK(r.tenacity >= lo[r.grade] && r.tenacity <= hi[r.grade]);
    }
    CHECK_EQ(spurts[1], 32);
    for (int v = 2; v <= 99; ++v)
        CHECK_EQ(spurts[v], 16);
    CHECK_EQ(university_runners[fastest].spurt, 99);

    for (const University& u : universities)
        CHECK(u.ekiden_summary[2][2] == 98 && u.new_year_history.place_by_year[0] == -1 &&
              u.new_year_freshman_leg_records.time[0] == 59940);
    CHECK(new_year_freshman_leg_record_time[0] == 360001 && hs_record_book.track5000_top10.time[0] == 59940.0);
    CHECK(prefectures[46].spare_values[3] == 998 && regions[10].spare_ids[0] == -1);
    for (const HighSchool& h : high_schools)
        CHECK(h.fame >= 1 && h.ekiden_summary[1][2] == 998);
}

// The scalars the opening state and the starting selections must set, left
// at values a previous game could have, so that a dropped line shows.
static int* const opening_scalars[] = {
    &player_screen_univ_page, &player_screen_runner_page, &school_screen_runner_page, &university_select_page,
    &last_race_view_page, &last_race_view_scroll, &last_race_view_range_scroll, &last_race_view_range_start,
    &last_race_view_mode, &race_simulated, &entry_done, &university_event_done, &prefecture_qualifier_done[0],
    &prefecture_qualifier_done[NUM_PREFECTURES - 1], &regional_meet_done[0], &regional_meet_done[NUM_REGIONS - 1],
    &board_ask_total, &alumni_ask_total, &coach_total_earnings,
};

static void poison_opening_scalars()
{
    for (int* v : opening_scalars)
        *v = 7;
    last_race_view_range_end = 7;
    joint_practice_done = 1;
    recruit_done = 1;
    game_state[GS_NEW_GAME_MARK] = 0;
}

static void check_opening_state()
{
    int stale = 0;
    for (int* v : opening_scalars)
        stale += *v != 0;
    CHECK_EQ(stale, 0);
    CHECK(joint_practice_done == 0 && recruit_done == 0 && game_state[GS_NEW_GAME_MARK] == 1);

    CHECK(current_year == 1 && current_month == 4 && current_day == 5);
    CHECK(current_temperature >= 0 && current_temperature <= 2);
    CHECK(current_wind >= 0 && current_wind <= 4);
    CHECK(game_mode == 10 && screen_state == 3 && entry_done == 0 && race_simulated == 0);
    CHECK(player_university == kPlayerUniversity && shown_university == kPlayerUniversity);
    CHECK(player_high_school == kPlayerHighSchool && shown_high_school == kPlayerHighSchool);
    CHECK(high_school_select_page == 5 && player_screen_hs_page == 5);
    CHECK_EQ(high_school_runners[shown_high_school_runner].school, kPlayerHighSchool);
    for (int j = 0; j < shown_high_school_runner; ++j)
        CHECK(high_school_runners[j].school != kPlayerHighSchool);
    CHECK_EQ(university_runners[shown_university_runner].university, kPlayerUniversity);
    CHECK_EQ(last_university_fame, universities[kPlayerUniversity].fame);
    CHECK(last_race_view_range_end == 1 && university_select_page == 0);
    int ranked = 0;
    for (const HighSchool& h : high_schools)
        ranked += h.fame_rank_national >= 0 && h.fame_rank_national < NUM_HIGH_SCHOOLS;
    CHECK_EQ(ranked, NUM_HIGH_SCHOOLS);
}

static void check_history_files()
{
    // Everything emptied stays empty, except the chronicles that get the
    // freshman lists and the coach career.
    int missing = 0, not_empty = 0;
    char path[96];
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        std::snprintf(path, sizeof path, "data/tenki/n_s_univ%d.dat", i);
        missing += !fs::exists(path);
        not_empty += fs::exists(path) && fs::file_size(path) != 0;
    }
    for (int j = 0; j < HS_RUNNERS; ++j) {
        std::snprintf(path, sizeof path, "data/tenki/n_s_koukou%d.dat", j);
        missing += !fs::exists(path);
        not_empty += fs::exists(path) && fs::file_size(path) != 0;
    }
    const char* singles[] = {"data/kako/nenpyou_inkare.dat", "data/kako/nenpyou_ekiden_koukou.dat",
                             "data/kako/nenpyou_ekiden.dat", "data/r/r.dat", "data/r/r2.dat",
                             "data/tenki/tenki.dat", "data/kako/ekiden01/rekidaiyuushou.dat",
                             "data/kako/ekiden10/rekidaiyuushou.dat", "data/kako/ekiden11/rekidaiyuushou.dat",
                             "data/kako/ekidenkoukou/rekidaiyuushou.dat", "data/kako/ekidenima/rekidaiyuushou.dat",
                             "data/kako/yosenkoukou/rekidaiyuushou_todoufukengoto46.dat",
                             "data/kako/tikutaikai/rekidaiyuushou_tikugoto10.dat"};
    for (const char* p : singles) {
        missing += !fs::exists(p);
        not_empty += fs::exists(p) && fs::file_size(p) != 0;
    }
    CHECK_EQ(missing, 0);
    CHECK_EQ(not_empty, 0);
}

static void check_chronicles()
{
    // Coach career: appointment, blank, the two freshman lists, blank.
    std::vector<ChronicleRecord> career = read_chronicle("data/kantokukeireki.dat");
    CHECK_EQ(career.size(), 20u);
    if (career.size() == 20) {
        std::string appointment = std::string("あなたは") + universities[kPlayerUniversity].name + "大学と" +
                                  high_schools[kPlayerHighSchool].name + "高校の陸上長距離チームの監督に就任しました";
        CHECK(career[0].kind == 1 && appointment == career[0].text);
        CHECK(career[1].kind == -2 && career[1].text[0] == 0);
        CHECK(career[2].kind == 1 && std::string(career[2].text).find("高校新入生1500m持ちタイム") != std::string::npos);
        CHECK(career[8].kind == -1 && std::string(career[8].text).find("大学新入生5000m持ちタイム") != std::string::npos);
        CHECK(career[19].kind == -2);
        for (const ChronicleRecord& r : career)
            CHECK(r.month == 4 && r.day == 5);
    }

    // Each high school: header, its five first-years fastest first, blank.
    int bad = 0;
    char path[64];
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        std::snprintf(path, sizeof path, "data/kako/nenpyou_koukou%d.dat", s);
        std::vector<ChronicleRecord> c = read_chronicle(path);
        if (c.size() != 7 || c[0].kind != 1 || c[6].kind != -2) {
            ++bad;
            continue;
        }
        std::vector<double> times;
        for (const HighSchoolRunner& r : high_school_runners)
            if (r.school == s && r.grade == 1)
                times.push_back(r.entry_1500);
        std::sort(times.begin(), times.end());
        for (int k = 0; k < 5; ++k) {
            int t = (int)times[k];
            char want[32];
            std::snprintf(want, sizeof want, "%2d分%02d秒　", t / 60, t % 60);
            bad += c[1 + k].kind != -1 || std::strncmp(c[1 + k].text, want, std::strlen(want)) != 0;
        }
    }
    CHECK_EQ(bad, 0);
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        std::snprintf(path, sizeof path, "data/kako/nenpyou_univ%d.dat", u);
        std::vector<ChronicleRecord> c = read_chronicle(path);
        CHECK_EQ(c.size(), 12u);
        for (size_t k = 1; k + 1 < c.size(); ++k)
            CHECK(std::string(c[k].text).find("出身高校不明") != std::string::npos);
    }
}

int main()
{
    std::string root = enter_scratch_runtime();
    platform_seed_rand(20260412);
    test_missing_initial_values();
    test_refusal_advice();
    test_refusal_earlier_game();
    test_unwritable_history();
    test_odd_history_files();
    test_short_of_room();
    test_kept_short_of_room(root);
    test_log_refusal_named(root);

    write_text("data/kako/nenpyou_koukou5.dat", std::string(113 * 3, 'x'));
    write_text("data/tenki/tenki.dat", "old weather");
    StartChoices hard = {0, 0, kPlayerUniversity, kPlayerHighSchool, 0};
    script_idle();
    poison_opening_scalars();
    CHECK_EQ(start_new_game_scripted(&hard), 1);
    check_counts_and_growth();
    check_facilities_money_and_seeds();
    check_names_traits_and_sentinels();
    check_opening_state();
    check_history_files();
    check_chronicles();
    leave_scratch_runtime(root);
    return check_summary();
}
