#include "window/start_up_errors.h"

#include <QTest>
#include <string>
#include <vector>

// The messages as Qt 6 gives them on the way to each failure.
namespace {

using Held = std::vector<window::StartUpErrors::Message>;

const QString NoPluginFatal = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "eglfs, linuxfb, minimal, offscreen, wayland, xcb.");

window::StartUpErrors::Message Trying(const char* Plugin)
{
    return {QtDebugMsg, "qt.qpa.plugin",
            QStringLiteral("Attempting to load Qt platform plugin \"%1\" with arguments QList()")
                .arg(QLatin1String(Plugin))};
}

window::StartUpErrors::Message FoundButNotLoaded(const char* Plugin)
{
    return {QtInfoMsg, "qt.qpa.plugin",
            QStringLiteral("Could not load the Qt platform plugin \"%1\" in \"\" even though it "
                           "was found.")
                .arg(QLatin1String(Plugin))};
}

window::StartUpErrors::Message NotFound(const char* Plugin)
{
    return {QtWarningMsg, "qt.qpa.plugin",
            QStringLiteral("Could not find the Qt platform plugin \"%1\" in \"\"")
                .arg(QLatin1String(Plugin))};
}

} // namespace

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
            << Held{Trying("xcb"),
                    {QtWarningMsg, "qt.qpa.xcb", QStringLiteral("could not connect to display ")},
                    FoundButNotLoaded("xcb")}
            << NoPluginFatal << false << NoDisplay;
        QTest::newRow("Wayland, no compositor")
            << Held{Trying("wayland"),
                    {QtCriticalMsg, "default",
                     QStringLiteral("Failed to create wl_display (No such file or directory)")},
                    FoundButNotLoaded("wayland")}
            << NoPluginFatal << false << NoDisplay;
        QTest::newRow("a frame buffer without a screen")
            << Held{Trying("linuxfb"),
                    {QtWarningMsg, "default",
                     QStringLiteral("linuxfb: Failed to initialize screen")}}
            << QStringLiteral("Cannot create window: no screens available") << true << NoDisplay;
        QTest::newRow("no such plugin")
            << Held{Trying("nosuchplugin"), NotFound("nosuchplugin")} << NoPluginFatal << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «nosuchplugin» не загрузился: "
                              "Could not find the Qt platform plugin \"nosuchplugin\" in \"\"");
        QTest::newRow("a missing plugin before one without a display")
            << Held{Trying("nosuch"),
                    NotFound("nosuch"),
                    Trying("xcb"),
                    {QtWarningMsg, "qt.qpa.xcb", QStringLiteral("could not connect to display ")},
                    FoundButNotLoaded("xcb")}
            << NoPluginFatal << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «nosuch» не загрузился: "
                              "Could not find the Qt platform plugin \"nosuch\" in \"\"");
        QTest::newRow("a plugin library that will not load")
            << Held{Trying("xcb"),
                    {QtDebugMsg, "qt.core.library",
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
        QTest::newRow("a plugin that loads but will not start")
            << Held{Trying("eglfs"),
                    {QtWarningMsg, "qt.qpa.egldeviceintegration",
                     QStringLiteral("EGL Error : Could not create the egl surface")},
                    FoundButNotLoaded("eglfs")}
            << NoPluginFatal << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «eglfs» не запустился: EGL Error "
                              ": Could not create the egl surface");
        QTest::newRow("a plugin that ends the start itself")
            << Held{Trying("eglfs")} << QStringLiteral("Could not find DRM device!") << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «eglfs» не запустился: Could not "
                              "find DRM device!");
        QTest::newRow("any other fatal error, on one line")
            << Held{} << QStringLiteral("Something\nbroke.") << false
            << QStringLiteral("Зорвени: Qt не запустился: Something broke.");
        // Once the platform is up, the plugin tried last is not to blame: a failing assertion
        // while the window is made is Qt's message as it stands.
        QTest::newRow("a fatal error after the platform started")
            << Held{Trying("xcb"), {QtWarningMsg, "default", QStringLiteral("an earlier warning")}}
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
        QCOMPARE(
            QString::fromStdString(window::StartUpErrors::FailureLine(Messages, Fatal, PlatformUp)),
            Line);
    }
};

QTEST_GUILESS_MAIN(StartUpErrorsTest)
#include "start_up_errors_test.moc"
