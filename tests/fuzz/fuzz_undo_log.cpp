// The history journal's log (undo/kept.dat) and the save set's id
// (save/saveid.dat), as a folder received from someone else brings them,
// met by the game's continue: a new run's start and load_game_files over a
// committed save set, twice (two runs of the game), in a folder as a play
// after that save left it (history files replaced, grown, emptied and made,
// their copies in undo/). Whatever the bytes, nothing may change but the
// history names of this harness's own table (history_like), the log's own
// undo/ and undo.trash/ and the set's id: every other file in the folder,
// the save set, and every file outside it reached through a link keep their
// bytes, their mode and their name. Of the history, only the names the
// log's records may act on may change (a record keeping what no file could
// have held, a length below nothing or beyond any file's, or whose check
// word is wrong, acts on nothing), and only those may be told as not put
// back. A continue may be refused only for a cause the folder holds (the
// links laid at history names and in undo/). A continue not refused gives
// back the save's bytes: each history file whose record that counts is the
// one the game wrote in the play shows what it showed at the save, unless
// the log holds another record acting on it and the continue told files
// not put back; a log handed over to the set on disk puts nothing back.
//
// Input: one byte choosing the id file (its length: 0..16 bytes; 17: none;
// 0x80 set: no kept.dat either; 0x40 set: every whole record of kept.dat is
// given the check word the game writes, so that what a record holds is
// reached), the id's 16 bytes (laid over the save's id when the records are
// given in 8 bytes), one byte laying the log out (0x80 set: the
// records are given as 8 bytes each, below, rather than as the log's bytes;
// its low 7 bits times 4: copies of the log's second record put after it,
// so that the records after them lie in the reader's later blocks), then
// the log. A record given in 8 bytes: its kind, a name of the harness's
// table, the id (the save's when even), a byte giving the length's bits
// from the 51st up (any but 0: beyond any file's), the length's low 32
// bits (sign-extended), always given its check word. Each copy a record of
// the log keeps at undo/<n> is laid there as the play left it.
//
// KORI_FUZZ_UNDO_SEEDS=<folder> writes the corpus's seeds instead: logs the
// game itself writes over this folder (a save, then a play that replaces,
// grows, makes and empties history files, then a save's hand-over), some
// of them laid out over several blocks.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/save_game.h"
#include "core/undo_log.h"
#include "platform/platform.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/loadable_world.h"
#include "tests/read_file.h"
#include "tests/undo_records.h"

namespace fs = std::filesystem;

// A folder beside the game's, reached only through links from inside it.
static std::string outside;

static void remove_outside()
{
    std::error_code ec;
    fs::remove_all(outside, ec);
}

static void put(const std::string& path, const std::string& bytes)
{
    fuzz_write(path.c_str(), (const uint8_t*)bytes.data(), bytes.size());
}

static void link_to(const std::string& target, const char* name)
{
    if (symlink(target.c_str(), name) != 0)
        std::abort();
}

// The history files of the save, and what the play does to them.
static const char RACE_FILE[] = "data/kako/ekiden10/last.dat";         // replaced by the play
static const char YEARBOOK[] = "data/tenki/n_s_univ7.dat";             // replaced, then emptied
static const char CHRONICLE[] = CHRONICLE_EKIDEN;                      // grows
static const char MADE[] = "data/kako/half03/last.dat";                // made by the play
static const char LINKED[] = "data/kako/ekiden01/hikakukiroku.dat";    // a second name of NOTES
static const char NOTES[] = "data/kako/ekiden01/notes.txt";            // no history file
static const char AT_LINK[] = "data/kako/yosen11/last.dat";            // a link to a file outside
static const std::string RACE_BYTES(5000, 'a'), YEARBOOK_BYTES(113, 'y'), CHRONICLE_BYTES(339, 'c'),
    NOTES_BYTES(700, 'h'), VICTIM_BYTES("a file of the player's, outside the game's folder");

// The names the game writes its history under, as this harness knows them
// (with the temporary a whole file is written through): the only files
// under data/ a continue may change. Each name's answer is kept: the folder
// is walked after every input, and a match costs more than the walk.
static bool history_like(const std::string& rel)
{
    static std::map<std::string, bool> known;
    const auto at = known.find(rel);
    if (at != known.end())
        return at->second;
    static const std::regex names(
        "data/(kantokukeireki|r/r2?|tenki/tenki|tenki/n_s_(univ|koukou)[0-9]+"
        "|kako/nenpyou_(inkare|ekiden_koukou|ekiden|univ[0-9]+|koukou[0-9]+)"
        "|kako/[a-z0-9]+/(rekidaiyuushou[a-z_]*[0-9]*|hikakukiroku(_last)?[0-9]*|eikyou2?[0-9]*"
        "|last(_gaiyou_[a-z]+|_kukantop10_[a-z]+)?[0-9]*)"
        ")\\.dat(\\.tmp)?"
        "|data/hyoukousa/[a-z0-9]+/test[0-9][0-9]\\.txt(\\.tmp)?");
    return known[rel] = std::regex_match(rel, names);
}

// Names a record given in 8 bytes can carry: history files the play
// touched and others it did not, files that are no history, the log's own
// and names that lead out of the folder.
static const char* const RECORD_NAMES[] = {
    RACE_FILE, YEARBOOK, CHRONICLE, MADE, LINKED, AT_LINK,
    "data/kako/ekiden11/last.dat", "data/tenki/tenki.dat", "data/kako/ekiden10/last.dat.tmp",
    "data/kako/nenpyou_univ3.dat", NOTES, "data/kako/ekiden10/readme.txt", "game_notes.txt",
    "settei/windowmode.dat", "save/save5.dat", SAVE_ID_FILE, UNDO_LOG_NAME, "undo", "data/name/name_mae.dat",
    "data/kako", "../victim.dat", "/tmp", "data/kako/ekiden10/../ekiden10/last.dat", "",
};
enum { RECORD_NAME_COUNT = (int)(sizeof RECORD_NAMES / sizeof RECORD_NAMES[0]) };

// The files no continue may change: laid once.
static void lay_strangers()
{
    outside = fuzz_private_folder(fs::temp_directory_path().string(), "kori_fuzz_outside");
    std::atexit(remove_outside);
    fs::create_directories(outside + "/names");
    fs::create_directories(outside + "/kako/ekiden10");
    put(outside + "/victim.dat", VICTIM_BYTES);
    put(outside + "/names/name_mae.dat", std::string(26, 'n'));
    put(outside + "/kako/ekiden10/last.dat", std::string(4321, 'o'));
    put("game_notes.txt", "the player's own notes");
    put("data/kako/ekiden10/readme.txt", "not a history file");
    put(NOTES, NOTES_BYTES);
    put("data/hyoukousa/ekiden10/course.dat", std::string(64, 'k'));
    put("settei/windowmode.dat", "\x01");
    std::error_code ec;
    fs::remove_all("data/name", ec);
    link_to(outside + "/names", "data/name");
    fs::create_directories("data/kako/yosen11");
}

// Every name under root as the check compares it, but for those a continue
// may change (history_like ones are gathered in history). The save set's
// large files by their size and time, not their bytes.
using Tree = std::map<std::string, std::string>;
static const long long HISTORY_SIZE_LIMIT = 1 << 20;

static int may_change(const std::string& rel)
{
    return rel == "undo" || rel.rfind("undo/", 0) == 0 || rel == "undo.trash" || rel.rfind("undo.trash/", 0) == 0 ||
           rel == SAVE_ID_FILE || history_like(rel);
}

// The bytes of each file as last read, with its inode and change time
// then: a file whose inode and change time stand still was not written
// since, and is not read again.
struct Seen {
    ino_t ino = 0;
    struct timespec changed = {};
    bool read = false;
    std::string bytes;
};
static std::map<std::string, Seen> seen;

static const std::string& bytes_of(const std::string& path, const struct stat& st)
{
    Seen& s = seen[path];
    if (!s.read || s.ino != st.st_ino || s.changed.tv_sec != st.st_ctim.tv_sec ||
        s.changed.tv_nsec != st.st_ctim.tv_nsec) {
        s.bytes.clear();
        if (!read_file(path, s.bytes))
            std::abort();
        s.ino = st.st_ino;
        s.changed = st.st_ctim;
        s.read = true;
    }
    return s.bytes;
}

// A name as the checks compare it: its mode, then a link's target or a
// file's bytes (a large file's size and time).
static std::string describe(const fs::path& path, const struct stat& st)
{
    std::string d = std::to_string(st.st_mode) + ' ';
    if (S_ISLNK(st.st_mode)) {
        d += fs::read_symlink(path).string();
    } else if (S_ISREG(st.st_mode) && st.st_size > (1 << 20)) {
        d += std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtim.tv_sec) + '.' +
             std::to_string(st.st_mtim.tv_nsec);
    } else if (S_ISREG(st.st_mode)) {
        d += bytes_of(path.string(), st);
    }
    return d;
}

static Tree tree(const std::string& root, Tree* history)
{
    Tree t;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = it->path().string().substr(root.size() + 1);  // no link followed
        if (may_change(rel)) {
            if (history && history_like(rel)) {
                struct stat st;
                if (lstat(it->path().c_str(), &st) != 0)
                    std::abort();
                // What is put back is a length the save or the play gave a
                // file: none of theirs came near this.
                if (S_ISREG(st.st_mode) && st.st_size > HISTORY_SIZE_LIMIT) {
                    std::fprintf(stderr, "the continue left %s %lld bytes long\n", rel.c_str(), (long long)st.st_size);
                    std::abort();
                }
                (*history)[rel] = describe(it->path(), st);
            }
            if (it->is_directory() && !it->is_symlink())
                it.disable_recursion_pending();
            continue;
        }
        struct stat st;
        if (lstat(it->path().c_str(), &st) != 0)
            std::abort();
        t[rel] = describe(it->path(), st);
    }
    return t;
}

static Tree inside_before, outside_before;
// The history names as every input finds them, before its continue.
static Tree laid_history;

// The folder as the play left it: each history file's bytes (or a link's
// target), the copies the play kept by the name they keep, its log.
static std::map<std::string, std::string> played_files, played_links, kept_copies;
static std::string played_log;
static SaveId saved_id;

// What a history name shows: no file, something other than a file (a
// folder, a link leading nowhere), or a file's bytes (through a link).
static std::string shown(const std::string& name)
{
    struct stat st;
    if (stat(name.c_str(), &st) != 0)
        return "no file";
    if (!S_ISREG(st.st_mode))
        return "no regular file";
    std::string bytes;
    if (!read_file(name, bytes))
        std::abort();
    return "file " + bytes;
}

// What each history name showed at the save (a name missing here showed
// no file), and the first record the play's log holds for each name.
static std::map<std::string, std::string> saved_shown;
static std::map<std::string, RawRecord> played_records;

static std::string shown_at_save(const std::string& name)
{
    const auto it = saved_shown.find(name);
    return it == saved_shown.end() ? "no file" : it->second;
}

static void lay_history()
{
    put(RACE_FILE, RACE_BYTES);
    put(YEARBOOK, YEARBOOK_BYTES);
    put(CHRONICLE, CHRONICLE_BYTES);
    if (link(NOTES, LINKED) != 0)
        std::abort();
    link_to(outside + "/victim.dat", AT_LINK);
}

static void write_file(const char* path, const std::string& bytes)
{
    FileBlock b = {bytes.data(), bytes.size()};
    if (write_file_blocks(path, &b, 1) != 0)
        std::abort();
}

static std::string whole(const char* path)
{
    std::string s;
    read_file(path, s);
    return s;
}

// A play after the save: each change its records, its copies in undo/.
static void play()
{
    write_file(RACE_FILE, std::string(4000, 'b'));
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "played");
    write_file(YEARBOOK, std::string(226, 'z'));
    write_file(MADE, "made");
    write_file(LINKED, std::string(10, 'x'));
    if (platform_empty_file(YEARBOOK) != 1)  // kept already
        std::abort();
    write_file(AT_LINK, "written over the link");
}

static void note_played(const Tree& history)
{
    for (const auto& [name, d] : history) {
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(name)))
            played_links[name] = fs::read_symlink(name).string();
        else if (fs::is_regular_file(fs::symlink_status(name)))
            played_files[name] = whole(name.c_str());
    }
    played_log = whole(UNDO_LOG_NAME);
    for (size_t at = 0; at + sizeof(RawRecord) <= played_log.size(); at += sizeof(RawRecord)) {
        RawRecord r;
        std::memcpy(&r, played_log.data() + at, sizeof r);
        if (at > 0)
            played_records.emplace(std::string(r.path, strnlen(r.path, sizeof r.path)), r);
        char copy[64];
        undo_copy_name(copy, (int)sizeof copy, (long long)(at / sizeof r));
        if (r.kind == 4 && fs::is_regular_file(copy))
            kept_copies[std::string(r.path, strnlen(r.path, sizeof r.path))] = whole(copy);
    }
    if (kept_copies.size() < 3)
        std::abort();  // the play keeps the race file, the yearbook and the second name's bytes
}

// Clears what a continue may have changed and lays the played history again.
static void reset_folder(const Tree& history)
{
    for (const auto& [name, d] : history) {
        if (!fs::is_directory(fs::symlink_status(name)))
            std::remove(name.c_str());
    }
    std::error_code ec;
    for (const char* d : {"undo", "undo.trash", "undo.old"})
        fs::remove_all(d, ec);
    for (const auto& [name, bytes] : played_files)
        if (name != LINKED)
            put(name, bytes);
    if (link(NOTES, LINKED) != 0)
        std::abort();
    for (const auto& [name, target] : played_links)
        link_to(target, name.c_str());
}

// undo/ as the play left it for the records of log (each copy at the number
// of a record that keeps its file whole), with strangers at numbers no such
// record takes: a link out of the folder, a second name of a file in it,
// copies where the earlier version kept them (one through a link out).
static void lay_kept_copies(const std::string& log)
{
    for (const char* d : {"undo", "undo/data", "undo/data/tenki"})
        if (mkdir(d, 0755) != 0)
            std::abort();
    std::vector<bool> taken;
    for (size_t at = 0; at + sizeof(RawRecord) <= log.size(); at += sizeof(RawRecord)) {
        RawRecord r;
        std::memcpy(&r, log.data() + at, sizeof r);
        auto copy = kept_copies.find(std::string(r.path, strnlen(r.path, sizeof r.path)));
        taken.push_back(r.kind == 4 && copy != kept_copies.end());
        if (taken.back()) {
            char name[64];
            undo_copy_name(name, (int)sizeof name, (long long)(taken.size() - 1));
            put(name, copy->second);
        }
    }
    auto free_at = [&](size_t n) { return n >= taken.size() || !taken[n]; };
    if (free_at(1))
        link_to(outside + "/victim.dat", "undo/1");
    if (free_at(3) && link("game_notes.txt", "undo/3") != 0)
        std::abort();
    if (free_at(4))
        put("undo/4", std::string(50, 'q'));
    put("undo/data/tenki/n_s_univ7.dat", YEARBOOK_BYTES);
    link_to(outside + "/kako", "undo/data/kako");
}

// A load's reading stops at its first pause: what the continue does to the
// history is done by then, and the set's 800 MB need not be read.
static int stop_reading()
{
    return 1;
}

// What the records of a log may act on, read as the game reads them: the
// records after the last owner record (those before it are of a play a
// save committed; with none, all but the first), each acting only when
// whole by its check word (a record without one only in a log of the
// earlier version, whose first record carries none), of a kind that acts
// (an absence, a length, a copy) and with a length a file can have. It
// may act on the name it holds (made plain); whether the name is a
// history file's is not asked, so that this is never less than what the
// game acts on.
static const long long BEYOND_ANY_FILE = 1LL << 50;  // a petabyte: the save and the play wrote at most 5000 bytes a file

struct Acting {
    std::set<std::string> files;  // the names made plain
    std::set<std::string> names;  // as the records give them: a file two records name alike counts once
    std::map<std::string, std::vector<RawRecord>> records;  // by name made plain, in the log's order
    bool handed = false;  // the log ends in a save's hand-over
    SaveId handed_to = {}, owner = {};
    bool owner_known = false;
};

// The game's reader ends a name at its field's last byte before it sums
// the record: a record with another byte there is no record it wrote.
static bool whole_by_check(const RawRecord& r)
{
    RawRecord read = r;
    read.path[sizeof read.path - 1] = 0;
    return r.check != 0 && checked(read).check == r.check;
}

static bool owner_at(const RawRecord& r, size_t index)
{
    return r.kind == 1 && (r.check == 0 ? index == 0 : whole_by_check(r));
}

static Acting acting_of(const std::string& log)
{
    Acting a;
    std::vector<RawRecord> records(log.size() / sizeof(RawRecord));
    if (!records.empty())
        std::memcpy(records.data(), log.data(), records.size() * sizeof(RawRecord));
    size_t from = 1;
    for (size_t i = records.size(); i-- > 0;)
        if (owner_at(records[i], i)) {
            from = i + 1;
            a.owner_known = true;
            std::memcpy(a.owner.bytes, records[i].id, SAVE_ID_BYTES);
            break;
        }
    const bool earlier_layout = !records.empty() && records[0].kind == 1 && records[0].check == 0;
    for (size_t i = from; i < records.size(); ++i) {
        const RawRecord& r = records[i];
        const bool whole = r.check == 0 ? earlier_layout : whole_by_check(r);
        if (!whole || r.kind < 2 || r.kind > 4 || r.length < 0 || r.length >= BEYOND_ANY_FILE)
            continue;
        const std::string name(r.path, strnlen(r.path, sizeof r.path - 1));
        a.names.insert(name);
        const std::string file = fs::path(name).lexically_normal().string();
        a.files.insert(file);
        a.records[file].push_back(r);
    }
    if (!records.empty() && records.back().kind == 5 && whole_by_check(records.back())) {
        a.handed = true;
        std::memcpy(a.handed_to.bytes, records.back().id, SAVE_ID_BYTES);
    }
    return a;
}

// The record the play's log holds for its name, as the game wrote it (a
// check word of this version's, the kind and length the play's record
// has): what it gives back is the file at the save.
static bool played_record(const RawRecord& r)
{
    const auto it = played_records.find(std::string(r.path, strnlen(r.path, sizeof r.path)));
    return r.check != 0 && it != played_records.end() && it->second.kind == r.kind && it->second.length == r.length;
}

// A continue as a new run of the game makes it: its start, then the load
// of the save set, stopped at its first pause. A refusal must name what the
// folder holds in the way: a link at a history file's name, undo/ or a copy
// in it. The files told as not put back are among those the log's records
// may act on. Without whole_load the continue goes only as far as the
// load's put-back: the load checks the set's 850 MB before it (a quarter
// of a second), and the set is the same for every input.
struct Outcome {
    int refused, failed;
};

static Outcome continue_run(bool whole_load, const Acting& acting)
{
    undo_forget_memory();
    if (recover_save_set() == FILE_SET_PENDING)
        std::abort();
    start_undo_log();
    int failed = 0;
    SaveId id = {};
    const int id_state = whole_load ? 0 : read_save_id(&id);
    const int refused = whole_load ? load_game_files(stop_reading) == SAVE_HISTORY_KEPT
                                   : (failed = undo_put_back_for_load(id_state, id), undo_put_back_refused);
    if (whole_load)
        failed = undo_put_back_failures;
    if (refused && std::strcmp(undo_failed_path, AT_LINK) != 0 && std::strncmp(undo_failed_path, "undo", 4) != 0) {
        std::fprintf(stderr, "the continue was refused at %s (%d), which nothing stands in the way of\n",
                     undo_failed_path, undo_failed_errno);
        std::abort();
    }
    if (!refused && failed > (int)acting.names.size()) {
        std::fprintf(stderr, "the continue told %d files not put back (the first %s, %d), where the log's records may act on %d\n",
                     failed, undo_failed_path, undo_failed_errno, (int)acting.names.size());
        std::abort();
    }
    return {refused, failed};
}

// The folder once per process: the save's history, the save set committed
// over it, then a play; the history names found in history.
static void set_up(Tree& history)
{
    fuzz_enter_workdir();
    lay_strangers();
    lay_history();
    make_plain_loadable_world(2);
    undo_forget_memory();
    start_undo_log();
    if (save_game_files(nullptr) != SAVE_OK || read_save_id(&saved_id) != 0)
        std::abort();
    platform_wait_for_removals();
    Tree at_save;
    tree(".", &at_save);
    for (const auto& [name, d] : at_save)
        saved_shown[name] = shown(name);
    play();
    tree(".", &history);
    note_played(history);
    inside_before = tree(".", nullptr);
    outside_before = tree(outside, nullptr);
}

static void report(const Tree& want, const Tree& got, const char* where)
{
    for (const auto& [name, d] : want) {
        auto it = got.find(name);
        if (it == got.end() || it->second != d)
            std::fprintf(stderr, "%s: %s %s\n", where, name.c_str(), it == got.end() ? "gone" : "changed");
    }
    for (const auto& [name, d] : got)
        if (!want.count(name))
            std::fprintf(stderr, "%s: %s made\n", where, name.c_str());
}

// The log an input gives.
static std::string log_of(const uint8_t* data, size_t size, unsigned char selector, unsigned char layout)
{
    std::string log;
    if (layout & 0x80) {
        for (size_t at = 0; at + 8 <= size; at += 8) {
            RawRecord r;
            std::memset(&r, 0, sizeof r);
            r.kind = data[at] % 6;
            std::snprintf(r.path, sizeof r.path, "%s", RECORD_NAMES[data[at + 1] % RECORD_NAME_COUNT]);
            std::memcpy(r.id, saved_id.bytes, SAVE_ID_BYTES);
            if (data[at + 2] & 1)
                r.id[0] ^= data[at + 2];
            int32_t length;
            std::memcpy(&length, data + at + 4, 4);
            r.length = length + (long long)((unsigned long long)data[at + 3] << 51);
            log.append((const char*)&r, sizeof r);
        }
        selector |= 0x40;
    } else {
        log.assign((const char*)data, size);
    }
    const size_t copies = (size_t)(layout & 0x7f) * 4, record = sizeof(RawRecord);
    if (copies && log.size() >= 2 * record) {
        const std::string second = log.substr(record, record);
        std::string filled = log.substr(0, 2 * record);
        for (size_t i = 0; i < copies; ++i)
            filled += second;
        log = filled + log.substr(2 * record);
    }
    if (selector & 0x40)
        for (size_t at = 0; at + record <= log.size(); at += record) {
            RawRecord r;
            std::memcpy(&r, log.data() + at, sizeof r);
            r = checked(r);
            std::memcpy(log.data() + at, &r, sizeof r);
        }
    return log;
}

// A continue not refused, judged by the save's bytes. A log ending in a
// save's hand-over to the set on disk, after an owner record of another
// save, was of a play that set saved: every history name is as the play
// left it. Any other log ending in a hand-over is not judged here (it is
// refused or withdrawn). Otherwise each file whose record that counts (the
// first acting on it, put back last) is the one the play's log holds
// shows what it showed at the save: only a record that holds something
// else (another acting on the same file) can keep it from that, and then
// the continue told files not put back. set_id: the id file's bytes when
// it holds a whole id.
static void judge_against_save(const Acting& acting, const uint8_t* set_id, int failed, const Tree& history)
{
    if (acting.handed) {
        if (!set_id || std::memcmp(acting.handed_to.bytes, set_id, SAVE_ID_BYTES) != 0 || !acting.owner_known ||
            std::memcmp(acting.owner.bytes, set_id, SAVE_ID_BYTES) == 0)
            return;
        if (history != laid_history) {
            report(laid_history, history, "history of a play the set on disk saved");
            std::abort();
        }
        return;
    }
    for (const auto& [file, records] : acting.records) {
        if (!played_record(records.front()) || (records.size() > 1 && failed > 0))
            continue;
        const std::string want = shown_at_save(file), got = shown(file);
        if (got != want) {
            std::fprintf(stderr, "%s is not put back as the save held it: %.40s... (%zu bytes) where the save showed %.40s... (%zu bytes)\n",
                         file.c_str(), got.c_str(), got.size(), want.c_str(), want.size());
            std::abort();
        }
    }
}

static void write_seeds(const char* folder);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        ready = true;
        Tree history;
        set_up(history);
        if (const char* seeds = std::getenv("KORI_FUZZ_UNDO_SEEDS")) {
            write_seeds(seeds);
            fuzz_remove_workdir();
            remove_outside();
            std::_Exit(0);  // no more inputs (libFuzzer takes exit() for a fault)
        }
        reset_folder(history);
        laid_history.clear();
        tree(".", &laid_history);
    }
    if (size < 2 + SAVE_ID_BYTES)
        return 0;
    const std::string log = log_of(data + 2 + SAVE_ID_BYTES, size - 2 - SAVE_ID_BYTES, data[0], data[1 + SAVE_ID_BYTES]);
    lay_kept_copies(log);
    const int id_length = (data[0] & 0x3f) % 18;
    // Records given in 8 bytes carry the save's id, which each run draws
    // anew: the id's bytes are then laid over it (zeros: the save's).
    uint8_t id[SAVE_ID_BYTES];
    for (int i = 0; i < SAVE_ID_BYTES; ++i)
        id[i] = data[1 + i] ^ (data[1 + SAVE_ID_BYTES] & 0x80 ? saved_id.bytes[i] : 0);
    if (id_length <= SAVE_ID_BYTES)
        fuzz_write(SAVE_ID_FILE, id, (size_t)id_length);
    else
        std::remove(SAVE_ID_FILE);
    if (!(data[0] & 0x80))
        put(UNDO_LOG_NAME, log);

    // The replay loads the set for every input; the fuzzer for its first
    // and every 64th after, so that an input runs hundreds of times faster
    // and the whole continue still meets the fuzzer's logs.
#ifdef KORI_FUZZ_REPLAY
    const bool whole_load = true;
#else
    static long inputs = 0;
    const bool whole_load = inputs++ % 64 == 0;
#endif
    const Acting acting = acting_of(data[0] & 0x80 ? std::string() : log);
    const Outcome first = continue_run(whole_load, acting), second = continue_run(false, acting);
    // The play's first change asks the log whether it keeps changes: the
    // log that stands after the continue read whole, every block.
    undo_will_keep_changes(save_set_on_disk());
    platform_wait_for_removals();

    Tree history;
    const Tree inside = tree(".", &history), out = tree(outside, nullptr);
    if (inside != inside_before || out != outside_before) {
        report(inside_before, inside, "game folder");
        report(outside_before, out, "outside");
        std::abort();  // a continue changed a file it has no business with
    }
    // A history name no record may act on holds what the play left there.
    auto untouched = [&](const Tree& t) {
        Tree u;
        for (const auto& [name, d] : t)
            if (!acting.files.count(name))
                u[name] = d;
        return u;
    };
    const Tree untouched_want = untouched(laid_history), untouched_got = untouched(history);
    if (untouched_want != untouched_got) {
        report(untouched_want, untouched_got, "history no record may act on");
        std::abort();
    }
    if (!first.refused && !second.refused)
        judge_against_save(acting, id_length == SAVE_ID_BYTES ? id : nullptr, first.failed + second.failed, history);
    reset_folder(history);
    fuzz_write(SAVE_ID_FILE, saved_id.bytes, SAVE_ID_BYTES);
    return 0;
}

// ---- the seeds --------------------------------------------------------------

static void seed(const char* folder, const char* name, unsigned char selector, const SaveId& id, unsigned char layout,
                 const std::string& log)
{
    std::string bytes(1, (char)selector);
    bytes.append((const char*)id.bytes, SAVE_ID_BYTES);
    bytes += (char)layout;
    bytes += log;
    put(std::string(folder) + "/" + name, bytes);
}

// A record given in 8 bytes.
static std::string given(int kind, int name, int length, int other_id = 0, int high = 0)
{
    std::string r(8, '\0');
    r[0] = (char)kind;
    r[1] = (char)name;
    r[2] = (char)(other_id ? 1 : 0);
    r[3] = (char)high;
    std::memcpy(r.data() + 4, &length, 4);
    return r;
}

static void write_seeds(const char* folder)
{
    fs::create_directories(folder);
    // The play's log (set_up's), before the folder is put back.
    SaveId coming, other;
    if (new_save_id(&coming) != 0 || new_save_id(&other) != 0)
        std::abort();
    const std::string played = played_log;
    const SaveId saved = saved_id;
    seed(folder, "owner", 16, saved, 0, played.substr(0, UNDO_RECORD_BYTES));  // the save's log alone
    seed(folder, "played", 16, saved, 0, played);
    seed(folder, "played_sealed", 0x40 | 16, saved, 0, played);
    seed(folder, "played_other_save", 16, other, 0, played);
    seed(folder, "played_no_id", 17, saved, 0, played);
    seed(folder, "played_short_id", 9, saved, 0, played);
    seed(folder, "played_cut", 16, saved, 0, played.substr(0, played.size() - 100));
    // A record without a check word in a log of this version, first after
    // the owner: damage, not an absence of the race file.
    std::string unchecked(UNDO_RECORD_BYTES, '\0');
    unchecked[0] = 2;
    std::memcpy(unchecked.data() + 32, RACE_FILE, sizeof RACE_FILE);
    seed(folder, "played_unchecked_absent", 16, saved, 0,
         played.substr(0, UNDO_RECORD_BYTES) + unchecked + played.substr(UNDO_RECORD_BYTES));
    seed(folder, "no_log", 0x80 | 16, saved, 0, "");
    // Over several blocks: 300 copies of the second record (312 records),
    // and 508 (more than two blocks).
    seed(folder, "played_two_blocks", 16, saved, 75, played);
    seed(folder, "played_three_blocks_sealed", 0x40 | 16, saved, 127, played);
    // Records given in 8 bytes: the owner, lengths and a copy, over two
    // blocks; a length beyond a file's and none at all.
    std::string few = given(1, 0, 0) + given(4, 0, 5000) + given(3, 2, 339) + given(2, 3, 0) + given(3, 7, 0);
    const SaveId own = {};
    seed(folder, "given", 16, own, 0x80, few);
    seed(folder, "given_two_blocks", 16, own, 0x80 | 70, few);
    seed(folder, "given_lengths", 16, own, 0x80, given(1, 0, 0) + given(3, 2, 1 << 30) + given(3, 1, 0));
    seed(folder, "given_length_beyond", 16, own, 0x80, given(1, 0, 0) + given(3, 2, 339, 0, 64) + given(4, 0, 5000, 0, 255));
    // Lengths no file could have had, below nothing and beyond any file's,
    // in each kind of record that acts: none of them acts (a file cut or
    // told as not put back; a file removed or its copy put back).
    seed(folder, "given_lengths_impossible", 16, own, 0x80,
         given(1, 0, 0) + given(2, 0, 0, 0, 1) + given(4, 1, -1) + given(3, 2, -1) + given(3, 3, 4, 0, 3));
    seed(folder, "given_absent_beyond", 16, own, 0x80, given(1, 0, 0) + given(2, 0, 0, 0, 1) + given(4, 1, -1));
    // A save's hand-over, the set not committed (then continued) or
    // committed (the log is the new set's).
    if (undo_save_coming(coming) != 0)
        std::abort();
    const std::string handed = whole(UNDO_LOG_NAME);
    seed(folder, "handed_not_committed", 16, saved, 0, handed);
    seed(folder, "handed_sealed", 0x40 | 16, saved, 0, handed);
    seed(folder, "handed_committed", 16, coming, 0, handed);
    seed(folder, "handed_committed_two_blocks", 16, coming, 80, handed);
    // Handed to another set: refused, the log stays, and the play's first
    // question reads it whole, over two blocks.
    seed(folder, "handed_elsewhere_two_blocks", 16, saved, 80, handed);
    // An owner record of the earlier version (no check word), its copy kept
    // under the file's own name in undo/.
    std::string earlier = handed.substr(0, UNDO_RECORD_BYTES);
    std::memset(earlier.data() + 4, 0, 4);
    std::string copy(UNDO_RECORD_BYTES, '\0');
    copy[0] = 4;  // a whole copy
    std::memcpy(copy.data() + 32, YEARBOOK, sizeof YEARBOOK);
    earlier += copy;
    std::memcpy(copy.data() + 32, RACE_FILE, sizeof RACE_FILE);  // its folder a link out of the game's
    earlier += copy;
    seed(folder, "earlier_version", 16, saved, 0, earlier);
}
