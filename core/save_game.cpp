// The save set: writing through temporaries, loading in its order (the files
// and their blocks: save_layout.cpp; what the load does with each word:
// saved_words.cpp) and the migrations of older saves.
#include "core/save_game.h"
#include "core/file_io.h"
#include "core/save_sum.h"
#include "core/tables.h"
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

// Writes one file of the set to its temporary name, synced to the disk,
// and, where mark is given, records its length and the sum of the very
// bytes written (what the load compares the file with). 0 on success; -1
// with the refusal kept (refuse_save), whichever of the create, the writes,
// the sync or the close failed.
static int write_temp_file(const SaveFile &f, SaveFileMark *mark = nullptr)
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
    SaveSum sum = {};
    for (int b = 0; b < f.count && !err; b++) {
        if (mark)
            save_sum_add(&sum, f.blocks[b].data, f.blocks[b].size);
        if (platform_write_to_disk(fp, f.blocks[b].data, f.blocks[b].size) != 0)
            err = failed_call_errno();
    }
    if (mark)
        *mark = {f.size, save_sum_end(&sum)};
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
                          read_save_id_file(id_temp, &never) == 0;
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
    // What the load compares each file with, taken from the bytes written.
    static_assert((int)SAVE_MARKED_FILES == (int)NUM_SAVE_FILES - (int)FIRST_SAVE_FILE);
    SaveMarks marks = {};
    marks.known = 1;
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        if (write_temp_file(save_files[i], i >= FIRST_SAVE_FILE ? &marks.files[i - FIRST_SAVE_FILE] : nullptr) != 0) {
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
    // With it, each file's length and sum.
    SaveId id;
    const SaveBlock id_blocks[] = {{id.bytes, SAVE_ID_BYTES, 0}, {marks.files, sizeof marks.files, 0}};
    const SaveFile id_file = {SAVE_ID_FILE, id_blocks, 2, SAVE_ID_FILE_BYTES, FILE_REQUIRED};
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

// ---- reading and checking -----------------------------------------------------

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
int save_set_stranger = -1;

// The save files in the order they are read and their words checked:
// save.dat first, which holds most of the words that refuse a damaged set
// (a refusal stops the read there), then the three large high-school files
// and the growth patterns.
static const int check_order[] = {NUM_SAVE_FILES - 1, SAVE5_FILE, SAVE5_FILE + 1, SAVE5_FILE + 2, SAVE2_FILE};

static long long told_before;  // the bytes of the set's files read before this one
static long long told_total;

static void tell_progress(long long done)
{
    if (load_progress)
        load_progress(told_before + done, told_total);
}

// ---- checking a set on disk or held in memory, the world untouched

// The files are looked at in spans of a size that stays in a core's cache
// (a larger file takes larger ones, as many as the checks' table of pieces
// holds), by several threads at once.
static const long CHECK_SPAN = 256L << 10;
static int looked_file;
static long looked_span;

static int look_at_span(long long k, const char *bytes, size_t n)
{
    return check_saved_piece(looked_file, (long)k * looked_span, bytes, (long)n) == 0 ? 0 : 1;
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
    told_total = total;
    if (ok)
        tell_progress(0);
    for (int i : check_order) {
        if (!ok || !present[i])
            continue;
        told_before = done;
        if (!held) {
            looked_file = i;
            looked_span = CHECK_SPAN;
            while ((save_files[i].size + looked_span - 1) / looked_span > SAVED_MAX_PIECES)
                looked_span *= 2;
            unsigned long long sum;
            begin_saved_pieces(i);
            ok = platform_look_at_file(fps[i], save_files[i].size, (size_t)looked_span, look_at_span, tell_progress) == 0;
            ok = end_saved_pieces(i, save_files[i].size, &sum) == 0 && ok;
            done += save_files[i].size;
            continue;
        }
        for (long at = 0; ok && at < save_files[i].size; at += HELD_PIECE) {
            const long n = save_files[i].size - at < HELD_PIECE ? save_files[i].size - at : HELD_PIECE;
            ok = check_saved_bytes(i, at, held[i] + at, n) == 0;
            done += n;
            tell_progress(done - told_before);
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

// ---- the load's one read: each file into the world, its words checked there

// A block is read by the platform's helper threads and this one in runs; the
// thread that read a run checks its words (and sums them) while they are at
// hand, then holds (saved_words.cpp) the records of a table's run: a run is
// whole records, and a record's hold needs no other. The world is made of
// exactly the bytes checked, read once.
static int read_file;
static long read_block_at;       // the block's offset in its file
static const char *read_block;
static int read_table;           // -1 for a block that is no table
static long read_stride;
static int read_refused;         // a run's check settled a refusal: the read stops
static int read_reached[NUM_SAVE_FILES];  // the blocks of each file the read may have written

static void check_run(char *bytes, size_t n)
{
    if (check_saved_piece(read_file, read_block_at + (long)(bytes - read_block), bytes, (long)n) != 0)
        __atomic_store_n(&read_refused, 1, __ATOMIC_RELAXED);
    if (read_table >= 0)
        hold_saved_records(read_table, bytes, (int)(n / (size_t)read_stride));
}

// Reads size bytes at offset at of the file into data, checked run by run;
// progress is told every few megabytes. 0 when all arrived and none refused.
static int read_checked(FILE *fp, long at, void *data, long size, int table, long stride)
{
    const long long STEP = 1LL << 20;
    read_block_at = at;
    read_block = static_cast<const char *>(data);
    read_table = table;
    read_stride = stride;
    platform_begin_read_each(fp, data, (size_t)size, at, table >= 0 ? (size_t)stride : 1, check_run);
    long long got = 0, told = 0;
    while (got >= 0 && got < size && !__atomic_load_n(&read_refused, __ATOMIC_RELAXED)) {
        got = platform_read_arrived((size_t)(got + STEP < size ? got + STEP : size));
        for (; told + STEP < got; told += STEP)
            tell_progress(at + told + STEP);
        if (got >= 0)
            tell_progress(at + got);
    }
    return platform_end_read() == 0 && got >= size && !read_refused ? 0 : -1;
}

// The small blocks between the large tables (the scalars, the live handles,
// the small tables) are read together in pieces of up to a staging buffer's
// size, checked there, then copied to their places (a table's records held
// there): the disk is asked for large pieces only.
static char staging[1 << 20];

static const long STAGED_MAX = 256L << 10;  // a block up to this size is staged

static int staged_block(const SaveBlock &blk)
{
    return blk.size <= STAGED_MAX;
}

static int read_staged(FILE *fp, const SaveFile &f, int first, int end, long at, long size)
{
    if (read_checked(fp, at, staging, size, -1, 0) != 0)
        return -1;
    long in = 0;
    for (int b = first; b < end; b++) {
        // The handles made at start-up stay in use.
        const SaveBlock &blk = f.blocks[b];
        long stride;
        if (!blk.live) {
            std::memcpy(blk.data, staging + in, (size_t)blk.size);
            const int table = saved_record_table(blk.data, &stride);
            if (table >= 0)
                hold_saved_records(table, blk.data, (int)(blk.size / stride));
        }
        in += blk.size;
    }
    return 0;
}

// Reads save file i into the world once, its words checked as they come in;
// its sum in *sum. 0 when it was read whole and nothing in it refuses the
// set.
static int read_set_file(FILE *fp, int i, unsigned long long *sum)
{
    const SaveFile &f = save_files[i];
    read_file = i;
    read_refused = 0;
    begin_saved_pieces(i);
    int ok = 1;
    long at = 0;
    for (int b = 0; b < f.count && ok;) {
        long stride = 0;
        if (!staged_block(f.blocks[b])) {
            read_reached[i] = b + 1;
            const int table = f.blocks[b].live ? -1 : saved_record_table(f.blocks[b].data, &stride);
            ok = read_checked(fp, at, f.blocks[b].data, f.blocks[b].size, table, stride) == 0;
            at += f.blocks[b].size;
            b++;
            continue;
        }
        // The run of small blocks from b that fits the staging buffer.
        int end = b;
        long n = 0;
        while (end < f.count && n + f.blocks[end].size <= (long)sizeof staging && staged_block(f.blocks[end])) {
            n += f.blocks[end].size;
            end++;
        }
        read_reached[i] = end;
        ok = read_staged(fp, f, b, end, at, n) == 0;
        at += n;
        b = end;
    }
    ok = end_saved_pieces(i, f.size, sum) == 0 && ok && at == f.size;
    return ok ? 0 : -1;
}

static void zero_blocks(const SaveFile &f)
{
    for (int b = 0; b < f.count; b++)
        if (!f.blocks[b].live)
            std::memset(f.blocks[b].data, 0, f.blocks[b].size);
}

// The blocks of a file of the earlier kind (the chronicle positions), read
// as they are.
static int read_blocks(FILE *fp, const SaveFile &f)
{
    if (std::fseek(fp, 0, SEEK_SET) != 0)
        return -1;
    for (int b = 0; b < f.count; b++) {
        const SaveBlock &blk = f.blocks[b];
        unsigned char discard[8];
        if (blk.live && (blk.size > (long)sizeof discard || std::fread(discard, blk.size, 1, fp) != 1))
            return -1;
        if (!blk.live && std::fread(blk.data, blk.size, 1, fp) != 1)
            return -1;
        long stride;
        const int table = blk.live ? -1 : saved_record_table(blk.data, &stride);
        if (table >= 0)
            hold_saved_records(table, blk.data, (int)(blk.size / stride));
    }
    return 0;
}

static void close_all(FILE **fps)
{
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        if (fps[i])
            std::fclose(fps[i]);
        fps[i] = nullptr;
    }
}

// A continue refused after its read began has filled the world, or part of
// it, from the set: no game runs on it, and it goes back to what it was
// before the continue (offered only before a game), so that nothing of the
// refused set is shown, saved, or taken into a new game. The small blocks
// (the scalars, with the values the program starts with, and the small
// tables) are kept before the read and put back; the large tables the read
// reached hold only what start-up made: zeros, and the names and fixed
// tables it reads (those it never reached are as they were).
static char kept_blocks[4 << 20];

static void keep_small_blocks()
{
    long in = 0;
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++)
        for (int b = 0; b < save_files[i].count; b++) {
            const SaveBlock &blk = save_files[i].blocks[b];
            if (!blk.live && staged_block(blk) && in + blk.size <= (long)sizeof kept_blocks) {
                std::memcpy(kept_blocks + in, blk.data, (size_t)blk.size);
                in += blk.size;
            }
        }
}

static int refuse_read(FILE **fps, int result)
{
    close_all(fps);
    long in = 0;
    for (int i = FIRST_SAVE_FILE; i < NUM_SAVE_FILES; i++)
        for (int b = 0; b < save_files[i].count; b++) {
            const SaveBlock &blk = save_files[i].blocks[b];
            if (blk.live)
                continue;
            const int kept = staged_block(blk) && in + blk.size <= (long)sizeof kept_blocks;
            if (kept && b < read_reached[i])
                std::memcpy(blk.data, kept_blocks + in, (size_t)blk.size);
            else if (b < read_reached[i])
                std::memset(blk.data, 0, (size_t)blk.size);
            in += kept ? blk.size : 0;
        }
    restore_startup_tables();
    game_mode = GAME_MODE_NONE;
    return result;
}

// Loads the save set, each file read once into the world with its words
// checked as they come in; SAVE_OK, SAVE_NO_SAVE, SAVE_FAILED,
// SAVE_NOT_ONE_SAVE, SAVE_PARTIAL, SAVE_HISTORY_KEPT or SAVE_PUMP_FAILED.
int load_game_files(int (*pump)())
{
    save_set_stranger = -1;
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
    int present[NUM_SAVE_FILES] = {};
    for (int i = 0; i < NUM_SAVE_FILES; i++) {
        const SaveFile &f = save_files[i];
        if (!fps[i])
            fps[i] = platform_open_file(f.name, "rb");
        long n = fps[i] ? file_size(fps[i]) : -1;
        present[i] = fps[i] != nullptr;
        if (f.kind == FILE_POSITION) {
            position_ok[i] = n == f.size;
        } else if ((f.kind == FILE_REQUIRED || fps[i]) && n != f.size) {
            close_all(fps);
            return SAVE_FAILED;
        }
    }
    // What the set's id file says of each file (a set of the earlier
    // version says nothing; a damaged id file is the put-back's to tell).
    // Read once: the put-back is handed what was read here.
    SaveId id = {};
    SaveMarks marks = {};
    const int id_state = read_save_id(&id, &marks);
    if (id_state != 0)
        marks.known = 0;

    // Each file once, in order, into the world, its words checked as the
    // read brings them in. The tables' background mapping goes on beside the
    // read (it leaves every byte as it is) and is joined after the put-back.
    told_total = 0;
    for (int i : check_order)
        told_total += present[i] ? save_files[i].size : 0;
    told_before = 0;
    if (begin_saved_checks(present) != 0) {
        close_all(fps);
        return SAVE_FAILED;
    }
    tell_progress(0);
    keep_small_blocks();
    for (int &reached : read_reached)
        reached = 0;
    for (int i : check_order) {
        if (!present[i])
            continue;
        unsigned long long sum;
        if (read_set_file(fps[i], i, &sum) != 0)
            return refuse_read(fps, SAVE_FAILED);
        const SaveFileMark &mark = marks.files[i - FIRST_SAVE_FILE];
        if (marks.known && (mark.length != save_files[i].size || mark.sum != sum)) {
            save_set_stranger = i;
            return refuse_read(fps, SAVE_NOT_ONE_SAVE);
        }
        told_before += save_files[i].size;
        if (pump && i >= SAVE5_FILE && i < SAVE2_FILE && pump() != 0) {
            close_all(fps);
            game_mode = GAME_MODE_NONE;
            return SAVE_PUMP_FAILED;
        }
    }
    if (end_saved_checks() != 0)
        return refuse_read(fps, SAVE_FAILED);
    // The runner and school tables were held as they were read.
    end_other_saved_texts();

    // Only a set that is whole and of one save puts the history back to it:
    // what the player can still clear out of the way refuses the continue
    // before any history file changes, so that nothing is saved over the
    // history meanwhile (the world read is then let go).
    undo_put_back_failures = undo_put_back_for_load(id_state, id);
    if (undo_put_back_refused)
        return refuse_read(fps, SAVE_HISTORY_KEPT);
    // The tables' mapping went on beside the put-back, which works on the
    // history files only; what is left of it is done now.
    wait_for_world_memory();

    if (!fps[SAVE2_FILE]) {
        zero_blocks(save_files[SAVE2_FILE]);
        FileBlock patterns = {university_growth_patterns, sizeof university_growth_patterns};
        write_file_blocks(save_files[SAVE2_FILE].name, &patterns, 1);
    }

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
