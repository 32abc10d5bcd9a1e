/*
 * Drives the things whose ticking is measured: a bare widget on its own QTimer, and the real
 * window played through key events handed straight to its handler. Prepare sets the pace, then
 * Resume and Pause alternate around each slice, with Log.Break called wherever the run of ticks is
 * interrupted. Both kinds log from a slot connected after the one that does the tick's work, and
 * Qt calls slots in connection order, so a tick is logged once its work is done.
 */
#include "pace_subjects.h"

#include "program/form_settings.h"
#include "window/timer_clock.h"

#include <QPaintEvent>
#include <QPainter>
#include <SDL.h>

namespace bench {

namespace {
constexpr int Side = 290;
constexpr int Offset = 8;
} // namespace

BareTicker::BareTicker(bool Paint) : image_(Side, Side, QImage::Format_RGB32), paint_(Paint)
{
    image_.fill(Qt::white);
    setWindowTitle(QStringLiteral("bare"));
    resize(Side + 2 * Offset, Side + 2 * Offset);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(16);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void BareTicker::Tick()
{
    if (!paint_) {
        return;
    }
    // Two pixels a tick, one running down and one running up, like the two riders.
    const int Down = row_;
    // Row 0 pairs with 289 and row 289 with 0, after which the count wraps. Old pixels are never
    // cleared; later passes recolour the same column and still ask for repaints.
    const int Up = Side - 1 - row_;
    row_ = (row_ + 1) % Side;
    image_.setPixel(Side / 2, Down, qRgb(255, 0, 0));
    image_.setPixel(Side / 2, Up, qRgb(0, 128, 0));
    update(QRect(Offset + Side / 2, Offset + Down, 1, 1));
    update(QRect(Offset + Side / 2, Offset + Up, 1, 1));
}

void BareTicker::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    // Walks the region's rectangles, since the bounding box of two distant pixels would repaint
    // the column between them. Clipping drops the margin: a full expose of 306 by 306 becomes 290
    // by 290 at (8, 8), drawn from (0, 0) of the image.
    for (const QRect& Rect : Event->region()) {
        const QRect Dirty = Rect.intersected(QRect(Offset, Offset, Side, Side));
        Painter.drawImage(Dirty, image_, Dirty.translated(-Offset, -Offset));
    }
}

BareSubject::BareSubject(std::string_view Name, bool Paint) : PaceSubject(Name), widget_(Paint)
{
    widget_.move(program::StoredLeft, program::StoredTop);
    widget_.show();
    QObject::connect(&widget_.Timer(), &QTimer::timeout, &widget_, [this] { Log.Tick(); });
}

void BareSubject::Prepare(std::uint32_t Interval)
{
    // Uses the window's own conversion, so both get the same target period and their rows can be
    // paired. The timer is expected to be stopped here, as it is before the first Resume and after
    // each Pause.
    widget_.Timer().setInterval(window::TimerClock::PeriodFor(Interval));
}

std::uint32_t BareSubject::Setting() const
{
    return static_cast<std::uint32_t>(widget_.Timer().interval());
}

void BareSubject::Resume()
{
    widget_.Timer().start();
}

void BareSubject::Pause()
{
    widget_.Timer().stop();
    Log.Break();
}

WindowSubject::WindowSubject(std::string_view Name, bool Sdl)
    : PaceSubject(Name),
      space_(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, 65, 0x20, 0, QStringLiteral(" ")),
      minus_(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, 82, 0xffad, 0,
             QStringLiteral("-")),
      sdl_(Sdl)
{
    if (!sdl_) {
        form_.Pads.Timer().stop();
    }
    form_.show();
    // Connected after the window's own handler, so it sees the tick's outcome.
    QObject::connect(&form_.Timer1.Timer(), &QTimer::timeout, &form_, [this] { AfterTick(); });
}

void WindowSubject::Prepare(std::uint32_t Interval)
{
    // The interval can only grow, so settings must come in ascending order, each a doubling of the
    // last: 1 to 32 takes five presses, while asking for 33 would end at 64. A value already
    // reached presses nothing and may leave the first game to Resume.
    while (form_.Timer1.Interval() < Interval) {
        if (!form_.Timer1.Enabled()) {
            PressSpace();
        }
        form_.FormKeyDown(&minus_);
    }
    Pause();
}

void WindowSubject::Resume()
{
    // Only the first game needs the key; later the clock is just switched on again, also when
    // Prepare already started the game.
    if (started_) {
        form_.Timer1.SetEnabled(true);
    } else {
        PressSpace();
    }
    // The reader's timer as it sets it for a game running.
    if (sdl_) {
        form_.Pads.Poll();
    }
}

void WindowSubject::Pause()
{
    form_.Timer1.SetEnabled(false);
    form_.Pads.Timer().stop();
    Log.Break();
}

void WindowSubject::PressSpace()
{
    Log.Break();
    started_ = true;
    form_.FormKeyDown(&space_);
}

void WindowSubject::AfterTick()
{
    Log.Tick();
    // A clock found off after the window's handler means the game ended on this tick. A new one
    // starts at once so the slice keeps ticking, and only these starts count as Restarts.
    if (!form_.Timer1.Enabled()) {
        ++Restarts;
        PressSpace();
    }
}

bool PadsSubject::PlugTwoPads()
{
    window::PadReader& Reader = Form().Pads;
    // The first Poll gets SDL started, which attaching needs; the one after the loop lets the
    // reader find the new pads.
    Reader.Poll();
    if (!Reader.Reads()) {
        return false;
    }
    for (SDL_JoystickID& Pad : pads_) {
        SDL_VirtualJoystickDesc Desc{};
        Desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        Desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        Desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        Desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        Desc.name = "Zorveni bench pad";
        const int Index = SDL_JoystickAttachVirtualEx(&Desc);
        if (Index < 0) {
            return false;
        }
        // Keeps the instance ID because device indices shift as joysticks come and go. If the
        // second pad fails, the first is already recorded for the destructor to detach.
        Pad = SDL_JoystickGetDeviceInstanceID(Index);
    }
    Reader.Poll();
    return Form().Shared.Seats.AnyConnected();
}

PadsSubject::~PadsSubject()
{
    // Runs before the base class destroys the form and its reader. Detaching takes an index, so
    // each ID is looked up afresh; a slot still at -1 matches no device.
    for (const SDL_JoystickID Pad : pads_) {
        for (int Index = 0; Index < SDL_NumJoysticks(); ++Index) {
            if (SDL_JoystickGetDeviceInstanceID(Index) == Pad) {
                SDL_JoystickDetachVirtual(Index);
            }
        }
    }
}

} // namespace bench
