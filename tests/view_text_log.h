// The texts a race view drew through view_text, kept for the checks: set
// view_text_log = log_text, clear texts before a frame, then look them up.
#pragma once

#include <cstring>
#include <string>
#include <vector>

struct Text {
    int x, y;
    std::string text;
};
inline std::vector<Text> texts;

inline void log_text(int x, int y, unsigned, const char* text)
{
    texts.push_back({x, y, text});
}

// The texts that start with prefix.
inline int count(const char* prefix)
{
    int n = 0;
    for (const Text& t : texts)
        n += t.text.compare(0, std::strlen(prefix), prefix) == 0;
    return n;
}

// The first text that starts with prefix, or null.
inline const Text* find(const char* prefix)
{
    for (const Text& t : texts)
        if (t.text.compare(0, std::strlen(prefix), prefix) == 0)
            return &t;
    return nullptr;
}
