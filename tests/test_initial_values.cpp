// The shipped initial fame and coaching values: one plain number per line for
// every school, fame at least 1, the seeded universities the most famous, and
// the runtime folder holding the same bytes.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/check.h"
#include "tests/read_file.h"

// Parses an LF-ended file of decimal numbers, one a line; false on any other byte,
// an empty line, or a last line without its LF.
static bool read_numbers(const std::string& text, std::vector<long long>& values)
{
    values.clear();
    if (text.empty() || text.back() != '\n')
        return false;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        std::string line = text.substr(start, nl - start);
        if (line.empty() || line.size() > 9 || line.find_first_not_of("0123456789") != std::string::npos)
            return false;
        values.push_back(std::atoll(line.c_str()));
    }
    return true;
}

struct ValueFile {
    const char* path;
    int lines;
    long long min, max;
};

static const ValueFile kFiles[] = {
    {"data/meisei/shokiti.txt", 40, 1, 100000},
    {"data/ikuseiryoku/shokiti.txt", 40, 50, 200},
    {"data/meisei/shokiti_koukou.txt", 1741, 1, 100000},
    {"data/ikuseiryoku/shokiti_koukou.txt", 1741, 50, 200},
};

int main()
{
    const char* src = std::getenv("KORI_SOURCE_DIR");
    const char* rt = std::getenv("KORI_RUNTIME_DIR");
    CHECK(src != nullptr && rt != nullptr);
    if (!src || !rt)
        return check_summary();

    std::vector<long long> values[4];
    for (int i = 0; i < 4; ++i) {
        const ValueFile& f = kFiles[i];
        std::string shipped, copied;
        CHECK(read_file(std::string(src) + "/assets/" + f.path, shipped));
        CHECK(read_file(std::string(rt) + "/" + f.path, copied));
        CHECK(shipped == copied);
        CHECK(read_numbers(shipped, values[i]));
        CHECK_EQ((int)values[i].size(), f.lines);
        long long sum = 0;
        int out_of_range = 0;
        for (long long v : values[i]) {
            sum += v;
            if (v < f.min || v > f.max)
                ++out_of_range;
        }
        CHECK_EQ(out_of_range, 0);
        // Fame totals are draw weights: far from the 32-bit limit.
        CHECK(sum < 10000000);
    }

    // Coaching centres on 100.
    for (int i : {1, 3}) {
        long long sum = 0;
        for (long long v : values[i])
            sum += v;
        double mean = values[i].empty() ? 0.0 : (double)sum / values[i].size();
        CHECK(mean >= 90.0 && mean <= 115.0);
    }

    // Universities 0..9 start seeded: they hold the ten highest fames.
    const std::vector<long long>& univ_fame = values[0];
    if (univ_fame.size() == 40) {
        long long lowest_seeded = *std::min_element(univ_fame.begin(), univ_fame.begin() + 10);
        long long highest_other = *std::max_element(univ_fame.begin() + 10, univ_fame.end());
        CHECK(lowest_seeded > highest_other);
    }

    // A few high-school powerhouses, a broad base of small teams.
    int famous = 0, small = 0;
    for (long long v : values[2]) {
        if (v >= 250)
            ++famous;
        if (v <= 20)
            ++small;
    }
    CHECK(famous >= 47 && famous <= 150);
    CHECK(small >= 1000);
    return check_summary();
}
