// Replays a fuzz harness over its corpus (every file of the folders named on
// the command line), so that an input that once crashed stays fixed. Built
// with the ordinary compiler and run by ctest; `make fuzz` links the same
// harnesses with libFuzzer instead.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i)
        for (const auto& e : std::filesystem::directory_iterator(argv[i]))
            if (e.is_regular_file())
                inputs.push_back(std::filesystem::absolute(e.path()).string());
    std::sort(inputs.begin(), inputs.end());
    int done = 0;
    for (const std::string& path : inputs) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            std::printf("%d passed, 1 failed\n", done);
            return 1;
        }
        std::vector<uint8_t> data;
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            data.insert(data.end(), buf, buf + n);
        std::fclose(f);
        LLVMFuzzerTestOneInput(data.data(), data.size());
        ++done;
    }
    std::printf("%d passed, 0 failed\n", done);
    return done > 0 ? 0 : 1;
}
