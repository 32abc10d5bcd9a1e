// Start-up of the Windows program against a bare Windows window program, on one running
// Windows (here Wine): the time from starting each probe to its report of the first paint of
// the field, over alternating runs, as medians.
//
// Usage: startup_bench RUNS PROGRAM_PROBE BARE_PROBE

#include "bench/shared/report.h"
#include "bench/shared/stats.h"
#include "win32/windows_api.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Starts the probe with its standard output on a pipe and waits for its line; gives the time
// from the start to the line in milliseconds. Waits for the probe's end before the next run.
double RunOnce(const std::wstring& Probe)
{
    SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
    HANDLE Read = nullptr;
    HANDLE Write = nullptr;
    if (!CreatePipe(&Read, &Write, &Inherit, 0)) {
        std::fprintf(stderr, "CreatePipe failed: %lu\n", GetLastError());
        std::exit(1);
    }
    SetHandleInformation(Read, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW Start{};
    Start.cb = sizeof Start;
    Start.dwFlags = STARTF_USESTDHANDLES;
    Start.hStdOutput = Write;
    Start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION Process{};
    std::wstring CommandLine = L"\"" + Probe + L"\"";

    const Clock::time_point Begin = Clock::now();
    if (!CreateProcessW(Probe.c_str(), CommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &Start, &Process)) {
        std::fprintf(stderr, "cannot start %ls: %lu\n", Probe.c_str(), GetLastError());
        std::exit(1);
    }
    CloseHandle(Write);
    char Buffer[64];
    DWORD Got = 0;
    std::string Line;
    while (Line.find('\n') == std::string::npos &&
           ReadFile(Read, Buffer, sizeof Buffer, &Got, nullptr) && Got > 0) {
        Line.append(Buffer, Got);
    }
    const Clock::time_point Painted = Clock::now();
    CloseHandle(Read);
    if (Line != "painted\n") {
        std::fprintf(stderr, "%ls did not report its first paint\n", Probe.c_str());
        std::exit(1);
    }
    WaitForSingleObject(Process.hProcess, 30000);
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
    return std::chrono::duration<double, std::milli>(Painted - Begin).count();
}

} // namespace

int wmain(int Argc, wchar_t** Argv)
{
    if (Argc != 4 || std::wcstol(Argv[1], nullptr, 10) < 1) {
        std::fprintf(stderr, "usage: startup_bench RUNS PROGRAM_PROBE BARE_PROBE\n");
        return 2;
    }
    const long Runs = std::wcstol(Argv[1], nullptr, 10);
    const std::wstring Probes[2] = {Argv[2], Argv[3]};

    // One unmeasured run each fills the caches alike.
    for (const std::wstring& Probe : Probes) {
        RunOnce(Probe);
    }
    std::vector<double> Ms[2];
    for (long Run = 0; Run < Runs; ++Run) {
        // Alternating, each first every other time.
        for (std::size_t K = 0; K < 2; ++K) {
            const std::size_t Which = (static_cast<std::size_t>(Run) + K) % 2;
            Ms[Which].push_back(RunOnce(Probes[Which]));
        }
    }

    std::printf("%-24s %5s %15s %9s\n", "probe", "runs", "first paint ms", "p99 ms");
    double Medians[2] = {};
    for (std::size_t Which = 0; Which < 2; ++Which) {
        const bench::PeriodStats Stats = bench::Summarize(Ms[Which]);
        Medians[Which] = Stats.MedianMs;
        std::printf("%-24ls %5zu %15.1f %9.1f\n", bench::BaseName(Probes[Which]).c_str(),
                    Stats.Count, Stats.MedianMs, Stats.P99Ms);
    }
    const double Ratio = Medians[0] / Medians[1];
    std::printf("ratio of the medians: %.3f (goal <= 1.15: %s)\n", Ratio,
                bench::Verdict(Ratio <= 1.15));
    return 0;
}
