#include "window/field_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace window {

FieldView::FieldView(QWidget* Parent) : QWidget(Parent)
{
    setFixedSize(duel::FieldSize, duel::FieldSize);
    canvas_.SetChangeHook([this](const duel::FieldRect& Changed) {
        const QRect Area = ImageField::ToQRect(Changed);
        if (batching_) {
            batch_ += Area;
        } else {
            update(Area);
        }
    });
}

void FieldView::EndBatch()
{
    batching_ = false;
    if (!batch_.isEmpty()) {
        // Painted right here rather than through a queued update: a round trip less a frame.
        repaint(batch_);
        batch_ = QRegion();
    }
}

void FieldView::paintEvent(QPaintEvent* Event)
{
    const QImage& Image = canvas_.Image();
    if (Image.isNull()) {
        return;
    }
    QPainter Painter(this);
    // On a screen scaled by a whole factor each field pixel becomes a hard-edged square.
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect Area = Event->rect();
    Painter.drawImage(Area, Image, Area);
}

} // namespace window
