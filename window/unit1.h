#pragma once

#include "duel/game.h"
#include "window/field_view.h"
#include "window/timer_clock.h"

#include <QWidget>
#include <cstdint>

class QKeyEvent;
class QResizeEvent;
class QScrollArea;

namespace window {

// The main window: the field in a scroll area, the clock, and the duel they drive.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* Parent = nullptr);

    QScrollArea* ScrollBox;
    FieldView* Image1;
    TimerClock Timer1;
    duel::Duel Game;

    // Runs once, at the end of construction, before the window is first shown.
    void FormCreate();
    void FormKeyDown(QKeyEvent* Key);
    // A key of the game (a virtual-key code) from the keyboard or a pad.
    void KeyDown(std::uint16_t VirtualKey);
    void Timer1Timer();
    void ShowTitle();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
};

} // namespace window
