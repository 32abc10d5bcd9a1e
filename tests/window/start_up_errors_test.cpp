/*
 * Checks the text a program prints when its Qt window cannot start, the early check for a missing
 * display, and the search for platform plugins. Most tests are tables: a slot ending in _data
 * fills rows, and QtTest runs the slot of the same name once for each row. The failure-line rows
 * pass made-up plugin states, so they need no broken Qt install. The display and platform-list
 * tests instead change real environment variables through a scoped guard, which puts the old
 * values back before the next row.
 */
#include "window/start_up_errors.h"

#include <QTest>
#include <string>
#include <vector>

namespace {

using Plugins = std::vector<window::PlatformPlugin>;
using Found = window::PlatformPlugin::Found;

// Sets an environment variable while it lives (empty: unset).
class Environment {
public:
    // The old value is read in the initialiser list, before the body overwrites the variable; the
    // destructor has nothing else to restore from.
    Environment(const char* Name, const QByteArray& Value) : name_(Name), before_(qgetenv(Name))
    {
        Set(Value);
    }
    ~Environment() { Set(before_); }
    // A copy would restore the variable a second time, possibly while another guard is still meant
    // to hold it.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    void Set(const QByteArray& Value)
    {
        // qgetenv returns an empty array for an unset variable, so this one test also serves the
        // restore: what was unset before is unset again, not left as an empty string.
        if (Value.isEmpty()) {
            qunsetenv(name_);
        } else {
            qputenv(name_, Value);
        }
    }

    // Only the pointer is kept, so the name must outlive the guard; the callers pass string
    // literals.
    const char* name_;
    QByteArray before_;
};

// Builds one row's plugin. LoaderSaid stays empty where the loader gave no reason, and is read as
// UTF-8.
window::PlatformPlugin Plugin(const char* Name, Found State, const char* LoaderSaid = "")
{
    return {QLatin1String(Name), State, QString::fromUtf8(LoaderSaid)};
}

} // namespace

// QtTest keeps table values by meta-type, so the vector must be declared as one before addColumn
// and QFETCH can use it. The macro specialises a Qt template and therefore stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Plugins)

class StartUpErrorsTest : public QObject {
    Q_OBJECT

private slots:
    void SaysWhyTheStartFailed_data()
    {
        // The platforms Qt was to try, as this machine has them.
        QTest::addColumn<Plugins>("Tried");
        QTest::addColumn<QString>("Fatal");
        // The QApplication was made: the platform plugin had started.
        QTest::addColumn<bool>("PlatformUp");
        QTest::addColumn<QString>("Line");
        const QString NoDisplay =
            QStringLiteral("Зорвени: нет доступного дисплея, окно открыть негде.");
        // What Qt says, whatever its words: the line never depends on them.
        const QString QtSays = QStringLiteral("Qt's own words\non two lines.");

        QTest::newRow("X11, no server")
            << Plugins{Plugin("xcb", Found::Loads)} << QtSays << false << NoDisplay;
        // The name here is wayland-egl, not plain wayland: the variant too has to count as a
        // platform that needs a display.
        QTest::newRow("Wayland, no compositor")
            << Plugins{Plugin("wayland-egl", Found::Loads)} << QtSays << false << NoDisplay;
        // With no loader text the line ends in a full stop after the verb; the next row has a
        // reason, which follows a colon and gets no full stop added.
        QTest::newRow("no such plugin")
            << Plugins{Plugin("nosuchplugin", Found::Missing)} << QtSays << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «nosuchplugin» не загрузился.");
        QTest::newRow("a plugin library that will not load")
            << Plugins{Plugin("xcb", Found::WillNotLoad,
                              "Cannot load library /usr/lib/qt6/plugins/platforms/libqxcb.so: "
                              "(libxcb-cursor.so.0: cannot open shared object file: No such "
                              "file or directory)")}
            << QtSays << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «xcb» не загрузился: Cannot load "
                              "library /usr/lib/qt6/plugins/platforms/libqxcb.so: "
                              "(libxcb-cursor.so.0: cannot open shared object file: No such "
                              "file or directory)");
        // The line break inside the loader's text becomes one space: "library\nlibqbroken.so" is
        // expected as "library libqbroken.so".
        QTest::newRow("what the loader said, on one line")
            << Plugins{Plugin("broken", Found::WillNotLoad, "Cannot load library\nlibqbroken.so")}
            << QtSays << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «broken» не загрузился: Cannot "
                              "load library libqbroken.so");
        // The plugin loads, yet the platform is not up and eglfs is not a display case, so the
        // verb changes from "did not load" to "did not start".
        QTest::newRow("a plugin that loads but will not start")
            << Plugins{Plugin("eglfs", Found::Loads)} << QtSays << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «eglfs» не запустился.");
        // A broken install is said before the want of a display, wherever it stands in the list.
        QTest::newRow("a missing plugin before one without a display")
            << Plugins{Plugin("nosuch", Found::Missing), Plugin("xcb", Found::Loads)} << QtSays
            << false << QStringLiteral("Зорвени: платформенный модуль Qt «nosuch» не загрузился.");
        // The previous row's order turned round: the broken plugin is second here and still wins
        // over xcb, so taking the first entry of the list would fail.
        QTest::newRow("one without a display before a broken plugin")
            << Plugins{Plugin("xcb", Found::Loads), Plugin("broken", Found::WillNotLoad, "gone")}
            << QtSays << false
            << QStringLiteral("Зорвени: платформенный модуль Qt «broken» не загрузился: gone");
        // A plugin that needs no display is not to blame when another had none.
        QTest::newRow("one that will not start before one without a display")
            << Plugins{Plugin("eglfs", Found::Loads), Plugin("xcb", Found::Loads)} << QtSays
            << false << NoDisplay;
        // Both entries are equally to blame, so list order decides: eglfs is named and linuxfb is
        // not.
        QTest::newRow("the first of those that will not start")
            << Plugins{Plugin("eglfs", Found::Loads), Plugin("linuxfb", Found::Loads)} << QtSays
            << false << QStringLiteral("Зорвени: платформенный модуль Qt «eglfs» не запустился.");
        QTest::newRow("no platform to blame: Qt's message, on one line")
            << Plugins{} << QStringLiteral("Something\nbroke.") << false
            << QStringLiteral("Зорвени: Qt не запустился: Something broke.");
        // Once the platform is up, no plugin is to blame: a failing assertion while the window
        // is made is Qt's message as it stands.
        QTest::newRow("a fatal error after the platform started")
            << Plugins{Plugin("nosuch", Found::Missing)}
            << QStringLiteral("ASSERT: \"image_.bytesPerLine() == RowBytes\" in file "
                              "window/image_field.cpp, line 40")
            << true
            << QStringLiteral("Зорвени: окно не открылось: ASSERT: \"image_.bytesPerLine() == "
                              "RowBytes\" in file window/image_field.cpp, line 40");
    }

    void SaysWhyTheStartFailed()
    {
        // QFETCH finds a column by the variable's name and type, so both must match the addColumn
        // calls of the _data slot.
        QFETCH(Plugins, Tried);
        QFETCH(QString, Fatal);
        QFETCH(bool, PlatformUp);
        QFETCH(QString, Line);
        QCOMPARE(
            QString::fromStdString(window::StartUpErrors::FailureLine(Tried, Fatal, PlatformUp)),
            Line);
    }

    // Said before Qt starts only when no platform Qt would try has a display to connect to.
    void SeesAPlainlyMissingDisplay_data()
    {
        QTest::addColumn<QByteArray>("Platform");
        QTest::addColumn<QByteArray>("XDisplay");
        QTest::addColumn<QByteArray>("WaylandDisplay");
        QTest::addColumn<bool>("Missing");
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << true;
        QTest::newRow("X11 named, no DISPLAY")
            << QByteArray("xcb") << QByteArray() << QByteArray() << true;
        QTest::newRow("an X display") << QByteArray() << QByteArray(":0") << QByteArray() << false;
        QTest::newRow("a Wayland display")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << false;
        // Qt's Wayland plugin has a display of its own to try (wayland-0).
        QTest::newRow("Wayland named")
            << QByteArray("wayland") << QByteArray() << QByteArray() << false;
        QTest::newRow("a platform without a display")
            << QByteArray("offscreen") << QByteArray() << QByteArray() << false;
    }

    void SeesAPlainlyMissingDisplay()
    {
        QFETCH(QByteArray, Platform);
        QFETCH(QByteArray, XDisplay);
        QFETCH(QByteArray, WaylandDisplay);
        QFETCH(bool, Missing);
        // All three variables are set for each row, the empty ones unset, so a DISPLAY from the
        // machine running the tests cannot decide the result. The guards live to the end of the
        // slot and restore even when QCOMPARE returns early.
        const Environment Given[] = {{"QT_QPA_PLATFORM", Platform},
                                     {"DISPLAY", XDisplay},
                                     {"WAYLAND_DISPLAY", WaylandDisplay}};
        QCOMPARE(window::StartUpErrors::NoDisplayGiven(), Missing);
    }

    // Qt's order, each platform without its options.
    void KnowsThePlatformsQtTries_data()
    {
        QTest::addColumn<QByteArray>("Platform");
        QTest::addColumn<QStringList>("Tried");
        QTest::newRow("nothing set") << QByteArray() << QStringList{"xcb"};
        QTest::newRow("one") << QByteArray("wayland") << QStringList{"wayland"};
        QTest::newRow("a list") << QByteArray("wayland;xcb") << QStringList{"wayland", "xcb"};
        // Options are cut at the first colon and the empty entry between the two semicolons is
        // dropped: "linuxfb:fb=/dev/fb1:size=800x600" gives "linuxfb", then comes "offscreen".
        QTest::newRow("with options") << QByteArray("linuxfb:fb=/dev/fb1:size=800x600;;offscreen")
                                      << QStringList{"linuxfb", "offscreen"};
    }

    void KnowsThePlatformsQtTries()
    {
        QFETCH(QByteArray, Platform);
        QFETCH(QStringList, Tried);
        // The guard needs a name: an unnamed temporary would restore the variable before the next
        // statement reads it.
        const Environment Given("QT_QPA_PLATFORM", Platform);
        QCOMPARE(window::PlatformsToTry(), Tried);
    }

    // On this machine's Qt: the offscreen platform the tests run on is there and loads.
    void FindsThePlatformPlugins()
    {
        // The local Found hides the alias of the same name, but a name before :: is looked up
        // among types and namespaces only, so Found::Loads below still means the enumerator.
        const Plugins Found = window::FindPlatformPlugins({"offscreen", "OffScreen", "nosuch"});
        // QCOMPARE leaves the slot on a mismatch, so the indexing below stays within the vector.
        QCOMPARE(Found.size(), 3U);
        QCOMPARE(Found[0].State, Found::Loads);
        // "OffScreen" must be found like "offscreen": letter case does not matter in a plugin's
        // name.
        QCOMPARE(Found[1].State, Found::Loads);
        QCOMPARE(Found[2].State, Found::Missing);
        // A missing plugin keeps its place and its name in the result, which the failure line
        // needs in order to name it.
        QCOMPARE(Found[2].Name, QStringLiteral("nosuch"));
    }
};

// The guiless main makes a QCoreApplication, which starts no platform plugin, so the tests can
// change QT_QPA_PLATFORM freely and run without a display.
QTEST_GUILESS_MAIN(StartUpErrorsTest)
#include "start_up_errors_test.moc"
