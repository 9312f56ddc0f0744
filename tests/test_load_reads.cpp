// What a load asks of the disk: every save file is read once, in large
// pieces, in order (into the world, its words checked as they come in),
// with no small reads scattered through it; the load tells its progress from 0 to the set's
// bytes, and its screen shows the count. The checks' verdict does not depend
// on where the pieces are cut: a word cut in two by the end of a piece is
// checked whole. The previous races' copies are asked of the disk whole
// before their words are checked.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/game_values.h"
#include "core/save_game.h"
#include "core/save_layout.h"
#include "core/saved_words.h"
#include "core/undo_log.h"
#include "core/world.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "race/hs_race.h"
#include "race/univ_history.h"
#include "tests/check.h"
#include "tests/loadable_world.h"
#include "tests/screen_text.h"
#include "tests/temp_runtime.h"

struct Read {
    long long offset, size;
};

static std::mutex reads_lock;
static std::map<std::string, std::vector<Read>> reads;  // by the file's name, its folder left out

static void note_read(int fd, long long offset, long long size)
{
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return;
    path[n] = 0;
    const char* slash = std::strrchr(path, '/');
    std::lock_guard<std::mutex> hold(reads_lock);
    reads[slash ? slash + 1 : path].push_back({offset, size});
}

static void test_set_read_in_order()
{
    reads.clear();
    platform_read_probe = note_read;
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    platform_read_probe = nullptr;
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++) {
        const char* name = std::strrchr(save_files[i].name, '/') + 1;
        const long long size = save_files[i].size;
        const std::vector<Read>& r = reads[name];
        // No small reads: the checks once asked each word's few bytes on
        // their own, a trip to the disk each when nothing was cached.
        int small = 0;
        long long asked = 0;
        for (const Read& x : r) {
            small += x.size < 4096 && x.offset + x.size != size;
            asked += x.size;
        }
        if (small)
            std::printf("  %s: %d reads of less than 4 KB inside the file\n", name, small);
        CHECK_EQ(small, 0);
        if (asked != size)
            std::printf("  %s: %lld bytes asked of %lld\n", name, asked, size);
        CHECK_EQ(asked, size);
        // The pieces asked tile the file, each from where one before it ended.
        long long covered = 0;
        size_t k = 0;
        for (; k < r.size() && covered < size; k++)
            covered += r[k].size;
        std::vector<Read> first(r.begin(), r.begin() + (long)k);
        std::sort(first.begin(), first.end(), [](const Read& a, const Read& b) { return a.offset < b.offset; });
        long long end = 0;
        for (const Read& x : first) {
            if (x.offset != end)
                break;
            end = x.offset + x.size;
        }
        CHECK_EQ(end, size);
    }
    // The set's id file too: one read of it whole, which the put-back is
    // handed rather than reading the file again.
    const std::vector<Read>& id = reads["saveid.dat"];
    if (id.size() != 1)
        std::printf("  saveid.dat: read %zu times\n", id.size());
    CHECK_EQ(id.size(), (size_t)1);
    if (!id.empty())
        CHECK_EQ(id[0].size, (long long)SAVE_ID_FILE_BYTES);
}

static std::vector<std::pair<long long, long long>> progress;

static void note_progress(long long done, long long total)
{
    progress.push_back({done, total});
}

static void test_progress_told()
{
    long long set = 0;
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++)
        set += save_files[i].size;
    progress.clear();
    load_progress = note_progress;
    CHECK_EQ(load_game_files(nullptr), SAVE_OK);
    load_progress = nullptr;
    CHECK(progress.size() >= (size_t)(set >> 21));  // a step every 2 MB at least
    if (progress.empty())
        return;
    CHECK_EQ(progress.front().first, 0LL);
    CHECK_EQ(progress.back().first, set);
    long long last = 0;
    for (const auto& p : progress) {
        CHECK_EQ(p.second, set);
        CHECK(p.first >= last);
        last = p.first;
    }
}

// The continue's screen: the count of what was read stands on it at the
// end of the read (in the headless runner's virtual time no frame is old
// enough for the counts between).
static void test_progress_shown()
{
    long long set = 0;
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++)
        set += save_files[i].size;
    char err[256] = "";
    CHECK_EQ(headless_load_script_text("wait 5000\n", "t", err, sizeof err), 0);
    game_mode = GAME_MODE_NONE;
    load_game();
    CHECK_EQ(load_failed, 0);
    char line[160];
    std::snprintf(line, sizeof line, "走り込み中です…　セーブデータを読み込んでいます　%lld / %lld MB", set / 1000000,
                  set / 1000000);
    CHECK(shows(240, 372, line, kTextGrey));
}

// The previous races' copies: the whole file is asked of the disk, in order,
// before the first word of it is checked.
static void test_snapshots_asked_whole()
{
    std::filesystem::create_directories("data/kako/test");
    const char* hs_path = "data/kako/test/last_hs.dat";
    const char* univ_path = "data/kako/test/last_univ.dat";
    FILE* f = std::fopen(hs_path, "wb");
    CHECK(f != nullptr);
    if (f)
        std::fclose(f);
    std::filesystem::resize_file(hs_path, (uintmax_t)HS_SNAPSHOT_SIZE);
    std::filesystem::copy_file(hs_path, univ_path);
    std::filesystem::resize_file(univ_path, (uintmax_t)snapshot_full_size());
    UnivSnapshotFile univ = univ_snapshot_files[0];
    univ.path = univ_path;
    const std::pair<const char*, long long> files[] = {{"last_hs.dat", HS_SNAPSHOT_SIZE},
                                                       {"last_univ.dat", snapshot_full_size()}};
    reads.clear();
    platform_read_probe = note_read;
    (void)read_hs_race_snapshot(hs_path, HS_KIND_NATIONAL, 1, HsEdition{current_year, nullptr});
    (void)read_univ_snapshot_of(univ, current_year);
    platform_read_probe = nullptr;
    for (const auto& [name, size] : files) {
        const std::vector<Read>& r = reads[name];
        CHECK(!r.empty());
        if (!r.empty()) {
            CHECK_EQ(r.front().offset, 0LL);
            CHECK_EQ(r.front().size, size);
        }
    }
}

// A previous race's copy that passes its checks: they walk the whole file,
// record by record, and ask the disk for large pieces, not a word at a time;
// they walk it once, in order, not once for each field they check (the
// file is asked whole besides, once, before the walk).
static void test_snapshot_checks_in_pieces()
{
    std::filesystem::create_directories("data/kako/test");
    course_leg_count = 1;
    course_leg_length[0] = 10;
    UnivSnapshotFile univ = univ_snapshot_files[0];
    univ.path = "data/kako/test/walked_univ.dat";
    CHECK_EQ(write_last_race_snapshot(univ), 0);
    reads.clear();
    platform_read_probe = note_read;
    CHECK_EQ(read_univ_snapshot_of(univ, current_year), SNAPSHOT_LOADED);
    platform_read_probe = nullptr;
    const std::vector<Read>& r = reads["walked_univ.dat"];
    int small = 0;
    for (const Read& x : r)
        small += x.size < 4096;
    // The walk's reads (the whole file asked ahead left out) go back at most
    // within the record at hand, but once: to the year, which the check of
    // the edition reads after the walk.
    long long bytes = 0, last = 0;
    int restarts = 0;
    for (const Read& x : r) {
        if (x.size == platform_file_size(univ.path))
            continue;
        bytes += x.size;
        restarts += last - x.offset >= (long long)sizeof(UniversityRunner);
        last = x.offset;
    }
    std::printf("  %zu reads of the copy, %d of less than 4 KB, %lld bytes, %d walks begun again\n", r.size(), small,
                bytes, restarts);
    CHECK(!r.empty());
    CHECK_EQ(small, 0);
    CHECK(restarts <= 1);
}

// The checks fed the set's files in pieces of an odd size, and the file that
// holds field cut besides at `cut` bytes into it: 0 when all pass. In pieces:
// each file checked in pieces, the last piece first, a seam between pieces
// cutting field `cut` bytes into it (other files in pieces of 256 KB).
static int check_cut_at(const void* field, long cut, bool in_spans = false)
{
    int file;
    long offset;
    CHECK_EQ(locate_saved_field(field, &file, &offset), 0);
    int present[NUM_SAVE_FILES] = {};
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++)
        present[i] = 1;
    int result = begin_saved_checks(present);
    static std::vector<char> piece(1000003);
    for (int i = SAVE5_FILE; i < NUM_SAVE_FILES && result == 0; i++) {
        FILE* f = std::fopen(save_files[i].name, "rb");
        CHECK(f != nullptr);
        if (in_spans) {
            const long size = save_files[i].size;
            const long span = i == file ? offset + cut : 256 * 1024;
            CHECK((size + span - 1) / span <= SAVED_MAX_PIECES);
            std::vector<char> bytes((size_t)size);
            CHECK(f && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size());
            begin_saved_pieces(i);
            for (long k = (size + span - 1) / span - 1; k >= 0; k--) {
                const long n = size - k * span < span ? size - k * span : span;
                result |= check_saved_piece(i, k * span, bytes.data() + k * span, n);
            }
            unsigned long long sum;
            result |= end_saved_pieces(i, size, &sum);
        }
        long at = 0;
        while (!in_spans) {
            long want = (long)piece.size();
            if (i == file && at < offset + cut && at + want > offset + cut)
                want = offset + cut - at;
            const long n = f ? (long)std::fread(piece.data(), 1, (size_t)want, f) : 0;
            if (n <= 0 || result != 0)
                break;
            result = check_saved_bytes(i, at, piece.data(), n);
            at += n;
        }
        if (f)
            std::fclose(f);
    }
    int verdict = end_saved_checks();
    return result != 0 ? -1 : verdict;
}

static void test_word_cut_by_a_piece()
{
    double old_double, ignored_double;
    int old_int, ignored_int;
    // A double cut after 3 bytes, an int after 1: out of range, refused;
    // back in range, they pass. Fed in pieces as one reader reads, and in
    // spans as several do.
    CHECK_EQ(check_cut_at(&university_runners[21].curve_b, 3, true), 0);
    CHECK(patch(&university_runners[21].curve_b, 5.0, &old_double));
    CHECK_EQ(check_cut_at(&university_runners[21].curve_b, 3), -1);
    CHECK_EQ(check_cut_at(&university_runners[21].curve_b, 3, true), -1);
    CHECK(patch(&university_runners[21].curve_b, old_double, &ignored_double));
    CHECK(patch(&current_year, INT_MAX, &old_int));
    CHECK_EQ(check_cut_at(&current_year, 1), -1);
    CHECK(patch(&current_year, old_int, &ignored_int));
    CHECK(patch(&university_runners[UNIV_RUNNERS - 1].university, INT_MAX, &old_int));
    CHECK_EQ(check_cut_at(&university_runners[UNIV_RUNNERS - 1].university, 1, true), -1);
    CHECK(patch(&university_runners[UNIV_RUNNERS - 1].university, old_int, &ignored_int));
    CHECK_EQ(check_cut_at(&university_runners[UNIV_RUNNERS - 1].university, 1, true), 0);
    CHECK_EQ(check_cut_at(&high_school_runners[777].curve_a, 5), 0);
    CHECK_EQ(check_cut_at(&high_school_runners[777].curve_a, 5, true), 0);
}

// The sum of a file's bytes the load takes from its pieces is the one the
// save recorded in the id file, wherever the pieces are cut and in whatever
// order they come: pieces of a byte, of a few, cutting words anywhere.
static void test_sum_of_pieces()
{
    unsigned char id_file[SAVE_ID_FILE_BYTES];
    FILE* f = std::fopen(SAVE_ID_FILE, "rb");
    CHECK(f && std::fread(id_file, 1, sizeof id_file, f) == sizeof id_file);
    if (f)
        std::fclose(f);
    const struct {
        int file;
        long span;
    } cases[] = {{SAVE2_FILE, 1}, {SAVE2_FILE, 3}, {SAVE2_FILE, 8}, {SAVE2_FILE, 13}, {SAVE2_FILE, 6399},
                 {NUM_SAVE_FILES - 1, (256 << 10) + 3}, {NUM_SAVE_FILES - 1, (1 << 20) - 1}};
    for (const auto& c : cases) {
        const long size = save_files[c.file].size;
        std::vector<char> bytes((size_t)size);
        FILE* in = std::fopen(save_files[c.file].name, "rb");
        CHECK(in && std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size());
        if (in)
            std::fclose(in);
        int present[NUM_SAVE_FILES] = {};
        for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++)
            present[i] = 1;
        CHECK_EQ(begin_saved_checks(present), 0);
        begin_saved_pieces(c.file);
        // The odd pieces first, then the even ones, each half backwards.
        const long pieces = (size + c.span - 1) / c.span;
        for (int odd = 1; odd >= 0; odd--)
            for (long k = pieces - 1; k >= 0; k--)
                if (k % 2 == odd) {
                    const long n = size - k * c.span < c.span ? size - k * c.span : c.span;
                    CHECK_EQ(check_saved_piece(c.file, k * c.span, bytes.data() + k * c.span, n), 0);
                }
        unsigned long long sum = 0, recorded;
        CHECK_EQ(end_saved_pieces(c.file, size, &sum), 0);
        std::memcpy(&recorded, id_file + SAVE_ID_BYTES + (c.file - FIRST_SAVE_FILE) * 16 + 8, sizeof recorded);
        if (sum != recorded)
            std::printf("  %s in pieces of %ld: the sum differs from the save's\n", save_files[c.file].name, c.span);
        CHECK(sum == recorded);
        // A piece left out, or one given twice, refuses the file.
        begin_saved_pieces(c.file);
        for (long k = 0; k < pieces; k++) {
            const long n = size - k * c.span < c.span ? size - k * c.span : c.span;
            (void)check_saved_piece(c.file, k * c.span, bytes.data() + k * c.span, n);
        }
        (void)check_saved_piece(c.file, 0, bytes.data(), 1);
        CHECK_EQ(end_saved_pieces(c.file, size, &sum), -1);
    }
}

// The checks of a set held in memory (the fuzzer's way in) give the load's
// verdict: the set passes, and one word out of range in it refuses it.
static void test_held_set_checked_alike()
{
    static std::vector<char> files[NUM_SAVE_FILES];
    const char* held[NUM_SAVE_FILES] = {};
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++) {
        files[i].resize((size_t)save_files[i].size);
        FILE* f = std::fopen(save_files[i].name, "rb");
        CHECK(f != nullptr);
        if (f) {
            CHECK_EQ(std::fread(files[i].data(), 1, files[i].size(), f), files[i].size());
            std::fclose(f);
        }
        held[i] = files[i].data();
    }
    CHECK_EQ(check_save_set_values(), 0);
    CHECK_EQ(check_save_set_bytes(held), 0);
    for (const void* field : {(const void*)&current_year, (const void*)&university_runners[UNIV_RUNNERS - 1].curve_b}) {
        int file;
        long offset;
        CHECK_EQ(locate_saved_field(field, &file, &offset), 0);
        char kept[8];
        std::memcpy(kept, &files[file][(size_t)offset], 8);
        std::memset(&files[file][(size_t)offset], 0x7f, 8);
        CHECK_EQ(check_save_set_bytes(held), -1);
        std::memcpy(&files[file][(size_t)offset], kept, 8);
    }
    CHECK_EQ(check_save_set_bytes(held), 0);
    for (std::vector<char>& f : files)
        std::vector<char>().swap(f);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    CHECK_EQ(DxLib_Init(), 0);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    make_plain_loadable_world(3);
    if (save_game_files(nullptr) != SAVE_OK)
        return 1;
    test_set_read_in_order();
    test_progress_told();
    test_progress_shown();
    test_sum_of_pieces();  // before the words are patched by hand
    test_word_cut_by_a_piece();
    test_held_set_checked_alike();
    test_snapshots_asked_whole();
    test_snapshot_checks_in_pieces();
    return check_summary();
}
