#pragma once

#include "window/image_field.h"

#include <QWidget>

// Image1: shows the field at its natural size and repaints only what each change touched.
class FieldView final : public QWidget {
    Q_OBJECT

public:
    explicit FieldView(QWidget* Parent = nullptr);

    // The drawing surface the duel paints on.
    ImageField& Canvas() { return canvas_; }
    const ImageField& Canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    ImageField canvas_;
};
