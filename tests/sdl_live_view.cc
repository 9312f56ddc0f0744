// A university live view on the SDL2 backend for real (run under xvfb-run by
// tests/e2e/sdl_live_view.sh): the November view of the small hand-made race
// opens paused on its start box, then SDL key events pushed from a second
// thread start the clock (SPACE), switch to the 2-D map (BackSpace) and end
// the view (ENTER, ENTER). Exit 0 when the frames flipped, the pixels of the
// opening frame were right and the view ended with the game going on.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <SDL.h>

#include "core/models.h"
#include "platform/internal.h"
#include "tests/frame_check.h"
#include "tests/race_view_fixture.h"

static int failures = 0;
static int frames = 0;
static int yellow_in_box = 0, lit_header = 0, coloured_centre = 0;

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

static int press_keys(void*)
{
    tap(SDL_SCANCODE_SPACE);
    tap(SDL_SCANCODE_BACKSPACE);
    tap(SDL_SCANCODE_RETURN);
    tap(SDL_SCANCODE_RETURN);
    return 0;
}

int main()
{
    const char* runtime = std::getenv("KORI_RUNTIME_DIR");
    if (!runtime || chdir(runtime) != 0) {
        std::fprintf(stderr, "sdl_live_view: KORI_RUNTIME_DIR is not a folder\n");
        return 1;
    }
    SetGraphMode(1024, 768, 16, 60);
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

    SDL_Thread* keys = SDL_CreateThread(press_keys, "keys", nullptr);
    expect(keys != nullptr, "the key thread runs");
    univ_live_view_loop();
    SDL_WaitThread(keys, nullptr);

    expect(frames > 10, "frames flipped");
    expect(yellow_in_box > 100, "yellow start box");
    expect(lit_header > 50, "header text at (0,30)");
    expect(coloured_centre > 30, "the followed model under the centre");
    expect(race_paused == 0 && race_clock > 0.0, "SPACE started the clock");
    expect(view_3d == 0, "BackSpace switched to the map");
    expect(game_mode == GAME_MODE_PLAYING, "ENTER, ENTER ended the view with the game going on");
    std::printf("sdl_live_view: %d frames, clock %.1f s\n", frames, race_clock);
    view_text_log = nullptr;
    DxLib_End();
    return failures == 0 ? 0 : 1;
}
