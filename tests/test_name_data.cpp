// The shipped name files: line and record counts, CP932 names that fit their
// 13-byte fields, schools grouped by prefecture, prefectures by region, and the
// runtime folder holding the same bytes as the sources.
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/check.h"
#include "tests/cp932.h"
#include "tests/read_file.h"

static const int kSchools = 1741;
static const int kPrefectures = 47;
static const int kRegions = 11;
static const int kUniversities = 40;
static const int kFamilyRecords = 2000;
static const int kGivenRecords = 2232;
static const int kRecordSize = 13;
static const int kNameBytes = 12;

static bool valid_name(const std::string& s)
{
    return !s.empty() && (int)s.size() <= kNameBytes && valid_cp932(s);
}

// Splits an LF-ended text file into its lines; false when the file is missing,
// its last line is not ended, or it holds a CR.
static bool read_lines(const std::string& path, std::vector<std::string>& lines)
{
    std::string text;
    lines.clear();
    if (!read_file(path, text) || text.empty() || text.back() != '\n' || text.find('\r') != std::string::npos)
        return false;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return true;
}

// A number line: decimal digits only, within lo..hi; -1 otherwise.
static int number_line(const std::string& s, int lo, int hi)
{
    if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    int v = std::atoi(s.c_str());
    return v >= lo && v <= hi ? v : -1;
}

// A name record: the name's bytes, then NULs to the end of the record.
static bool record_name(const std::string& data, int k, std::string& name)
{
    std::string rec = data.substr((size_t)k * kRecordSize, kRecordSize);
    size_t end = rec.find('\0');
    if (end == std::string::npos || rec.find_first_not_of('\0', end) != std::string::npos)
        return false;
    name = rec.substr(0, end);
    return valid_name(name);
}

static void check_validator()
{
    struct Case { const char* bytes; bool ok; };
    const Case cases[] = {
        {"\x8A\xC4\x93\xC2", true},   // two kanji
        {"\xB1\xB2", true},           // half-width kana
        {"AB 1", true},
        {"\x8A", false},              // lead byte cut off
        {"\x8A\x7F", false},          // bad trail
        {"\x8A\x30", false},
        {"\xFF", false},
        {"\xA0", false},
        {"\x80", false},
        {"A\tB", false},              // control byte
    };
    for (const Case& c : cases)
        CHECK(valid_cp932(c.bytes) == c.ok);
    CHECK(valid_name("\x8A\xC4\x8A\xC4\x8A\xC4\x8A\xC4\x8A\xC4\x8A\xC4"));      // 12 bytes
    CHECK(!valid_name("\x8A\xC4\x8A\xC4\x8A\xC4\x8A\xC4\x8A\xC4\x8A\xC4" "A")); // 13 bytes
    CHECK(!valid_name(""));
}

static void check_name_lines(const std::vector<std::string>& lines, int count)
{
    CHECK_EQ((int)lines.size(), count);
    for (const std::string& s : lines)
        if (!valid_name(s)) {
            CHECK(valid_name(s));
            break;
        }
}

static void check_text_files(const std::string& dir)
{
    std::vector<std::string> univ, schools, school_pref, prefs, pref_region, regions;
    CHECK(read_lines(dir + "/name_univ.txt", univ));
    CHECK(read_lines(dir + "/name_koukou.txt", schools));
    CHECK(read_lines(dir + "/todoufukenid.txt", school_pref));
    CHECK(read_lines(dir + "/name_todoufuken.txt", prefs));
    CHECK(read_lines(dir + "/tikuid.txt", pref_region));
    CHECK(read_lines(dir + "/name_tiku.txt", regions));

    check_name_lines(univ, kUniversities);
    check_name_lines(schools, kSchools);
    check_name_lines(prefs, kPrefectures);
    check_name_lines(regions, kRegions);
    CHECK_EQ((int)std::set<std::string>(univ.begin(), univ.end()).size(), kUniversities);
    CHECK_EQ((int)std::set<std::string>(prefs.begin(), prefs.end()).size(), kPrefectures);
    CHECK_EQ((int)std::set<std::string>(regions.begin(), regions.end()).size(), kRegions);

    // Schools: prefecture numbers 0..46, non-decreasing, names distinct within each.
    CHECK_EQ((int)school_pref.size(), kSchools);
    if ((int)school_pref.size() != kSchools || (int)schools.size() != kSchools)
        return;
    int per_pref[kPrefectures] = {};
    std::set<std::string> seen[kPrefectures];
    int last = 0, bad_numbers = 0, out_of_order = 0, repeated = 0;
    for (int i = 0; i < kSchools; ++i) {
        int p = number_line(school_pref[i], 0, kPrefectures - 1);
        if (p < 0) {
            ++bad_numbers;
            continue;
        }
        if (p < last)
            ++out_of_order;
        last = p;
        ++per_pref[p];
        if (!seen[p].insert(schools[i]).second)
            ++repeated;
    }
    CHECK_EQ(bad_numbers, 0);
    CHECK_EQ(out_of_order, 0);
    CHECK_EQ(repeated, 0);
    int sum = 0;
    for (int p = 0; p < kPrefectures; ++p) {
        CHECK(per_pref[p] >= 6 && per_pref[p] <= 179);
        sum += per_pref[p];
    }
    CHECK_EQ(sum, kSchools);

    // Prefectures by region: the regional meets take six teams per prefecture.
    CHECK_EQ((int)pref_region.size(), kPrefectures);
    if ((int)pref_region.size() != kPrefectures)
        return;
    const int expected[kRegions] = {1, 6, 4, 4, 5, 4, 6, 5, 4, 4, 4};
    int per_region[kRegions] = {};
    for (const std::string& s : pref_region) {
        int r = number_line(s, 0, kRegions - 1);
        CHECK(r >= 0);
        if (r >= 0)
            ++per_region[r];
    }
    for (int r = 0; r < kRegions; ++r)
        CHECK_EQ(per_region[r], expected[r]);
}

// Reads a record file; returns the longest name, or -1 on any fault.
static int check_records(const std::string& path, int count, bool distinct)
{
    std::string data;
    CHECK(read_file(path, data));
    CHECK_EQ(data.size(), (size_t)count * kRecordSize);
    if (data.size() != (size_t)count * kRecordSize)
        return -1;
    std::set<std::string> names;
    int longest = 0, bad = 0;
    for (int k = 0; k < count; ++k) {
        std::string name;
        if (!record_name(data, k, name)) {
            ++bad;
            continue;
        }
        names.insert(name);
        if ((int)name.size() > longest)
            longest = (int)name.size();
    }
    CHECK_EQ(bad, 0);
    if (distinct)
        CHECK_EQ((int)names.size(), count);
    return bad ? -1 : longest;
}

static const char* const kFiles[] = {
    "name_univ.txt", "name_koukou.txt", "todoufukenid.txt", "name_todoufuken.txt",
    "tikuid.txt", "name_tiku.txt", "name_mae.dat", "name_ato.dat",
};

int main()
{
    check_validator();

    const char* src = std::getenv("KORI_SOURCE_DIR");
    const char* rt = std::getenv("KORI_RUNTIME_DIR");
    CHECK(src != nullptr);
    CHECK(rt != nullptr);
    if (!src || !rt)
        return check_summary();
    std::string dir = std::string(src) + "/assets/data/name";

    check_text_files(dir);
    int family = check_records(dir + "/name_mae.dat", kFamilyRecords, false);
    int given = check_records(dir + "/name_ato.dat", kGivenRecords, true);
    // A runner's name is "family given" in a 13-byte field: every pair fits uncut.
    CHECK(family > 0 && given > 0 && family + 1 + given <= kNameBytes);

    for (const char* name : kFiles) {
        std::string shipped, copied;
        CHECK(read_file(dir + "/" + name, shipped));
        CHECK(read_file(std::string(rt) + "/data/name/" + name, copied));
        CHECK(!shipped.empty() && shipped == copied);
    }
    return check_summary();
}
