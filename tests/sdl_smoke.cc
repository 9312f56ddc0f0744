// Starts the SDL2 backend for real (run under xvfb-run): opens the window
// through DxLib_Init, draws and flips, checks the window is up, that its
// close box does nothing, that flips are paced, and that SIGTERM makes the
// message pump fail. Exit 0 when all holds.
#include <csignal>
#include <cstdio>
#include <cstring>

#include <SDL.h>

#include "platform/internal.h"
#include "platform/platform.h"

static int failures = 0;

static void expect(int ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "sdl_smoke: FAILED: %s\n", what);
        ++failures;
    }
}

int main()
{
    SetGraphMode(1024, 768, 16, 60);
    SetMainWindowText("KORIMARU2");
    ChangeWindowMode(TRUE);
    SetWindowUserCloseEnableFlag(FALSE);
    SetAlwaysRunFlag(TRUE);
    SetOutApplicationLogValidFlag(FALSE);
    if (DxLib_Init() != 0) {
        std::fprintf(stderr, "sdl_smoke: DxLib_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SetDrawScreen(DX_SCREEN_BACK);
    SetMouseDispFlag(TRUE);

    ClearDrawScreen();
    DrawBox(100, 100, 300, 200, GetColor(0, 50, 0), TRUE);
    DrawString(120, 140, "コリマル2 Hit Any Key", GetColor(200, 200, 200));
    ScreenFlip();
    expect(ProcessMessage() == 0, "the message pump works after the first frame");
    expect(backend_window_up() == 1, "the window is up");

    SDL_Window* w = SDL_GetWindowFromID(1);
    expect(w != nullptr, "SDL knows the window");
    if (w) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        expect(ww == 1024 && wh == 768, "the window is 1024x768");
        expect(std::strcmp(SDL_GetWindowTitle(w), "KORIMARU2") == 0, "the window title");
        // The close box does nothing after SetWindowUserCloseEnableFlag(FALSE).
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = SDL_GetWindowID(w);
        SDL_PushEvent(&e);
        expect(ProcessMessage() == 0, "the close box leaves the window alive");
    }

    // Flips are paced to 60 Hz: 30 of them take about half a second.
    uint64_t t0 = platform_now_ms();
    for (int i = 0; i < 30; ++i) {
        DrawBox(0, 0, 10 + i * 10, 20, GetColor(255, 255, 0), TRUE);
        ScreenFlip();
        ProcessMessage();
    }
    uint64_t dt = platform_now_ms() - t0;
    expect(dt >= 450 && dt < 3000, "30 flips take about half a second");

    std::raise(SIGTERM);
    expect(ProcessMessage() == -1, "SIGTERM makes the message pump fail");
    expect(ProcessMessage() == -1, "and it stays failed");
    DxLib_End();
    if (failures == 0)
        std::printf("sdl_smoke: window opened, drew %d frames in %llu ms, closed\n", 31, (unsigned long long)dt);
    return failures == 0 ? 0 : 1;
}
