// A refused write is told with the cause the system gave: each errno the
// writers meet names its own cause, and a refusal from the disk is told in
// those words, from the call that failed.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "core/file_io.h"
#include "core/game_values.h"
#include "core/write_failure.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/check.h"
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
        {EMFILE, "書き込みできませんでした（エラー番号24）。"},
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

int main()
{
    if (!enter_temp_runtime())
        return 1;
    test_causes();
    test_told_cause();
    return check_summary();
}
