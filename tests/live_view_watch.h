// Watching a live race view from a test: the texts of the last frame drawn
// (a frame starts with its back label), and a script played into the view
// through the driver entered again, which goes straight into its view; the
// view ends when the script does (the window is gone) or by its end dialog.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "race_view/view_state.h"
#include "tests/check.h"

inline std::vector<std::string> frame_texts;
inline void (*watched_driver)();

// In a runtime folder: the shipped models and pictures linked in, the shots
// to KORI_BINARY_DIR/<shots>, the fonts of the view, drawing to the back buffer.
inline void open_live_view_screen(const char* shots)
{
    namespace fs = std::filesystem;
    const char* runtime = std::getenv("KORI_RUNTIME_DIR");
    const char* bin = std::getenv("KORI_BINARY_DIR");
    std::error_code ec;
    for (const char* d : {"mmd", "gazou"})
        fs::create_directory_symlink(fs::path(runtime ? runtime : ".") / d, d, ec);
    if (bin) {
        std::string dir = std::string(bin) + "/" + shots;
        fs::create_directories(dir, ec);
        headless_set_shot_dir(dir.c_str());
    }
    font_12 = CreateFontToHandle(nullptr, 12, -1);
    font_40 = CreateFontToHandle(nullptr, 40, 3);
    SetDrawScreen(DX_SCREEN_BACK);
}

// For view_text_log.
inline void log_frame_text(int, int, unsigned, const char* text)
{
    if (std::string(text) == "イベント終了＞＞")
        frame_texts.clear();
    frame_texts.push_back(text);
}

// How many texts of the last frame start with `prefix`.
inline int drawn(const char* prefix)
{
    int n = 0;
    for (const std::string& t : frame_texts)
        n += t.compare(0, std::strlen(prefix), prefix) == 0;
    return n;
}

inline void watch(const std::string& script)
{
    char err[256] = "";
    CHECK_EQ(headless_load_script_text(script.c_str(), "view", err, sizeof err), 0);
    game_mode = GAME_MODE_PLAYING;
    watched_driver();
}

// Plays 20 frames at a time until `done` holds (at most `limit` rounds).
template <typename Done>
inline bool watch_until(Done done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        watch("frames 20\n");
    }
    return done();
}

// Q 1000, nine ↑ and SPACE: the clock runs 19 s a pass; 20 passes played.
inline void play_at_full_speed()
{
    std::string start = "tap Q\ntext 1000\ntap ENTER\nwait 300\n";
    for (int i = 0; i < 9; ++i)
        start += "tap UP\nwait 300\n";
    start += "press SPACE\nrelease SPACE\nframes 20\n";
    watch(start);
    CHECK(seconds_per_frame == 10.0 && replay_speed_level == 9 && race_paused == 0);
    CHECK(race_clock >= 19.0 * 20);
}
