// The training of the leg-time network, shared by tools/train_leg_time_net and
// its determinism test: samples from our own New Year ekiden, a fit of the
// 35-256-1 network with fixed seeds and sum orders, the reference checks and
// the generated weights file.
//
// Samples: worlds of a few seeds, each race on ekiden01 with 20 of the 40
// universities, January weather, condition and fatigue spread over their
// ranges, half the field by the standard assignment and half on random legs,
// injured runners never on a leg, all teams run by the computer. A sample is
// the 35 inputs before the start and the leg time the engine gave.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/world.h"
#include "entry/course.h"
#include "entry/leg_time_net.h"
#include "entry/new_year_lineups.h"
#include "menu/new_game_script.h"
#include "platform/platform.h"
#include "race/univ_race.h"
#include "season/weather.h"
#include "tests/new_game_fixture.h"
#include "tests/univ_field_fixture.h"

namespace leg_training {

struct Settings {
    uint64_t seed = 2026;
    int worlds = 4;            // new-game worlds, one seed each
    int races_per_world = 550; // races sampled in each world
    int epochs = 30;
    int batch = 128;
    int reference_races = 40;  // races per reference variant for the engine's means
    int fixture_world = 0;     // 1: the small race fixture instead of new games (tests)
};

struct Sample {
    float x[LEG_TIME_NET_INPUTS];
    float y;   // (time - 3000) / 3000
    int holdout;
};

// Our own generator for the fit (GetRand belongs to the game's draws).
struct Rng {
    uint64_t s;
    uint64_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * (double)(next() >> 11) * (1.0 / 9007199254740992.0); }
    int below(int n) { return (int)(next() % (uint64_t)n); }
};

// ---- the pinned values of the network ------------------------------------------

inline const double kPinnedHidden0[5] = {0.0028257049674311548, 0.01632112697432082, 0.004629950893959043,
                                         0.00042675510951067415, 0.019647892694629986};
inline const double kPinnedOutput[3] = {0.017088490020425486, 0.17001168511883138, 0.024591089455589604};
inline const double kPinnedHiddenBias[3] = {0.004908324498457731, -0.027616922134924827, 0.005188400222963009};
inline const double kPinnedOutputBias = 0.08186673546875599;
// Inputs the January race never sets: "中暑", "酷暑" and injured.
inline const int kFixedInputs[3] = {12, 13, 22};

// ---- reference runner -------------------------------------------------------------

struct Reference {
    const char* label;
    int leg_type, margin, code, wind;
    double target;   // the published prediction
};

inline const Reference kReferences[13] = {
    {"leg type 0", 0, 0, 1550, 0, 4041.6}, {"leg type 1", 1, 0, 1550, 0, 4534.4},
    {"leg type 2", 2, 0, 1550, 0, 4075.9}, {"leg type 3", 3, 0, 1550, 0, 4028.2},
    {"leg type 4", 4, 0, 1550, 0, 4660.4}, {"leg type 5", 5, 0, 1550, 0, 3875.7},
    {"leg type 6", 6, 0, 1550, 0, 4077.6}, {"leg type 7", 7, 0, 1550, 0, 4135.1},
    {"leg type 8", 8, 0, 1550, 0, 4498.6}, {"leg type 9", 9, 0, 1550, 0, 4474.6},
    {"m = 1000", 0, 1000, 1550, 0, 4509.0},  {"c = 1650", 0, 0, 1650, 0, 3937.7},
    {"wind class 4", 0, 0, 1550, 4, 4264.6},
};

// Runner r becomes the reference runner: margin m at distance code c,
// healthy, fatigue 0, condition 100, every trait 50.
inline void make_reference_runner(int r, int m, int c)
{
    UniversityRunner& x = university_runners[r];
    x.curve_b = (c + 0.5) * 1e-4;
    x.curve_a = (limit_curve(c, REFERENCE_BASE_POWER) + m + 0.5) * 1e-9;
    x.injured = 0;
    x.fatigue = 0;
    x.condition = 100;
    int* traits[] = {&x.tenacity, &x.spurt, &x.uphill, &x.downhill, &x.solo_running, &x.willpower,
                     &x.charisma, &x.wind_tolerance, &x.heat_tolerance, &x.cold_tolerance, &x.stability,
                     &x.recovery};
    for (int* t : traits)
        *t = 50;
}

// The network's prediction for a reference case, through predict_leg_time on
// pool slot r (overwritten) and the weather globals (restored).
inline double predict_reference(int r, const Reference& ref)
{
    make_reference_runner(r, ref.margin, ref.code);
    int t = current_temperature, w = current_wind;
    current_temperature = 0;
    current_wind = ref.wind;
    double p = predict_leg_time(r, ref.leg_type);
    current_temperature = t;
    current_wind = w;
    return p;
}

// ---- sampling ---------------------------------------------------------------------

// Legs of a university on random legs: ten healthy runners in a random order.
// False when it has fewer than ten healthy runners.
inline bool assign_random_legs(int u)
{
    int pool[UNIV_RUNNERS], n = 0;
    for (int r = 0; r < UNIV_RUNNERS; ++r)
        if (university_runners[r].university == u && university_runners[r].injured != 1 &&
            univ_leg_slot(r, &UniversityRunner::new_year_leg))
            pool[n++] = r;
    if (n < 10)
        return false;
    for (int leg = 0; leg < 10; ++leg) {
        int k = leg + GetRand(n - 1 - leg);
        int r = pool[k];
        pool[k] = pool[leg];
        pool[leg] = r;
        *univ_leg_slot(r, &UniversityRunner::new_year_leg) = leg;
    }
    return true;
}

// True when every leg of u has one healthy runner.
inline bool healthy_line_up(int u)
{
    int legs = 0;
    for (int r = 0; r < UNIV_RUNNERS; ++r) {
        const int* slot = univ_leg_slot(r, &UniversityRunner::new_year_leg);
        if (university_runners[r].university != u || !slot || *slot < 0)
            continue;
        if (university_runners[r].injured == 1)
            return false;
        ++legs;
    }
    return legs == 10;
}

// Field of 20, legs, weather, condition and fatigue. reference_code > 0 puts
// the reference runner (that code and margin) on every leg of university 0.
inline void set_up_sample_race(int reference_margin, int reference_code, int reference_wind)
{
    current_month = 1;
    current_day = 5;
    draw_weather(1, 5);
    for (int r = 0; r < UNIV_RUNNERS; ++r) {
        UniversityRunner& x = university_runners[r];
        int lo = x.stability >= 1 && x.stability <= 100 ? x.stability : 1;
        x.condition = lo + GetRand(100 - lo);
        x.fatigue = GetRand(99);
    }
    int order[NUM_UNIVERSITIES];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        order[u] = u;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int k = u + GetRand(NUM_UNIVERSITIES - 1 - u);
        int t = order[k];
        order[k] = order[u];
        order[u] = t;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u)
        universities[u].runs_new_year = 0;
    for (int i = 0; i < 20; ++i)
        universities[order[i]].runs_new_year = 1;
    if (reference_code > 0) {
        universities[0].runs_new_year = 1;
        current_temperature = 0;
        current_wind = reference_wind;
    }
    clear_univ_legs(&UniversityRunner::new_year_leg);
    rank_runners_by_half_time(ALL_UNIVERSITIES);
    for (int r = 0; r < UNIV_RUNNERS; ++r)
        leg_assignment_flags[r] = 0;
    int k = 0;
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        if (universities[u].runs_new_year != 1)
            continue;
        if (k++ % 2 == 0)
            assign_standard_new_year_legs(u);
        else if (!assign_random_legs(u))
            assign_standard_new_year_legs(u);
        if (!healthy_line_up(u))
            universities[u].runs_new_year = 0;   // too few healthy runners: not in this field
    }
    if (reference_code > 0) {
        for (int r = 0; r < UNIV_RUNNERS; ++r)
            if (university_runners[r].university == 0)
                if (int* slot = univ_leg_slot(r, &UniversityRunner::new_year_leg))
                    *slot = -1;
        int leg = 0;
        for (int r = 0; r < UNIV_RUNNERS && leg < 10; ++r) {
            int* slot = univ_leg_slot(r, &UniversityRunner::new_year_leg);
            if (university_runners[r].university != 0 || !slot)
                continue;
            make_reference_runner(r, reference_margin, reference_code);
            *slot = leg++;
        }
        universities[0].runs_new_year = 1;
    }
}

// Steps 5 to 13 of the New Year driver without screens; the record books hold
// unbeatable entries so that no record file is written.
inline void run_sample_race()
{
    for (int l = 0; l < MAX_LEGS; ++l)
        new_year_leg_top10_time[l][0] = 1;
    univ_race = &univ_races[UNIV_RACE_NEW_YEAR];
    const UnivStepRules& rules = univ_race->step;
    set_up_univ_race_field(*univ_race);
    set_up_univ_race_instructions(*univ_race);
    for (int l = 0; l < course_leg_count; ++l) {
        prepare_univ_race_leg(rules, l);
        for (int s = 0; s < course_leg_length[l]; ++s)
            run_univ_race_step(rules, l, s);
        record_univ_leg_results(l);
    }
}

// The condition and fatigue a world starts with, put back before each race.
struct SavedRunner {
    int condition, fatigue, injured;
};

inline void collect_race(std::vector<Sample>& out, int holdout)
{
    static int leg_of[UNIV_RUNNERS];
    double in[LEG_TIME_NET_INPUTS];
    for (int r = 0; r < UNIV_RUNNERS; ++r) {
        const int* slot = univ_leg_slot(r, &UniversityRunner::new_year_leg);
        int u = university_runners[r].university;
        bool runs = u >= 0 && u < NUM_UNIVERSITIES && universities[u].runs_new_year == 1;
        leg_of[r] = slot && runs ? *slot : -1;
    }
    size_t first = out.size();
    for (int r = 0; r < UNIV_RUNNERS; ++r) {
        if (leg_of[r] < 0)
            continue;
        fill_leg_time_net_inputs(in, r, leg_of[r], current_temperature, current_wind);
        Sample s;
        for (int j = 0; j < LEG_TIME_NET_INPUTS; ++j)
            s.x[j] = (float)in[j];
        s.y = 0.0f;
        s.holdout = holdout;
        out.push_back(s);
    }
    run_sample_race();
    size_t k = first;
    for (int r = 0; r < UNIV_RUNNERS; ++r) {
        if (leg_of[r] < 0)
            continue;
        const UniversityRunner& x = university_runners[r];
        out[k++].y = (float)((x.new_year_leg_time[x.grade - 1] - 3000.0) / 3000.0);
    }
}

// One world: a hard-start new game of the seed (or the small fixture).
inline std::string enter_world(const Settings& set, uint64_t seed)
{
    std::string root = enter_scratch_runtime();
    if (set.fixture_world) {
        make_univ_race_fixture(seed);
        for (int r = 0; r < UNIV_RUNNERS; ++r)
            university_runners[r].stability = 50;
        platform_seed_rand(seed);
        return root;
    }
    std::filesystem::create_directories("save");
    std::filesystem::create_directories("settei");
    platform_seed_rand(seed);
    script_idle();
    StartChoices hard = {0, 0, 3, 100, 0};
    if (start_new_game_scripted(&hard) != 1) {
        std::fprintf(stderr, "the new game of seed %llu failed\n", (unsigned long long)seed);
        std::exit(2);
    }
    yearbook_all = 0;
    return root;
}

inline void leave_world(const std::string& root)
{
    leave_scratch_runtime(root);
}

inline void prepare_world_for_races()
{
    if (!load_course(COURSE_NEW_YEAR)) {
        std::fprintf(stderr, "cannot load the ekiden01 course\n");
        std::exit(2);
    }
    holiday_active = 0;
    no_university_coaching = 1;
    game_mode = GAME_MODE_PLAYING;
}

struct EngineMeans {
    double leg[13];
};

// The samples of all worlds, and the engine's own mean times of the reference
// runner (each variant on every leg of university 0, reference_races races).
inline void sample_all(const Settings& set, std::vector<Sample>& samples, EngineMeans& means)
{
    int race = 0;
    for (int w = 0; w < set.worlds; ++w) {
        std::string root = enter_world(set, set.seed * 100 + w);
        prepare_world_for_races();
        static SavedRunner saved[UNIV_RUNNERS];
        for (int r = 0; r < UNIV_RUNNERS; ++r)
            saved[r] = {university_runners[r].condition, university_runners[r].fatigue, university_runners[r].injured};
        for (int i = 0; i < set.races_per_world; ++i, ++race) {
            set_up_sample_race(0, 0, 0);
            collect_race(samples, race % 10 == 9);
            for (int r = 0; r < UNIV_RUNNERS; ++r) {
                university_runners[r].condition = saved[r].condition;
                university_runners[r].fatigue = saved[r].fatigue;
                university_runners[r].injured = saved[r].injured;
            }
            if ((i + 1) % 100 == 0)
                std::fprintf(stderr, "world %d: %d races, %zu samples\n", w, i + 1, samples.size());
        }
        if (w == 0) {
            // Variants: the base runner (legs 0..9), then m, c and wind on leg 0.
            struct {
                int margin, code, wind, first, count;
            } variants[4] = {{0, 1550, 0, 0, 10}, {1000, 1550, 0, 10, 1}, {0, 1650, 0, 11, 1}, {0, 1550, 4, 12, 1}};
            for (int v = 0; v < 4; ++v) {
                double sum[10] = {};
                int n[10] = {};
                for (int i = 0; i < set.reference_races; ++i) {
                    set_up_sample_race(variants[v].margin, variants[v].code, variants[v].wind);
                    run_sample_race();
                    for (int r = 0; r < UNIV_RUNNERS; ++r) {
                        const UniversityRunner& x = university_runners[r];
                        const int* slot = univ_leg_slot(r, &UniversityRunner::new_year_leg);
                        if (x.university == 0 && slot && *slot >= 0) {
                            sum[*slot] += x.new_year_leg_time[x.grade - 1];
                            n[*slot] += 1;
                        }
                    }
                    for (int r = 0; r < UNIV_RUNNERS; ++r) {
                        university_runners[r].condition = saved[r].condition;
                        university_runners[r].fatigue = saved[r].fatigue;
                        university_runners[r].injured = saved[r].injured;
                    }
                }
                for (int k = 0; k < variants[v].count; ++k)
                    means.leg[variants[v].first + k] = n[k] ? sum[k] / n[k] : 0.0;
            }
        }
        leave_world(root);
    }
}

// ---- the fit ----------------------------------------------------------------------

struct Net {
    double w1[LEG_TIME_NET_HIDDEN][LEG_TIME_NET_INPUTS];
    double w2[LEG_TIME_NET_HIDDEN];
    double b1[LEG_TIME_NET_HIDDEN];
    double b2;
};

inline void net_to_block(const Net& n, double* block)
{
    int k = 0;
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i)
        for (int j = 0; j < LEG_TIME_NET_INPUTS; ++j)
            block[k++] = n.w1[i][j];
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i)
        block[k++] = n.w2[i];
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i)
        block[k++] = n.b1[i];
    block[k] = n.b2;
}

// 1 where a parameter is never updated.
inline void frozen_mask(Net& f)
{
    std::memset(&f, 0, sizeof f);
    for (int j = 0; j < 5; ++j)
        f.w1[0][j] = 1;
    for (int i = 0; i < 3; ++i) {
        f.w2[i] = 1;
        f.b1[i] = 1;
    }
    f.b2 = 1;
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i)
        for (int j : kFixedInputs)
            f.w1[i][j] = 1;
}

inline void init_net(Net& n, Rng& rng)
{
    double lim1 = std::sqrt(6.0 / 35.0) * 0.5, lim2 = std::sqrt(6.0 / 256.0) * 0.5;
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i) {
        for (int j = 0; j < LEG_TIME_NET_INPUTS; ++j)
            n.w1[i][j] = rng.uniform(-lim1, lim1);
        n.w2[i] = rng.uniform(0.0, lim2);
        n.b1[i] = rng.uniform(0.0, 0.02);
    }
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i)
        for (int j : kFixedInputs)
            n.w1[i][j] = rng.uniform(0.005, 0.01);
    for (int j = 0; j < 5; ++j)
        n.w1[0][j] = kPinnedHidden0[j];
    for (int i = 0; i < 3; ++i) {
        n.w2[i] = kPinnedOutput[i];
        n.b1[i] = kPinnedHiddenBias[i];
    }
    n.b2 = kPinnedOutputBias;
}

// Output of the network on one sample, with the hidden activations.
inline double forward(const Net& n, const float* x, double* h)
{
    double o = 0.0;
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i) {
        double s = 0.0;
        for (int j = 0; j < LEG_TIME_NET_INPUTS; ++j)
            s = s + x[j] * n.w1[i][j];
        s = s + n.b1[i];
        h[i] = s > 0.0 ? s : 0.0;
        o = o + n.w2[i] * h[i];
    }
    return o + n.b2;
}

// Root mean square error in seconds over the training or the held-out part.
inline double rmse_seconds(const Net& n, const std::vector<Sample>& samples, int holdout)
{
    double h[LEG_TIME_NET_HIDDEN], sum = 0.0;
    long count = 0;
    for (const Sample& s : samples) {
        if (s.holdout != holdout)
            continue;
        double e = (forward(n, s.x, h) - s.y) * 3000.0;
        sum += e * e;
        ++count;
    }
    return count ? std::sqrt(sum / count) : 0.0;
}

// Adam on the mean squared error of (time - 3000) / 3000, mini-batches in an
// order drawn from the seed; the learning rate falls along a cosine.
inline void train(Net& n, const std::vector<Sample>& samples, const Settings& set, Rng& rng)
{
    static Net m, v, g, frozen;
    std::memset(&m, 0, sizeof m);
    std::memset(&v, 0, sizeof v);
    frozen_mask(frozen);
    std::vector<int> order;
    for (size_t i = 0; i < samples.size(); ++i)
        if (!samples[i].holdout)
            order.push_back((int)i);
    const int P = LEG_TIME_NET_WEIGHT_COUNT;
    double* pn = &n.w1[0][0];
    double* pm = &m.w1[0][0];
    double* pv = &v.w1[0][0];
    double* pg = &g.w1[0][0];
    const double* pf = &frozen.w1[0][0];
    static_assert(sizeof(Net) == sizeof(double) * LEG_TIME_NET_WEIGHT_COUNT, "Net is the weight block");
    const double beta1 = 0.9, beta2 = 0.999, eps = 1e-8, lr0 = 2e-3;
    long step = 0, total_steps = (long)set.epochs * (((long)order.size() + set.batch - 1) / set.batch);
    double h[LEG_TIME_NET_HIDDEN];
    for (int epoch = 0; epoch < set.epochs; ++epoch) {
        for (size_t i = order.size(); i > 1; --i) {
            size_t k = (size_t)rng.below((int)i);
            int t = order[i - 1];
            order[i - 1] = order[k];
            order[k] = t;
        }
        for (size_t b0 = 0; b0 < order.size(); b0 += set.batch) {
            size_t b1 = b0 + set.batch < order.size() ? b0 + set.batch : order.size();
            std::memset(&g, 0, sizeof g);
            double scale = 2.0 / (double)(b1 - b0);
            for (size_t q = b0; q < b1; ++q) {
                const Sample& s = samples[order[q]];
                double d = (forward(n, s.x, h) - s.y) * scale;
                g.b2 += d;
                for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i) {
                    if (h[i] <= 0.0)
                        continue;
                    g.w2[i] += d * h[i];
                    double dh = d * n.w2[i];
                    g.b1[i] += dh;
                    for (int j = 0; j < LEG_TIME_NET_INPUTS; ++j)
                        if (s.x[j] != 0.0f)
                            g.w1[i][j] += dh * s.x[j];
                }
            }
            ++step;
            double lr = lr0 * 0.5 * (1.0 + std::cos(3.141592653589793 * (double)step / (double)total_steps));
            double c1 = 1.0 - std::pow(beta1, (double)step), c2 = 1.0 - std::pow(beta2, (double)step);
            for (int p = 0; p < P; ++p) {
                if (pf[p] != 0.0)
                    continue;
                pm[p] = beta1 * pm[p] + (1.0 - beta1) * pg[p];
                pv[p] = beta2 * pv[p] + (1.0 - beta2) * pg[p] * pg[p];
                pn[p] -= lr * (pm[p] / c1) / (std::sqrt(pv[p] / c2) + eps);
            }
        }
        std::fprintf(stderr, "epoch %d: train %.2f s, held out %.2f s\n", epoch + 1, rmse_seconds(n, samples, 0),
                     rmse_seconds(n, samples, 1));
    }
}

// ---- the weights file -------------------------------------------------------------

// Writes the generated source through a temporary name; false on any failure.
inline bool write_weights_file(const char* path, const double* block, const std::string& header)
{
    std::string tmp = std::string(path) + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fprintf(f, "%s", header.c_str()) >= 0;
    ok &= std::fprintf(f, "#include \"entry/leg_time_net.h\"\n\nstatic const double leg_time_net_weight_block"
                          "[LEG_TIME_NET_WEIGHT_COUNT] = {\n") >= 0;
    for (int i = 0; i < LEG_TIME_NET_WEIGHT_COUNT && ok; ++i)
        ok &= std::fprintf(f, "%s%.17g,%s", i % 4 == 0 ? "    " : " ", block[i], i % 4 == 3 ? "\n" : "") >= 0;
    ok &= std::fprintf(f, "\n};\n\nvoid init_leg_time_net_weights()\n{\n"
                          "    load_leg_time_net_weights(leg_time_net_weight_block);\n}\n") >= 0;
    ok &= std::fclose(f) == 0;
    if (!ok || std::rename(tmp.c_str(), path) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace leg_training
