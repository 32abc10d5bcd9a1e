#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace winbench {

// Spins the event loop for a while; the one timer that ends it is not counted as a wake-up.
class LoopRunner {
public:
    LoopRunner()
    {
        stop_.setSingleShot(true);
        stop_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&stop_, &QTimer::timeout, &loop_, &QEventLoop::quit);
    }
    const QObject* StopTimer() const { return &stop_; }
    void RunFor(int Ms)
    {
        stop_.start(Ms);
        loop_.exec();
    }

private:
    QEventLoop loop_;
    QTimer stop_;
};

} // namespace winbench
