#include "duel/duel.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"
#include "program/form_settings.h"
#include "render/font_mask.h"
#include "text_pixels.h"
#include "tolerated_warning.h"
#include "window/unit1.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr QRect FieldRect = window::ImageField::ToQRect(duel::WholeField);

QRect TextBox(std::int32_t X, std::int32_t Y, std::string_view Text)
{
    const QFontMetrics Metrics(render::TextMaskFont());
    const QString String = QString::fromUtf8(Text.data(), qsizetype(Text.size()));
    return QRect(X, Y, Metrics.horizontalAdvance(String), Metrics.height()) & FieldRect;
}

struct KeyPress {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    std::uint16_t VirtualKey;
};

// One letter of a script is one key, as the offscreen platform delivers it.
KeyPress ScriptKey(QChar Letter)
{
    switch (Letter.unicode()) {
    case ' ': return {Qt::Key_Space, Qt::NoModifier, duel::VK_SPACE};
    case 'L': return {Qt::Key_Left, Qt::NoModifier, duel::VK_LEFT};
    case 'U': return {Qt::Key_Up, Qt::NoModifier, duel::VK_UP};
    case 'R': return {Qt::Key_Right, Qt::NoModifier, duel::VK_RIGHT};
    case 'D': return {Qt::Key_Down, Qt::NoModifier, duel::VK_DOWN};
    case 'w': return {Qt::Key_W, Qt::NoModifier, duel::VK_W};
    case 'a': return {Qt::Key_A, Qt::NoModifier, duel::VK_A};
    case 's': return {Qt::Key_S, Qt::NoModifier, duel::VK_S};
    case 'd': return {Qt::Key_D, Qt::NoModifier, duel::VK_D};
    case u'ц': return {0x426, Qt::NoModifier, duel::VK_W};
    case u'ф': return {0x424, Qt::NoModifier, duel::VK_A};
    case u'ы': return {0x42B, Qt::NoModifier, duel::VK_S};
    case u'в': return {0x412, Qt::NoModifier, duel::VK_D};
    case '+': return {Qt::Key_Plus, Qt::KeypadModifier, duel::VK_ADD};
    case '-': return {Qt::Key_Minus, Qt::KeypadModifier, duel::VK_SUBTRACT};
    case '=': return {Qt::Key_Equal, Qt::NoModifier, 0};
    }
    return {Qt::Key_unknown, Qt::NoModifier, 0};
}

// Plays a script on the window through its handlers and on the headless duel side by side:
// letters are keys, a number is that many ticks (fewer if the game ends first).
void Play(window::TForm1& Form, duel::Duel& Reference, const duel::TickClock& ReferenceClock,
          const QString& Script)
{
    for (const QString& Step : Script.split(QLatin1Char('|'))) {
        bool IsNumber = false;
        const int Ticks = Step.toInt(&IsNumber);
        if (IsNumber) {
            for (int Tick = 0; Tick < Ticks && ReferenceClock.Enabled(); ++Tick) {
                Form.Timer1Timer();
                Reference.Tick();
            }
            continue;
        }
        for (const QChar Letter : Step) {
            const KeyPress Press = ScriptKey(Letter);
            QKeyEvent Event(QEvent::KeyPress, Press.Key, Press.Modifiers, QString(Letter));
            Form.FormKeyDown(&Event);
            Reference.KeyDown(Press.VirtualKey);
        }
    }
}

// What the error box showed; filled in when it is answered with OK.
struct ErrorBoxSeen {
    QString Caption;
    QString Text;
    QMessageBox::StandardButtons Buttons;

    bool operator==(const ErrorBoxSeen&) const = default;
};

char* toString(const ErrorBoxSeen& Seen)
{
    return QTest::toString(QStringLiteral("\"%1\" under \"%2\", buttons %3")
                               .arg(Seen.Text, Seen.Caption)
                               .arg(Seen.Buttons.toInt(), 0, 16));
}

// The box of a refused timer: the message under the application's title, with OK.
const ErrorBoxSeen NoTimerBox{QStringLiteral("Зорвени"),
                              QStringLiteral("Недостаточно доступных таймеров"), QMessageBox::Ok};

// Reads and closes the next modal error box from the event loop that runs while it is open.
void AnswerTheErrorBox(QObject* Context, ErrorBoxSeen& Seen)
{
    QTimer::singleShot(0, Context, [&Seen] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(Box != nullptr);
        Seen = {Box->windowTitle(), Box->text(), Box->standardButtons()};
        Box->button(QMessageBox::Ok)->click();
    });
}

// Hands the clock's timer to a thread that never runs: a timer owned by another thread
// cannot be started from this one, so the next timer the clock asks for is refused. Qt warns
// about the start; the stop that follows Qt 6.4 warns about too, Qt 6.8 not: the caller holds
// a ToleratedWarning for it.
void RefuseTimers(window::TForm1& Form, QThread& Elsewhere)
{
    Form.Timer1.Timer().moveToThread(&Elsewhere);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^QObject::startTimer: "));
}

void PressKey(window::TForm1& Form, QChar Letter)
{
    const KeyPress Press = ScriptKey(Letter);
    QKeyEvent Event(QEvent::KeyPress, Press.Key, Press.Modifiers, QString(Letter));
    Form.FormKeyDown(&Event);
}

class PaintRecorder : public QObject {
public:
    std::vector<QRect> Rects;
    std::vector<QRegion> Regions;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) {
            Rects.push_back(static_cast<QPaintEvent*>(Event)->rect());
            Regions.push_back(static_cast<QPaintEvent*>(Event)->region());
        }
        return QObject::eventFilter(Watched, Event);
    }
};

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("Зорвени")); }

    void HasItsStoredSettings()
    {
        window::TForm1 Form;
        QCOMPARE(Form.pos(), QPoint(283, 116));
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        QCOMPARE(Form.windowTitle(), QStringLiteral("Зорвени"));
        QCOMPARE(Form.pos(), QPoint(283, 116));
        QCOMPARE(Form.size(), QSize(307, 317));
        const Qt::WindowFlags Flags = Form.windowFlags();
        QVERIFY(Flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(Flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(Flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!Flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(Form.backgroundRole(), QPalette::Button);
        QCOMPARE(Form.Image1->size(), QSize(duel::FieldSize, duel::FieldSize));
        QCOMPARE(Form.Image1->mapTo(&Form, QPoint(0, 0)), QPoint(8, 8));
        QCOMPARE(Form.Timer1.Enabled(), false);
        QCOMPARE(Form.Timer1.Interval(), 1U);
        QCOMPARE(Form.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(Form.ScrollBox->focusPolicy(), Qt::NoFocus);
    }

    void PlaysWholeGamesLikeTheRules_data()
    {
        QTest::addColumn<QString>("Script");
        QTest::addColumn<bool>("Ends");
        QTest::newRow("space only") << " " << false;
        QTest::newRow("head-on") << " |400" << true;
        QTest::newRow("red turns and wraps") << " |20|L|600" << true;
        QTest::newRow("green steers, Russian layout") << " |30|ф|5|ц|40|в|15|ц|400" << true;
        QTest::newRow("no reversing") << " |10|U|s|30|a|w|D|400" << true;
        QTest::newRow("speed keys") << " |+|-|-|-|=|10|+|5" << false;
        QTest::newRow("two games") << " |400| |25|R|d|400" << true;
        QTest::newRow("space mid-game restarts") << " |60|L| |10" << false;
    }

    void PlaysWholeGamesLikeTheRules()
    {
        QFETCH(QString, Script);
        QFETCH(bool, Ends);

        window::TForm1 Form;
        headless::MemoryField ReferenceField;
        headless::ManualClock ReferenceClock;
        duel::Duel Reference(ReferenceField, ReferenceClock);
        Play(Form, Reference, ReferenceClock, Script);

        QCOMPARE(Form.Timer1.Enabled(), ReferenceClock.Enabled());
        QCOMPARE(Form.Timer1.Enabled(), !Ends);
        QCOMPARE(Form.Timer1.Timer().isActive(), !Ends);
        QCOMPARE(Form.Timer1.Interval(), ReferenceClock.Interval());
        QCOMPARE(Form.Game.RedRider.X, Reference.RedRider.X);
        QCOMPARE(Form.Game.RedRider.Y, Reference.RedRider.Y);
        QCOMPARE(Form.Game.GreenRider.X, Reference.GreenRider.X);
        QCOMPARE(Form.Game.GreenRider.Y, Reference.GreenRider.Y);

        // Trails agree pixel for pixel; the window's texts stand where the rules put them.
        const window::ImageField& Field = Form.Image1->Canvas();
        for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
            for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
                const duel::TColor Expected = ReferenceField.ReadPixel(X, Y);
                const duel::TColor Actual = Field.ReadPixel(X, Y);
                if (duel::IsTrail(Expected) || duel::IsTrail(Actual)) {
                    QVERIFY2(Actual == Expected,
                             qPrintable(QStringLiteral("trail differs at %1,%2").arg(X).arg(Y)));
                }
            }
        }
        for (const headless::TextRun& Run : ReferenceField.Texts()) {
            QVERIFY(CountPixels(Field, TextBox(Run.X, Run.Y, Run.Text)).Black > 0);
        }
        if (!Ends) {
            QCOMPARE(CountPixels(Field, FieldRect).Black, 0);
        }
    }

    void SpaceShowsTheTwoStartPixels()
    {
        window::TForm1 Form;
        QKeyEvent Space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        Form.FormKeyDown(&Space);
        const window::ImageField& Field = Form.Image1->Canvas();
        QCOMPARE(Field.ReadPixel(145, 29), duel::clRed);
        QCOMPARE(Field.ReadPixel(145, 261), duel::clGreen);
        const PixelCensus All = CountPixels(Field, FieldRect);
        QCOMPARE(All.Other, 2);
        QCOMPARE(All.Black, 0);
        QVERIFY(Form.Timer1.Timer().isActive());
    }

    void RepaintsOnlyWhatChanged()
    {
        window::TForm1 Form;
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        QCoreApplication::processEvents();
        PaintRecorder Recorder;
        Form.Image1->installEventFilter(&Recorder);
        Form.Image1->Canvas().PaintPixel(40, 70, duel::clRed);
        // QTest::qWaitFor rather than QTRY_*: Qt 6.8's QTRY_* narrow their timeout to int in
        // the test's own code, which -Wconversion rejects.
        QVERIFY(QTest::qWaitFor([&Recorder] { return !Recorder.Rects.empty(); }));
        QCOMPARE(Recorder.Rects.front(), QRect(40, 70, 1, 1));
    }

    // A tick's two new pixels reach the screen during the tick, in one paint of just them,
    // and leave nothing queued behind.
    void ATickPaintsJustItsPixelsAtOnce()
    {
        window::TForm1 Form;
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        QKeyEvent Space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        Form.FormKeyDown(&Space);
        // Ticks come from here only.
        Form.Timer1.Timer().stop();
        QCoreApplication::processEvents();
        PaintRecorder Recorder;
        Form.Image1->installEventFilter(&Recorder);

        Form.Timer1Timer();
        QCOMPARE(Recorder.Regions.size(), std::size_t{1});
        const QRegion Expected = QRegion(Form.Game.RedRider.X, Form.Game.RedRider.Y, 1, 1) +
                                 QRegion(Form.Game.GreenRider.X, Form.Game.GreenRider.Y, 1, 1);
        QCOMPARE(Recorder.Regions.front(), Expected);
        QCoreApplication::processEvents();
        QCOMPARE(Recorder.Regions.size(), std::size_t{1});
    }

    void ScrollBarsBelowTheFieldAndMargin_data()
    {
        QTest::addColumn<QSize>("Client");
        QTest::addColumn<bool>("Horizontal");
        QTest::addColumn<bool>("Vertical");
        QTest::newRow("stored size") << QSize(307, 317) << false << false;
        QTest::newRow("just fits") << QSize(298, 298) << false << false;
        QTest::newRow("too narrow") << QSize(297, 400) << true << false;
        QTest::newRow("too low") << QSize(400, 297) << false << true;
        QTest::newRow("both") << QSize(150, 120) << true << true;
    }

    void ScrollBarsBelowTheFieldAndMargin()
    {
        QFETCH(QSize, Client);
        QFETCH(bool, Horizontal);
        QFETCH(bool, Vertical);
        window::TForm1 Form;
        Form.show();
        Form.resize(Client);
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        if (!QTest::qWaitFor([&Form, Client] { return Form.size() == Client; })) {
            QCOMPARE(Form.size(), Client); // fails, showing the size it has
        }
        QCOMPARE(Form.ScrollBox->horizontalScrollBar()->isVisible(), Horizontal);
        QCOMPARE(Form.ScrollBox->verticalScrollBar()->isVisible(), Vertical);
        // The field keeps its size and scrolls under the bars.
        QCOMPARE(Form.Image1->size(), QSize(duel::FieldSize, duel::FieldSize));
        QScrollBar* Bar = Form.ScrollBox->verticalScrollBar();
        QCOMPARE(Bar->maximum(),
                 Vertical ? program::SheetSize - Form.ScrollBox->viewport()->height() : 0);
        Bar->setValue(Bar->maximum());
        QCOMPARE(Form.Image1->mapTo(&Form, QPoint(0, 0)).y(), 8 - Bar->maximum());
    }

    // Through the window system's focus path: the arrows reach the duel and never scroll.
    void KeysReachTheWindowAndNeverScroll()
    {
        window::TForm1 Form;
        Form.resize(150, 120);
        Form.show();
        Form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Form));
        QScrollBar* Bar = Form.ScrollBox->verticalScrollBar();
        QScrollBar* Side = Form.ScrollBox->horizontalScrollBar();
        QWindow* Window = Form.windowHandle();

        for (const Qt::Key Key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End}) {
            QTest::keyClick(Window, Key);
        }
        QCOMPARE(Bar->value(), 0);
        QCOMPARE(Side->value(), 0);

        QTest::keyClick(Window, Qt::Key_Space);
        QVERIFY(Form.Timer1.Enabled());
        QTest::keyClick(Window, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Form.Game.RedRider.Heading, duel::hdLeft);
        QTest::keyClick(Window, Qt::Key_D);
        QCOMPARE(Form.Game.GreenRider.Heading, duel::hdRight);
        QTest::keyClick(Window, Qt::Key_Down);
        QCOMPARE(Bar->value(), 0);
        QCOMPARE(Side->value(), 0);
    }

    // A timer Qt itself refuses, where the form contract has the clock refuse one.
    void AQtRefusedTimerShowsTheErrorBoxAndGoesOn()
    {
        const ToleratedWarning Stop(QStringLiteral("QObject::killTimer: "));
        QThread Elsewhere;
        window::TForm1 Form;
        const QImage Title = Form.Image1->Canvas().Image().copy();
        RefuseTimers(Form, Elsewhere);

        ErrorBoxSeen Seen;
        AnswerTheErrorBox(this, Seen);
        PressKey(Form, QLatin1Char(' '));

        QCOMPARE(Seen, NoTimerBox);
        // The rest of the key was skipped: no game started, the title stays.
        QCOMPARE(Form.Timer1.Enabled(), false);
        QCOMPARE(Form.Image1->Canvas().Image(), Title);
    }

    void KeepsTickingWhileMinimized()
    {
        window::TForm1 Form;
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        Form.showMinimized();
        QSignalSpy Ticks(&Form.Timer1.Timer(), &QTimer::timeout);
        QKeyEvent Space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        Form.FormKeyDown(&Space);
        QVERIFY(QTest::qWaitFor([&Ticks] { return Ticks.count() >= 3; }));
        QVERIFY(Form.Game.RedRider.Y >= duel::RedStart.Y + 3);
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
