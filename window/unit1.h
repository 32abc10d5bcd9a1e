#pragma once

#include "program/shared_form.h"
#include "window/field_view.h"
#include "window/pad_reader.h"
#include "window/timer_clock.h"

#include <QWidget>
#include <string_view>

class QKeyEvent;
class QResizeEvent;
class QScrollArea;

namespace window {

// The main window: the field in a scroll area, the clock, the pads, and the shared form they
// give the duel to.
class TForm1 : public QWidget, public program::FormPlatform {
    Q_OBJECT

public:
    explicit TForm1(QWidget* Parent = nullptr);

    QScrollArea* ScrollBox;
    FieldView* Image1;
    TimerClock Timer1;
    program::SharedForm Shared;
    // Gamepads beside the keyboard; without SDL's pads, the keyboard alone.
    PadReader Pads;

    // Runs once, at the end of construction, before the window is first shown.
    void FormCreate();
    void FormKeyDown(QKeyEvent* Key);
    void Timer1Timer();

    bool IsActive() const override { return isActiveWindow(); }
    void ShowErrorBox(std::string_view Caption, std::string_view Message) override;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
};

} // namespace window
