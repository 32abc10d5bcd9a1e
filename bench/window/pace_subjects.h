#pragma once

#include "bench/shared/tick_log.h"
#include "window/unit1.h"

#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string_view>

namespace bench {

// One thing that ticks: set to the pace the window runs at for an Interval, it is run and
// paused by turns and logs its ticks. Each kind is a type of its own, named by its Key, which
// is also the word that picks it on the command line.
class PaceSubject {
public:
    explicit PaceSubject(std::string_view Name) : name_(Name) {}
    virtual ~PaceSubject() = default;
    PaceSubject(const PaceSubject&) = delete;
    PaceSubject& operator=(const PaceSubject&) = delete;

    std::string_view Name() const { return name_; }
    virtual const QTimer& Timer() const = 0;
    // Sets the pace for the coming slices; the subject is paused afterwards.
    virtual void Prepare(std::uint32_t Interval) = 0;
    // What it was set to, in its own terms: the window's Interval, a bare timer's period.
    virtual std::uint32_t Setting() const = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;

    TickLog Log;
    std::int64_t Restarts = 0;

private:
    std::string_view name_;
};

// The yardstick for the real window: a bare widget whose precise timer paints two pixels a
// tick into a 290 by 290 image and asks for just those two pixels to be repainted. Without
// Paint it only wakes up: the floor that no ticking window can go below.
class BareTicker : public QWidget {
public:
    explicit BareTicker(bool Paint);

    QTimer& Timer() { return timer_; }
    const QTimer& Timer() const { return timer_; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void Tick();

    QImage image_;
    QTimer timer_;
    int row_ = 0;
    bool paint_;
};

// The bare widget run at the period the window's timer would have for the same Interval.
class BareSubject : public PaceSubject {
public:
    const QTimer& Timer() const override { return widget_.Timer(); }
    void Prepare(std::uint32_t Interval) override;
    std::uint32_t Setting() const override;
    void Resume() override;
    void Pause() override;

protected:
    BareSubject(std::string_view Name, bool Paint);

private:
    BareTicker widget_;
};

// Its timer alone with nothing painted: the floor that no ticking window can go below.
class TimerSubject final : public BareSubject {
public:
    static constexpr std::string_view Key = "timer";
    TimerSubject() : BareSubject(Key, false) {}
};

// The bare widget painting two pixels a tick: the yardstick for the window.
class BareWidgetSubject final : public BareSubject {
public:
    static constexpr std::string_view Key = "bare";
    BareWidgetSubject() : BareSubject(Key, true) {}
};

// The real window as the program makes it, pad reader and all, driven through its own key
// handler; a pause switches its clock off the way the end of a game does, and a resume on
// again, so the game goes on where it was. Its title screen idles with no pad, and its reader
// starts SDL there; then it plays with no pad connected, the reader looking for one on its
// own timer. Paused, the reader is stopped too, so that it wakes no other subject's slice.
class WindowSubject : public PaceSubject {
public:
    static constexpr std::string_view Key = "window";

    WindowSubject() : WindowSubject(Key, true) {}
    const QTimer& Timer() const override { return form_.Timer1.Timer(); }
    // Keypad minus doubles the interval, but only while a game runs.
    void Prepare(std::uint32_t Interval) override;
    std::uint32_t Setting() const override { return form_.Timer1.Interval(); }
    void Resume() override;
    void Pause() override;

protected:
    // Without Sdl, the reader is stopped before its first read, as it stops for good where
    // SDL does not load: the window as it runs on a machine without SDL.
    WindowSubject(std::string_view Name, bool Sdl);
    window::TForm1& Form() { return form_; }

private:
    void PressSpace();
    void AfterTick();

    window::TForm1 form_;
    QKeyEvent space_;
    QKeyEvent minus_;
    bool sdl_;
    bool started_ = false;
};

// The window where SDL is absent: the yardstick for the window with SDL and no pad.
class NoSdlSubject final : public WindowSubject {
public:
    static constexpr std::string_view Key = "nosdl";
    NoSdlSubject() : WindowSubject(Key, false) {}
};

// The window with two of SDL's virtual pads plugged in for the games (one in the process: SDL
// has one event queue), read before each tick.
class PadsSubject final : public WindowSubject {
public:
    static constexpr std::string_view Key = "pads";

    PadsSubject() : WindowSubject(Key, true) {}
    ~PadsSubject() override;
    PadsSubject(const PadsSubject&) = delete;
    PadsSubject& operator=(const PadsSubject&) = delete;

    // False when SDL would not start or take the pads.
    bool PlugTwoPads();

private:
    std::array<SDL_JoystickID, 2> pads_{-1, -1};
};

} // namespace bench
