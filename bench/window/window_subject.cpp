/*
 * Drives the real form by handing it prepared key events and switching its timer directly. Prepare
 * presses minus until the interval is long enough and leaves the clock stopped; Resume and Pause
 * then frame each running stretch, while AfterTick logs every timeout and starts a new game once
 * one has ended.
 */
#include "window_subject.h"

namespace winbench {

WindowSubject::WindowSubject()
    : PaceSubject(Key),
      space_(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, 65, 0x20, 0, QStringLiteral(" ")),
      minus_(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, 82, 0xffad, 0,
             QStringLiteral("-"))
{
    form_.show();
    // Connected after the window's own handler, so it sees the tick's outcome.
    QObject::connect(&form_.Timer1.Timer(), &QTimer::timeout, &form_, [this] { AfterTick(); });
}

void WindowSubject::Prepare(std::uint32_t Interval)
{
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
    // Prepare starts no game when the interval is already long enough, so the first resume may
    // have to.
    if (started_) {
        form_.Timer1.SetEnabled(true);
    } else {
        PressSpace();
    }
}

void WindowSubject::Pause()
{
    form_.Timer1.SetEnabled(false);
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
    if (!form_.Timer1.Enabled()) {
        ++Restarts;
        PressSpace();
    }
}

} // namespace winbench
