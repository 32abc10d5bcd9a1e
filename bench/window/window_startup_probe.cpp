// The program's own start-up, step for step, that quits at the first paint of the field
// (Image1). Keep it in step with window/project1.cpp.

#include "first_paint_report.h"
#include "window/no_display.h"
#include "window/unit1.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <optional>

#ifdef ZORVENI_HAVE_ICON
#include "window/main_icon.h"
#endif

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
        winbench::ReportFirstPaint();
        return true;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);

    std::optional<NoDisplayExit> NoDisplay(std::in_place);
    QApplication Application(argc, argv);
    NoDisplay.reset();

    QGuiApplication::setApplicationDisplayName(QStringLiteral("Зорвени"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORVENI_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("zorveni"));
#ifdef ZORVENI_HAVE_ICON
    QIcon Icon;
    const QImage MainIcon = MakeMainIcon();
    Icon.addPixmap(QPixmap::fromImage(MainIcon));
    Icon.addPixmap(QPixmap::fromImage(ScaleByWholeFactor(MainIcon, 2)));
    QGuiApplication::setWindowIcon(Icon);
#endif

    TForm1 Form1;
    FirstPaintWatch Watch;
    Form1.Image1->installEventFilter(&Watch);
    Form1.show();
    return QApplication::exec();
}
