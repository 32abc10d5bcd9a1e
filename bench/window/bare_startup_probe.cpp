// The start-up yardstick: the least a Qt Widgets program does to put a white 290 by 290 field
// on screen. Quits at its first paint.

#include "first_paint_report.h"
#include "program/form_settings.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        Painter.fillRect(8, 8, 290, 290, Qt::white);
        if (!reported_) {
            reported_ = true;
            bench::ReportFirstPaint();
        }
    }

private:
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    BareWindow Window;
    Window.move(program::StoredLeft, program::StoredTop);
    Window.resize(307, 317);
    Window.show();
    return App.exec();
}
