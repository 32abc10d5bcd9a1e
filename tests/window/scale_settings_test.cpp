// Qt's scale settings from the environment, rounded to whole factors before Qt reads them.
#include "window/scale_settings.h"

#include <QTest>

// Feeds WholeScaleSetting single values, then runs RoundScaleSettings on the process's own
// environment.
class ScaleSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void EveryFactorBecomesWhole_data()
    {
        QTest::addColumn<QByteArray>("Value");
        QTest::addColumn<QByteArray>("Whole");
        QTest::newRow("150 %") << QByteArray("1.5") << QByteArray("2");
        // Rounding is to the nearest whole, halves upwards: 1.25 gives 1, while 1.5 gives 2 and
        // 2.5 gives 3.
        QTest::newRow("125 %") << QByteArray("1.25") << QByteArray("1");
        QTest::newRow("already whole") << QByteArray("2") << QByteArray("2");
        QTest::newRow("below 1") << QByteArray("0.5") << QByteArray("1");
        // Parts between semicolons are rounded one by one and keep their order.
        QTest::newRow("one a screen") << QByteArray("1.5;1;2.5") << QByteArray("2;1;3");
        // The screen's name and the equals sign stay; only the number after them changes.
        QTest::newRow("by screen name")
            << QByteArray("HDMI-1=1.5;DP-1=1.25") << QByteArray("HDMI-1=2;DP-1=1");
        QTest::newRow("spaces") << QByteArray(" 1.75 ") << QByteArray("2");
        // A part without a number passes through as it is and does not keep the 1.5 after it from
        // becoming 2.
        QTest::newRow("not a number, left to Qt")
            << QByteArray("big;HDMI-1=;1.5") << QByteArray("big;HDMI-1=;2");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
    }

    void EveryFactorBecomesWhole()
    {
        QFETCH(QByteArray, Value);
        QFETCH(QByteArray, Whole);
        QCOMPARE(window::WholeScaleSetting(Value), Whole);
    }

    void BothSettingsAreRoundedInTheEnvironment()
    {
        qputenv("QT_SCALE_FACTOR", "1.5");
        qputenv("QT_SCREEN_SCALE_FACTORS", "VGA-1=1.5");
        window::RoundScaleSettings();
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
        QCOMPARE(qgetenv("QT_SCREEN_SCALE_FACTORS"), QByteArray("VGA-1=2"));
        // With both variables gone, a second call must not create them, not even as empty ones.
        qunsetenv("QT_SCALE_FACTOR");
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        window::RoundScaleSettings();
        QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
        QVERIFY(!qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
    }
};

QTEST_GUILESS_MAIN(ScaleSettingsTest)
#include "scale_settings_test.moc"
