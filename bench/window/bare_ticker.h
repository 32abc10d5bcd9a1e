#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace winbench {

// The yardstick for the real window: a bare widget whose precise timer paints two pixels a
// tick into a 290 by 290 image and asks for just those two pixels to be repainted. Without
// Paint it only wakes up: the floor that no ticking window can go below.
class BareTicker : public QWidget {
public:
    explicit BareTicker(bool Paint);

    QTimer& Timer() { return timer_; }
    const QTimer& Timer() const { return timer_; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void Tick();

    QImage image_;
    QTimer timer_;
    int row_ = 0;
    bool paint_;
};

} // namespace winbench
