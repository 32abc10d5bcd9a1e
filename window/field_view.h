#pragma once

#include "window/image_field.h"

#include <QRegion>
#include <QWidget>

namespace window {

// Image1: shows the field at its natural size and repaints only what each change touched.
// Changes on their own are painted later from the event loop; the changes of a batch (a tick's
// few pixels) are painted together, at once, when the batch ends.
class FieldView final : public QWidget {
    Q_OBJECT

public:
    explicit FieldView(QWidget* Parent = nullptr);

    // The drawing surface the duel paints on.
    ImageField& Canvas() { return canvas_; }
    const ImageField& Canvas() const { return canvas_; }

    // Gathers the changes made while it lives and paints them when it ends.
    class PaintBatch {
    public:
        explicit PaintBatch(FieldView& View) : view_(View) { view_.batching_ = true; }
        ~PaintBatch() { view_.EndBatch(); }
        PaintBatch(const PaintBatch&) = delete;
        PaintBatch& operator=(const PaintBatch&) = delete;

    private:
        FieldView& view_;
    };

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void EndBatch();

    ImageField canvas_;
    QRegion batch_;
    bool batching_ = false;
};

} // namespace window
