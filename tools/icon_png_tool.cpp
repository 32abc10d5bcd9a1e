// Build step: writes the program's icon as the desktop's PNGs into one directory, all from
// render::MakeMainIcon(), so they never drift from the window icon.
//   zorveni_icon_png_tool OUTPUT_DIR

#include "program/main_icon.h"
#include "render/icon_image.h"

#include <QDir>
#include <QString>
#include <array>
#include <cstdio>

namespace {

bool WritePng(const QImage& Image, const QString& Path)
{
    if (!Image.save(Path, "PNG")) {
        std::fprintf(stderr, "zorveni_icon_png_tool: cannot write %s\n", qPrintable(Path));
        return false;
    }
    return true;
}

} // namespace

int main(int Argc, char** Argv)
{
    if (Argc != 2) {
        std::fprintf(stderr, "usage: zorveni_icon_png_tool OUTPUT_DIR\n");
        return 2;
    }
    const QDir Dir(QString::fromLocal8Bit(Argv[1]));
    if (!Dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zorveni_icon_png_tool: cannot create %s\n", Argv[1]);
        return 1;
    }
    const QImage Icon = render::MakeMainIcon();
    bool Ok = WritePng(Icon, Dir.filePath(QStringLiteral("zorveni.png")));
    // The desktop's larger sizes, each a whole multiple of 32 so the lines stay hard-edged.
    constexpr std::array Factors{2, 4, 8};
    for (const int Factor : Factors) {
        const QString Name = QStringLiteral("zorveni-%1.png").arg(program::MainIconSize * Factor);
        Ok = WritePng(render::ScaleByWholeFactor(Icon, Factor), Dir.filePath(Name)) && Ok;
    }
    return Ok ? 0 : 1;
}
