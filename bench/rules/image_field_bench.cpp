// The rules on the window's real raster, the QImage it shows. Text needs a QGuiApplication for
// its font, so this binary makes one on the offscreen platform before running the benchmarks.
#include "field_benchmarks.h"
#include "window/image_field.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

BENCHMARK(bench::TicksOfEndlessGame<window::ImageField>)->Name("BM_Tick_ImageField");
BENCHMARK(bench::HeadOnGames<window::ImageField>)->Name("BM_HeadOnGame_ImageField");

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // No display is needed: the field is an image, and its text only needs fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication Application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
