// Start-up speed: wall time from launching the headless runner to the title's
// flip, with all 219 runner models. The runner is started with --max-frames 1,
// so the window goes right after the title is shown and the run ends there
// (the figure includes the short shutdown). Runs in a copy of the runtime
// folder: $KORI_RUNTIME_DIR, or the current folder (make bench runs in it).
// The runner is $KORI_HEADLESS, or korimaru2-headless one folder above this
// program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/temp_runtime.h"

static double now_ms()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static std::string runner_path()
{
    if (const char* h = std::getenv("KORI_HEADLESS"))
        return h;
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "korimaru2-headless";
    self[n] = 0;
    std::string dir(self);
    dir = dir.substr(0, dir.rfind('/'));
    return dir.substr(0, dir.rfind('/')) + "/korimaru2-headless";
}

// One run to the title; the elapsed milliseconds, or -1 when it failed.
// plain: without the world tables' background mapping (the tests' switch).
static double run_once(const std::string& runner, const std::string& dir, int plain = 0)
{
    double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        if (plain)
            setenv("KORI_TEST_PLAIN_MEMORY", "1", 1);
        execl(runner.c_str(), runner.c_str(), "--dir", dir.c_str(), "--seed", "1", "--max-frames", "1",
              (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return now_ms() - start;
}

int main()
{
    const char* runtime = std::getenv("KORI_RUNTIME_DIR");
    char here[4096];
    std::string source = runtime ? runtime : (getcwd(here, sizeof here) ? here : ".");
    std::string tmp = temp_template("kori_bench_startup");
    if (!mkdtemp(tmp.data()))
        return 1;
    std::string dir = std::string(tmp) + "/game";
    std::string copy = "cp -r '" + source + "' '" + dir + "' && rm -f '" + dir + "'/settei/*.dat && printf '\\001' > '" +
                       dir + "/settei/windowmode.dat'";
    if (std::system(copy.c_str()) != 0)
        return 1;
    std::string runner = runner_path();

    double first = run_once(runner, dir);  // creates the settings files
    double t[7], p[7];
    int runs = 7;
    for (int i = 0; i < runs; ++i) {
        t[i] = run_once(runner, dir);
        p[i] = run_once(runner, dir, 1);
    }
    std::system(("rm -rf '" + std::string(tmp) + "'").c_str());
    if (first < 0 || *std::min_element(t, t + runs) < 0 || *std::min_element(p, p + runs) < 0) {
        std::fprintf(stderr, "bench_startup: %s did not run\n", runner.c_str());
        return 1;
    }
    std::sort(t, t + runs);
    std::sort(p, p + runs);
    std::printf("startup: launch to title flip (219 models): first start %.1f ms, then median %.1f ms (min %.1f, "
                "max %.1f) over %d runs; goal <= 100 ms\n",
                first, t[runs / 2], t[0], t[runs - 1], runs);
    std::printf("startup without the tables' background mapping, alternating with it: median %.1f ms (min %.1f, "
                "max %.1f)\n",
                p[runs / 2], p[0], p[runs - 1]);
    return 0;
}
