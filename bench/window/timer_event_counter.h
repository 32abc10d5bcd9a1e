#pragma once

#include <QEvent>
#include <QObject>
#include <cstdint>

namespace winbench {

// Installed on the application, counts every timer event delivered to any object but the one
// the benchmark itself uses to end a phase: the wake-ups an idle window must not have.
class TimerEventCounter : public QObject {
public:
    explicit TimerEventCounter(const QObject* Ignored) : ignored_(Ignored) {}

    std::int64_t Count() const { return count_; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Timer && Watched != ignored_) {
            ++count_;
        }
        return false;
    }

private:
    const QObject* ignored_;
    std::int64_t count_ = 0;
};

} // namespace winbench
