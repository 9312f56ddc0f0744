// The change-history file written at every start: its size, the shape of its
// entries (heading, continuations, one blank line between versions), the
// quoted lines byte for byte, and texts that are whole CP932 lines of at most
// 100 bytes. Runs in a scratch folder of its own.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "menu/change_history.h"
#include "tests/check.h"
#include "tests/cp932.h"
#include "tests/read_file.h"

// Runs write_change_history in a new folder under /tmp and examines what it leaves there. main
// calls it without a data folder, then over a junk file, then once more on its own result. parse
// cuts the file into fixed-size records; check_shape tests them as a sequence and
// check_quoted_lines compares chosen ones with CP932 bytes spelled out as escapes. The paths are
// relative, so the chdir has to come before the first call.
static const int kRecordSize = 113;
static const char kPath[] = "data/henkourireki.dat";
// Must not exist after a call, whether or not that call could write the file.
static const char kTempPath[] = "data/henkourireki.dat.tmp";

// One record on disk is three 32-bit integers at offsets 0, 4 and 8, then 101 text bytes: 12 + 101
// = 113. kind is 0 for a heading, -1 for a continuation and -2 for a blank line.
struct Record {
    int kind, major, minor;
    bool ended;        // a NUL within the 101 text bytes
    std::string text;  // the bytes before the NUL
};

// Built from single bytes, so host byte order and the odd record size do not matter. The bytes FE
// FF FF FF give 0xFFFFFFFE, which the cast turns into -2. Each byte is widened to unsigned first,
// so a high top byte is not shifted into the sign of an int.
static int32_t le32(const unsigned char* p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

static std::vector<Record> parse(const std::string& data)
{
    std::vector<Record> out;
    // A tail shorter than a record is dropped silently here; the size check in main is what
    // catches it.
    for (size_t at = 0; at + kRecordSize <= data.size(); at += kRecordSize) {
        const unsigned char* p = (const unsigned char*)data.data() + at;
        Record r;
        r.kind = le32(p);
        r.major = le32(p + 4);
        r.minor = le32(p + 8);
        const char* text = (const char*)p + 12;
        // The search is limited to the text field so that it cannot run into the next record.
        // Without a NUL all 101 bytes are kept and ended is false, which check_shape counts as bad
        // text.
        const void* nul = std::memchr(text, 0, 101);
        r.ended = nul != nullptr;
        r.text.assign(text, nul ? (const char*)nul - text : 101);
        out.push_back(r);
    }
    return out;
}

static bool file_exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

// Quoted lines in CP932.
// 正月駅伝の直前順位予想画面に「区間別順位推移表示へ」リンクを設け、各区間終了時点の予想順位・タイムを
static const char kVer62Heading[] =
    "\x90\xB3\x8C\x8E\x89\x77\x93\x60\x82\xCC\x92\xBC\x91\x4F\x8F\x87\x88\xCA\x97\x5C\x91\x7A\x89\xE6"
    "\x96\xCA\x82\xC9\x81\x75\x8B\xE6\x8A\xD4\x95\xCA\x8F\x87\x88\xCA\x90\x84\x88\xDA\x95\x5C\x8E\xA6"
    "\x82\xD6\x81\x76\x83\x8A\x83\x93\x83\x4E\x82\xF0\x90\xDD\x82\xAF\x81\x41\x8A\x65\x8B\xE6\x8A\xD4"
    "\x8F\x49\x97\xB9\x8E\x9E\x93\x5F\x82\xCC\x97\x5C\x91\x7A\x8F\x87\x88\xCA\x81\x45\x83\x5E\x83\x43"
    "\x83\x80\x82\xF0";
// 見れるようにした
static const char kVer62Continuation[] = "\x8C\xA9\x82\xEA\x82\xE9\x82\xE6\x82\xA4\x82\xC9\x82\xB5\x82\xBD";
// 選手獲得イベントでの最大交渉成功確率を25%に変更(Ver0.28までは50%だった)、なお、MENU画面に「最大交渉
static const char kVer29Heading[] =
    "\x91\x49\x8E\xE8\x8A\x6C\x93\xBE\x83\x43\x83\x78\x83\x93\x83\x67\x82\xC5\x82\xCC\x8D\xC5\x91\xE5"
    "\x8C\xF0\x8F\xC2\x90\xAC\x8C\xF7\x8A\x6D\x97\xA6\x82\xF0\x32\x35\x25\x82\xC9\x95\xCF\x8D\x58\x28"
    "\x56\x65\x72\x30\x2E\x32\x38\x82\xDC\x82\xC5\x82\xCD\x35\x30\x25\x82\xBE\x82\xC1\x82\xBD\x29\x81"
    "\x41\x82\xC8\x82\xA8\x81\x41\x4D\x45\x4E\x55\x89\xE6\x96\xCA\x82\xC9\x81\x75\x8D\xC5\x91\xE5\x8C"
    "\xF0\x8F\xC2";
// コリマルモードにおいて、高校の選手の能力も編集できるようになった
static const char kVer10Heading[] =
    "\x83\x52\x83\x8A\x83\x7D\x83\x8B\x83\x82\x81\x5B\x83\x68\x82\xC9\x82\xA8\x82\xA2\x82\xC4\x81\x41"
    "\x8D\x82\x8D\x5A\x82\xCC\x91\x49\x8E\xE8\x82\xCC\x94\x5C\x97\xCD\x82\xE0\x95\xD2\x8F\x57\x82\xC5"
    "\x82\xAB\x82\xE9\x82\xE6\x82\xA4\x82\xC9\x82\xC8\x82\xC1\x82\xBD";
// 楽ちんスタートを導入(選手個々の能力までは弄れません、この後工事します)
static const char kVer03Heading[] =
    "\x8A\x79\x82\xBF\x82\xF1\x83\x58\x83\x5E\x81\x5B\x83\x67\x82\xF0\x93\xB1\x93\xFC\x28\x91\x49\x8E"
    "\xE8\x8C\xC2\x81\x58\x82\xCC\x94\x5C\x97\xCD\x82\xDC\x82\xC5\x82\xCD\x98\x4D\x82\xEA\x82\xDC\x82"
    "\xB9\x82\xF1\x81\x41\x82\xB1\x82\xCC\x8C\xE3\x8D\x48\x8E\x96\x82\xB5\x82\xDC\x82\xB7\x29";
// 一緒に練習と熱烈勧誘を毎ターンクリックしないで済むオートモードも選択できるようにした
static const char kVer03Continuation[] =
    "\x88\xEA\x8F\x8F\x82\xC9\x97\xFB\x8F\x4B\x82\xC6\x94\x4D\x97\xF3\x8A\xA9\x97\x55\x82\xF0\x96\x88"
    "\x83\x5E\x81\x5B\x83\x93\x83\x4E\x83\x8A\x83\x62\x83\x4E\x82\xB5\x82\xC8\x82\xA2\x82\xC5\x8D\xCF"
    "\x82\xDE\x83\x49\x81\x5B\x83\x67\x83\x82\x81\x5B\x83\x68\x82\xE0\x91\x49\x91\xF0\x82\xC5\x82\xAB"
    "\x82\xE9\x82\xE6\x82\xA4\x82\xC9\x82\xB5\x82\xBD";
// 高校駅伝も加えたバージョンを「コリマル2」としてリリース
static const char kVer01Last[] =
    "\x8D\x82\x8D\x5A\x89\x77\x93\x60\x82\xE0\x89\xC1\x82\xA6\x82\xBD\x83\x6F\x81\x5B\x83\x57\x83\x87"
    "\x83\x93\x82\xF0\x81\x75\x83\x52\x83\x8A\x83\x7D\x83\x8B\x32\x81\x76\x82\xC6\x82\xB5\x82\xC4\x83"
    "\x8A\x83\x8A\x81\x5B\x83\x58";

// Index of the heading of version minor, or -1.
static int heading_of(const std::vector<Record>& recs, int minor)
{
    for (size_t i = 0; i < recs.size(); ++i)
        if (recs[i].kind == 0 && recs[i].minor == minor)
            return (int)i;
    return -1;
}

// An index of -1 from heading_of, or one past the end, becomes a failed check and returns before
// the vector is read.
static void check_text_at(const std::vector<Record>& recs, int i, int kind, const char* expected)
{
    CHECK(i >= 0 && i < (int)recs.size());
    if (i < 0 || i >= (int)recs.size())
        return;
    CHECK_EQ(recs[i].kind, kind);
    CHECK(recs[i].text == expected);
}

// Tallies faults over one pass and checks the totals at the end, so a badly broken file fails a
// handful of checks, not one for each record.
static void check_shape(const std::vector<Record>& recs)
{
    int headings = 0, continuations = 0, blanks = 0, other_kinds = 0;
    int bad_text = 0, bad_major = 0, bad_blank = 0, misplaced_blank = 0;
    // Versions run from newest to oldest, 62 down to 1.
    int next_minor = 62, wrong_order = 0;
    for (size_t i = 0; i < recs.size(); ++i) {
        const Record& r = recs[i];
        if (r.major != 0)
            ++bad_major;
        if (!r.ended || r.text.size() > 100 || !valid_cp932(r.text))
            ++bad_text;
        if (r.kind == 0) {
            ++headings;
            // The expected number moves on even after a mismatch, so one missing version also
            // marks the headings after it: 62, 60, 59 counts two errors.
            if (r.minor != next_minor--)
                ++wrong_order;
            // Every heading but the first comes right after a blank line.
            if (i > 0 && recs[i - 1].kind != -2)
                ++misplaced_blank;
            if (r.text.empty())
                ++bad_text;
        } else if (r.kind == -1) {
            ++continuations;
            // A continuation has to follow a heading or another continuation; an empty one lands
            // in the same tally.
            if (i == 0 || recs[i - 1].kind == -2 || r.text.empty())
                ++misplaced_blank;
        } else if (r.kind == -2) {
            ++blanks;
            if (r.minor != 0 || !r.text.empty())
                ++bad_blank;
            // A blank line ends an entry: a heading follows it.
            if (i + 1 >= recs.size() || recs[i + 1].kind != 0)
                ++misplaced_blank;
        } else {
            ++other_kinds;
        }
    }
    CHECK_EQ(headings, 62);
    CHECK_EQ(continuations, 179);
    // One fewer than the headings, since blanks only stand between versions. 62 + 179 + 61 makes
    // the 302 records main expects.
    CHECK_EQ(blanks, 61);
    CHECK_EQ(other_kinds, 0);
    CHECK_EQ(wrong_order, 0);
    CHECK_EQ(bad_text, 0);
    CHECK_EQ(bad_major, 0);
    CHECK_EQ(bad_blank, 0);
    CHECK_EQ(misplaced_blank, 0);
    CHECK(!recs.empty() && recs[0].kind == 0 && recs[0].minor == 62);
}

static void check_quoted_lines(const std::vector<Record>& recs)
{
    int v62 = heading_of(recs, 62);
    check_text_at(recs, v62, 0, kVer62Heading);
    check_text_at(recs, v62 + 1, -1, kVer62Continuation);
    check_text_at(recs, heading_of(recs, 29), 0, kVer29Heading);
    check_text_at(recs, heading_of(recs, 10), 0, kVer10Heading);
    int v03 = heading_of(recs, 3);
    check_text_at(recs, v03, 0, kVer03Heading);
    check_text_at(recs, v03 + 1, -1, kVer03Continuation);
    // The last record is itself a heading, so version 1 is a single line with no blank after it.
    check_text_at(recs, (int)recs.size() - 1, 0, kVer01Last);
    CHECK_EQ(recs.empty() ? -1 : recs.back().minor, 1);
}

int main()
{
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/kori_change_history_XXXXXX";
    CHECK(mkdtemp(dir) != nullptr);
    CHECK(chdir(dir) == 0);

    // Without a data folder nothing is written and the start goes on.
    write_change_history();
    CHECK(!file_exists(kPath));
    CHECK(!file_exists(kTempPath));

    // An older, longer file is replaced whole.
    CHECK(mkdir("data", 0755) == 0);
    {
        FILE* f = std::fopen(kPath, "wb");
        CHECK(f != nullptr);
        if (f) {
            // Longer than the 34126 bytes expected (302 * 113), so an overwrite that kept the old
            // tail would fail the size check.
            std::string junk(50000, 'x');
            std::fwrite(junk.data(), 1, junk.size(), f);
            std::fclose(f);
        }
    }
    write_change_history();
    CHECK(!file_exists(kTempPath));

    std::string data;
    CHECK(read_file(kPath, data));
    CHECK_EQ(data.size(), (size_t)34126);
    std::vector<Record> recs = parse(data);
    CHECK_EQ((int)recs.size(), 302);
    check_shape(recs);
    check_quoted_lines(recs);

    // Written again, the same bytes.
    write_change_history();
    std::string again;
    CHECK(read_file(kPath, again));
    // The second write starts from a finished file, so appended records would show up here.
    CHECK(again == data);

    // rmdir only removes an empty folder, so the checks below also fail if a stray file was left
    // behind.
    std::remove(kPath);
    CHECK(rmdir("data") == 0);
    CHECK(chdir("/") == 0);
    CHECK(rmdir(dir) == 0);
    return check_summary();
}
