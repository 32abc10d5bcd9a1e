#include "window/program_start.h"

#include "program/form_settings.h"
#include "render/icon_image.h"
#include "window/pad_reader.h"
#include "window/scale_settings.h"
#include "window/start_up_errors.h"
#include "window/unit1.h"
#include "window/utf8.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <new>
#include <optional>

namespace window {

int RunProgram(int argc, char** argv, const std::function<void(TForm1&)>& BeforeShow)
{
    // Qt sees the program's name and nothing else, so no option of its own (-reverse,
    // -stylesheet, -platform ...) changes the program; the environment variables Qt reads
    // still do. Qt holds on to both, so they live as long as the application.
    char DefaultName[] = "zorveni";
    char* Name = argc > 0 && argv[0] != nullptr ? argv[0] : DefaultName;
    int QtArgc = 1;
    char* QtArgv[] = {Name, nullptr};

    // Whole scale factors only, so a one-pixel trail stays a crisp square of pixels: the
    // screen's own scale rounded by Qt, those given in the environment by the program.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    RoundScaleSettings();

    // Made before the application, so it outlives it and the threads of Qt's platform.
    StartUpErrors StartUp;
    if (StartUpErrors::NoDisplayGiven()) {
        StartUp.Fail(StartUpErrors::NoDisplayMessage);
        return StartUpErrors::ExitStatus;
    }
    QApplication Application(QtArgc, QtArgv);
    StartUp.PlatformStarted();
    // A platform that started without any screen (a frame buffer that is not there).
    if (QGuiApplication::screens().isEmpty()) {
        StartUp.Fail(StartUpErrors::NoDisplayMessage);
        return StartUpErrors::ExitStatus;
    }

    QGuiApplication::setApplicationDisplayName(FromUtf8(program::Caption));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORVENI_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORVENI_APP_ID));
    QIcon Icon;
    const QImage MainIcon = render::MakeMainIcon();
    Icon.addPixmap(QPixmap::fromImage(MainIcon));
    // A sharp double size for scaled screens, instead of a blurred stretch.
    Icon.addPixmap(QPixmap::fromImage(render::ScaleByWholeFactor(MainIcon, 2)));
    QGuiApplication::setWindowIcon(Icon);

    // Out of memory before the window is up (its field is made here) is one line too.
    std::optional<TForm1> Form1;
    try {
        Form1.emplace();
    } catch (const std::bad_alloc&) {
        StartUp.Fail(StartUpErrors::OutOfMemoryMessage);
        return StartUpErrors::ExitStatus;
    }
    // Gamepads play beside the keyboard; without SDL's pads, the keyboard alone.
    PadReader Pads(*Form1);
    if (BeforeShow) {
        BeforeShow(*Form1);
    }
    Form1->show();
    StartUp.Started();
    return QApplication::exec();
}

} // namespace window
