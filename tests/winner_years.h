// The edition years a winners file holds, in file order: "1 2 ".
#pragma once

#include <cstring>
#include <string>

#include "race/univ_history.h"
#include "tests/read_file.h"

inline std::string winner_years(const char* path)
{
    std::string bytes, years;
    read_file(path, bytes);
    for (size_t at = 0; at + sizeof(WinnerRecord) <= bytes.size(); at += sizeof(WinnerRecord)) {
        WinnerRecord w;
        std::memcpy(&w, bytes.data() + at, sizeof w);
        years += std::to_string(w.edition_year) + " ";
    }
    return years;
}
