// Start-up of the real window against a bare Qt widget, in one run: the time from exec to the
// first paint of the field and the peak resident set, over alternating runs, as medians.
//
// Usage: window_startup_bench RUNS WINDOW_PROBE BARE_PROBE [OTHER_PROBE...]
// The ratios compare the first program with the second; further ones are shown for reference.

#include "bench/shared/report.h"
#include "bench/shared/stats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Result {
    double FirstPaintMs = -1;
    // User and system time of the probe: less at the mercy of other load than the wall clock.
    double CpuMs = -1;
    double PeakRssMb = -1;
};

long long MonotonicNs()
{
    timespec Now{};
    clock_gettime(CLOCK_MONOTONIC, &Now);
    return static_cast<long long>(Now.tv_sec) * 1'000'000'000LL + Now.tv_nsec;
}

// Starts the probe, reads the moment of its first paint from its stdout, and takes its peak
// resident set from the kernel when it exits.
Result RunOnce(const char* Program)
{
    int Pipe[2];
    if (pipe(Pipe) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    posix_spawn_file_actions_addclose(&Actions, Pipe[1]);
    char* Argv[] = {const_cast<char*>(Program), nullptr};

    pid_t Child = 0;
    const long long Start = MonotonicNs();
    const int Error = posix_spawn(&Child, Program, &Actions, nullptr, Argv, environ);
    posix_spawn_file_actions_destroy(&Actions);
    close(Pipe[1]);
    if (Error != 0) {
        std::fprintf(stderr, "cannot start %s\n", Program);
        std::exit(1);
    }

    std::string Output;
    char Buffer[256];
    ssize_t Got = 0;
    while ((Got = read(Pipe[0], Buffer, sizeof Buffer)) > 0) {
        Output.append(Buffer, static_cast<std::size_t>(Got));
    }
    close(Pipe[0]);

    int Status = 0;
    rusage Usage{};
    wait4(Child, &Status, 0, &Usage);
    Result R;
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0 || Output.empty()) {
        std::fprintf(stderr, "%s failed (status %d)\n", Program, Status);
        std::exit(1);
    }
    R.FirstPaintMs = static_cast<double>(std::stoll(Output) - Start) / 1e6;
    R.CpuMs = static_cast<double>(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) * 1000.0 +
              static_cast<double>(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1000.0;
    R.PeakRssMb = static_cast<double>(Usage.ru_maxrss) / 1024.0;
    return R;
}

} // namespace

using bench::BaseName;
using bench::Median;

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS WINDOW_PROBE BARE_PROBE [OTHER_PROBE...]\n", argv[0]);
        return 2;
    }
    const int Runs = std::atoi(argv[1]);
    if (Runs < 1) {
        std::fprintf(stderr, "runs must be at least 1\n");
        return 2;
    }
    const std::vector<const char*> Programs(argv + 2, argv + argc);
    const std::size_t N = Programs.size();

    // One unmeasured run each fills the page cache and the X server's caches alike.
    for (const char* Program : Programs) {
        RunOnce(Program);
    }

    std::vector<std::vector<double>> Ms(N);
    std::vector<std::vector<double>> Cpu(N);
    std::vector<std::vector<double>> Rss(N);
    for (int Run = 0; Run < Runs; ++Run) {
        // Rotate the order, so that none always follows the same one.
        for (std::size_t K = 0; K < N; ++K) {
            const std::size_t Which = (static_cast<std::size_t>(Run) + K) % N;
            const Result R = RunOnce(Programs[Which]);
            Ms[Which].push_back(R.FirstPaintMs);
            Cpu[Which].push_back(R.CpuMs);
            Rss[Which].push_back(R.PeakRssMb);
        }
    }

    std::printf("%-24s %5s %15s %9s %9s %7s %12s\n", "program", "runs", "first paint ms", "min ms",
                "max ms", "cpu ms", "peak RSS MB");
    for (std::size_t Which = 0; Which < N; ++Which) {
        std::printf("%-24s %5d %15.1f %9.1f %9.1f %7.1f %12.2f\n",
                    BaseName(Programs[Which]).c_str(), Runs, Median(Ms[Which]),
                    *std::min_element(Ms[Which].begin(), Ms[Which].end()),
                    *std::max_element(Ms[Which].begin(), Ms[Which].end()), Median(Cpu[Which]),
                    Median(Rss[Which]));
    }
    std::printf("ratio %s / %s (medians): time %.3f, cpu %.3f, RSS %.3f\n",
                BaseName(Programs[0]).c_str(), BaseName(Programs[1]).c_str(),
                Median(Ms[0]) / Median(Ms[1]), Median(Cpu[0]) / Median(Cpu[1]),
                Median(Rss[0]) / Median(Rss[1]));
    const double TimeRatio = Median(Ms[0]) / Median(Ms[1]);
    const double RssRatio = Median(Rss[0]) / Median(Rss[1]);
    std::printf("goal time ratio <= 1.15: %s; goal RSS ratio <= 1.10: %s\n",
                bench::Verdict(TimeRatio <= 1.15), bench::Verdict(RssRatio <= 1.10));
    return 0;
}
