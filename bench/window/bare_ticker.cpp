/*
 * Paints two moving pixels into an off-screen image on a timer and copies the exposed parts to the
 * widget. Tick changes the image and asks for updates; paintEvent only copies, so a repaint for
 * any other reason shows the same picture.
 */
#include "bare_ticker.h"

#include <QPaintEvent>
#include <QPainter>

namespace winbench {

namespace {
constexpr int Side = 290;
constexpr int Offset = 8;
} // namespace

BareTicker::BareTicker(bool Paint) : image_(Side, Side, QImage::Format_RGB32), paint_(Paint)
{
    image_.fill(Qt::white);
    setWindowTitle(QStringLiteral("bare"));
    resize(Side + 2 * Offset, Side + 2 * Offset);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(16);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void BareTicker::Tick()
{
    if (!paint_) {
        return;
    }
    // Two pixels a tick, one running down and one running up, like the two riders.
    const int Down = row_;
    // Tick 0 marks rows 0 and 289, tick 1 rows 1 and 288; as Side is even, the two never share a
    // row.
    const int Up = Side - 1 - row_;
    row_ = (row_ + 1) % Side;
    image_.setPixel(Side / 2, Down, qRgb(255, 0, 0));
    image_.setPixel(Side / 2, Up, qRgb(0, 128, 0));
    update(QRect(Offset + Side / 2, Offset + Down, 1, 1));
    update(QRect(Offset + Side / 2, Offset + Up, 1, 1));
}

void BareTicker::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    for (const QRect& Rect : Event->region()) {
        const QRect Dirty = Rect.intersected(QRect(Offset, Offset, Side, Side));
        Painter.drawImage(Dirty, image_, Dirty.translated(-Offset, -Offset));
    }
}

} // namespace winbench
