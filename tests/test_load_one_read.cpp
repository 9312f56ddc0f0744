// A continue makes the world from exactly the bytes it checked: a file
// changed on disk after its read (between the checks and the world's fill,
// where the two were once apart) never reaches the game, and the save after
// it loads. A set whose files are not all of one save is refused, with words
// that say which file, and changes nothing: save/ and the history stand as
// they were, and the world goes back to what start-up made of it. A set of
// the earlier version (an id file of the id alone) still loads; save, load
// and save again write the same bytes, the id file's record of the files
// included.
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/game_values.h"
#include "core/save_game.h"
#include "core/save_layout.h"
#include "core/save_sum.h"
#include "core/tables.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/check.h"
#include "tests/loadable_world.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"

namespace fs = std::filesystem;

// The sum of every byte the save set's files hold in memory (the live
// handles left out): what start-up made, or what a load left.
static unsigned long long world_sum()
{
    SaveSum sum = {};
    for (const SaveFile& f : save_files)
        for (int b = 0; b < f.count; b++)
            if (!f.blocks[b].live)
                save_sum_add(&sum, f.blocks[b].data, f.blocks[b].size);
    return save_sum_end(&sum);
}

// Every file under save/ and data/: its size, inode and change time.
static std::map<std::string, std::string> folder_state()
{
    std::map<std::string, std::string> state;
    for (const char* top : {"save", "data"})
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(top)) {
            struct stat st;
            if (lstat(e.path().c_str(), &st) != 0)
                continue;
            char line[128];
            std::snprintf(line, sizeof line, "%lld %llu %lld.%09ld", (long long)st.st_size,
                          (unsigned long long)st.st_ino, (long long)st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
            state[e.path().string()] = line;
        }
    return state;
}

static bool same_bytes(const char* a, const char* b)
{
    FILE* fa = std::fopen(a, "rb");
    FILE* fb = std::fopen(b, "rb");
    bool same = fa && fb;
    static char x[1 << 20], y[1 << 20];
    while (same) {
        const size_t n = std::fread(x, 1, sizeof x, fa), m = std::fread(y, 1, sizeof y, fb);
        same = n == m && std::memcmp(x, y, n) == 0;
        if (n == 0)
            break;
    }
    if (fa)
        std::fclose(fa);
    if (fb)
        std::fclose(fb);
    return same;
}

// Links every file of save/ into folder (a save replaces files by renaming
// over them, so the links keep the set as it was).
static void keep_set(const char* folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const fs::directory_entry& e : fs::directory_iterator("save"))
        fs::create_hard_link(e.path(), fs::path(folder) / e.path().filename());
}

// save/name becomes the file kept in folder.
static void put_back(const char* folder, const fs::path& name)
{
    fs::remove(fs::path("save") / name);
    fs::create_hard_link(fs::path(folder) / name, fs::path("save") / name);
}

// ---- save.dat's two words set to -1 after save.dat was read ------------------------

static long long word_at;      // joint_practice_runner's offset in save.dat
static ino_t save_dat_ino;
static std::atomic<int> word_read{0}, changed{0};

// Told of each read the load asks: once save.dat's bytes at the words were
// asked and the load asks for another file, the words on disk become -1, as
// a program writing the file meanwhile would leave them.
static void change_after_read(int fd, long long offset, long long size)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return;
    if (st.st_ino == save_dat_ino) {
        if (offset <= word_at && word_at + 8 <= offset + size)
            word_read = 1;
        return;
    }
    if (!word_read || changed.exchange(1))
        return;
    const int minus[2] = {-1, -1};
    const int w = open(save_files[NUM_SAVE_FILES - 1].name, O_WRONLY);
    CHECK(w >= 0);
    if (w >= 0) {
        CHECK_EQ(pwrite(w, minus, sizeof minus, (off_t)word_at), (ssize_t)sizeof minus);
        close(w);
    }
}

static void test_words_changed_after_their_read()
{
    int file, recruit_file;
    long at, recruit_at;
    CHECK_EQ(locate_saved_field(&joint_practice_runner, &file, &at), 0);
    CHECK_EQ(locate_saved_field(&recruit_target, &recruit_file, &recruit_at), 0);
    CHECK_EQ(file, NUM_SAVE_FILES - 1);
    CHECK_EQ(recruit_at, at + 4);
    joint_practice_runner = 3;
    recruit_target = 5;
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    // The same words, -1 before the continue: refused.
    int old;
    CHECK(patch(&joint_practice_runner, -1, &old));
    CHECK_EQ(load_game_files(nullptr), SAVE_FAILED);
    CHECK_EQ(game_mode, GAME_MODE_NONE);
    CHECK(patch(&joint_practice_runner, old, &old));

    struct stat st;
    CHECK_EQ(stat(save_files[NUM_SAVE_FILES - 1].name, &st), 0);
    save_dat_ino = st.st_ino;
    word_at = at;
    word_read = 0;
    changed = 0;
    platform_read_probe = change_after_read;
    const int result = load_game_files(nullptr);
    platform_read_probe = nullptr;
    CHECK_EQ((int)changed, 1);
    // Refused, or the game holds the words it checked.
    std::printf("  the words changed after their read: the load gives %d, the words %d %d\n", result,
                joint_practice_runner, recruit_target);
    CHECK(result == SAVE_FAILED || result == SAVE_OK);
    if (result == SAVE_OK) {
        CHECK_EQ(joint_practice_runner, 3);
        CHECK_EQ(recruit_target, 5);
        CHECK_EQ(game_mode, GAME_MODE_PLAYING);
        // The save after it loads.
        CHECK_EQ(save_game_files(nullptr), SAVE_OK);
        CHECK_EQ(load_game_files(nullptr), SAVE_OK);
        CHECK_EQ(joint_practice_runner, 3);
        CHECK_EQ(recruit_target, 5);
    }
}

// ---- a set of two saves ------------------------------------------------------------

static unsigned long long startup_sum;
static std::vector<char> startup_blocks[NUM_SAVE_FILES][200];

// The saved blocks as start-up left them: the small ones kept whole (their
// values the program starts with), the large ones summed.
static void keep_startup_world()
{
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++) {
        CHECK(save_files[i].count <= 200);
        for (int b = 0; b < save_files[i].count && b < 200; b++) {
            const SaveBlock& blk = save_files[i].blocks[b];
            if (blk.size <= (256L << 10))
                startup_blocks[i][b].assign((const char*)blk.data, (const char*)blk.data + blk.size);
        }
    }
    startup_sum = world_sum();
}

// The world of a game that never began: the continue is offered from it.
static void back_to_startup_world()
{
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++)
        for (int b = 0; b < save_files[i].count && b < 200; b++) {
            const SaveBlock& blk = save_files[i].blocks[b];
            if (blk.live)
                continue;
            if (blk.size <= (256L << 10))
                std::memcpy(blk.data, startup_blocks[i][b].data(), (size_t)blk.size);
            else
                std::memset(blk.data, 0, (size_t)blk.size);
        }
    restore_startup_tables();
    CHECK(world_sum() == startup_sum);
}

static void test_file_of_a_later_save()
{
    make_plain_loadable_world(3);
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    keep_set("kept_season");
    // A later save of the same game: other words in save.dat and in the
    // high-school files.
    current_day = 15;
    high_school_runners[7].curve_a = 3e-6;
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    keep_set("kept_later");
    // The season's set with the later save's save.dat.
    const char* save_dat = save_files[NUM_SAVE_FILES - 1].name;
    for (const fs::directory_entry& e : fs::directory_iterator("kept_season"))
        put_back("kept_season", e.path().filename());
    put_back("kept_later", "save.dat");
    const std::map<std::string, std::string> before = folder_state();
    back_to_startup_world();
    const int result = load_game_files(nullptr);
    CHECK_EQ(result, SAVE_NOT_ONE_SAVE);
    CHECK_EQ(save_set_stranger, NUM_SAVE_FILES - 1);
    CHECK_EQ(game_mode, GAME_MODE_NONE);
    CHECK(folder_state() == before);
    CHECK(same_bytes(save_dat, "kept_later/save.dat"));
    // Nothing of the refused set stays in the world: it is the one start-up
    // made.
    CHECK(world_sum() == startup_sum);

    // The player's words: which file, and what to do.
    char err[256] = "";
    CHECK_EQ(headless_load_script_text("wait 500\n", "t", err, sizeof err), 0);
    load_game();
    CHECK_EQ(load_failed, 1);
    CHECK(shows(100, 300, "セーブデータのファイルが一つのセーブのものでないため読み込めません", kTextRed));
    CHECK(shows(100, 330, "ファイル：save/save.dat", kTextGrey));
    CHECK(shows(100, 360, "このファイルは、ほかのファイルと同じセーブで書かれた時の内容ではありません。", kTextGrey));
    CHECK(shows(100, 390, "同じセーブの時のファイルをそろえてsaveフォルダに戻すと、つづきから始められます。", kTextGrey));
    CHECK(folder_state() == before);

    // The later save's own files together: it loads.
    for (const fs::directory_entry& e : fs::directory_iterator("kept_later"))
        put_back("kept_later", e.path().filename());
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(current_day, 15);
    fs::remove_all("kept_season");
    fs::remove_all("kept_later");
}

// ---- the id file's two sizes -------------------------------------------------------

static void test_id_file_sizes()
{
    make_plain_loadable_world(3);
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    CHECK_EQ((long long)fs::file_size(SAVE_ID_FILE), 16LL + 5 * 16);
    std::vector<char> whole((size_t)fs::file_size(SAVE_ID_FILE));
    FILE* f = std::fopen(SAVE_ID_FILE, "rb");
    CHECK(f && std::fread(whole.data(), 1, whole.size(), f) == whole.size());
    if (f)
        std::fclose(f);
    // Each size: what read_save_id gives, and whether it knows the files.
    const struct {
        long size;
        int read;
        int known;
    } cases[] = {{16, 0, 0}, {96, 0, 1}, {0, -1, 0}, {15, -1, 0}, {17, -1, 0}, {95, -1, 0}, {97, -1, 0}};
    for (const auto& c : cases) {
        std::vector<char> bytes(whole);
        bytes.resize((size_t)c.size, 'x');
        FILE* w = std::fopen(SAVE_ID_FILE, "wb");
        CHECK(w && std::fwrite(bytes.data(), 1, bytes.size(), w) == bytes.size());
        if (w)
            std::fclose(w);
        SaveId id;
        SaveMarks marks = {};
        const int read = read_save_id(&id, &marks);
        if (read != c.read)
            std::printf("  an id file of %ld bytes reads as %d\n", c.size, read);
        CHECK_EQ(read, c.read);
        if (read == 0) {
            CHECK_EQ(marks.known, c.known);
            CHECK(std::memcmp(id.bytes, whole.data(), SAVE_ID_BYTES) == 0);
        }
    }
    // An earlier version's set, its id file of the id alone: it loads.
    FILE* w = std::fopen(SAVE_ID_FILE, "wb");
    CHECK(w && std::fwrite(whole.data(), 1, SAVE_ID_BYTES, w) == SAVE_ID_BYTES);
    if (w)
        std::fclose(w);
    current_day = 25;
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(current_day, 5);
}

// ---- save, load, save ---------------------------------------------------------------

static void test_save_load_save_same_bytes()
{
    make_plain_loadable_world(4);
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    keep_set("kept_first");
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(save_game_files(nullptr), SAVE_OK);
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++) {
        const fs::path kept = fs::path("kept_first") / fs::path(save_files[i].name).filename();
        const bool same = same_bytes(save_files[i].name, kept.c_str());
        if (!same)
            std::printf("  %s differs after save, load, save\n", save_files[i].name);
        CHECK(same);
    }
    // The id file: a new id, the same record of the files.
    std::vector<char> a(96), b(96);
    FILE* fa = std::fopen("kept_first/saveid.dat", "rb");
    FILE* fb = std::fopen(SAVE_ID_FILE, "rb");
    CHECK(fa && fb && std::fread(a.data(), 1, 96, fa) == 96 && std::fread(b.data(), 1, 96, fb) == 96);
    if (fa)
        std::fclose(fa);
    if (fb)
        std::fclose(fb);
    CHECK(std::memcmp(a.data(), b.data(), SAVE_ID_BYTES) != 0);
    CHECK(std::memcmp(a.data() + SAVE_ID_BYTES, b.data() + SAVE_ID_BYTES, 96 - SAVE_ID_BYTES) == 0);
    fs::remove_all("kept_first");
}

// A save's pump may run the platform's loop between its files: what the id
// file records of a file is what was written, whatever the world held after.
static int flipped_after_write;
static int flip_first_byte_once()
{
    if (!flipped_after_write) {
        static_cast<unsigned char*>(save_files[SAVE5_FILE].blocks[0].data)[0] ^= 0xff;
        flipped_after_write = 1;
    }
    return 0;
}

static void test_record_is_of_the_bytes_written()
{
    make_plain_loadable_world(4);
    const unsigned char written = static_cast<unsigned char*>(save_files[SAVE5_FILE].blocks[0].data)[0];
    flipped_after_write = 0;
    CHECK_EQ(save_game_files(flip_first_byte_once), SAVE_OK);
    CHECK_EQ(flipped_after_write, 1);
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    CHECK_EQ(static_cast<unsigned char*>(save_files[SAVE5_FILE].blocks[0].data)[0], written);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    // The tables as start-up makes them.
    init_fixed_tables();
    const char* failure = "";
    CHECK_EQ(load_name_files(&failure), 0);
    keep_startup_world();
    make_plain_loadable_world(3);
    test_words_changed_after_their_read();
    test_file_of_a_later_save();
    test_id_file_sizes();
    test_save_load_save_same_bytes();
    test_record_is_of_the_bytes_written();
    return check_summary();
}
