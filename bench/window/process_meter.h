#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace winbench {

// CPU time of the whole process (every thread, user and system) in microseconds.
inline std::int64_t ProcessCpuMicroseconds()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return (static_cast<std::int64_t>(Usage.ru_utime.tv_sec) +
            static_cast<std::int64_t>(Usage.ru_stime.tv_sec)) *
               1'000'000 +
           static_cast<std::int64_t>(Usage.ru_utime.tv_usec) +
           static_cast<std::int64_t>(Usage.ru_stime.tv_usec);
}

// How often the calling thread went to sleep and was woken again (its voluntary context
// switches): an idle event loop that nothing wakes keeps this still.
inline std::int64_t ThreadWakeUps()
{
    std::ifstream Status("/proc/thread-self/status");
    std::string Line;
    const std::string Key = "voluntary_ctxt_switches:";
    while (std::getline(Status, Line)) {
        if (Line.rfind(Key, 0) == 0) {
            return std::stoll(Line.substr(Key.size()));
        }
    }
    return -1;
}

} // namespace winbench
