// The platform layer: the window, a software 1024x768 framebuffer, fonts,
// images, runner models, input, timing and random numbers. Game code talks to
// the machine only through these calls. Two backends implement the parts that
// touch the OS: SDL2 (a real window) and headless (scripted input, virtual time).
//
// Strings passed in and out are CP932.
#pragma once

#include <cstdint>
#include <cstdio>

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define DX_SCREEN_BACK (-2)
#define DX_SCREEN_FRONT (-1)

// Mouse buttons as GetMouseInput reports them.
#define MOUSE_INPUT_LEFT 1
#define MOUSE_INPUT_RIGHT 2
#define MOUSE_INPUT_MIDDLE 4

// CheckHitKeyAll check types.
#define DX_CHECKINPUT_KEY 1
#define DX_CHECKINPUT_PAD 2
#define DX_CHECKINPUT_MOUSE 4
#define DX_CHECKINPUT_ALL (DX_CHECKINPUT_KEY | DX_CHECKINPUT_PAD | DX_CHECKINPUT_MOUSE)

// Key codes (DirectInput scan codes).
#define KEY_INPUT_ESCAPE 1
#define KEY_INPUT_1 2
#define KEY_INPUT_2 3
#define KEY_INPUT_3 4
#define KEY_INPUT_4 5
#define KEY_INPUT_5 6
#define KEY_INPUT_6 7
#define KEY_INPUT_7 8
#define KEY_INPUT_8 9
#define KEY_INPUT_9 10
#define KEY_INPUT_0 11
#define KEY_INPUT_MINUS 12
#define KEY_INPUT_BACK 14
#define KEY_INPUT_TAB 15
#define KEY_INPUT_Q 16
#define KEY_INPUT_W 17
#define KEY_INPUT_E 18
#define KEY_INPUT_R 19
#define KEY_INPUT_T 20
#define KEY_INPUT_Y 21
#define KEY_INPUT_U 22
#define KEY_INPUT_I 23
#define KEY_INPUT_O 24
#define KEY_INPUT_P 25
#define KEY_INPUT_RETURN 28
#define KEY_INPUT_LCONTROL 29
#define KEY_INPUT_A 30
#define KEY_INPUT_S 31
#define KEY_INPUT_D 32
#define KEY_INPUT_F 33
#define KEY_INPUT_G 34
#define KEY_INPUT_H 35
#define KEY_INPUT_J 36
#define KEY_INPUT_K 37
#define KEY_INPUT_L 38
#define KEY_INPUT_LSHIFT 42
#define KEY_INPUT_Z 44
#define KEY_INPUT_X 45
#define KEY_INPUT_C 46
#define KEY_INPUT_V 47
#define KEY_INPUT_B 48
#define KEY_INPUT_N 49
#define KEY_INPUT_M 50
#define KEY_INPUT_RSHIFT 54
#define KEY_INPUT_SPACE 57
#define KEY_INPUT_NUMPAD7 71
#define KEY_INPUT_NUMPAD8 72
#define KEY_INPUT_NUMPAD9 73
#define KEY_INPUT_SUBTRACT 74
#define KEY_INPUT_NUMPAD4 75
#define KEY_INPUT_NUMPAD5 76
#define KEY_INPUT_NUMPAD6 77
#define KEY_INPUT_ADD 78
#define KEY_INPUT_NUMPAD1 79
#define KEY_INPUT_NUMPAD2 80
#define KEY_INPUT_NUMPAD3 81
#define KEY_INPUT_NUMPAD0 82
#define KEY_INPUT_NUMPADENTER 156
#define KEY_INPUT_RCONTROL 157
#define KEY_INPUT_HOME 199
#define KEY_INPUT_UP 200
#define KEY_INPUT_PGUP 201
#define KEY_INPUT_LEFT 203
#define KEY_INPUT_RIGHT 205
#define KEY_INPUT_END 207
#define KEY_INPUT_DOWN 208
#define KEY_INPUT_PGDN 209
#define KEY_INPUT_DELETE 211

struct VECTOR {
    float x, y, z;
};
struct MATRIX {
    float m[4][4];
};
struct COLOR_F {
    float r, g, b, a;
};

VECTOR VGet(float x, float y, float z);

// ---- window and loop
int SetGraphMode(int width, int height, int color_bits, int refresh_rate = 60);
int ChangeWindowMode(int window);
int SetMainWindowText(const char* text);
int SetAlwaysRunFlag(int flag);
int SetWindowUserCloseEnableFlag(int flag);
int SetOutApplicationLogValidFlag(int flag);
int SetDrawScreen(int screen);
int SetMouseDispFlag(int flag);
int DxLib_Init();
int DxLib_End();
int ProcessMessage();  // 0 while the window lives, -1 once it is gone
int GetActiveFlag();
int GetWindowModeFlag();
void Sleep(unsigned milliseconds);
int WaitTimer(int milliseconds);
// The wait after an action taken on a key, button or click (the repeat
// interval of one that acts while held): the interval while what was held
// stays held; it ends as soon as something is pressed, or something held was
// let go and no change is left queued. 0, or -1 once the window is gone.
int platform_wait_repeat(int milliseconds);
// The first wait of a screen (drawn once, then every key and button let go,
// then one pressed): looks at every key, button and pad, and is 1 while one
// is down from before. A press that the wait after the last action let
// reach the game (made while that action still waited), not looked at
// since, is the new screen's first press, not one held from before.
int platform_held_from_before();
// The game's pass moved something that goes on pass by pass (a race clock,
// the runners' animations): the sleeps up to its next pass keep their
// length however still the picture stands. A pass that only waits for the
// player (a paused view too) says nothing: once nothing has happened for a
// while, its sleeps wait on the window's events instead.
void platform_keep_pace();
int WaitKey();
int CopyFileA(const char* existing, const char* target, int fail_if_exists);  // non-zero on success
void platform_forget_file_cache(const char* path);  // a hint that the file's cached pages will not be read again
long long platform_file_size(const char* path);     // bytes, or -1 when the file cannot be examined
int platform_truncate_file(const char* path, long long size);  // 0 on success; never through a link (ELOOP, EMLINK)
void platform_trim_to_records(FILE* f, int record_size);       // cuts a trailing piece of a record off
int platform_read_at(FILE* f, void* buffer, int size, long long offset);  // 0 when all size bytes were read
// While f is set here (null ends it), platform_read_at on f is served from a
// window of the file a megabyte long, read in one piece where a read falls
// outside it: the checks that walk a file's words record by record before
// it is read ask the disk for large pieces in order, not a word at a time.
// The file must not change meanwhile.
void platform_window_reads(FILE* f);
// Writes size bytes over a file's bytes at offset, never through a link or
// into a file with a second name, and syncs it (the watcher is told of a cut
// to offset: what stood there is lost). 0, or -1 with errno.
int platform_write_at(const char* path, const void* data, int size, long long offset);
int platform_sync_file(FILE* f);          // flushes the library's buffer and the file's data to the disk; 0 on success
int platform_write_to_disk(FILE* f, const void* data, size_t size);  // fwrite that starts the disk writing as it goes (large data); 0 on success
int platform_sync_folder(const char* path);  // makes the folder's renames and removals durable; 0 on success
// Puts on disk everything written to the file systems the folders are on
// (followed through links; each file system synced once, a folder missing
// or whose path cannot be looked up passed over): 0, or -1 with errno and *failed the index of the folder
// whose file system could not be synced.
int platform_sync_file_systems(const char* const* folders, int count, int* failed);
int platform_file_exists(const char* path);   // 1 when something by that name is there
// Empties a file in place: created, or cut to 0 bytes (left alone when
// already empty). A file that held something keeps its permission bits, and
// one this process may not write is refused (EACCES) before the watcher is
// told. Never through a link: a link at the name refuses (errno
// ELOOP; EMLINK for a file that has a second name), as a folder (EISDIR) and
// anything else that is no regular file (ENXIO: a device, a pipe) do. 1 when the file held something, 0 when it
// was empty or missing, -1 when refused (errno set). known, when given, is
// what a look the caller took found at path (platform_file_info,
// platform_can_empty_file), taken instead of looking again: what took the
// name since is still refused as above, nothing cut or written through.
struct PlatformFileInfo;
int platform_empty_file(const char* path, const PlatformFileInfo* known = nullptr);
// What platform_empty_file(path) will meet, looked at without changing or
// creating anything: 0 when the file is there and can be emptied; ENOENT
// when nothing stands at the name (then its folder decides:
// platform_folder_room); otherwise the errno of the refusal. What the look
// found in *info when given (with 0 returned).
int platform_can_empty_file(const char* path, PlatformFileInfo* info = nullptr);
// How many changes the platform's writers have announced (each creation,
// replacement, growth, cut, emptying, rename or removal, whoever made it):
// a look taken when it read n still holds while it does.
extern long long platform_changes_told;
// Room for new files in a folder, tested without making any: 0 when files
// can be created there, with its file system's id, free inodes and free
// bytes (each -1 when the file system keeps no count); otherwise the errno a
// create would fail with (ENOENT: the folder is missing).
struct FolderRoom {
    unsigned long long file_system;
    long long free_inodes;
    long long free_bytes;
};
int platform_folder_room(const char* folder, FolderRoom* room);
// A new file at path, open for writing ("wb"), for a temporary: whatever
// stood at the name (a file, a link, a device) is removed first and the file
// created with O_EXCL, so nothing is written through a link or into a file
// that another name shares. nullptr with errno set when it cannot be made
// (a folder at the name: EISDIR).
FILE* platform_create_file(const char* path);
// Removes a file, never a folder: 0 when it is gone (or was not there).
// Where no watcher is to be told (none set, or the watcher's own removal)
// it takes no look first.
int platform_remove_file(const char* path);
// Renames from over path (a temporary's finished contents taking the name);
// the new file takes the mode of the file it replaces. 0 on success, -1 with
// errno.
int platform_replace_file(const char* from, const char* path);
// Renames from to to as it is (no watcher is told, the mode is not
// touched): 0, or -1 with errno.
int platform_rename_file(const char* from, const char* to);
// Gives the file at from a second name to (no watcher is told, never
// through a link at from): 0, or -1 with errno.
int platform_link_file(const char* from, const char* to);
// Tests only: told of each change a watcher allowed, as it is about to be made.
extern void (*platform_change_probe)(const char* path, int change);
// Puts a file's contents on disk, by name: 0, or -1 with errno.
int platform_sync_named_file(const char* path);
// Starts writing the file's contents to the disk without waiting for it (a
// hint: a later sync finds less to do), on the remover's thread; a file
// that ends before 256 KB is left to the kernel.
void platform_start_writeback(FILE* f);

// The changes a watcher is told of before they happen (the size is the
// length a cut leaves). The calls that tell: platform_open_file for writing
// (GROWS for "a", CUT to 0 for "w"), platform_truncate_file (CUT, when it
// shortens), platform_empty_file (EMPTIED, when the file held something or
// was missing), platform_create_file, platform_remove_file and
// platform_replace_file (REPLACED). A watcher that returns -1 (errno set)
// refuses the change: the call fails with that errno and nothing
// changed. PLATFORM_CHANGE_NAME_KEPT (a replace only) lets it go ahead and
// tells that what stands at the name is kept elsewhere, so that losing it
// in a power cut is put right: the new file need not be on disk as it
// takes the name. What the watcher itself does to files is not told again. A
// change the watcher allowed that then fails (the new file could not be
// made at the name, the rename refused) is told to change_failed, so the
// watcher can undo what it did before it.
enum {
    PLATFORM_CHANGE_GROWS = 1,
    PLATFORM_CHANGE_CUT,
    PLATFORM_CHANGE_EMPTIED,
    PLATFORM_CHANGE_REPLACED,
};
enum { PLATFORM_CHANGE_NAME_KEPT = 1 };
void platform_watch_changes(int (*before_change)(const char* path, int change, long long size),
                            void (*change_failed)(const char* path));

// What stands at a name, not followed through a link: 0 with *info filled
// (kind MISSING when nothing is there), otherwise the errno of the look.
enum {
    PLATFORM_FILE_MISSING,
    PLATFORM_FILE_REGULAR,
    PLATFORM_FILE_LINK,
    PLATFORM_FILE_FOLDER,
    PLATFORM_FILE_OTHER,
};
struct PlatformFileInfo {
    int kind;
    int links;  // names the file has
    int mode;   // permission bits
    int own;    // 1 when its owner is this process's user (its effective uid)
    long long size;
    unsigned long long file_system, inode;  // together: which file it is
};
int platform_file_info(const char* path, PlatformFileInfo* info);
// Copies the first length bytes of from (all when length < 0; read
// through a link) into a file made afresh at "<to>.tmp", which then takes
// the name to: with the permission bits mode (when >= 0), else those of the
// file it replaces. 0, or -1 with errno (ENODATA: from is shorter than
// length); the temporary never stays.
int platform_copy_file(const char* from, const char* to, long long length, int mode);
// Makes one folder (its parent must stand): 0 when it is there afterwards.
int platform_make_folder(const char* path);
// Removes a file or a folder with everything in it, following no link, not
// even at a folder on the way to path (then nothing is removed): 0 when
// nothing is left. The folders are walked by descriptors, so that a link or
// a rename under the tree during the walk never leads it outside. A folder
// in it of this process's user that may not be read, searched or written in
// gets its owner's access back first; what still cannot go (another user's
// folder) is left as it is, the rest goes.
int platform_remove_tree(const char* path);
// The same, by a thread of its own while the caller goes on: what is removed
// there frees its disk space without the caller waiting. Wait returns once
// every tree handed over is gone, every writeback handed to the thread
// (platform_start_writeback) started, and the thread has ended (it is joined: a
// fork after the wait copies no lock it held); the next tree handed over
// starts it again. A process that ends without the wait leaves on disk what
// the thread had not yet removed.
void platform_remove_tree_later(const char* path);
void platform_wait_for_removals();
// While held, the remover thread waits between files (it starts none): a
// read the player waits on comes first at the disk. Waiting for removals
// lets it go.
void platform_hold_removals(int held);
// size bytes from the system's random source: 0 on success.
int platform_random_bytes(void* out, int size);
// fopen for the modes "r", "rb", "w", "wb", "a" and "ab" that opens regular
// files only: a folder (errno EISDIR), a FIFO or a device (ENXIO) gives
// nullptr at once, as a file that cannot be opened does. A file is read
// through a link, but never written through one (ELOOP; EMLINK for a file
// with a second name): a link at a name the game writes would carry its
// writes out of the game's folder.
FILE* platform_open_file(const char* path, const char* mode);
// Makes this process the one copy of the game that owns the current folder:
// 0 when it does (also when it already did), -1 when another process owns it.
// Held until the process ends.
int platform_own_folder();
// Large static tables: a huge-page hint and a pre-fault of the block in helper
// threads that only map pages (no byte changes). Wait maps what is left
// alongside them and joins them: before the tables' first heavy use. Stop ends
// the mapping early and joins them: before the program ends.
void platform_prepare_memory(void* start, size_t size);
void platform_wait_for_memory();
void platform_stop_memory_prefault();
// One large read at a time, made by helper threads while the caller works on
// what has arrived: arrived waits until at least need bytes from the front
// are in the buffer and gives how many are (-1 once the read failed); no
// byte past that may be touched until end. End stops and joins the helpers:
// 0 when every byte arrived. With each, the runs are whole multiples of unit
// bytes from the buffer's start, and each run is given to each (its bytes and
// their count) by the thread that read it, before it counts as arrived: work
// on records that needs no other record is shared between cores that way.
void platform_begin_read(FILE* f, void* buffer, size_t size, long long offset);
void platform_begin_read_each(FILE* f, void* buffer, size_t size, long long offset, size_t unit,
                              void (*each)(char* bytes, size_t n));
long long platform_read_arrived(size_t need);
int platform_end_read();
// A file's bytes from its start to size, looked at in spans of span bytes by
// the threads that read them: the helper threads and the caller take the
// spans in order from one counter, so that the file is read once, in order,
// several spans in flight, and the looks are shared between cores. Span k is
// given to look with its bytes and their count (span, less for the last),
// in the thread that read it; a look that gives non-zero stops the read.
// Between its own spans the caller tells progress how many bytes were looked
// at. 0 when every span was looked at and each look gave 0, 1 when a look
// stopped the read, -1 at a read error or an early end of the file.
int platform_look_at_file(FILE* f, long long size, size_t span, int (*look)(long long k, const char* bytes, size_t n),
                          void (*progress)(long long done));
// Asks the disk for the whole of an open file at once, in order, and returns
// without waiting for it: the small reads scattered through the file that
// follow (the checks of its words) find its pages in memory or on their way,
// rather than each being a trip to the disk.
void platform_read_whole_ahead(FILE* f);
// Tests only: told of every positioned read of a file the game makes (its
// descriptor, offset and length) before it is made, from whichever thread
// makes it, and of a whole file asked ahead (offset 0, the file's size).
extern void (*platform_read_probe)(int fd, long long offset, long long size);

// ---- drawing
int ClearDrawScreen();  // black, and the depth buffer to its far value
int ScreenFlip();
// Milliseconds since the last ScreenFlip ended (virtual when headless): a
// screen that shows progress while it works draws when the last frame is old
// enough, and no flip waits for the 60 Hz pace.
long long platform_since_flip_ms();
unsigned GetColor(int r, int g, int b);
COLOR_F GetColorF(float r, float g, float b, float a);
int DrawBox(int x1, int y1, int x2, int y2, unsigned color, int fill);
int DrawLine(int x1, int y1, int x2, int y2, unsigned color, int thickness = 1);
int DrawOval(int x, int y, int rx, int ry, unsigned color, int fill, int thickness = 1);
int LoadGraph(const char* path, int not_3d = FALSE);  // -1 when missing or unreadable
int load_graph_from_memory(const void* bytes, size_t size);  // LoadGraph of a file's bytes
int LoadGraphScreen(int x, int y, const char* path, int trans);
int DrawTurnGraph(int x, int y, int graph, int trans);
int DeleteGraph(int graph);

// ---- text
int CreateFontToHandle(const char* face, int size, int thickness, int font_type = -1,
                       int char_set = -1, int edge_size = -1, int italic = FALSE, int handle = -1);
int DeleteFontToHandle(int font);
int DrawStringToHandle(int x, int y, const char* text, unsigned color, int font,
                       unsigned edge_color = 0, int vertical = FALSE);
int DrawFormatStringToHandle(int x, int y, unsigned color, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int DrawString(int x, int y, const char* text, unsigned color, unsigned edge_color = 0);
int DrawFormatString(int x, int y, unsigned color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int DrawExtendStringToHandle(int x, int y, double scale_x, double scale_y, const char* text,
                             unsigned color, int font, unsigned edge_color = 0, int vertical = FALSE);

// ---- input
int CheckHitKey(int key);
int CheckHitKeyAll(int check_type = DX_CHECKINPUT_ALL);
int ClearInputCharBuf();
int GetMouseInput();
int GetMousePoint(int* x, int* y);
int GetMouseWheelRotVol(int clear = TRUE);

// Number box: modal over the last frame. Returns max+1 when ESC cancels (only
// when cancelling is allowed) and min-1 when the window is gone.
int KeyInputNumber(int x, int y, int max, int min, int cancel_valid);
// Text box of at most max_bytes CP932 bytes into buffer (max_bytes + 1 long).
// Returns 1 on ENTER, 2 on ESC, -1 when the window is gone.
int KeyInputString(int x, int y, int max_bytes, char* buffer, int cancel_valid);
int MakeKeyInput(int max_bytes, int cancel_valid, int single_byte_only, int digits_only);
int SetActiveKeyInput(int handle);
int SetKeyInputString(const char* text, int handle);
int CheckKeyInput(int handle);  // 0 typing, 1 ENTER, 2 ESC, -1 error
int GetKeyInputString(char* buffer, int handle);
int DrawKeyInputString(int x, int y, int handle);
int DrawKeyInputModeString(int x, int y);
int DeleteKeyInput(int handle);

// ---- random numbers: uniform 0..max inclusive, 0 when max <= 0
int GetRand(int max);
void platform_seed_rand(uint64_t seed);  // for tests and the headless runner

// ---- 3-D models
int MV1LoadModel(const char* path);
int MV1DeleteModel(int model);
int MV1SetPosition(int model, VECTOR position);
VECTOR MV1GetPosition(int model);
int MV1SetRotationXYZ(int model, VECTOR rotation);
int MV1SetScale(int model, VECTOR scale);
int MV1SetMaterialDifColor(int model, int material, COLOR_F color);
int MV1SetMaterialSpcColor(int model, int material, COLOR_F color);
int MV1SetMaterialAmbColor(int model, int material, COLOR_F color);
int MV1AttachAnim(int model, int anim_index, int anim_source = -1, int name_check = FALSE);
float MV1GetAttachAnimTotalTime(int model, int attach_index);
int MV1SetAttachAnimTime(int model, int attach_index, float time);
int MV1DrawModel(int model);

// ---- camera and light
int SetCameraNearFar(float near_z, float far_z);
int SetCameraPositionAndTarget_UpVecY(VECTOR position, VECTOR target);
int SetCameraViewMatrix(MATRIX view);
MATRIX GetCameraViewMatrix();
int SetLightDirection(VECTOR direction);
VECTOR GetLightDirection();
int SetLightPosition(VECTOR position);
VECTOR GetLightPosition();
int DrawLine3D(VECTOR from, VECTOR to, unsigned color);
VECTOR ConvWorldPosToScreenPos(VECTOR world);  // z: depth 0..1, outside that range when behind
int CheckCameraViewClip(VECTOR world);          // non-zero outside the view
