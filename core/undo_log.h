// The history under data/ belongs to the latest committed save: what a play
// changes there after that save is kept aside in undo/, so that continuing
// any save first puts every file back as it was when the latest save was
// made. Kept is a file's length before it first grows, the file itself
// before it is first cut, emptied, replaced or removed, and the name of a
// file the play made, each by a record of the log (what a record promises
// about the disk is stated below, once). A save writes its hand-over twice before it commits (the second the
// room of the owner record that may follow), so that once the set stands
// the log is that set's: started anew for it, or, where it cannot be, made
// its own where it stands by an owner record over that room (found on disk,
// by this run or the next). A committed save is never undone by a continue:
// where no write can make the log the save's, the continue of another set
// is refused, telling the player so.
//
// Each save set carries an id of its own (save/saveid.dat); the log names
// the id of the save it goes back to and keeps every change made until the
// next save is committed, whatever is played meanwhile: loading any save
// first puts the latest save's history back (a play never saved leaves no
// trace), and the latest save can still be continued exactly. Only a
// committed save ends the log; only history files are kept
// (undo_history_name).
//
// What each record promises about the disk, and what the put-back requires
// of it, is stated once beside the records (core/undo_log_parts.h): a kill
// or a power cut at any instant of a play, a save, a new game or a put-back
// leaves, after the next continue, the latest committed save's history.
#pragma once

enum { SAVE_ID_BYTES = 16 };
inline constexpr const char *SAVE_ID_FILE = "save/saveid.dat";

struct SaveId {
    unsigned char bytes[SAVE_ID_BYTES];
};

// What the id file records since this version after the id: each save
// file's length and the sum of its bytes (core/save_sum.h), in the set's
// file order, as the save wrote them; the load compares them with what it
// reads, so that a set whose files are not all of one save is told.
enum { SAVE_MARKED_FILES = 5 };
struct SaveFileMark {
    long long length;
    unsigned long long sum;
};
static_assert(sizeof(SaveFileMark) == 16);
struct SaveMarks {
    int known;  // 0: an id file of the earlier version, with the id alone
    SaveFileMark files[SAVE_MARKED_FILES];
};
inline constexpr int SAVE_ID_FILE_BYTES = (int)SAVE_ID_BYTES + (int)SAVE_MARKED_FILES * (int)sizeof(SaveFileMark);

// A fresh id for a save about to be written: 0, or -1 when none could be had.
int new_save_id(SaveId *id);
// The id of the save set on disk (and with marks, what its file records of
// the files): 0; 1 when there is no id file (a set of the earlier version,
// or no save); -1 when it cannot be read (a size neither of the id alone
// nor of the id and the marks, a failed read).
int read_save_id(SaveId *id, SaveMarks *marks = nullptr);
// The same of the id file at path (the set's, or its temporary).
int read_save_id_file(const char *path, SaveId *id, SaveMarks *marks = nullptr);

// 1 when path names a history file the game writes under data/ (or its
// temporary), as core/history_names.h lists them: the only names the log
// keeps and puts back.
int undo_history_name(const char *path);

// Writes id as the save set's id file (a new file beside a set of the
// earlier version); 0 or -1.
int write_save_id_file(const SaveId &id);

// Starts keeping (at start-up; the calls below start it too).
void start_undo_log();

// A save set with id is about to be committed: the log notes it and is
// synced to the disk, with its folder and undo/'s name in the game's
// folder, so that a set found standing with that id later owns the log
// even when undo_saved never came (a kill or a power loss right after the
// commit); the file systems of the history folders are synced too, so that
// the set never stands beside history older than itself (those syncs come
// first: a refusal there leaves no hand-over behind). 0; -1 when the
// log stands but its hand-over could not be written or synced (it is cut
// away again), when it
// cannot be read, or when a file system could not be synced: the set must
// not be committed, and undo_refused_path names what refused (undo/,
// undo/kept.dat, "." for the game's folder, whose sync failed, or a history
// folder) with its cause in undo_refused_errno (a folder that cannot be
// opened for its sync: WRITE_FAILURE_READ_DENIED).
int undo_save_coming(const SaveId &id);

// The save set with id, whose hand-over undo_save_coming wrote, was not
// committed after all: the hand-over is cut from the log's end and the cut
// synced, so that no continue takes the log for that set's. 0 once no
// hand-over to id ends the log on disk; -1 when it may still (the log could
// not be read, cut or synced): the set's temporaries must then stay, so
// that the next start (recover_save_set) withdraws it again.
int undo_save_withdrawn(const SaveId &id);

// The save set with id was just committed: what was kept for the save
// before it goes, and the log starts anew for this one. Where it cannot,
// the log on disk is made this set's where it stands (an owner record over
// the room its hand-over took), so that no continue, of whichever set,
// puts the play this set saved back.
void undo_saved(const SaveId &id);

// The play going on is that of the save set on disk, if any (a new game
// started over it): a set of the earlier version, or one whose id cannot be
// read, is given an id, as at a load.
void undo_play_of_save_on_disk(int save_on_disk);

// A save set is about to be loaded (its files read and checked, its id file
// read once by the load: id_state 0 with id, 1 when it has none, -1 when it
// could not be read).
// A set with no id file, or one that cannot be read, while no log stands is
// given a fresh id (kept on disk beside it, so that the play from here is
// kept and its next continue finds its log); a damaged one so renewed is
// told (WRITE_FAILURE_ID_RENEWED). Whichever set it is,
// every file the log keeps is put back: the history is the latest save's,
// and the log goes on keeping the play for that save. Returns how many files
// could not be, the first named in undo_failed_path with its cause (an
// errno or a WRITE_FAILURE_* code) in undo_failed_errno:
//  - undo_put_back_refused set: the cause lies around the record, not in
//    it (a folder at a file's name, no permission, a full disk, a disk or
//    network error, a log that cannot be read now...): the player can
//    remove it, or leave it behind by copying the game's folder. The load
//    must not go on: the log stays, and the next continue puts every file
//    back;
//  - otherwise what the record holds cannot be had back (a file shorter
//    than its kept length, a kept copy cut short or no file of the game's
//    own): the game goes on with them as they are, and the log starts anew.
//  - the log ends in hand-overs to another set, not on disk: where what is
//    on disk shows that set never committed (a lone hand-over, or the set's
//    id still in its temporary), they are cut first (a cut refused is told
//    at undo/kept.dat with its cause); otherwise it may have been committed
//    after this one, the log made its own nowhere: refused,
//    WRITE_FAILURE_HANDED_ELSEWHERE at undo/kept.dat, nothing changed: what
//    the log kept may be of a play that set saved;
// undo_told_cause is set (0 otherwise) when the player is to be told more:
// the set is not the latest save (or its id is missing or cannot be read),
// or part of the log could not be used (cut, damaged, naming files the game
// does not write, or no log of the game's at undo/).
int undo_put_back_for_load(int id_state, const SaveId &id);
// The player, refused with WRITE_FAILURE_HANDED_ELSEWHERE, says no save the
// log was handed to stands anywhere (never committed, or given up): the
// hand-overs that end the log are cut, on disk, so that the next continue
// puts the play back to the log's own save. 0, or the cut's errno.
int undo_withdraw_hand_over();
extern char undo_failed_path[256];
extern int undo_failed_errno;
extern int undo_put_back_refused;
extern int undo_told_cause;
// Set with undo_told_cause when the log was found handed to this set (the
// play it kept was saved): nothing was put back.
extern int undo_told_handed;
// Called now and then while many files are put back (done of total), so the
// screen can say what the game is doing.
extern void (*undo_progress)(long long done, long long total);

// The name that refused the log's last write (a change kept, a save's
// hand-over): one of the log's own (undo/, undo/kept.dat, a kept copy), or
// the history file itself where the cause lies in its folder; "" when the
// log refused nothing since it was last cleared. Its cause (an errno or a
// WRITE_FAILURE_* code) in undo_refused_errno.
extern char undo_refused_path[64];
extern int undo_refused_errno;

// What a name the log tells is: UNDO_NAME_FOLDER for undo/ itself,
// UNDO_NAME_FILE for a file in it (undo/kept.dat, a kept copy), 0 for any
// other (a history file).
enum { UNDO_NAME_FOLDER = 1, UNDO_NAME_FILE = 2 };
int undo_own_name(const char *path);

// 0 when the log lets history files change now, as far as can be told
// without changing anything; otherwise the cause (WRITE_FAILURE_READ_DENIED,
// an errno), with the log's name that stands in the way in path: a log that
// cannot be read is never replaced, so every change waits for it.
int undo_log_refusal(char *path, int size);

// A step that knows the files it will change (a race's history, a new
// game's emptying) has their records on disk with one sync before it
// changes the first: an UndoAheadStep made, then undo_keep_ahead for each
// file with the change to come (PLATFORM_CHANGE_*), then
// undo_ahead_on_disk. A file that held something and is to be replaced or
// emptied is given its copy's name in undo/ as a second name there and then
// (its own name stays until its change; any other change of it meanwhile
// takes that name back and keeps the file anew, as does the next run's
// first write after a kill), any other goes to undo/ when its change comes.
// A change no step told of has its own record synced (a sync each); so does
// one told outside any step (nothing is told there). Each:
// 0, or -1 with undo_refused_path and undo_refused_errno set as for a
// refused change (nothing has changed yet).
// found, when the step has just looked at path (no change told since): what
// that look found (kind, size, links), used rather than looking again.
struct PlatformFileInfo;
int undo_keep_ahead(const char *path, int change, const PlatformFileInfo *found = nullptr);
int undo_ahead_on_disk();

// The step: it begins where it is made and ends where it goes out of scope,
// whichever way its function returns (a quit in the middle included): a
// file told of that did not change loses the second name it was given (where
// the log cannot be read back then, the name stays until the file's next
// change, which keeps the file by it, or until the log is read anew), and
// the next step's copies are its own. drop() instead when the step is
// refused: before its first change the records written ahead are cut from
// the log's end (they stand for changes that never came: where the cut
// fails, or the step itself started the log, they stay and put nothing
// back), after it the records stand; what changes after a drop is kept as
// no step told it. A step made while another stands is part of it (an event's
// races, each told again): its records and copies stand until the
// outermost one ends.
struct UndoAheadStep {
    UndoAheadStep();
    ~UndoAheadStep();
    void drop();
    UndoAheadStep(const UndoAheadStep &) = delete;
    UndoAheadStep &operator=(const UndoAheadStep &) = delete;

private:
    int open;
};

// 1 when the play going on is kept for a save that continuing puts back.
int undo_keeps_play();

// 1 when a change under data/ made now would be kept: a log stands, or a
// save set is on disk (save_on_disk) for which one would start. The folder
// the kept files go to is UNDO_FOLDER; a file about to be emptied or
// replaced is moved there (a copy where it lies on another file system),
// and each change adds a record of UNDO_RECORD_BYTES to its log.
int undo_will_keep_changes(int save_on_disk);
inline constexpr const char *UNDO_FOLDER_NAME = "undo";
inline constexpr const char *UNDO_LOG_NAME = "undo/kept.dat";
enum { UNDO_RECORD_BYTES = 256 };
// The name in undo/ of the file kept whole by the log's record number record.
void undo_copy_name(char *out, int size, long long record);

// What keeping files before their change will take on undo/'s file system,
// file by file in the order they change, for a check made before anything
// changes (a new game's emptying): undo_room_plan sets it up (the folder
// whose file system undo/ is, or will be, on in folder), undo_room_for_file
// gives each file's part: the log's start first where none stands (undo/
// made, kept.dat written), then a record, and for a file that holds
// something (kept whole) its name in undo/ and, where it is copied rather
// than moved there (another file system), an inode and its blocks.
struct UndoRoomPlan {
    long long start_inodes, start_bytes;  // the log's start, still to come
    long long next_record;                // the record the next file kept takes
};
void undo_room_plan(UndoRoomPlan *plan, const char **folder);
void undo_room_for_file(UndoRoomPlan *plan, long long held, int moved, long long *inodes, long long *bytes);

// Tests only: called before and after each step that changes undo/ or puts
// a file back, so a test can stop the process there.
extern void (*undo_probe)();

// Tests only: forgets what was read of the log, as a new run of the game
// would not know it.
void undo_forget_memory();
