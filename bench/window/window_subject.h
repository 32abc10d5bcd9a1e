#pragma once

#include "pace_subject.h"
#include "window/unit1.h"

#include <QKeyEvent>
#include <cstdint>
#include <string_view>

namespace winbench {

// The real window, driven through its own key handler; a pause switches its clock off the
// way the end of a game does, and a resume on again, so the game goes on where it was.
class WindowSubject final : public PaceSubject {
public:
    static constexpr std::string_view Key = "window";

    WindowSubject();
    const QTimer& Timer() const override { return form_.Timer1.Timer(); }
    // Keypad minus doubles the interval, but only while a game runs.
    void Prepare(std::uint32_t Interval) override;
    std::uint32_t Setting() const override { return form_.Timer1.Interval(); }
    void Resume() override;
    void Pause() override;

private:
    void PressSpace();
    void AfterTick();

    TForm1 form_;
    QKeyEvent space_;
    QKeyEvent minus_;
    bool started_ = false;
};

} // namespace winbench
