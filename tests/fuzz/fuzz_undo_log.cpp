// The history journal's log (undo/kept.dat) and the save set's id
// (save/saveid.dat), as a folder received from someone else brings them:
// the continue's put-back runs over a small played folder, twice (two runs
// of the game), and whatever the bytes, nothing but the table's history
// names, the log's own undo/ and undo.trash/ and the set's id may change:
// every other file in the folder, and every file outside it reached
// through a link, keeps its bytes, its mode and its name.
//
// Input: one byte choosing the id file (its length: 0..16 bytes; 17: none;
// 0x80 set: no kept.dat either; 0x40 set: every whole record of kept.dat
// is given the check word the game writes, so that what a record holds is
// reached), the id's 16 bytes, then kept.dat.
//
// KORI_FUZZ_UNDO_SEEDS=<folder> writes the corpus's seeds instead: logs the
// game itself writes over this folder (a save, then a play that replaces,
// grows, makes and empties history files, then a save's hand-over).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "core/chronicle.h"
#include "core/file_io.h"
#include "core/undo_log.h"
#include "platform/platform.h"
#include "tests/fuzz/fuzz_files.h"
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

// The history files of the save, as the folder is laid before each input.
static const char RACE_FILE[] = "data/kako/ekiden10/last.dat";         // replaced by the play
static const char YEARBOOK[] = "data/tenki/n_s_univ7.dat";             // replaced
static const char CHRONICLE[] = CHRONICLE_EKIDEN;                      // grows
static const char MADE[] = "data/kako/half03/last.dat";                // made by the play
static const char LINKED[] = "data/kako/ekiden01/hikakukiroku.dat";    // a second name of NOTES
static const char NOTES[] = "data/kako/ekiden01/notes.txt";            // no history file
static const char AT_LINK[] = "data/kako/yosen11/last.dat";            // a link to a file outside
static const std::string RACE_BYTES(5000, 'a'), YEARBOOK_BYTES(113, 'y'), CHRONICLE_BYTES(339, 'c'),
    NOTES_BYTES(700, 'h'), VICTIM_BYTES("a file of the player's, outside the game's folder");

static void lay_history()
{
    put(RACE_FILE, RACE_BYTES);
    put(YEARBOOK, YEARBOOK_BYTES);
    put(CHRONICLE, CHRONICLE_BYTES);
    if (link(NOTES, LINKED) != 0)
        std::abort();
    link_to(outside + "/victim.dat", AT_LINK);
}

// undo/ as the seeds' play leaves it (each file's temporary and the file
// its record each: the copies at 2, the race file; 5, the yearbook; 9, the
// second name's bytes; 11, what the link showed), with strangers at other
// numbers: a link out of the folder, a second name of a file in it, copies
// where the earlier version kept them (one through a link out of the folder).
static void lay_kept_copies()
{
    for (const char* d : {"undo", "undo/data", "undo/data/tenki"})
        if (mkdir(d, 0755) != 0)
            std::abort();
    put("undo/2", RACE_BYTES);
    put("undo/5", YEARBOOK_BYTES);
    put("undo/9", NOTES_BYTES);
    put("undo/11", VICTIM_BYTES);
    link_to(outside + "/victim.dat", "undo/1");
    if (link("game_notes.txt", "undo/3") != 0)
        std::abort();
    put("undo/4", std::string(50, 'q'));
    put("undo/data/tenki/n_s_univ7.dat", YEARBOOK_BYTES);
    link_to(outside + "/kako", "undo/data/kako");
}

// The files no put-back may change: laid once.
static void lay_strangers()
{
    outside = (fs::temp_directory_path() / "kori_fuzz_outside_XXXXXX").string();
    if (!mkdtemp(outside.data()))
        std::abort();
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

// Every name under root as the check compares it, but for those a
// put-back may change; the history names found are gathered in history.
using Tree = std::map<std::string, std::string>;

static int may_change(const std::string& rel)
{
    return rel == "undo" || rel.rfind("undo/", 0) == 0 || rel == "undo.trash" || rel.rfind("undo.trash/", 0) == 0 ||
           rel == SAVE_ID_FILE || undo_history_name(rel.c_str());
}

static Tree tree(const std::string& root, std::string* history)
{
    Tree t;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = it->path().string().substr(root.size() + 1);  // no link followed
        if (may_change(rel)) {
            if (history && undo_history_name(rel.c_str()))
                *history += rel + '\n';
            if (it->is_directory() && !it->is_symlink())
                it.disable_recursion_pending();
            continue;
        }
        struct stat st;
        if (lstat(it->path().c_str(), &st) != 0)
            std::abort();
        std::string& d = t[rel];
        d = std::to_string(st.st_mode) + ' ';
        if (S_ISLNK(st.st_mode)) {
            d += fs::read_symlink(it->path()).string();
        } else if (S_ISREG(st.st_mode)) {
            std::string bytes;
            if (!read_file(it->path().string(), bytes))
                std::abort();
            d += bytes;
        }
    }
    return t;
}

static Tree inside_before, outside_before;

// Clears what a put-back may have changed and lays the save's history again.
static void reset_folder(std::string& history)
{
    for (size_t at = 0, end; (end = history.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string name = history.substr(at, end - at);
        if (!fs::is_directory(fs::symlink_status(name)))
            std::remove(name.c_str());
    }
    std::error_code ec;
    for (const char* d : {"undo", "undo.trash", "undo.old", SAVE_ID_FILE})
        fs::remove_all(d, ec);
    lay_history();
}

static void set_up()
{
    fuzz_enter_workdir();
    lay_strangers();
    std::string history;
    tree(".", &history);
    reset_folder(history);
    inside_before = tree(".", nullptr);
    outside_before = tree(outside, nullptr);
}

// A continue as a new run of the game makes it, its put-back alone.
static void continue_run()
{
    undo_forget_memory();
    start_undo_log();
    (void)undo_put_back_for_load();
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

static void write_seeds(const char* folder);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        ready = true;
        set_up();
        if (const char* seeds = std::getenv("KORI_FUZZ_UNDO_SEEDS")) {
            write_seeds(seeds);
            fuzz_remove_workdir();
            remove_outside();
            std::_Exit(0);  // no more inputs (libFuzzer takes exit() for a fault)
        }
    }
    if (size < 1 + SAVE_ID_BYTES)
        return 0;
    lay_kept_copies();
    const int id_length = (data[0] & 0x3f) % 18;
    if (id_length <= SAVE_ID_BYTES)
        fuzz_write(SAVE_ID_FILE, data + 1, (size_t)id_length);
    std::string log((const char*)data + 1 + SAVE_ID_BYTES, size - 1 - SAVE_ID_BYTES);
    if (data[0] & 0x40)
        for (size_t at = 0; at + sizeof(RawRecord) <= log.size(); at += sizeof(RawRecord)) {
            RawRecord r;
            std::memcpy(&r, log.data() + at, sizeof r);
            r = checked(r);
            std::memcpy(log.data() + at, &r, sizeof r);
        }
    if (!(data[0] & 0x80))
        put(UNDO_LOG_NAME, log);

    continue_run();
    continue_run();
    platform_wait_for_removals();

    std::string history;
    const Tree inside = tree(".", &history), out = tree(outside, nullptr);
    if (inside != inside_before || out != outside_before) {
        report(inside_before, inside, "game folder");
        report(outside_before, out, "outside");
        std::abort();  // a put-back changed a file it has no business with
    }
    reset_folder(history);
    return 0;
}

// ---- the seeds --------------------------------------------------------------

static std::string whole(const char* path)
{
    std::string s;
    read_file(path, s);
    return s;
}

static void seed(const char* folder, const char* name, unsigned char selector, const SaveId& id, const std::string& log)
{
    std::string bytes(1, (char)selector);
    bytes.append((const char*)id.bytes, SAVE_ID_BYTES);
    bytes += log;
    put(std::string(folder) + "/" + name, bytes);
}

static void write_file(const char* path, const std::string& bytes)
{
    FileBlock b = {bytes.data(), bytes.size()};
    if (write_file_blocks(path, &b, 1) != 0)
        std::abort();
}

static void write_seeds(const char* folder)
{
    fs::create_directories(folder);
    // A save: the log starts with its owner record.
    SaveId saved, coming, other;
    if (new_save_id(&saved) != 0 || new_save_id(&coming) != 0 || new_save_id(&other) != 0)
        std::abort();
    undo_forget_memory();
    start_undo_log();
    if (undo_save_coming(saved) != 0 || write_save_id_file(saved) != 0)
        std::abort();
    undo_saved(saved);
    seed(folder, "owner", 16, saved, whole(UNDO_LOG_NAME));
    // A play: each change its records, in the order lay_kept_copies knows.
    write_file(RACE_FILE, std::string(4000, 'b'));
    chronicle_entry(CHRONICLE_EKIDEN, "%s", "played");
    write_file(YEARBOOK, std::string(226, 'z'));
    write_file(MADE, "made");
    write_file(LINKED, std::string(10, 'x'));
    if (platform_empty_file(YEARBOOK) != 1)  // kept already
        std::abort();
    write_file(AT_LINK, "written over the link");
    for (const auto& [copy, bytes] :
         {std::pair{"undo/2", RACE_BYTES}, {"undo/5", YEARBOOK_BYTES}, {"undo/9", NOTES_BYTES}, {"undo/11", VICTIM_BYTES}})
        if (whole(copy) != bytes) {
            std::fprintf(stderr, "the play kept %s otherwise than lay_kept_copies lays it\n", copy);
            std::abort();
        }
    const std::string played = whole(UNDO_LOG_NAME);
    seed(folder, "played", 16, saved, played);
    seed(folder, "played_sealed", 0x40 | 16, saved, played);
    seed(folder, "played_other_save", 16, other, played);
    seed(folder, "played_no_id", 17, saved, played);
    seed(folder, "played_short_id", 9, saved, played);
    seed(folder, "played_cut", 16, saved, played.substr(0, played.size() - 100));
    seed(folder, "no_log", 0x80 | 16, saved, "");
    // A save's hand-over, the set not committed (then continued) or
    // committed (the log is the new set's).
    if (undo_save_coming(coming) != 0)
        std::abort();
    const std::string handed = whole(UNDO_LOG_NAME);
    seed(folder, "handed_not_committed", 16, saved, handed);
    seed(folder, "handed_sealed", 0x40 | 16, saved, handed);
    seed(folder, "handed_committed", 16, coming, handed);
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
    seed(folder, "earlier_version", 16, saved, earlier);
}
