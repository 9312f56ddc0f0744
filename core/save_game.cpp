// The save set: writing through temporaries, loading in its order (the files
// and their blocks: save_layout.cpp; what the load does with each word:
// saved_words.cpp) and the migrations of older saves.
#include "core/save_game.h"
#include "core/file_io.h"
#include "core/saved_words.h"
#include "core/settings.h"
#include "core/undo_log.h"
#include "core/text.h"
#include "core/write_failure.h"

#include <cstdio>
#include <cstring>

#include "menu/tenacity_spurt.h"
#include "platform/platform.h"
#include "core/world.h"

int undo_put_back_failures;

// ---- writing -------------------------------------------------------------------

static void temp_name(char *out, int size, const char *name)
{
    std::snprintf(out, size, "%s.tmp", name);
}

char save_refused_path[64];
int save_refused_errno;

// A step of the save refused at name (a file or a folder) for err (an errno;
// -1 or 0 when the call left none): the first is kept to be told. -1.
static int refuse_save(const char *name, int err)
{
    if (!save_refused_path[0]) {
        copy_text_cut(save_refused_path, (int)sizeof save_refused_path, name);
        save_refused_errno = refine_space_errno(name, err);
    }
    return -1;
}

// Writes one file of the set to its temporary name, synced to the disk.
// 0 on success; -1 with the refusal kept (refuse_save), whichever of the
// create, the writes, the sync or the close failed.
static int write_temp_file(const SaveFile &f)
{
    char tmp[128];
    temp_name(tmp, sizeof tmp, f.name);
    // The file in place is about to be replaced: its cached pages would only
    // crowd out the new ones while they are written.
    platform_forget_file_cache(f.name);
    FILE *fp = platform_create_file(tmp);
    if (!fp)
        return refuse_save(tmp, failed_call_errno());
    int err = 0;
    for (int b = 0; b < f.count && !err; b++)
        if (platform_write_to_disk(fp, f.blocks[b].data, f.blocks[b].size) != 0)
            err = failed_call_errno();
    if (!err && platform_sync_file(fp) != 0)
        err = failed_call_errno();
    if (std::fclose(fp) != 0 && !err)
        err = failed_call_errno();
    if (err) {
        (void)platform_remove_file(tmp);
        return refuse_save(tmp, err);
    }
    return 0;
}

// The set: the save files, then the save's id (a set of the earlier
// version has none).
enum { SET_FILES = NUM_SAVE_FILES + 1 };

static void set_names(const char *(&names)[SET_FILES])
{
    for (int i = 0; i < NUM_SAVE_FILES; i++)
        names[i] = save_files[i].name;
    names[NUM_SAVE_FILES] = SAVE_ID_FILE;
}

static void remove_temp_files()
{
    const char *names[SET_FILES];
    set_names(names);
    remove_file_set_temporaries(names, SET_FILES);
}

int recover_save_set()
{
    const char *names[SET_FILES];
    set_names(names);
    // A commit the earlier version left waiting names its files without the id.
    if (file_set_marker_matches(names, NUM_SAVE_FILES, SAVE_COMMIT_MARKER))
        return recover_file_set(names, NUM_SAVE_FILES, SAVE_COMMIT_MARKER);
    // Without a marker the temporaries are a save that never committed: the
    // log's hand-over to it goes with them.
    SaveId never;
    char id_temp[128];
    temp_name(id_temp, (int)sizeof id_temp, SAVE_ID_FILE);
    // The hand-over is cut, on disk, before the temporaries go: where it
    // cannot be yet, the id's temporary stays, and the next start tries
    // again (the set's other temporaries are of no use to it).
    const int withdrawn = !platform_file_exists(SAVE_COMMIT_MARKER) &&
                          read_file_exact(id_temp, never.bytes, SAVE_ID_BYTES) == 0;
    if (withdrawn && undo_save_withdrawn(never) != 0)
        return recover_file_set(names, NUM_SAVE_FILES, SAVE_COMMIT_MARKER);
    return recover_file_set(names, SET_FILES, SAVE_COMMIT_MARKER);
}

int save_set_on_disk()
{
    return platform_file_exists(save_files[SAVE5_FILE].name) || platform_file_exists(SAVE_COMMIT_MARKER);
}

// The set with id will not be committed: its hand-over (written, or perhaps
// left by a refusal that could not cut it) is cut from the log, on disk,
// before the temporaries go. Where it cannot be, they stay: the next start
// finds the id's temporary and withdraws the set then (recover_save_set),
// so that no log is left handed to a set nothing on disk carries.
static void withdraw_set(const SaveId &id)
{
    if (undo_save_withdrawn(id) == 0)
        remove_temp_files();
}

int save_game_files(int (*pump)())
{
    saved_coach_career_position = coach_career_position;
    undo_refused_path[0] = 0;
    save_refused_path[0] = 0;
    save_refused_errno = 0;
    // A commit left pending earlier in this run is finished first, so that
    // its marker cannot name the temporaries written now; a set refused
    // earlier whose hand-over could not be cut then is withdrawn now, before
    // its id's temporary is written over.
    char id_temp[128];
    temp_name(id_temp, (int)sizeof id_temp, SAVE_ID_FILE);
    if ((platform_file_exists(SAVE_COMMIT_MARKER) || platform_file_exists(id_temp)) &&
        recover_save_set() == FILE_SET_PENDING) {
        refuse_save(file_set_failure_path(), file_set_failure_errno());
        return SAVE_FAILED;
    }
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        if (write_temp_file(save_files[i]) != 0) {
            remove_temp_files();
            return SAVE_FAILED;
        }
        // The last file needs no pump here: the set is whole and is kept.
        if (pump && i >= FIRST_SAVE_FILE && i < NUM_SAVE_FILES - 1 && pump() != 0) {
            remove_temp_files();
            return SAVE_PUMP_FAILED;
        }
    }
    // The new save's own id: the history kept for a continue belongs to it.
    SaveId id;
    const SaveBlock id_block = {id.bytes, SAVE_ID_BYTES, 0};
    const SaveFile id_file = {SAVE_ID_FILE, &id_block, 1, SAVE_ID_BYTES, FILE_REQUIRED};
    if (new_save_id(&id) != 0) {
        refuse_save(SAVE_ID_FILE, failed_call_errno());
        remove_temp_files();
        return SAVE_FAILED;
    }
    if (write_temp_file(id_file) != 0) {
        remove_temp_files();
        return SAVE_FAILED;
    }
    // Every file is whole on disk: only now replace the previous set, as one.
    // The log learns the new set's id first, on disk: should the commit stand
    // but the log's new start below never come, the log is handed over at
    // the next start or load. A log that cannot take it keeps the earlier
    // set (undo_refused_path says why).
    if (undo_save_coming(id) != 0) {
        withdraw_set(id);
        return SAVE_FAILED;
    }
    const char *names[SET_FILES];
    set_names(names);
    int result = commit_file_set(names, SET_FILES, SAVE_COMMIT_MARKER);
    if (result == FILE_SET_KEPT) {
        refuse_save(file_set_failure_path(), file_set_failure_errno());
        withdraw_set(id);
        return SAVE_FAILED;
    }
    // Committed (perhaps still to be put in place at the next start-up): what
    // was kept for the earlier save goes, and the play is kept for this one.
    undo_saved(id);
    return result == FILE_SET_DONE ? SAVE_OK : SAVE_PARTIAL;
}

// ---- checking a set before it is read ------------------------------------------

static long file_size(FILE *fp)
{
    if (std::fseek(fp, 0, SEEK_END) != 0)
        return -1;
    long n = std::ftell(fp);
    if (std::fseek(fp, 0, SEEK_SET) != 0)
        return -1;
    return n;
}

void (*load_progress)(long long done, long long total) = nullptr;

// The save files in the order their words are checked: save.dat first, which
// holds most of the words that refuse a damaged set (a refusal stops the
// read there), then the three large high-school files and the growth
// patterns.
static const int check_order[] = {NUM_SAVE_FILES - 1, SAVE5_FILE, SAVE5_FILE + 1, SAVE5_FILE + 2, SAVE2_FILE};

// Reads every save file of the set once, in order, and checks its words as
// the read brings them in (saved_words.cpp): 0 when all lie in range. The
// read stops at the first span that settles a refusal. With nothing cached,
// this is the load's one trip through the disk: the read into the world
// that follows finds the set's pages in memory. The spans are read and
// checked by several threads at once. With held set, the files' bytes are
// those held in memory instead (null for a missing file), checked here in
// pieces of the read's size.
static const long CHECK_SPAN = 256L << 10;
static int looked_file;
static long looked_span;
static long long looked_before;  // the bytes of the set's files looked at before this one
static long long looked_total;

static int look_at_span(long long k, const char *bytes, size_t n)
{
    return check_saved_span(looked_file, (long)k, looked_span, bytes, (long)n) == 0 ? 0 : 1;
}

static void told_progress(long long done)
{
    if (load_progress)
        load_progress(looked_before + done, looked_total);
}

static int check_set_in_order(FILE *const *fps, const char *const *held = nullptr)
{
    const long HELD_PIECE = 1L << 20;
    int present[NUM_SAVE_FILES];
    long long total = 0, done = 0;
    for (int i = 0; i < NUM_SAVE_FILES; i++)
        present[i] = (held ? (const void *)held[i] : (const void *)fps[i]) != nullptr;
    for (int i : check_order)
        total += present[i] ? save_files[i].size : 0;
    int ok = begin_saved_checks(present) == 0;
    if (ok && load_progress)
        load_progress(0, total);
    for (int i : check_order) {
        if (!ok || !present[i])
            continue;
        if (!held) {
            // Spans of a size that stays in a core's cache; a larger file
            // takes larger ones, as many as the seams' table holds.
            looked_file = i;
            looked_span = CHECK_SPAN;
            while ((save_files[i].size + looked_span - 1) / looked_span > SAVED_MAX_SPANS)
                looked_span *= 2;
            looked_before = done;
            looked_total = total;
            ok = platform_look_at_file(fps[i], save_files[i].size, (size_t)looked_span, look_at_span, told_progress) == 0 &&
                 end_saved_spans(i, save_files[i].size, looked_span) == 0;
            done += save_files[i].size;
            continue;
        }
        for (long at = 0; ok && at < save_files[i].size; at += HELD_PIECE) {
            const long n = save_files[i].size - at < HELD_PIECE ? save_files[i].size - at : HELD_PIECE;
            ok = check_saved_bytes(i, at, held[i] + at, n) == 0;
            done += n;
            if (load_progress)
                load_progress(done, total);
        }
    }
    return ok && end_saved_checks() == 0 ? 0 : -1;
}

int check_save_set_values()
{
    FILE *fps[NUM_SAVE_FILES] = {};
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++)
        fps[i] = platform_open_file(save_files[i].name, "rb");
    int result = check_set_in_order(fps);
    for (FILE *fp : fps)
        if (fp)
            std::fclose(fp);
    return result;
}

int check_save_set_bytes(const char *const *files)
{
    return check_set_in_order(nullptr, files);
}

// ---- reading -------------------------------------------------------------------

// A table of records is read by the platform's helper threads and this one,
// each holding (saved_words.cpp) the records of the runs it read while they
// are at hand: a run is whole records, and a record's hold needs no other.
// The file is then set past the table.
static int held_table;
static long held_stride;

static void hold_run(char *bytes, size_t n)
{
    hold_saved_records(held_table, bytes, (int)(n / (size_t)held_stride));
}

static int read_held_records(FILE *fp, int table, long stride, char *data, long size)
{
    long start = std::ftell(fp);
    if (start < 0 || stride <= 0 || size % stride != 0)
        return -1;
    held_table = table;
    held_stride = stride;
    platform_begin_read_each(fp, data, (size_t)size, start, (size_t)stride, hold_run);
    long long got = platform_read_arrived((size_t)size);
    if (platform_end_read() != 0 || got < size)
        return -1;
    return std::fseek(fp, start + size, SEEK_SET) == 0 ? 0 : -1;
}

static int read_blocks(FILE *fp, const SaveFile &f)
{
    if (std::fseek(fp, 0, SEEK_SET) != 0)
        return -1;
    for (int b = 0; b < f.count; b++) {
        const SaveBlock &blk = f.blocks[b];
        long stride;
        int table;
        if (blk.live) {
            // The handles made at start-up stay in use.
            unsigned char discard[8];
            if (blk.size > (long)sizeof discard || std::fread(discard, blk.size, 1, fp) != 1)
                return -1;
        } else if ((table = saved_record_table(blk.data, &stride)) >= 0) {
            if (read_held_records(fp, table, stride, static_cast<char *>(blk.data), blk.size) != 0)
                return -1;
        } else if (std::fread(blk.data, blk.size, 1, fp) != 1) {
            return -1;
        }
    }
    return 0;
}

static void zero_blocks(const SaveFile &f)
{
    for (int b = 0; b < f.count; b++)
        std::memset(f.blocks[b].data, 0, f.blocks[b].size);
}

static void close_all(FILE **fps)
{
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        if (fps[i])
            std::fclose(fps[i]);
        fps[i] = nullptr;
    }
}

// A read that failed part-way has brought in half a world, perhaps with a
// saved game_mode: no game runs on it (continue is offered only before one).
static int read_failed(FILE **fps)
{
    close_all(fps);
    game_mode = GAME_MODE_NONE;
    return SAVE_FAILED;
}

// Loads the save set after checking every file's size and the saved index
// values; SAVE_OK, SAVE_NO_SAVE, SAVE_FAILED, SAVE_PARTIAL or SAVE_PUMP_FAILED.
int load_game_files(int (*pump)())
{
    // A commit that was cut off is finished before anything is read; one
    // that cannot be finished yet is waiting, not damaged.
    if (platform_file_exists(SAVE_COMMIT_MARKER) && recover_save_set() == FILE_SET_PENDING)
        return SAVE_PARTIAL;
    FILE *fps[NUM_SAVE_FILES] = {};
    fps[SAVE5_FILE] = platform_open_file(save_files[SAVE5_FILE].name, "rb");
    if (!fps[SAVE5_FILE])
        return SAVE_NO_SAVE;

    // Every file present with its exact size, before anything is read.
    int position_ok[NUM_SAVE_FILES] = {};
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        const SaveFile &f = save_files[i];
        if (!fps[i])
            fps[i] = platform_open_file(f.name, "rb");
        long n = fps[i] ? file_size(fps[i]) : -1;
        if (f.kind == FILE_POSITION) {
            position_ok[i] = n == f.size;
        } else if ((f.kind == FILE_REQUIRED || fps[i]) && n != f.size) {
            close_all(fps);
            return SAVE_FAILED;
        }
    }
    if (check_set_in_order(fps) != 0) {
        close_all(fps);
        return SAVE_FAILED;
    }
    // The history goes back to this save before anything is read: what the
    // player can still clear out of the way refuses the continue with the
    // world untouched, so that nothing is saved over the history meanwhile.
    undo_put_back_failures = undo_put_back_for_load();
    if (undo_put_back_refused) {
        close_all(fps);
        return SAVE_HISTORY_KEPT;
    }

    // All checked: read in place, the large files one by one, once the
    // tables' background mapping is done (the checks above read only files,
    // so they ran alongside it).
    wait_for_world_memory();
    static const int order[] = {SAVE5_FILE, SAVE5_FILE + 1, SAVE5_FILE + 2};
    for (int i : order) {
        if (read_blocks(fps[i], save_files[i]) != 0)
            return read_failed(fps);
        if (pump && pump() != 0) {
            close_all(fps);
            return SAVE_PUMP_FAILED;
        }
    }
    if (fps[SAVE2_FILE]) {
        if (read_blocks(fps[SAVE2_FILE], save_files[SAVE2_FILE]) != 0)
            return read_failed(fps);
    } else {
        zero_blocks(save_files[SAVE2_FILE]);
        FileBlock patterns = {university_growth_patterns, sizeof university_growth_patterns};
        write_file_blocks(save_files[SAVE2_FILE].name, &patterns, 1);
    }
    if (read_blocks(fps[NUM_SAVE_FILES - 1], save_files[NUM_SAVE_FILES - 1]) != 0)
        return read_failed(fps);
    // The runner and school tables were held as they were read.
    end_other_saved_texts();

    migrate_reserved_runner_bytes();
    migrate_tenacity_and_spurt();
    migrate_league_divisions();

    // The great-coach value belongs to the installation: its settings file
    // replaces the saved one (0 and a new file when it is missing).
    great_coach_setting = 0;
    read_or_create_settings_file(SETTINGS_MEISHOU);

    for (int i = 0; i < FIRST_SAVE_FILE; i++) {
        zero_blocks(save_files[i]);
        if (position_ok[i] && read_blocks(fps[i], save_files[i]) != 0)
            zero_blocks(save_files[i]);
    }
    close_all(fps);
    bring_browsing_into_range();
    coach_career_position = saved_coach_career_position;
    return SAVE_OK;
}

// ---- migrations ----------------------------------------------------------------

void migrate_reserved_runner_bytes()
{
    for (UniversityRunner &r : university_runners)
        if (r.tenacity > 99)
            std::memset(r.reserved_53704, 0, sizeof r.reserved_53704);
}

void migrate_tenacity_and_spurt()
{
    if (university_runners[0].tenacity > 99)
        assign_tenacity_and_spurt();
}

void migrate_league_divisions()
{
    if (league_division[0] != 0) {
        // A current save. The game gives every university its division at
        // once; one left without (0) would run in no division and be told
        // as of division 0: it takes the place left in a division short of
        // ten.
        for (int u = 0; u < NUM_UNIVERSITIES; u++) {
            if (league_division[u] != 0)
                continue;
            for (int d = 1; d <= 4 && league_division[u] == 0; d++) {
                int members = 0;
                for (int v = 0; v < NUM_UNIVERSITIES; v++)
                    members += league_division[v] == d;
                if (members < NUM_UNIVERSITIES / 4)
                    league_division[u] = d;
            }
        }
        return;
    }
    // Stable insertion sort by fame, highest first.
    for (int i = 0; i < NUM_UNIVERSITIES; i++) {
        int j = i;
        while (j > 0 && universities[university_order[j - 1]].fame < universities[i].fame) {
            university_order[j] = university_order[j - 1];
            j--;
        }
        university_order[j] = i;
    }
    for (int place = 0; place < NUM_UNIVERSITIES; place++)
        league_division[university_order[place]] = place / 10 + 1;
}
