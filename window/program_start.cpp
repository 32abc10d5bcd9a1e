#include "window/program_start.h"

#include "program/form_settings.h"
#include "window/main_icon.h"
#include "window/no_display.h"
#include "window/unit1.h"
#include "window/utf8.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <optional>

int RunProgram(int& argc, char** argv, const std::function<void(TForm1&)>& BeforeShow)
{
    // Whole scale factors only, so a one-pixel trail stays a crisp square of pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);

    std::optional<NoDisplayExit> NoDisplay(std::in_place);
    QApplication Application(argc, argv);
    NoDisplay.reset();

    QGuiApplication::setApplicationDisplayName(FromUtf8(program::Caption));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORVENI_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zorveni.Zorveni"));
    QIcon Icon;
    const QImage MainIcon = MakeMainIcon();
    Icon.addPixmap(QPixmap::fromImage(MainIcon));
    // A sharp double size for scaled screens, instead of a blurred stretch.
    Icon.addPixmap(QPixmap::fromImage(ScaleByWholeFactor(MainIcon, 2)));
    QGuiApplication::setWindowIcon(Icon);

    TForm1 Form1;
    if (BeforeShow) {
        BeforeShow(Form1);
    }
    Form1.show();
    return QApplication::exec();
}
