// The shipped course files and fame tables under assets/data: their exact
// text form, leg counts and lengths, slopes and heights, and every table's
// values in order.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/tokens.h"
#include "core/world.h"
#include "tests/check.h"
#include "tests/read_file.h"

static std::string data_dir;

// The lines of an ASCII file that ends in LF; false for a CR, a blank line,
// a byte outside printable ASCII or a last line without its LF.
static bool read_lines(const std::string& path, std::vector<std::string>& lines)
{
    std::string text;
    lines.clear();
    if (!read_file(path, text) || text.empty() || text.back() != '\n') {
        std::fprintf(stderr, "  %s: missing, empty or without a final LF\n", path.c_str());
        return false;
    }
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (line.empty())
                return false;
            lines.push_back(line);
            line.clear();
        } else if (c < 0x20 || c > 0x7e) {
            return false;
        } else {
            line.push_back(c);
        }
    }
    return true;
}

// A plain decimal with four places: optional '-', digits, '.', four digits.
static bool plain_slope(const std::string& s, double* v)
{
    size_t i = s[0] == '-' ? 1 : 0, digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (digits == 0 || i + 5 != s.size() || s[i] != '.')
        return false;
    for (size_t k = i + 1; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9')
            return false;
    *v = std::atof(s.c_str());
    return !(s[0] == '-' && *v == 0.0);  // no "-0.0000"
}

struct Race {
    const char* folder;
    int legs;
    bool high_school;
    double max_height;  // highest |height| above the start, metres
};

struct Loaded {
    int legs = 0;
    int steps[MAX_LEGS] = {};
    double slopes[MAX_LEGS][MAX_LEG_STEPS] = {};
    double end_height[MAX_LEGS] = {};  // from the start of leg 1
    double top[MAX_LEGS] = {}, bottom[MAX_LEGS] = {};
};

static bool load(const Race& r, Loaded& out)
{
    std::vector<std::string> lines;
    if (!read_lines(data_dir + "/kukansuu/" + r.folder + "/kukansuu.txt", lines) || lines.size() != 1)
        return false;
    out.legs = std::atoi(lines[0].c_str());
    CHECK(lines[0] == std::to_string(r.legs));
    if (out.legs != r.legs)
        return false;
    double h = 0.0;
    bool ok = true;
    for (int i = 0; i < r.legs; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "/%02d.txt", i + 1);
        std::string path = data_dir + "/hyoukousa/" + r.folder + name;
        if (!read_lines(path, lines) || lines.empty() || lines.size() > MAX_LEG_STEPS) {
            std::fprintf(stderr, "  %s: not 1..300 plain lines\n", path.c_str());
            ok = false;
            continue;
        }
        out.steps[i] = (int)lines.size();
        out.top[i] = -1e9;
        out.bottom[i] = 1e9;
        for (size_t k = 0; k < lines.size(); ++k) {
            double v = 0;
            if (!plain_slope(lines[k], &v) || std::fabs(v) > 0.10) {
                std::fprintf(stderr, "  %s:%zu: %s\n", path.c_str(), k + 1, lines[k].c_str());
                ok = false;
            }
            out.slopes[i][k] = v;
            h += v * 100.0;
            out.top[i] = std::fmax(out.top[i], h);
            out.bottom[i] = std::fmin(out.bottom[i], h);
        }
        out.end_height[i] = h;
        if (std::fabs(out.top[i]) > r.max_height || std::fabs(out.bottom[i]) > r.max_height) {
            std::fprintf(stderr, "  %s: heights %.1f..%.1f m\n", path.c_str(), out.bottom[i], out.top[i]);
            ok = false;
        }
    }
    return ok;
}

static bool between(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

static void test_courses()
{
    const Race races[] = {
        {"ekiden01", 10, false, 1e9},     {"ekiden10", 6, false, 200},     {"ekiden11", 8, false, 200},
        {"yosen01", 1, false, 200},       {"half03", 1, false, 200},       {"ekidenkoukou", 7, true, 200},
        {"ekidenima", 6, true, 200},
    };
    static Loaded c[7];
    for (int r = 0; r < 7; ++r) {
        CHECK(load(races[r], c[r]));
        if (races[r].high_school)
            for (int i = 0; i < races[r].legs; ++i)
                CHECK(c[r].steps[i] <= 105);  // the school time curve turns negative past 10,500 m
    }

    // New Year: 10 legs, 215..218 km; legs 2, 9, 10 long; 5 and 6 the mountain.
    const Loaded& ny = c[0];
    int total = 0;
    for (int i = 0; i < 10; ++i)
        total += ny.steps[i];
    CHECK(between(total, 2150, 2180));
    for (int i : {1, 8, 9})
        CHECK(between(ny.steps[i], 225, 235));
    for (int i : {0, 2, 3, 6, 7})
        CHECK(between(ny.steps[i], 205, 215));
    for (int i : {4, 5})
        CHECK(between(ny.steps[i], 205, 210));
    for (int i : {0, 1, 2, 3, 6, 7, 8, 9})
        for (int k = 0; k < ny.steps[i]; ++k)
            CHECK(std::fabs(ny.slopes[i][k]) <= 0.02);
    // Leg 5 climbs from near sea level to 800..880 m at about 85 % of the leg,
    // its steepest kilometre at 6..8 %, and ends above 700 m.
    const double start5 = ny.end_height[3];
    CHECK(std::fabs(start5) < 30);
    CHECK(ny.top[4] >= 800 && ny.top[4] <= 880);
    double h = start5, best_km = 0;
    int summit = 0;
    for (int k = 0; k < ny.steps[4]; ++k) {
        h += ny.slopes[4][k] * 100;
        if (h >= ny.top[4] - 1e-9)
            summit = k + 1;
    }
    for (int k = 0; k + 10 <= ny.steps[4]; ++k) {
        double rise = 0;
        for (int j = k; j < k + 10; ++j)
            rise += ny.slopes[4][j] * 100;
        best_km = std::fmax(best_km, rise / 1000);
    }
    CHECK(best_km >= 0.06 && best_km <= 0.08);
    CHECK(std::fabs(summit - 0.85 * ny.steps[4]) <= 0.05 * ny.steps[4]);
    CHECK(ny.end_height[4] > 700 && ny.end_height[4] < ny.top[4]);
    // Leg 6 comes down to within 50 m of where leg 5 started.
    CHECK(std::fabs(ny.end_height[5] - start5) <= 50);
    // Only the New Year course passes 700 m (the cold of the mountain).
    CHECK(ny.top[4] > 700);
    for (int i : {0, 1, 2, 3, 6, 7, 8, 9})
        CHECK(ny.top[i] < 200 && ny.bottom[i] > -200);

    // October: near its line-up distances, flat.
    const int october[6][2] = {{80, 80}, {58, 58}, {85, 85}, {62, 64}, {62, 64}, {102, 102}};
    for (int i = 0; i < 6; ++i)
        CHECK(between(c[1].steps[i], october[i][0], october[i][1]));
    for (int i = 0; i < 6; ++i)
        CHECK(c[1].top[i] - c[1].bottom[i] < 10);
    // November: six legs of 9.5..12.5 km, then the two long ones.
    for (int i = 0; i < 6; ++i)
        CHECK(between(c[2].steps[i], 95, 125));
    for (int i : {6, 7})
        CHECK(between(c[2].steps[i], 175, 200));
    // Qualifier and half: 211 steps, nearly flat.
    for (int r : {3, 4}) {
        CHECK_EQ(c[r].steps[0], 211);
        CHECK(c[r].top[0] - c[r].bottom[0] < 10);
    }
    // High-school ekiden: 10 / 3 / 8.1 / 8.1 / 3 / 5 / 5 km.
    const int koukou[7] = {100, 30, 81, 81, 30, 50, 50};
    for (int i = 0; i < 7; ++i)
        CHECK_EQ(c[5].steps[i], koukou[i]);
    // Spring ekiden: four legs of about 8 km (the second the longest), two of about 5.2.
    for (int i = 0; i < 4; ++i)
        CHECK(between(c[6].steps[i], 75, 85) && c[6].steps[i] <= c[6].steps[1]);
    for (int i : {0, 2, 3})
        CHECK(c[6].steps[i] < c[6].steps[1]);
    for (int i : {4, 5})
        CHECK(between(c[6].steps[i], 50, 54));
}

static std::vector<int> fame_values(const char* name)
{
    std::vector<std::string> lines;
    std::vector<int> out;
    if (!read_lines(data_dir + "/meisei/" + name, lines))
        return out;
    for (const std::string& l : lines) {
        bool digits = !l.empty();
        for (char ch : l)
            digits = digits && ch >= '0' && ch <= '9';
        CHECK(digits && (l == "0" || l[0] != '0'));
        out.push_back(std::atoi(l.c_str()));
    }
    // The game's own reader sees the same values.
    std::vector<int> seen(out.size() + 5, -1);
    CHECK_EQ(read_line_values((data_dir + "/meisei/" + name).c_str(), seen.data(), sizeof(int), (int)seen.size(),
                              LINE_LAST_VALUE),
             0);
    for (size_t i = 0; i < out.size(); ++i)
        CHECK_EQ(seen[i], out[i]);
    CHECK_EQ(seen[out.size()], -1);
    return out;
}

// Falling (not rising) from first to last over places [from, to] (1-based).
static bool falls(const std::vector<int>& v, int from, int to, int first, int last)
{
    if ((int)v.size() < to || v[from - 1] != first || v[to - 1] != last)
        return false;
    for (int p = from; p < to; ++p)
        if (v[p] > v[p - 1])
            return false;
    return true;
}

static bool zeros(const std::vector<int>& v, int from)
{
    for (size_t p = from; p <= v.size(); ++p)
        if (v[p - 1] != 0)
            return false;
    return true;
}

static bool starts_with(const std::vector<int>& v, std::initializer_list<int> head)
{
    size_t i = 0;
    for (int h : head)
        if (i >= v.size() || v[i++] != h)
            return false;
    return true;
}

static void test_fame_tables()
{
    std::vector<int> v = fame_values("ekiden01.txt");
    CHECK_EQ(v.size(), 40u);
    CHECK(starts_with(v, {1000, 700, 600, 500, 400, 300, 200, 100}));
    CHECK(falls(v, 9, 20, 50, 10) && zeros(v, 21));

    v = fame_values("ekiden11.txt");
    CHECK_EQ(v.size(), 40u);
    CHECK(starts_with(v, {500, 350, 300, 250, 200, 150, 100, 50}));
    CHECK(falls(v, 9, 15, 40, 10) && zeros(v, 16));

    v = fame_values("ekiden10.txt");
    CHECK_EQ(v.size(), 40u);
    CHECK(starts_with(v, {300, 210, 180, 150, 120, 90, 60, 30, 20, 10}) && zeros(v, 11));

    v = fame_values("half03.txt");
    CHECK_EQ(v.size(), 40u);
    CHECK(starts_with(v, {100, 70, 60, 50, 40, 30, 20, 10}) && zeros(v, 9));

    v = fame_values("ekidenkoukou.txt");
    CHECK_EQ(v.size(), 58u);
    CHECK(starts_with(v, {1000, 700, 600, 500, 400, 300, 200, 100}) && falls(v, 9, 58, 50, 10));

    v = fame_values("yosenkoukou.txt");
    CHECK(v == std::vector<int>({100, 50, 30, 22, 19, 16, 13, 10, 0, 0}));
    v = fame_values("tikutaikai.txt");
    CHECK(v == std::vector<int>({100, 50, 30, 0, 0, 0}));

    v = fame_values("ekidenima.txt");
    CHECK_EQ(v.size(), 150u);
    CHECK(starts_with(v, {100, 70, 60, 50, 40, 30, 20, 10}) && zeros(v, 9));

    for (const char* name : {"zentai5000.txt", "zentai1500.txt"}) {
        v = fame_values(name);
        CHECK_EQ(v.size(), 100u);
        for (size_t i = 0; i < v.size(); ++i)
            CHECK_EQ(v[i], 100 - (int)i);
    }
}

int main()
{
    const char* src = std::getenv("KORI_SOURCE_DIR");
    if (!src)
        return 1;
    data_dir = std::string(src) + "/assets/data";
    test_courses();
    test_fame_tables();
    return check_summary();
}
