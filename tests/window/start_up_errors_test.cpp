/*
 * Checks the two answers StartUpErrors gives about a start that fails: FailureLine, which makes
 * one line for the user out of the messages Qt logged, its fatal text and whether the platform was
 * up, and NoDisplayGiven, which reads the environment. FailureLine gets its messages as plain
 * values, so no plugin has to fail for real. NoDisplayGiven is run with three environment
 * variables replaced for the length of the call. Both tests take their cases from the data
 * function beside them.
 */
#include "window/start_up_errors.h"

#include <QTest>
#include <string>
#include <vector>

// The messages as Qt 6 gives them on the way to each failure (with the loader's debug messages,
// which the guard turns on).
namespace {

using Held = std::vector<window::StartUpErrors::Message>;

// This text is the same whichever plugin failed and gives no cause, so the rows that pass it
// expect a line built from the held messages instead.
const QString NoPluginFatal = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "eglfs, linuxfb, minimal, offscreen, wayland, xcb.");

// It names the plugin but not the reason. In the rows it follows the message that holds the
// reason, so the order within Held matters.
window::StartUpErrors::Message FoundButNotLoaded(const char* Plugin)
{
    return {QtInfoMsg, "qt.qpa.plugin",
            QStringLiteral("Could not load the Qt platform plugin \"%1\" in \"\" even though it "
                           "was found.")
                .arg(QLatin1String(Plugin))};
}

// Unlike the message above, this one is itself the reason, and the expected lines quote it whole
// after the colon.
window::StartUpErrors::Message NotFound(const char* Plugin)
{
    return {QtWarningMsg, "qt.qpa.plugin",
            QStringLiteral("Could not find the Qt platform plugin \"%1\" in \"\"")
                .arg(QLatin1String(Plugin))};
}

} // namespace

// Lets the test table carry a Held in a column and QFETCH take it out again. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Held)

class StartUpErrorsTest : public QObject {
    Q_OBJECT

private slots:
    void SaysWhyTheStartFailed_data()
    {
        QTest::addColumn<Held>("Messages");
        QTest::addColumn<QString>("Fatal");
        // The QApplication was made: the platform plugin had started.
        QTest::addColumn<bool>("PlatformUp");
        QTest::addColumn<QString>("Line");
        const QString NoDisplay =
            QStringLiteral("Зорвени: нет доступного дисплея, окно открыть негде.");

        QTest::newRow("X11, no server")
            << Held{{QtWarningMsg, "qt.qpa.xcb", QStringLiteral("could not connect to display ")},
                    FoundButNotLoaded("xcb")}
            << NoPluginFatal << false << NoDisplay;
        // The Wayland failure comes under the category "default" and as critical, yet must give
        // the same line as the X11 one.
        QTest::newRow("Wayland, no compositor")
            << Held{{QtCriticalMsg, "default",
                     QStringLiteral("Failed to create wl_display (No such file or directory)")},
                    FoundButNotLoaded("wayland")}
            << NoPluginFatal << false << NoDisplay;
        QTest::newRow("no such plugin")
            << Held{NotFound("nosuchplugin")} << NoPluginFatal << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «nosuchplugin» не загрузился: "
                              "Could not find the Qt platform plugin \"nosuchplugin\" in \"\"");
        // Two plugins fail here. The one that is missing is reported, not the lack of a display,
        // since a display alone would not mend it.
        QTest::newRow("a missing plugin before one without a display")
            << Held{NotFound("nosuch"),
                    {QtWarningMsg, "qt.qpa.xcb", QStringLiteral("could not connect to display ")},
                    FoundButNotLoaded("xcb")}
            << NoPluginFatal << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «nosuch» не загрузился: "
                              "Could not find the Qt platform plugin \"nosuch\" in \"\"");
        // The reason comes from the loader's debug message, without its leading quoted path and
        // "cannot load:"; the line starts again at "Cannot load library".
        QTest::newRow("a plugin library that will not load")
            << Held{{QtDebugMsg, "qt.core.library",
                     QStringLiteral("\"/usr/lib/qt6/plugins/platforms/libqxcb.so\" cannot load: "
                                    "Cannot load library /usr/lib/qt6/plugins/platforms/"
                                    "libqxcb.so: (libxcb-cursor.so.0: cannot open shared object "
                                    "file: No such file or directory)")},
                    FoundButNotLoaded("xcb")}
            << NoPluginFatal << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «xcb» не загрузился: Cannot load "
                              "library /usr/lib/qt6/plugins/platforms/libqxcb.so: "
                              "(libxcb-cursor.so.0: cannot open shared object file: No such "
                              "file or directory)");
        // The library did load, so the wording changes from "не загрузился" to "не запустился",
        // and the warning before the plugin's message is given as the cause.
        QTest::newRow("a plugin that loads but will not start")
            << Held{{QtWarningMsg, "qt.qpa.egldeviceintegration",
                     QStringLiteral("EGL Error : Could not create the egl surface")},
                    FoundButNotLoaded("eglfs")}
            << NoPluginFatal << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «eglfs» не запустился: EGL Error "
                              ": Could not create the egl surface");
        // The reverse order of the earlier pair: the broken plugin is still the one named, so its
        // place in the list does not decide.
        QTest::newRow("one without a display before a broken plugin")
            << Held{{QtWarningMsg, "qt.qpa.xcb", QStringLiteral("could not connect to display ")},
                    FoundButNotLoaded("xcb"),
                    NotFound("nosuch")}
            << NoPluginFatal << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «nosuch» не загрузился: "
                              "Could not find the Qt platform plugin \"nosuch\" in \"\"");
        // No plugin named as failed: a plugin that ended the start itself is Qt's failure.
        QTest::newRow("a plugin that ends the start itself")
            << Held{} << QStringLiteral("Could not find DRM device!") << false
            << QStringLiteral("Зорвени: Qt не запустился: Could not find DRM device!");
        // The line break inside the fatal text becomes a space, so that the result stays one line.
        QTest::newRow("any other fatal error, on one line")
            << Held{} << QStringLiteral("Something\nbroke.") << false
            << QStringLiteral("Зорвени: Qt не запустился: Something broke.");
        // Once the platform is up, the plugin tried last is not to blame: a failing assertion
        // while the window is made is Qt's message as it stands.
        QTest::newRow("a fatal error after the platform started")
            << Held{{QtWarningMsg, "default", QStringLiteral("an earlier warning")}}
            << QStringLiteral("ASSERT: \"image_.bytesPerLine() == RowBytes\" in file "
                              "window/image_field.cpp, line 40")
            << true
            << QStringLiteral("Зорвени: окно не открылось: ASSERT: \"image_.bytesPerLine() == "
                              "RowBytes\" in file window/image_field.cpp, line 40");
    }

    void SaysWhyTheStartFailed()
    {
        QFETCH(Held, Messages);
        QFETCH(QString, Fatal);
        QFETCH(bool, PlatformUp);
        QFETCH(QString, Line);
        // FailureLine returns a std::string; fromStdString reads it as UTF-8, which the Russian
        // text needs.
        QCOMPARE(
            QString::fromStdString(window::StartUpErrors::FailureLine(Messages, Fatal, PlatformUp)),
            Line);
    }

    // Said before Qt starts only when no platform Qt would try has a display to connect to.
    void SeesAPlainlyMissingDisplay_data()
    {
        // An empty value in a row stands for a variable that names nothing; the test body still
        // puts it into the environment.
        QTest::addColumn<QByteArray>("Platform");
        QTest::addColumn<QByteArray>("XDisplay");
        QTest::addColumn<QByteArray>("WaylandDisplay");
        QTest::addColumn<bool>("Missing");
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << true;
        // Naming xcb does not help without an X display to connect to.
        QTest::newRow("X11 named, no DISPLAY")
            << QByteArray("xcb") << QByteArray() << QByteArray() << true;
        QTest::newRow("an X display") << QByteArray() << QByteArray(":0") << QByteArray() << false;
        QTest::newRow("a Wayland display")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << false;
        // Qt's Wayland plugin has a display of its own to try (wayland-0).
        QTest::newRow("Wayland named")
            << QByteArray("wayland") << QByteArray() << QByteArray() << false;
        // The offscreen platform draws to no display, so none can be missing.
        QTest::newRow("a platform without a display")
            << QByteArray("offscreen") << QByteArray() << QByteArray() << false;
    }

    void SeesAPlainlyMissingDisplay()
    {
        QFETCH(QByteArray, Platform);
        QFETCH(QByteArray, XDisplay);
        QFETCH(QByteArray, WaylandDisplay);
        QFETCH(bool, Missing);
        // Names and Values go by the same index: entry 0 is the platform, 1 the X display, 2 the
        // Wayland one.
        const QByteArray Names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
        const QByteArray Values[] = {Platform, XDisplay, WaylandDisplay};
        QByteArray Before[3];
        for (int K = 0; K < 3; ++K) {
            Before[K] = qgetenv(Names[K]);
            qputenv(Names[K], Values[K]);
        }
        // The answer is kept and compared only after the loop below has put the old values back,
        // because a failing QCOMPARE returns from the function at once.
        const bool Seen = window::StartUpErrors::NoDisplayGiven();
        for (int K = 0; K < 3; ++K) {
            qputenv(Names[K], Before[K]);
        }
        QCOMPARE(Seen, Missing);
    }
};

// The guiless main makes no QGuiApplication, so no platform plugin is loaded and the changed
// variables do not disturb the test's own run.
QTEST_GUILESS_MAIN(StartUpErrorsTest)
#include "start_up_errors_test.moc"
