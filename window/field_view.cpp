#include "window/field_view.h"

#include <QPaintEvent>
#include <QPainter>

FieldView::FieldView(QWidget* Parent) : QWidget(Parent)
{
    setFixedSize(duel::FieldSize, duel::FieldSize);
    canvas_.SetChangeHook([this](const QRect& Area) { update(Area); });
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
