// A whole world for tests and benchmarks of the season: every university and
// school named, every runner created with his team, grade and name, the
// third-years with 5000 m bests, and a scratch folder with the files the
// rollover reads and writes. Include it in one source file of a program.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"

namespace fixture {

// Runner and school fields the draft relies on, filled like a running game.
inline void build_world()
{
    static const char* const letters[6] = {"S", "A", "B", "C", "D", "E"};
    for (int i = 0; i < 6; ++i)
        std::snprintf(rating_letters[i], sizeof rating_letters[i], "%s", letters[i]);
    for (int k = 0; k < 20; ++k)
        growth_type_percentages[k] = k == 0 ? 100 : 0;
    provisional_limit = 0;
    limit_face_index = 33;
    negotiation_cap = 25;
    for (int r = 0; r < NUM_REGIONS; ++r)
        std::snprintf(regions[r].name, NAME_LEN, "Region%d", r);
    for (int p = 0; p < NUM_PREFECTURES; ++p) {
        std::snprintf(prefectures[p].name, NAME_LEN, "Pref%d", p);
        prefectures[p].region = p % NUM_REGIONS;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        University& v = universities[u];
        std::snprintf(v.name, NAME_LEN, "Univ%02d", u);
        v.fame = 1000 + 100 * u;
        v.funds = 1000;
    }
    for (int f = 0; f < NUM_FACILITIES; ++f)
        for (int u = 0; u < NUM_UNIVERSITIES; ++u)
            facility_defs[f].owned[u] = 0;
    facility_defs[9].scout_effect = 5;
    for (int s = 0; s < NUM_HIGH_SCHOOLS; ++s) {
        HighSchool& h = high_schools[s];
        std::snprintf(h.name, NAME_LEN, "School%d", s);
        h.prefecture = s % NUM_PREFECTURES;
        h.fame = s % 7 == 0 ? 0 : 10 + s % 300;
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        UniversityRunner& r = university_runners[i];
        r.id = i;
        r.university = i % NUM_UNIVERSITIES;
        r.grade = i / NUM_UNIVERSITIES / UNIV_RUNNERS_PER_GRADE + 1;
        std::snprintf(r.name, NAME_LEN, "U%d", i);
        create_univ_runner(i);
    }
    next_runner_id = UNIV_RUNNERS;
    for (int h = 0; h < HS_RUNNERS; ++h) {
        HighSchoolRunner& r = high_school_runners[h];
        r.school = h % NUM_HIGH_SCHOOLS;
        r.grade = h / NUM_HIGH_SCHOOLS / HS_RUNNERS_PER_GRADE + 1;
        r.destination_university = r.destination_runner_slot = -1;
        std::snprintf(r.name, NAME_LEN, "H%d", h);
        create_hs_runner(h);
        if (r.grade == 3) {
            double t = r.curve_a * 5000 * 5000 + r.curve_b * 5000;
            r.best_5000 = apply_hs_time_curve(t, 5000);
        }
    }
    player_university = 3;
    player_high_school = 100;
    shown_university = 3;
    shown_high_school = 100;
    shown_university_runner = 30 * NUM_UNIVERSITIES + 3;     // a fourth-year of university 3
    shown_high_school_runner = 10 * NUM_HIGH_SCHOOLS + 100;  // a third-year of school 100
    last_university_fame = universities[3].fame;
    no_affiliate_transfer = 0;
    holiday_active = 1;
    current_year = 1;
    current_month = 3;
    current_day = 25;
    for (int k = 0; k < RECENT_CHOICES; ++k)
        recent_joint_practice_runners[k] = recent_recruit_targets[k] = -1;
}

// Makes a fresh scratch folder (under KORI_BINARY_DIR, else /tmp) with
// data/r, data/tenki and the two name files, and moves into it. Returns its path.
inline std::string enter_scratch_dir(const char* tag)
{
    const char* base = std::getenv("KORI_BINARY_DIR");
    std::string dir = std::string(base ? base : "/tmp") + "/scratch_" + tag + "_" + std::to_string(getpid());
    std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "/data/r' '" + dir + "/data/tenki' '" + dir +
                      "/data/name'";
    if (std::system(cmd.c_str()) != 0)
        std::abort();
    const char* src = std::getenv("KORI_SOURCE_DIR");
    // From the source tree, or from the runtime folder the program runs in.
    std::string names = src ? std::string(src) + "/assets/data/name/" : std::string("data/name/");
    cmd = "cp '" + names + "name_mae.dat' '" + names + "name_ato.dat' '" + dir + "/data/name/'";
    if (std::system(cmd.c_str()) != 0 || chdir(dir.c_str()) != 0)
        std::abort();
    return dir;
}

inline void remove_scratch_dir(const std::string& dir)
{
    if (chdir("/") != 0)
        return;
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", dir.c_str());
}

inline long long file_size(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (long long)st.st_size : -1;
}

}  // namespace fixture
