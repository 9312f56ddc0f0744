// Chronicle appends: record layout, entry shape, text cutting, unopenable files.
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <string>
#include <vector>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "tests/check.h"
#include "tests/temp_runtime.h"

static std::vector<unsigned char> slurp(const char *path)
{
    std::vector<unsigned char> out;
    FILE *f = std::fopen(path, "rb");
    if (!f)
        return out;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        out.push_back((unsigned char)c);
    std::fclose(f);
    return out;
}

static int int_at(const std::vector<unsigned char> &b, size_t off)
{
    int v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}

static void test_entry_layout()
{
    current_year = 3;
    current_month = 11;
    current_day = 25;
    FILE *f = chronicle_open(CHRONICLE_EKIDEN);
    CHECK(f != nullptr);
    chronicle_first(f, "大学 正月駅伝  (%s %s)", "暑い", "無風");
    chronicle_more(f, "総合%2d位 %s大学 %d時間%02d分%02d秒", 1, "東西", 10, 59, 3);
    chronicle_end(f);
    chronicle_entry(CHRONICLE_EKIDEN, "second %d", 2);

    std::vector<unsigned char> b = slurp(CHRONICLE_EKIDEN);
    CHECK_EQ(b.size(), 5u * 113);
    struct Row { int kind; const char *text; } rows[] = {
        {3, "大学 正月駅伝  (暑い 無風)"}, {-1, "総合 1位 東西大学 10時間59分03秒"}, {-2, ""}, {3, "second 2"}, {-2, ""},
    };
    for (int i = 0; i < 5 && b.size() == 5u * 113; i++) {
        size_t r = i * 113;
        CHECK_EQ(int_at(b, r), rows[i].kind);
        CHECK_EQ(int_at(b, r + 4), 11);
        CHECK_EQ(int_at(b, r + 8), 25);
        CHECK(std::strcmp((const char *)b.data() + r + 12, rows[i].text) == 0);
        // The whole text field is written: nothing after the NUL but zeros.
        size_t len = std::strlen(rows[i].text);
        for (size_t k = 12 + len; k < 113; k++)
            CHECK_EQ(b[r + k], 0);
    }
}

static void test_text_cut()
{
    std::string a100(100, 'a'), a101(101, 'a'), a99(99, 'b');
    struct Case { std::string text; size_t kept; } cases[] = {
        {a100, 100},
        {a101, 100},
        {a99 + "監", 99},        // a double-byte character across byte 100 is dropped whole
        {a99 + "x監", 100},
        {std::string(98, 'c') + "監", 100},
    };
    std::remove("data/kantokukeireki.dat");
    for (const Case &c : cases) {
        FILE *f = chronicle_open(CHRONICLE_COACH_CAREER);
        chronicle_line(f, -1, "%s", c.text.c_str());
        std::fclose(f);
    }
    std::vector<unsigned char> b = slurp(CHRONICLE_COACH_CAREER);
    CHECK_EQ(b.size(), 5u * 113);
    for (size_t i = 0; i < 5 && b.size() == 5u * 113; i++) {
        const char *t = (const char *)b.data() + i * 113 + 12;
        CHECK_EQ(std::strlen(t), cases[i].kept);
        CHECK(std::memcmp(t, cases[i].text.data(), cases[i].kept) == 0);
    }
}

static void test_paths_and_missing_folder()
{
    char path[CHRONICLE_PATH_LEN];
    chronicle_university_path(path, 39);
    CHECK(std::strcmp(path, "data/kako/nenpyou_univ39.dat") == 0);
    chronicle_high_school_path(path, 1740);
    CHECK(std::strcmp(path, "data/kako/nenpyou_koukou1740.dat") == 0);
    yearbook_university_runner_path(path, 0);
    CHECK(std::strcmp(path, "data/tenki/n_s_univ0.dat") == 0);
    yearbook_high_school_runner_path(path, 26114);
    CHECK(std::strcmp(path, "data/tenki/n_s_koukou26114.dat") == 0);

    // A chronicle whose folder is missing is skipped, never written through.
    FILE *f = chronicle_open("no_such_folder/x.dat");
    CHECK(f == nullptr);
    chronicle_first(f, "%s", "lost");
    chronicle_more(f, "%s", "lost");
    chronicle_end(f);
    chronicle_entry("no_such_folder/x.dat", "%d", 1);
    CHECK(!std::filesystem::exists("no_such_folder"));
}

// A disk that fills up in the middle of an entry (a file-size limit stands in
// for it): the piece of a record is cut off, the whole ones before it stay,
// and the next entry starts on a record boundary.
static void test_disk_full_mid_record()
{
    const char *path = "data/kako/nenpyou_univ7.dat";
    chronicle_entry(path, "%s", "before");           // 2 records
    struct rlimit old;
    CHECK(getrlimit(RLIMIT_FSIZE, &old) == 0);
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 2 * 113 + 2 * 113 + 50;           // room for 2 more records and a piece
    CHECK(setrlimit(RLIMIT_FSIZE, &small) == 0);
    FILE *f = chronicle_open(path);
    chronicle_first(f, "%s", "one");
    chronicle_more(f, "%s", "two");
    chronicle_more(f, "%s", "three");
    chronicle_end(f);
    CHECK(setrlimit(RLIMIT_FSIZE, &old) == 0);
    std::signal(SIGXFSZ, SIG_DFL);
    std::vector<unsigned char> b = slurp(path);
    CHECK_EQ(b.size(), 4u * 113);
    chronicle_entry(path, "%s", "after");
    b = slurp(path);
    CHECK_EQ(b.size(), 6u * 113);
    if (b.size() == 6u * 113)
        CHECK(std::strcmp((const char *)b.data() + 4 * 113 + 12, "after") == 0);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    test_entry_layout();
    test_text_cut();
    test_paths_and_missing_folder();
    test_disk_full_mid_record();
    return check_summary();
}
