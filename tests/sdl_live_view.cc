// A university live view on the SDL2 backend for real (run under xvfb-run by
// tests/e2e/sdl_live_view.sh): the November view of the small hand-made race
// opens paused on its start box, then SDL key events pushed from a second
// thread start the clock (SPACE), set the step twice with digits typed
// quickly into its box (Q, 10, ENTER and Q, 9, ENTER: the digits act on
// nothing after the box), switch to the 2-D map (BackSpace) and end the view
// (ENTER, ENTER). Exit 0 when the frames flipped, the pixels of the
// opening frame were right and the view ended with the game going on.
//
// Then bursts, each pushed whole between two frames so that one message pump
// takes it, as keys typed while the game was busy come: in the October live
// view Q, 1, 0, ENTER and Q, 9, ENTER act as typed slowly (the step box takes
// the digits and ENTER, nothing zooms, no end dialog); in the replay of the
// previous October relay the same, and CTRL+RIGHT moves the clock one hour
// exactly, also when CTRL comes a pump before the rest; and a key tapped
// while another key or the left button is held acts, as the held one does.
//
// Then taps typed quickly act as soon as the view looks, in the same replay:
// twenty taps of RIGHT 30 ms apart move the clock as far as twenty typed
// slowly, and nothing moves once the game has seen the last one; SPACE
// tapped right after them has started the clock by the time it is seen.
//
// Then passes shaped like the view's, whose picture changes every 100
// passes, keep their pace while the clock moves, and wait for the player
// when it is paused, however long they take to draw; passes that compute
// and show nothing keep their pace: each sleep as the game decided it.
//
// With the argument vtr it only opens that replay, paused, and runs it until
// the window is closed (SIGTERM), for tests/e2e/sdl_vtr_burst.sh and
// tests/e2e/sdl_vtr_pace.sh, printing its sleeps' counts at each frame.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <SDL.h>

#include "core/models.h"
#include "platform/internal.h"
#include "race/univ_history.h"
#include "race_view/univ_replay.h"
#include "race_view/view_loop.h"
#include "tests/frame_check.h"
#include "tests/race_view_fixture.h"
#include "tests/temp_runtime.h"

static int failures = 0;
static int frames = 0;
static int yellow_in_box = 0, lit_header = 0, coloured_centre = 0;
static int fixed_point_asked = 0;

static void expect(int ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "sdl_live_view: FAILED: %s\n", what);
        ++failures;
    }
}


// Every frame starts with its back label; the start box's text is the last
// thing drawn before the flip, so the opening frame is whole by then.
static void watch_frame(int, int, unsigned, const char* text)
{
    if (std::strcmp(text, "イベント終了＞＞") == 0)
        ++frames;
    if (std::strncmp(text, "表示したい定点", std::strlen("表示したい定点")) == 0)
        ++fixed_point_asked;
    if (std::strcmp(text, "SPACEキーでスタート") == 0 && frames == 1) {
        yellow_in_box = count_pixels(300, 300, 700, 340, is_yellow);
        lit_header = count_pixels(0, 30, 140, 46, is_lit);
        coloured_centre = count_pixels(462, 342, 562, 384, is_coloured);
    }
}

static void push_key(SDL_Scancode sc, int down)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

static void tap(SDL_Scancode sc)
{
    SDL_Delay(1500);
    push_key(sc, 1);
    // The release only once the game's pump has taken the press, so that a
    // slow frame never sees both in one pump.
    while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN) > 0)
        SDL_Delay(5);
    SDL_Delay(50);
    push_key(sc, 0);
}

// Digits typed into a box and ENTER, all at once, as a quick hand types
// them while a frame is being drawn: each key goes down, types its digit and
// comes up.
static void type_quickly(const char* digits)
{
    SDL_Delay(1500);
    for (const char* d = digits; *d; ++d) {
        SDL_Scancode sc = *d == '0' ? SDL_SCANCODE_0 : (SDL_Scancode)(SDL_SCANCODE_1 + (*d - '1'));
        push_key(sc, 1);
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
        e.text.text[0] = *d;
        SDL_PushEvent(&e);
        push_key(sc, 0);
    }
    push_key(SDL_SCANCODE_RETURN, 1);
    push_key(SDL_SCANCODE_RETURN, 0);
}

static int press_keys(void*)
{
    tap(SDL_SCANCODE_SPACE);
    // The step box: its digits must not act on the view after it (0 zooms,
    // 9 asks for a fixed point; ESC would leave that question unanswered).
    tap(SDL_SCANCODE_Q);
    type_quickly("10");
    tap(SDL_SCANCODE_Q);
    type_quickly("9");
    tap(SDL_SCANCODE_ESCAPE);
    tap(SDL_SCANCODE_BACKSPACE);
    tap(SDL_SCANCODE_RETURN);
    tap(SDL_SCANCODE_RETURN);
    return 0;
}

// ---- bursts pushed between two frames

struct Key {
    SDL_Scancode sc;
    char text;  // what it types, 0 for none
};

static void push_text_char(char c)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
    e.text.text[0] = c;
    SDL_PushEvent(&e);
}

// Each key down, its text, up, in order.
static void push_taps(std::initializer_list<Key> keys)
{
    for (const Key& k : keys) {
        push_key(k.sc, 1);
        if (k.text)
            push_text_char(k.text);
        push_key(k.sc, 0);
    }
}

static const Key Q = {SDL_SCANCODE_Q, 'q'}, D1 = {SDL_SCANCODE_1, '1'}, D0 = {SDL_SCANCODE_0, '0'},
                 D9 = {SDL_SCANCODE_9, '9'}, ENTER = {SDL_SCANCODE_RETURN, 0};

// What the frame callback does at which frame of the burst phase.
static int burst_frames = 0;
static int end_dialogs = 0;
static double step_after_first_burst = 0.0;
static double clock_after_chord = -1.0;
static void (*burst_at_frame)(int frame) = nullptr;

static void watch_burst_frame(int, int, unsigned, const char* text)
{
    if (std::strcmp(text, "本当にイベントを終了してよろしいですか？") == 0)
        ++end_dialogs;
    if (std::strncmp(text, "表示したい定点", std::strlen("表示したい定点")) == 0)
        ++fixed_point_asked;
    // Every frame starts with its back label.
    if (std::strcmp(text, "イベント終了＞＞") == 0 || std::strcmp(text, "戻る　　　　＞＞") == 0) {
        ++burst_frames;
        if (burst_at_frame)
            burst_at_frame(burst_frames);
    }
}

static void live_bursts(int frame)
{
    if (frame == 5)
        push_taps({Q, D1, D0, ENTER});
    if (frame == 15)
        step_after_first_burst = seconds_per_frame;
    if (frame == 20)
        push_taps({Q, D9, ENTER});
    if (frame == 30)
        push_taps({ENTER, ENTER});
}

// Changes pushed one after another from SDL's timer thread, each a given
// time after the one before: keys held while others are tapped. The view
// waits for the held key's release in a loop that draws nothing.
struct TimedPush {
    Uint32 after_ms;
    SDL_Scancode sc;  // SDL_SCANCODE_UNKNOWN: the left button at the info panel's spot
    int down;
};
static const TimedPush* s_timed = nullptr;
static int s_timed_count = 0, s_timed_next = 0;

static void push_left_button(int down)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 60;
    e.button.y = 148;
    SDL_PushEvent(&e);
}

static volatile Uint32 s_timed_at[64];  // when each change was pushed
static SDL_atomic_t s_timed_pushed;  // changes pushed so far

static Uint32 push_timed(Uint32, void*)
{
    s_timed_at[s_timed_next] = SDL_GetTicks();
    const TimedPush& t = s_timed[s_timed_next++];
    if (t.sc == SDL_SCANCODE_UNKNOWN)
        push_left_button(t.down);
    else
        push_key(t.sc, t.down);
    SDL_AtomicAdd(&s_timed_pushed, 1);
    return s_timed_next < s_timed_count ? s_timed[s_timed_next].after_ms : 0;
}

static void start_timed(const TimedPush* pushes, int count)
{
    s_timed = pushes;
    s_timed_count = count;
    s_timed_next = 0;
    SDL_AtomicSet(&s_timed_pushed, 0);
    SDL_AddTimer(pushes[0].after_ms, push_timed, nullptr);
}

// P held, A tapped, P let go: the top view and the heading both change; the
// left button held on the info panel's spot, A tapped, the button let go:
// the panel and the heading both change.
static const TimedPush held_p[] = {{1, SDL_SCANCODE_P, 1},
                                   {300, SDL_SCANCODE_A, 1},
                                   {60, SDL_SCANCODE_A, 0},
                                   {300, SDL_SCANCODE_P, 0}};
static const TimedPush held_button[] = {{1, SDL_SCANCODE_UNKNOWN, 1},
                                        {300, SDL_SCANCODE_A, 1},
                                        {60, SDL_SCANCODE_A, 0},
                                        {300, SDL_SCANCODE_UNKNOWN, 0}};
static int top_down_at[3], heading_at[3], panel_at[3];

static void note_view(int at)
{
    top_down_at[at] = top_down_view;
    heading_at[at] = camera_heading;
    panel_at[at] = info_panel_shown;
}

static void replay_bursts(int frame)
{
    if (frame == 5) {
        push_key(SDL_SCANCODE_LCTRL, 1);
        push_key(SDL_SCANCODE_RIGHT, 1);
        push_key(SDL_SCANCODE_RIGHT, 0);
        push_key(SDL_SCANCODE_LCTRL, 0);
    }
    if (frame == 15) {
        clock_after_chord = race_clock;
        push_key(SDL_SCANCODE_LCTRL, 1);
    }
    if (frame == 16) {
        push_key(SDL_SCANCODE_RIGHT, 1);
        push_key(SDL_SCANCODE_RIGHT, 0);
        push_key(SDL_SCANCODE_LCTRL, 0);
    }
    if (frame == 25)
        push_taps({Q, D1, D0, ENTER});
    if (frame == 35)
        step_after_first_burst = seconds_per_frame;
    if (frame == 40) {
        note_view(0);
        start_timed(held_p, 4);
    }
    if (frame == 70) {
        note_view(1);
        start_timed(held_button, 4);
    }
    if (frame == 100) {
        note_view(2);
        push_taps({ENTER});
    }
}

// The fixture's race as the October relay.
static void make_october_race()
{
    make_race_fixture();
    for (University& t : universities)
        t.runs_october = t.runs_november, t.october_history = t.november_history;
    for (UniversityRunner& r : university_runners)
        for (int g = 0; g < UNIV_GRADES; ++g) {
            r.october_leg[g] = r.november_leg[g];
            r.october_leg_time[g] = r.november_leg_time[g];
            r.october_leg_place[g] = r.november_leg_place[g];
        }
    current_month = 10;
    univ_race = &univ_races[UNIV_RACE_OCTOBER];
}

// The replay of the previous October relay, from its snapshot file.
static int open_october_replay()
{
    make_october_race();
    current_day = 15;   // after the race: its snapshot is the last edition
    const UnivSnapshotFile* file = univ_snapshot_file(10);
    if (!file || write_last_race_snapshot(*file) != 0 || read_univ_snapshot(*file) != SNAPSHOT_LOADED)
        return 0;
    current_year = 2;
    replay_setup_done = 0;
    return 1;
}

static void check_bursts()
{
    view_text_log = watch_burst_frame;
    fixed_point_asked = 0;

    // The live October relay.
    make_october_race();
    view_text_log = watch_burst_frame;
    holiday_active = 0;
    game_mode = GAME_MODE_PLAYING;
    start_univ_live_view();
    double zoom = world_units_per_metre;
    burst_frames = end_dialogs = 0;
    burst_at_frame = live_bursts;
    univ_live_view_loop();
    expect(step_after_first_burst > 0.095 && step_after_first_burst < 0.105,
           "live view: Q, 1, 0, ENTER in one pump set 0.10 s a step");
    expect(seconds_per_frame > 0.085 && seconds_per_frame < 0.095, "live view: Q, 9, ENTER in one pump set 0.09 s");
    expect(world_units_per_metre == zoom, "live view: the 0 typed into the box did not zoom");
    expect(fixed_point_asked == 0, "live view: the 9 typed into the box asked for no fixed point");
    expect(burst_frames >= 30 && end_dialogs == 1, "live view: only ENTER, ENTER at the end opened the end dialog");
    expect(game_mode == GAME_MODE_PLAYING, "live view: it ended with the game going on");

    // The replay of the previous October relay.
    expect(open_october_replay(), "the October snapshot is written and read back");
    view_text_log = watch_burst_frame;
    game_mode = GAME_MODE_PLAYING;
    platform_release_all();  // whatever the live view left behind
    seconds_per_frame = 1.0;
    burst_frames = 0;
    burst_at_frame = replay_bursts;
    october_ekiden_replay_loop();
    expect(step_after_first_burst > 0.095 && step_after_first_burst < 0.105,
           "replay: Q, 1, 0, ENTER in one pump set 0.10 s a step");
    expect(burst_frames >= 100, "replay: only the ENTER at the end left it");
    expect(top_down_at[1] != top_down_at[0] && heading_at[1] != heading_at[0],
           "replay: A tapped while P was held acted, and P did");
    expect(panel_at[2] != panel_at[1] && heading_at[2] != heading_at[1],
           "replay: A tapped while the button was held on the panel's spot acted, and the click did");
    if (top_down_at[1] == top_down_at[0] || heading_at[1] == heading_at[0] || panel_at[2] == panel_at[1] ||
        heading_at[2] == heading_at[1])
        std::fprintf(stderr, "sdl_live_view: top view %d %d, heading %d %d %d, info panel %d %d\n", top_down_at[0],
                     top_down_at[1], heading_at[0], heading_at[1], heading_at[2], panel_at[1], panel_at[2]);
    expect(world_units_per_metre == zoom, "replay: the 0 typed into the box did not zoom");
    expect(race_paused == 1, "replay: still paused");
    expect(clock_after_chord == 3600.0, "replay: CTRL+RIGHT in one pump moved the clock one hour");
    expect(race_clock == 7200.0, "replay: CTRL a pump ahead of RIGHT moved it one hour again");
    if (clock_after_chord != 3600.0 || race_clock != 7200.0)
        std::fprintf(stderr, "sdl_live_view: clock %.0f after the first chord, %.0f after the second\n",
                     clock_after_chord, race_clock);
    burst_at_frame = nullptr;
}

// ---- taps typed quickly and slowly

static const int TAPS = 20;
static TimedPush s_slow_taps[2 * TAPS], s_quick_taps[2 * TAPS + 2];
static int s_tap_phase = 0;
static double s_clock_before = 0.0, s_clock_after_slow = 0.0, s_clock_after_quick = 0.0;
static Uint32 s_last_right_up = 0, s_space_down = 0, s_last_move = 0, s_last_quick_move = 0;
static Uint32 s_started = 0, s_phase_end = 0;
static double s_last_clock = 0.0;
// In frames of the view: the last frame that found the clock moved while
// paused; the frame at which the game had seen every change of a phase's
// taps (the first after they were all pushed and pumped); the first frame
// that found the clock running.
static int s_last_move_frame = 0, s_pushed_frame = 0, s_seen_frame = 0, s_started_frame = 0;
static int s_quick_move_frame = 0, s_quick_seen_frame = 0, s_space_seen_frame = 0;

static void fill_taps(TimedPush* at, SDL_Scancode sc, Uint32 gap_ms)
{
    at[0] = TimedPush{gap_ms, sc, 1};
    at[1] = TimedPush{15, sc, 0};
}

static void start_phase(int phase, const TimedPush* pushes, int count)
{
    s_tap_phase = phase;
    s_phase_end = 0;
    s_pushed_frame = s_seen_frame = 0;
    start_timed(pushes, count);
}

// The phases, each started at a frame once the game has seen every change
// of the one before and a second has passed since: 20 taps of RIGHT 300 ms
// apart; 20 taps 30 ms apart; the same followed by SPACE; then ENTER
// leaves. When the taps act is judged by what the game saw, not by the
// clock: a busy machine slows the game's looks, not what each look does.
static void tap_bursts(int frame)
{
    Uint32 now = SDL_GetTicks();
    if (race_paused && race_clock != s_last_clock) {
        s_last_clock = race_clock;
        s_last_move = now;
        s_last_move_frame = frame;
    }
    if (!race_paused && !s_started && s_tap_phase == 3) {
        s_started = now;
        s_started_frame = frame;
    }
    if (s_tap_phase > 0 && !s_pushed_frame && SDL_AtomicGet(&s_timed_pushed) == s_timed_count)
        s_pushed_frame = frame;
    // The last change was pushed before the pump that ended the frame
    // before: from here the game knows of it, and has seen it once settled.
    if (s_pushed_frame && frame > s_pushed_frame && !s_seen_frame && platform_input_settled()) {
        s_seen_frame = frame;
        s_phase_end = now;
    }
    if (s_tap_phase == 0 && frame == 5) {
        s_clock_before = s_last_clock = race_clock;
        for (int i = 0; i < TAPS; ++i)
            fill_taps(&s_slow_taps[2 * i], SDL_SCANCODE_RIGHT, 300);
        for (int i = 0; i < TAPS; ++i)
            fill_taps(&s_quick_taps[2 * i], SDL_SCANCODE_RIGHT, 15);
        fill_taps(&s_quick_taps[2 * TAPS], SDL_SCANCODE_SPACE, 15);
        start_phase(1, s_slow_taps, 2 * TAPS);
    } else if (s_tap_phase == 1 && s_phase_end && now - s_phase_end > 1000) {
        s_clock_after_slow = race_clock;
        start_phase(2, s_quick_taps, 2 * TAPS);
    } else if (s_tap_phase == 2 && s_phase_end && now - s_phase_end > 1000) {
        s_clock_after_quick = race_clock;
        s_last_right_up = s_timed_at[2 * TAPS - 1];
        s_last_quick_move = s_last_move;
        s_quick_move_frame = s_last_move_frame;
        s_quick_seen_frame = s_seen_frame;
        start_phase(3, s_quick_taps, 2 * TAPS + 2);
    } else if (s_tap_phase == 3 && s_phase_end && now - s_phase_end > 1000) {
        s_space_down = s_timed_at[2 * TAPS];
        s_space_seen_frame = s_seen_frame;
        s_tap_phase = 4;
        push_taps({ENTER});
    }
}

static void check_tap_bursts()
{
    expect(open_october_replay(), "the October snapshot is written and read back again");
    view_text_log = watch_burst_frame;
    game_mode = GAME_MODE_PLAYING;
    platform_release_all();
    seconds_per_frame = 1.0;
    burst_frames = 0;
    burst_at_frame = tap_bursts;
    Uint32 t0 = SDL_GetTicks();
    october_ekiden_replay_loop();
    burst_at_frame = nullptr;
    double frame_ms = burst_frames > 0 ? (double)(SDL_GetTicks() - t0) / burst_frames : 0.0;
    std::fprintf(stderr,
                 "sdl_live_view: taps: %.0f s slowly, %.0f s quickly; the clock last moved %d ms after the last "
                 "RIGHT (frame %d, every tap seen at frame %d), SPACE acted after %d ms (frame %d, seen at frame "
                 "%d) (%.1f ms a frame)\n",
                 s_clock_after_slow - s_clock_before, s_clock_after_quick - s_clock_after_slow,
                 (int)(s_last_quick_move - s_last_right_up), s_quick_move_frame, s_quick_seen_frame,
                 (int)(s_started - s_space_down), s_started_frame, s_space_seen_frame, frame_ms);
    expect(s_tap_phase == 4, "taps: every phase ran");
    expect(s_clock_after_slow - s_clock_before == TAPS * 60.0, "taps: twenty slow taps of RIGHT moved twenty minutes");
    expect(s_clock_after_quick - s_clock_after_slow == TAPS * 60.0,
           "taps: twenty quick taps moved as far as twenty slow ones");
    expect(s_quick_seen_frame > 0 && s_quick_move_frame <= s_quick_seen_frame,
           "taps: nothing moved once the game had seen the last quick tap");
    expect(s_started_frame > 0 && s_started_frame <= s_space_seen_frame,
           "taps: SPACE right after the quick taps started the clock by the time the game had seen it");
}

// ---- pace: passes shaped like the view's, whose picture changes every 100
// passes (the 2-D map at 0.01 s a pass): while the clock moves, every sleep
// keeps its length past the quiet second after which a wait for the player
// sleeps longer; paused, every sleep past it waits for the player, also
// where each pass takes long to draw its still picture (a 3-D scene on a
// slow or busy machine). Passes that compute as long and show nothing (a
// turn in holiday mode) keep their sleeps' length. Judged by what the game
// decided for each sleep, not by passes a second: a busy machine slows the
// passes, never those decisions.

struct Pace {
    int passes;               // from 1.5 s to 3.5 s after the start
    PlatformWaitCounts waits; // the sleeps of those passes
};

// Works for ms of this thread's processor time.
static void compute_for(int ms)
{
    timespec t0, t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    volatile unsigned sink = 0;
    do {
        for (int i = 0; i < 10000; ++i)
            sink = sink * 31u + (unsigned)i;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    } while ((t.tv_sec - t0.tv_sec) * 1000 + (t.tv_nsec - t0.tv_nsec) / 1000000 < ms);
}

enum { DRAWS, SHOWS_NOTHING };

// Passes for 3.5 s, each computing work_ms first, paused or not; drawn as
// the view draws, or showing nothing.
static Pace pace_after_quiet(int paused, int work_ms, int shown)
{
    platform_release_all();
    race_paused = paused;
    race_clock = 0.0;
    seconds_per_frame = 0.01;
    replay_speed_level = 0;
    Uint32 t0 = SDL_GetTicks();
    Pace pace;
    std::memset(&pace, 0, sizeof pace);
    PlatformWaitCounts from;
    std::memset(&from, 0, sizeof from);
    int passes = 0;
    for (;;) {
        Uint32 t = SDL_GetTicks() - t0;
        if (t >= 3500)
            break;
        if (t >= 1500 && pace.passes++ == 0)
            platform_wait_counts(&from);
        compute_for(work_ms);
        if (shown == DRAWS) {
            ClearDrawScreen();
            DrawBox(passes / 100 * 10, 0, passes / 100 * 10 + 10, 10, GetColor(255, 255, 255), TRUE);
            ScreenFlip();
        }
        ++passes;
        if (!finish_view_pass())
            break;
    }
    platform_wait_counts(&pace.waits);
    pace.waits.sleeps -= from.sleeps;
    pace.waits.asked_ms -= from.asked_ms;
    pace.waits.for_player -= from.for_player;
    return pace;
}

static void report_pace(const char* what, const Pace& p)
{
    std::fprintf(stderr, "sdl_live_view: pace: %s: %d passes in 2 s, %lld sleeps (%lld waited for the player)\n", what,
                 p.passes, p.waits.sleeps, p.waits.for_player);
}

static void check_pace()
{
    game_mode = GAME_MODE_PLAYING;
    Pace running = pace_after_quiet(0, 0, DRAWS);
    report_pace("running", running);
    expect(running.waits.sleeps > 0 && running.waits.for_player == 0,
           "pace: a moving clock's sleeps kept their length though its picture stood still");
    Pace paused = pace_after_quiet(1, 0, DRAWS);
    report_pace("paused", paused);
    expect(paused.waits.sleeps > 0 && paused.waits.for_player == paused.waits.sleeps,
           "pace: paused, every sleep of the same passes waited for the player");
    Pace slow = pace_after_quiet(1, 25, DRAWS);
    report_pace("paused, 25 ms to draw a pass", slow);
    expect(slow.waits.sleeps > 0 && slow.waits.for_player == slow.waits.sleeps,
           "pace: paused, passes that take 25 ms to draw their still picture waited for the player");
    Pace computing = pace_after_quiet(1, 25, SHOWS_NOTHING);
    report_pace("computing 25 ms a pass, nothing shown", computing);
    expect(computing.waits.sleeps > 0 && computing.waits.for_player == 0,
           "pace: passes that computed 25 ms each and showed nothing kept their sleeps' length");
}

// Each frame of the replay run alone prints what the game's sleeps have
// been so far and the race clock: "waits SLEEPS FOR_PLAYER CLOCK", for the
// scripts to judge its pace by.
static void report_waits(int, int, unsigned, const char* text)
{
    if (std::strcmp(text, "イベント終了＞＞") != 0 && std::strcmp(text, "戻る　　　　＞＞") != 0)
        return;
    PlatformWaitCounts w;
    platform_wait_counts(&w);
    std::printf("waits %lld %lld %.2f\n", w.sleeps, w.for_player, race_clock);
    std::fflush(stdout);
}

// The paused replay, running until the window is closed.
static int run_replay_only()
{
    if (!open_october_replay())
        return 1;
    view_text_log = report_waits;
    game_mode = GAME_MODE_PLAYING;
    october_ekiden_replay_loop();
    DxLib_End();
    return 0;
}

int main(int argc, char** argv)
{
    int replay_only = argc > 1 && std::strcmp(argv[1], "vtr") == 0;
    // A private copy of the runtime folder's writable parts (loading the
    // models writes settei/unicolor.dat when it is missing); the models and
    // images are read from the shared one.
    const char* runtime = std::getenv("KORI_RUNTIME_DIR");
    if (!runtime || !enter_temp_runtime()) {
        std::fprintf(stderr, "sdl_live_view: KORI_RUNTIME_DIR is not a runtime folder\n");
        return 1;
    }
    for (const char* d : {"mmd", "gazou"})
        if (symlink((std::string(runtime) + "/" + d).c_str(), d) != 0) {
            std::fprintf(stderr, "sdl_live_view: cannot link %s\n", d);
            return 1;
        }
    SetGraphMode(1024, 768, 16, 60);
    SetMainWindowText("KORIMARU2");
    ChangeWindowMode(TRUE);
    SetAlwaysRunFlag(TRUE);
    if (DxLib_Init() != 0) {
        std::fprintf(stderr, "sdl_live_view: DxLib_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SetDrawScreen(DX_SCREEN_BACK);
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    font_16 = CreateFontToHandle(nullptr, 16, -1);
    font_40 = CreateFontToHandle(nullptr, 40, 3);
    init_fixed_tables();
    load_university_models();
    image_hito = LoadGraph("gazou/hito.png", FALSE);
    expect(university_model_handles[3] >= 0, "the runner models are loaded");

    if (replay_only)
        return run_replay_only();
    make_race_fixture();
    view_text_log = watch_frame;
    univ_race = &univ_races[UNIV_RACE_NOVEMBER];
    holiday_active = 0;
    game_mode = GAME_MODE_PLAYING;
    start_univ_live_view();
    // The window has the focus, as after a click on it.
    SDL_Event focus;
    std::memset(&focus, 0, sizeof focus);
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    focus.window.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
    SDL_PushEvent(&focus);

    double zoom = world_units_per_metre;
    SDL_Thread* keys = SDL_CreateThread(press_keys, "keys", nullptr);
    expect(keys != nullptr, "the key thread runs");
    univ_live_view_loop();
    SDL_WaitThread(keys, nullptr);

    expect(frames > 10, "frames flipped");
    expect(yellow_in_box > 100, "yellow start box");
    expect(lit_header > 50, "header text at (0,30)");
    expect(coloured_centre > 30, "the followed model under the centre");
    expect(race_paused == 0 && race_clock > 0.0, "SPACE started the clock");
    expect(seconds_per_frame > 0.085 && seconds_per_frame < 0.095, "Q, 9, ENTER set 0.09 s a step");
    expect(world_units_per_metre == zoom, "the 0 typed into the step box did not zoom");
    expect(fixed_point_asked == 0, "the 9 typed into the step box did not ask for a fixed point");
    expect(view_3d == 0, "BackSpace switched to the map");
    expect(game_mode == GAME_MODE_PLAYING, "ENTER, ENTER ended the view with the game going on");
    std::printf("sdl_live_view: %d frames, clock %.1f s\n", frames, race_clock);
    check_bursts();
    check_tap_bursts();
    view_text_log = nullptr;
    check_pace();
    DxLib_End();
    return failures == 0 ? 0 : 1;
}
