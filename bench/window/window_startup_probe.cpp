// The program's own start-up, through the same RunProgram() as the program, quitting at the
// first paint of the field (Image1).

#include "first_paint_report.h"
#include "window/program_start.h"
#include "window/unit1.h"

#include <QEvent>

namespace {

// Lets the field paint itself, then reports.
class FirstPaintWatch : public QObject {
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Paint) {
            return false;
        }
        Watched->removeEventFilter(this);
        Watched->event(Event);
        bench::ReportFirstPaint();
        return true;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    FirstPaintWatch Watch;
    return window::RunProgram(
        argc, argv, [&Watch](window::TForm1& Form) { Form.Image1->installEventFilter(&Watch); });
}
