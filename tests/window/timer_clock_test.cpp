/*
 * Checks how the clock drives its QTimer: which period it arms for an Interval, which setter calls
 * restart the timer, and that ticking ends once it is switched off. Each test builds its own
 * clocks, so no state passes between them. Restarts are told from the timer's id and remaining
 * time, read straight from Timer(), and only the last test lets the event loop deliver ticks.
 */
#include "window/timer_clock.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <cstdint>

namespace {

// Long enough that no period runs out during a test, so remainingTime shows restarts.
constexpr std::uint32_t LongInterval = 5000;

} // namespace

class TimerClockTest : public QObject {
    Q_OBJECT

private slots:
    void StartsOffAtOneMillisecond()
    {
        window::TimerClock Clock;
        QCOMPARE(Clock.Enabled(), false);
        QCOMPARE(Clock.Interval(), 1U);
        QVERIFY(!Clock.Timer().isActive());
        QCOMPARE(Clock.Timer().timerType(), Qt::PreciseTimer);
        QVERIFY(!Clock.Timer().isSingleShot());
    }

    // Up to 16 the timer's period is expected to stay at 16 ms, above that to be the interval
    // itself: 15 gives 16, 17 gives 17.
    void RunsNoFasterThanAFrame_data()
    {
        QTest::addColumn<std::uint32_t>("Interval");
        QTest::addColumn<int>("Period");
        QTest::newRow("1") << 1U << 16;
        QTest::newRow("8") << 8U << 16;
        QTest::newRow("15") << 15U << 16;
        QTest::newRow("16") << 16U << 16;
        QTest::newRow("17") << 17U << 17;
        QTest::newRow("1024") << 1024U << 1024;
    }

    void RunsNoFasterThanAFrame()
    {
        QFETCH(std::uint32_t, Interval);
        QFETCH(int, Period);

        // Set while off, then switched on; and switched on first, then set.
        window::TimerClock Before;
        Before.SetInterval(Interval);
        Before.SetEnabled(true);
        // Interval() keeps the value asked for, and only the timer's period is raised: 1 reads
        // back as 1 while the timer runs at 16.
        QCOMPARE(Before.Interval(), Interval);
        QCOMPARE(Before.Timer().interval(), Period);

        window::TimerClock After;
        After.SetEnabled(true);
        After.SetInterval(Interval);
        QCOMPARE(After.Interval(), Interval);
        QCOMPARE(After.Timer().interval(), Period);
        QVERIFY(After.Timer().isActive());
    }

    void SameValueDoesNotRestartThePeriod_data()
    {
        QTest::addColumn<bool>("SetInterval");
        QTest::newRow("Enabled true again") << false;
        QTest::newRow("same Interval") << true;
    }

    void SameValueDoesNotRestartThePeriod()
    {
        QFETCH(bool, SetInterval);
        window::TimerClock Clock;
        Clock.SetInterval(LongInterval);
        Clock.SetEnabled(true);
        const int TimerId = Clock.Timer().timerId();
        QThread::msleep(60);
        const int Remaining = Clock.Timer().remainingTime();
        // The 60 ms sleep has to show as more than 40 ms gone, under 4960 left; otherwise a
        // restart, which puts it back near 5000, could not be told apart below.
        QVERIFY(Remaining < int(LongInterval) - 40);

        if (SetInterval) {
            Clock.SetInterval(LongInterval);
        } else {
            Clock.SetEnabled(true);
        }
        QCOMPARE(Clock.Timer().timerId(), TimerId);
        QVERIFY(Clock.Timer().remainingTime() <= Remaining);
    }

    void NewIntervalRearmsWithAFullPeriod()
    {
        window::TimerClock Clock;
        Clock.SetInterval(LongInterval);
        Clock.SetEnabled(true);
        QThread::msleep(60);
        Clock.SetInterval(LongInterval + 1000);
        QCOMPARE(Clock.Interval(), LongInterval + 1000);
        // The old period could never have more than 5000 ms left, so this proves the 6000 ms one
        // is armed.
        QVERIFY(Clock.Timer().remainingTime() > int(LongInterval));
    }

    void NewIntervalWhileOffDoesNotStart()
    {
        window::TimerClock Clock;
        Clock.SetInterval(250);
        QCOMPARE(Clock.Interval(), 250U);
        QVERIFY(!Clock.Timer().isActive());
        Clock.SetEnabled(false);
        QVERIFY(!Clock.Timer().isActive());
    }

    void TicksWhileOnAndStopsWhenOff()
    {
        window::TimerClock Clock;
        // Connected before the clock starts, so the first tick is not missed.
        QSignalSpy Ticks(&Clock.Timer(), &QTimer::timeout);
        Clock.SetEnabled(true);
        QVERIFY(Ticks.wait(2000));
        Clock.SetEnabled(false);
        QVERIFY(!Clock.Timer().isActive());
        // Counted after the stop, since the wait may have gathered more than one tick.
        const auto Count = Ticks.count();
        // A timer due three periods later: Qt fires due timers in the order they fall due, so
        // once it has fired, a clock's timer still running would have ticked first.
        bool LaterFired = false;
        QTimer::singleShot(3 * 16, Qt::PreciseTimer, [&LaterFired] { LaterFired = true; });
        QVERIFY(QTest::qWaitFor([&LaterFired] { return LaterFired; }, 2000));
        QCOMPARE(Ticks.count(), Count);
    }
};

QTEST_GUILESS_MAIN(TimerClockTest)
#include "timer_clock_test.moc"
