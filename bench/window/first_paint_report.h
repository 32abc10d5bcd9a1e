#pragma once

#include <cstdio>
#include <cstdlib>
#include <time.h>

namespace bench {

// Tells the start-up benchmark when the first paint happened (CLOCK_MONOTONIC nanoseconds on
// stdout, the clock the benchmark read just before it started this program), then ends the
// process on the spot: Qt's teardown loads fontconfig even in a program that never drew text,
// and that must not count in the peak resident set of the start-up.
inline void ReportFirstPaint()
{
    timespec Now{};
    clock_gettime(CLOCK_MONOTONIC, &Now);
    std::printf("%lld\n", static_cast<long long>(Now.tv_sec) * 1'000'000'000LL + Now.tv_nsec);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace bench
