// Fixed tables and the name files: the readers' line rules, and the shipped
// files together with broken copies of them.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/tables.h"
#include "core/tokens.h"
#include "tests/check.h"

// Checks table set-up, text parsing and name loading by writing small files into a temporary
// directory, reading them back and comparing the results with literal values. The reader tests
// craft their own input, so each line there probes one parsing rule. The name-file tests copy the
// real files from the asset folder held in assets, then swap or remove one at a time. main sets
// assets, changes into the temporary directory and makes data/name before any test runs, because
// the paths used afterwards are relative to it.
static void write_text(const char* path, const std::string& text)
{
    FILE* f = std::fopen(path, "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// A file that cannot be opened comes back as an empty string, the same result as a file with no
// bytes.
static std::string read_text(const std::string& path)
{
    std::string s;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return s;
    // An int, not a char, so that the byte 0xFF stays distinct from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        s.push_back((char)c);
    std::fclose(f);
    return s;
}

static void test_fixed_tables()
{
    init_fixed_tables();
    // The cases come in pairs around a step: code 1458 is the last at 5 km and 1459 the first at
    // 6. Both sides are needed to catch a boundary that is off by one.
    struct {
        int code, km;
    } cases[] = {{1450, 5}, {1458, 5}, {1459, 6}, {1484, 6}, {1485, 7}, {1556, 9}, {1557, 10}, {1633, 17},
                 {1634, 19}, {1640, 19}, {1641, 21}, {1655, 24}, {1656, 26}, {1663, 27}, {1664, 29}, {1700, 29}};
    for (auto& c : cases)
        CHECK_EQ(aptitude_distance_km[c.code - APTITUDE_CODE_MIN], c.km);
    // The steps jump over 18, 20, 25 and 28 km, for example from 17 at code 1633 to 19 at 1634.
    // The codes 1664 to 1700 share 29 km, which makes the 37 counted here.
    int count29 = 0;
    for (int i = 0; i < APTITUDE_CODES; ++i) {
        int km = aptitude_distance_km[i];
        CHECK(km != 18 && km != 20 && km != 25 && km != 28);
        count29 += km == 29;
    }
    CHECK_EQ(count29, 37);
    CHECK_EQ(fast_start_place[0][0], 9);
    CHECK_EQ(fast_start_gap_seconds[1740][19], 30);
    CHECK_EQ(holding_back_place[39][5], 10);
    CHECK_EQ(holding_back_gap_seconds[1740][19], 60);
    CHECK_EQ(holding_back_place_sense[3][3], 0);
    CHECK_EQ(fast_start_place_sense[1740][0], 1);
    int teams = 0;
    for (int r = 0; r < NUM_REGIONS; ++r)
        teams += regional_meet_team_counts[r];
    CHECK_EQ(teams, 282);
    CHECK(std::strcmp(temperature_words[3], "酷暑") == 0);
    CHECK(std::strcmp(wind_words[4], "暴風") == 0);
}

static void test_name_reader()
{
    // "ab" x6 = 12 bytes; 13 ASCII bytes; 11 bytes then a two-byte character;
    // CRLF; empty line; a long line; the last line without a line feed.
    std::string two = "\x93\x8c";  // one full-width character in CP932
    std::string text = "abababababab\n"
                       "ABCDEFGHIJKLM\n"
                       "12345678901" + two + "\n" +
                       two + two + "\r\n"
                       "\n"
                       "abcdefghijklmnopqrstuvwxyz\n"
                       "last";
    write_text("names.txt", text);
    char names[8][NAME_LEN];
    // The filler shows which bytes the reader wrote: a missing terminator or an entry touched
    // without a line for it would otherwise look like a zero.
    std::memset(names, 'x', sizeof names);
    CHECK_EQ(read_name_file("names.txt", names[0], NAME_LEN, 8), 0);
    // At most 12 bytes of a line are kept, and a character is never split: the third line has 11
    // ASCII bytes and a two-byte character, 13 in all, so the whole character is dropped. The
    // carriage return goes too, while an empty line still takes an entry.
    const std::string want[] = {"abababababab", "ABCDEFGHIJKL", "12345678901", two + two, "", "abcdefghijkl", "last"};
    for (int i = 0; i < 7; ++i) {
        if (want[i] != names[i])
            std::fprintf(stderr, "name %d: '%s'\n", i, names[i]);
        CHECK(want[i] == names[i]);
        CHECK_EQ(names[i][NAME_LEN - 1], 0);
    }
    CHECK_EQ(names[7][0], 'x');  // no line for it: left alone

    // A full table stops reading; the extra lines are ignored.
    char two_names[2][NAME_LEN] = {};
    CHECK_EQ(read_name_file("names.txt", two_names[0], NAME_LEN, 2), 0);
    CHECK(std::string(two_names[1]) == "ABCDEFGHIJKL");
    // Names are text, never formats: a name of printf directives is kept as it is.
    write_text("names.txt", "%s%n%d%%\n");
    read_name_file("names.txt", names[0], NAME_LEN, 1);
    CHECK(std::string(names[0]) == "%s%n%d%%");
    // A trailing line feed does not make another (empty) entry.
    write_text("names.txt", "one\n");
    std::memset(names, 'y', sizeof names);
    read_name_file("names.txt", names[0], NAME_LEN, 8);
    CHECK(std::string(names[0]) == "one");
    CHECK_EQ(names[1][0], 'y');
    CHECK_EQ(read_name_file("missing.txt", names[0], NAME_LEN, 8), -1);
}

static void test_number_reader()
{
    // The 150 letters before 41 check that a number far along a line still counts for that same
    // line and does not shift the entries after it.
    std::string junk(150, 'z');
    write_text("numbers.txt", "12\n12,30\n 7 \n\n5\r\n-3\n99999999999\n" + junk + "41\n1.9\nabc\n44");
    int v[12];
    // -77 appears nowhere in the input, so finding it afterwards means the entry was left alone,
    // as for the empty line, "abc" and the twelfth entry, which has no line.
    for (int& x : v)
        x = -77;
    CHECK_EQ(read_number_file("numbers.txt", v, sizeof(int), 12), 0);
    // Line by line: "12,30" keeps its last number, 1.9 is cut to 1 without the 9 counting as a
    // second number, and 99999999999 is clamped to INT_MAX.
    const int want[12] = {12, 30, 7, -77, 5, -3, INT_MAX, 41, 1, -77, 44, -77};
    for (int i = 0; i < 12; ++i) {
        if (v[i] != want[i])
            std::fprintf(stderr, "number %d: %d\n", i, v[i]);
        CHECK_EQ(v[i], want[i]);
    }
    CHECK_EQ(read_number_file("missing.txt", v, sizeof(int), 12), -1);
}

// The fame tables of the high-school relays add every value of a line; the
// university tables keep the last. Both stop at count lines.
static void test_line_value_rules()
{
    write_text("fame.txt", "100,5\n50\n1.9,-2\n,x,\n" + std::string(108, '7') + "\n8\n9\n");
    int last[5], every[5];
    for (int i = 0; i < 5; ++i)
        last[i] = every[i] = 0;
    CHECK_EQ(read_line_values("fame.txt", last, sizeof(int), 5, LINE_LAST_VALUE), 0);
    CHECK_EQ(read_line_values("fame.txt", every, sizeof(int), 5, LINE_EVERY_VALUE), 0);
    const int want_last[5] = {5, 50, -2, 0, 77777777};
    const int want_every[5] = {105, 50, -1, 0, INT_MAX};  // 100 sevens saturate, the next 8 are added
    for (int i = 0; i < 5; ++i) {
        CHECK_EQ(last[i], want_last[i]);
        CHECK_EQ(every[i], want_every[i]);
    }
    CHECK_EQ(read_line_values("missing.txt", every, sizeof(int), 5, LINE_EVERY_VALUE), -1);
}

static std::string assets;

static void install_shipped_names()
{
    const char* files[] = {"name_univ.txt", "name_koukou.txt", "todoufukenid.txt",
                           "name_todoufuken.txt", "tikuid.txt", "name_tiku.txt"};
    for (const char* f : files)
        write_text((std::string("data/name/") + f).c_str(), read_text(assets + "/data/name/" + f));
}

static void test_shipped_names()
{
    install_shipped_names();
    const char* msg = nullptr;
    CHECK_EQ(load_name_files(&msg), 0);
    int sum = 0;
    for (int p = 0; p < NUM_PREFECTURES; ++p) {
        sum += schools_per_prefecture[p];
        // These limits match the loader's: the failure cases below have it refuse a prefecture
        // with 5 schools and one with more than 179.
        CHECK(schools_per_prefecture[p] >= 6 && schools_per_prefecture[p] <= 179);
        CHECK(prefectures[p].region >= 0 && prefectures[p].region < NUM_REGIONS);
    }
    CHECK_EQ(sum, NUM_HIGH_SCHOOLS);
    std::string univ = read_text(assets + "/data/name/name_univ.txt");
    CHECK(univ.compare(0, univ.find('\n'), universities[0].name) == 0);
    // The highest indexes are checked because a file with too few lines would leave its last names
    // unfilled.
    CHECK(universities[39].name[0] != 0);
    CHECK(high_schools[1740].name[0] != 0);
    CHECK(regions[10].name[0] != 0);
}

static void test_name_file_failures()
{
    std::string pref_lines, five_in_46;
    int in_46 = 0;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        pref_lines += std::to_string(s % 47) + "\n";  // 37 or 38 schools each
        // The counter goes up only for schools that would fall in prefecture 46, since && stops
        // early for the others. The first five stay and the rest move to prefecture 0, which
        // remains well under 179, so the low count is the one thing wrong with this file.
        int p = s % 47 == 46 && ++in_46 > 5 ? 0 : s % 47;
        five_in_46 += std::to_string(p) + "\n";
    }
    struct Case {
        const char* file;
        std::string contents;  // empty: the file is missing
        const char* message;
    } cases[] = {
        {"name_univ.txt", "", "name_univ.txt読み込みに失敗"},
        {"name_koukou.txt", "", "name_koukou.txt読み込みに失敗"},
        {"todoufukenid.txt", "", "todoufukenid.txtの読み込みに失敗"},
        {"name_todoufuken.txt", "", "name_todoufuken.txt読み込みに失敗"},
        {"tikuid.txt", "", "tikuid.txtの読み込みに失敗"},
        {"name_tiku.txt", "", "name_tiku.txt読み込みに失敗"},
        {"todoufukenid.txt", "47\n" + pref_lines, "todoufukenid.txtの読み込みに失敗"},
        {"todoufukenid.txt", "-1\n" + pref_lines, "todoufukenid.txtの読み込みに失敗"},
        // Prefecture 46 with 5 schools: too few for its qualifier.
        {"todoufukenid.txt", five_in_46, "todoufukenid.txtの読み込みに失敗"},
        // A short file leaves the rest in prefecture 0: over 179 schools.
        {"todoufukenid.txt", "1\n2\n", "todoufukenid.txtの読み込みに失敗"},
        {"tikuid.txt", "0\n11\n", "tikuid.txtの読み込みに失敗"},
        {"tikuid.txt", "0\n-1\n", "tikuid.txtの読み込みに失敗"},
    };
    for (auto& c : cases) {
        // Restoring all six files first undoes the damage of the previous case, so the expected
        // message can come only from the file changed below.
        install_shipped_names();
        for (HighSchool& h : high_schools)
            h.prefecture = 0;
        for (Prefecture& p : prefectures)
            p.region = 0;
        std::string path = std::string("data/name/") + c.file;
        if (c.contents.empty())
            std::remove(path.c_str());
        else
            write_text(path.c_str(), c.contents);
        const char* msg = "";
        CHECK_EQ(load_name_files(&msg), -1);
        if (std::strcmp(msg, c.message) != 0)
            std::fprintf(stderr, "case %s: wrong message\n", c.file);
        CHECK(std::strcmp(msg, c.message) == 0);
    }
    // The sane replacement file is accepted.
    install_shipped_names();
    write_text("data/name/todoufukenid.txt", pref_lines);
    const char* msg = nullptr;
    CHECK_EQ(load_name_files(&msg), 0);
    // 37 rounds of 47 cover 1739 schools; the few left over start again at prefecture 0, which
    // gets a 38th, and do not reach 46.
    CHECK_EQ(schools_per_prefecture[0], 38);
    CHECK_EQ(schools_per_prefecture[46], 37);
}

int main()
{
    const char* src = std::getenv("KORI_SOURCE_DIR");
    std::string here = __FILE__;  // tests/test_tables.cpp in the source tree
    // Without the environment variable, the source root is whatever precedes the last "/tests/" in
    // __FILE__: /a/tests/test_tables.cpp gives /a/assets.
    assets = (src ? std::string(src) : here.substr(0, here.rfind("/tests/"))) + "/assets";
    // A writable array, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/kori_tables_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0)
        return 1;
    mkdir("data", 0700);
    mkdir("data/name", 0700);
    test_fixed_tables();
    test_name_reader();
    test_number_reader();
    test_line_value_rules();
    test_shipped_names();
    test_name_file_failures();
    std::system((std::string("rm -rf ") + dir).c_str());
    return check_summary();
}
