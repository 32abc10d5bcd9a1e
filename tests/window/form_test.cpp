/*
 * Drives the Qt main window through its public parts and a real window system: stored geometry and
 * flags, repainting, scroll bars, key handling and ticking while minimized. Each test builds its
 * own window::TForm1, so no game or timer state passes between them. Keys go either straight to
 * FormKeyDown, which needs no shown window, or through the QWindow, which needs an active one.
 * Paint tests first let pending paints run and only then attach a PaintRecorder to Image1, so that
 * what it records comes from the step under test.
 */
#include "duel/duel.h"
#include "program/form_settings.h"
#include "text_pixels.h"
#include "window/unit1.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cstdint>
#include <vector>

namespace {

constexpr QRect FieldRect = window::ImageField::ToQRect(duel::WholeField);

class PaintRecorder : public QObject {
public:
    // The bounding rectangle of each paint, index for index with Regions. Two lone pixels at (145,
    // 30) and (145, 260) give a strip 1 wide and 231 high here, but stay two separate pixels in
    // Regions.
    std::vector<QRect> Rects;
    std::vector<QRegion> Regions;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) {
            Rects.push_back(static_cast<QPaintEvent*>(Event)->rect());
            Regions.push_back(static_cast<QPaintEvent*>(Event)->region());
        }
        // The base filter returns false, so the watched widget still gets the event and paints as
        // usual.
        return QObject::eventFilter(Watched, Event);
    }
};

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the display name is set before any Form is
    // built.
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("Зорвени")); }

    void HasItsStoredSettings()
    {
        window::TForm1 Form;
        // Checked before show() and again after it, since a window manager may place a new window
        // elsewhere.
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
        // The form takes the focus and the scroll box refuses it; a focused scroll area would use
        // the arrow keys to scroll.
        QCOMPARE(Form.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(Form.ScrollBox->focusPolicy(), Qt::NoFocus);
    }

    void SpaceShowsTheTwoStartPixels()
    {
        window::TForm1 Form;
        QKeyEvent Space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        Form.FormKeyDown(&Space);
        const window::ImageField& Field = Form.Image1->Canvas();
        QCOMPARE(Field.ReadPixel(145, 29), duel::clRed);
        QCOMPARE(Field.ReadPixel(145, 261), duel::clGreen);
        // All other pixels are white, so the two start pixels are the only thing left on the
        // field.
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
        // Runs the paints the exposure queued, so the first one recorded is the one PaintPixel
        // causes.
        QCoreApplication::processEvents();
        PaintRecorder Recorder;
        Form.Image1->installEventFilter(&Recorder);
        Form.Image1->Canvas().PaintPixel(40, 70, duel::clRed);
        // QTest::qWaitFor rather than QTRY_*: Qt 6.8's QTRY_* narrow their timeout to int in
        // the test's own code, which -Wconversion rejects.
        QVERIFY(QTest::qWaitFor([&Recorder] { return !Recorder.Rects.empty(); }));
        // In Image1's own coordinates, where a field pixel is a widget pixel; in the form's it
        // would be at (48, 78).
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
        // No events are processed between the tick and this count, so a paint that was merely
        // queued would give 0.
        QCOMPARE(Recorder.Regions.size(), std::size_t{1});
        // The riders' positions after the tick are the pixels it drew. The sum of regions keeps
        // them apart, so a paint of their common bounding rectangle does not match.
        const QRegion Expected =
            QRegion(Form.Shared.Game.RedRider.X, Form.Shared.Game.RedRider.Y, 1, 1) +
            QRegion(Form.Shared.Game.GreenRider.X, Form.Shared.Game.GreenRider.Y, 1, 1);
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
        // The sheet needs 298 each way: the margin of 8 and the field's 290. The other side is 400
        // so that the bar which appears does not itself take the room the sheet needs and bring up
        // the second bar.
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
        // The window system may apply a resize late, and the bars are settled only at the final
        // size.
        if (!QTest::qWaitFor([&Form, Client] { return Form.size() == Client; })) {
            QCOMPARE(Form.size(), Client); // fails, showing the size it has
        }
        QCOMPARE(Form.ScrollBox->horizontalScrollBar()->isVisible(), Horizontal);
        QCOMPARE(Form.ScrollBox->verticalScrollBar()->isVisible(), Vertical);
        // The field keeps its size and scrolls under the bars.
        QCOMPARE(Form.Image1->size(), QSize(duel::FieldSize, duel::FieldSize));
        QScrollBar* Bar = Form.ScrollBox->verticalScrollBar();
        // Measured from the viewport, not the client area, because a horizontal bar takes some of
        // the height.
        QCOMPARE(Bar->maximum(),
                 Vertical ? program::SheetSize - Form.ScrollBox->viewport()->height() : 0);
        Bar->setValue(Bar->maximum());
        QCOMPARE(Form.Image1->mapTo(&Form, QPoint(0, 0)).y(), 8 - Bar->maximum());
    }

    // Through the window system's focus path: the arrows reach the duel and never scroll.
    void KeysReachTheWindowAndNeverScroll()
    {
        window::TForm1 Form;
        // Smaller than the sheet both ways, so both bars have room to move; otherwise their
        // staying at 0 would prove nothing.
        Form.resize(150, 120);
        Form.show();
        Form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Form));
        QScrollBar* Bar = Form.ScrollBox->verticalScrollBar();
        QScrollBar* Side = Form.ScrollBox->horizontalScrollBar();
        // Exists only once show() has made the native window. Keys sent to it are passed on to the
        // focus widget, as real ones are.
        QWindow* Window = Form.windowHandle();

        for (const Qt::Key Key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End}) {
            QTest::keyClick(Window, Key);
        }
        QCOMPARE(Bar->value(), 0);
        QCOMPARE(Side->value(), 0);

        QTest::keyClick(Window, Qt::Key_Space);
        QVERIFY(Form.Timer1.Enabled());
        // Alt held down does not keep an arrow from steering.
        QTest::keyClick(Window, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Form.Shared.Game.RedRider.Heading, duel::hdLeft);
        QTest::keyClick(Window, Qt::Key_D);
        QCOMPARE(Form.Shared.Game.GreenRider.Heading, duel::hdRight);
        QTest::keyClick(Window, Qt::Key_Down);
        QCOMPARE(Bar->value(), 0);
        QCOMPARE(Side->value(), 0);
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
        // No key steers the red rider, so it runs straight down from its start at 29: three ticks
        // bring it to 32 or beyond.
        QVERIFY(Form.Shared.Game.RedRider.Y >= duel::RedStart.Y + 3);
    }
};

// Makes the application object the widgets need, then runs the slots. The moc file is included
// below because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(FormTest)
#include "form_test.moc"
