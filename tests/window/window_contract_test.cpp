// The window's field, clock and main window against the contracts every field, clock and main
// window meets.
#include "duel/key_codes.h"
#include "subjects.h"
#include "window/image_field.h"
#include "window/timer_clock.h"
#include "window/unit1.h"

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The scheme is the application's palette, as the desktop's theme sets it.
class ImageFieldSubject final : public contract::WindowFieldSubject<window::ImageField> {
public:
    ImageFieldSubject() : palette_(QGuiApplication::palette()) { field_.FirstField(); }
    ~ImageFieldSubject() override { QGuiApplication::setPalette(palette_); }
    ImageFieldSubject(const ImageFieldSubject&) = delete;
    ImageFieldSubject& operator=(const ImageFieldSubject&) = delete;

    bool UseWindowTextColour(duel::TColor Colour) override
    {
        QPalette Scheme = palette_;
        Scheme.setColor(QPalette::WindowText, QColor::fromRgb(window::ImageField::ToQRgb(Colour)));
        QGuiApplication::setPalette(Scheme);
        return true;
    }

private:
    const QPalette palette_;
};

// Qt starts no timer for an object that lives in no thread: a timer handed to none is refused
// as Qt refuses one, with a warning, and handed back to this thread it starts again.
void MoveToNoThread(QTimer& Timer)
{
    Timer.moveToThread(nullptr);
}

bool MoveBackHere(QTimer& Timer)
{
    Timer.moveToThread(QThread::currentThread());
    EXPECT_EQ(Timer.thread(), QThread::currentThread());
    // A timer that ran when it was handed away went with a queued call that carries its old
    // registration: delivered now, it frees what it carries. (That old registration's calls
    // are not the QTimer's own any more: it ignores them.)
    QCoreApplication::sendPostedEvents(&Timer, QEvent::MetaCall);
    return true;
}

class TimerClockSubject final : public contract::PlatformClockSubject<window::TimerClock> {
public:
    void RefuseTimers() override { MoveToNoThread(clock_.Timer()); }
    bool GiveTimersAgain() override { return MoveBackHere(clock_.Timer()); }
};

// The main window, shown, with keys as the key events the window system sends it.
class FormSubject final : public contract::FormUnderTest, public QObject {
public:
    FormSubject()
    {
        form_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
        QCoreApplication::processEvents();
        form_.Image1->installEventFilter(this);
    }

    const duel::FieldCanvas& Field() override { return form_.Image1->Canvas(); }
    const duel::TickClock& Clock() override { return form_.Timer1; }
    duel::Duel& Game() override { return form_.Game; }
    bool TimerRuns() override { return form_.Timer1.TimerRuns(); }
    void RefuseTimers() override { MoveToNoThread(form_.Timer1.Timer()); }
    bool GiveTimersAgain() override { return MoveBackHere(form_.Timer1.Timer()); }

    void PressKey(std::uint16_t VirtualKey) override
    {
        // A box opened by the key runs its own event loop, which answers it.
        QTimer Answer;
        Answer.setSingleShot(true);
        QObject::connect(&Answer, &QTimer::timeout, [this] {
            if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes_.push_back({Box->windowTitle().toStdString(), Box->text().toStdString(),
                                  Box->standardButtons() == QMessageBox::Ok});
                Box->button(QMessageBox::Ok)->click();
            }
        });
        Answer.start(0);
        const KeyEvent Key = KeyEventFor(VirtualKey);
        QKeyEvent Event(QEvent::KeyPress, Key.Key, Key.Modifiers, Key.Text);
        QCoreApplication::sendEvent(&form_, &Event);
    }
    void TimerFires() override { form_.Timer1Timer(); }

    std::vector<contract::ErrorBoxSeen> TakeErrorBoxes() override
    {
        return std::exchange(boxes_, {});
    }
    std::vector<duel::FieldRect> TakeRepainted() override { return std::exchange(repainted_, {}); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) {
            for (const QRect& Area : static_cast<QPaintEvent*>(Event)->region()) {
                repainted_.push_back({Area.x(), Area.y(), Area.width(), Area.height()});
            }
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    struct KeyEvent {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QString Text;
    };
    static KeyEvent KeyEventFor(std::uint16_t VirtualKey)
    {
        switch (VirtualKey) {
        case duel::VK_SPACE: return {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")};
        case duel::VK_LEFT: return {Qt::Key_Left, Qt::NoModifier, {}};
        case duel::VK_UP: return {Qt::Key_Up, Qt::NoModifier, {}};
        case duel::VK_RIGHT: return {Qt::Key_Right, Qt::NoModifier, {}};
        case duel::VK_DOWN: return {Qt::Key_Down, Qt::NoModifier, {}};
        case duel::VK_ADD: return {Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+")};
        case duel::VK_SUBTRACT: return {Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-")};
        case duel::VK_RETURN: return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
        case duel::VK_ESCAPE: return {Qt::Key_Escape, Qt::NoModifier, {}};
        }
        // Letters are their own codes: Qt::Key_A is 'A'.
        return {VirtualKey, Qt::NoModifier, QString(QChar(VirtualKey)).toLower()};
    }

    window::TForm1 form_;
    std::vector<contract::ErrorBoxSeen> boxes_;
    std::vector<duel::FieldRect> repainted_;
};

} // namespace

namespace contract {

CONTRACT_WINDOW_FIELD_SUBJECT(ImageField, ImageFieldSubject);
INSTANTIATE_TEST_SUITE_P(TimerClock, ClockContract,
                         ::testing::Values(&Make<TimerClockSubject, ClockUnderTest>),
                         ClockSubjectName);
INSTANTIATE_TEST_SUITE_P(QtForm, FormContract, ::testing::Values(&Make<FormSubject, FormUnderTest>),
                         FormSubjectName);

} // namespace contract

// Timers need an event loop's thread, texts outside the program's own a font, and the main
// window widgets. Offscreen unless told otherwise, also when ctest lists the tests.
int main(int Argc, char** Argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication Application(Argc, Argv);
    ::testing::InitGoogleTest(&Argc, Argv);
    return RUN_ALL_TESTS();
}
