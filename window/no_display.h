#pragma once

#include <string_view>

// While it lives, a start-up that finds no display to open its window on ends the program with
// one line on stderr and status 1, instead of Qt's abort and core dump. The platform's own
// messages about the failed attempt are held back meanwhile.
class NoDisplayExit {
public:
    static constexpr std::string_view Message =
        "Зорвени: нет доступного дисплея, окно открыть негде.";
    static constexpr int ExitStatus = 1;

    NoDisplayExit();
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit&) = delete;
    NoDisplayExit& operator=(const NoDisplayExit&) = delete;
};
