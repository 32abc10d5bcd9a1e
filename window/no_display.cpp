/*
 * Replaces Qt's message handler for the guard's lifetime, so that a fatal message ends the process
 * with one fixed line.
 */
#include "window/no_display.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void StartUpMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    if (Type == QtFatalMsg) {
        // Qt's only fatal start-up error is having no platform to show a window on.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(NoDisplayExit::Message.size()),
                     NoDisplayExit::Message.data());
        // _Exit runs no destructors or exit handlers and may not flush streams, so flush first.
        std::fflush(stderr);
        std::_Exit(NoDisplayExit::ExitStatus);
    }
    const char* Category = Context.category != nullptr ? Context.category : "";
    if (std::strncmp(Category, "qt.qpa", 6) == 0) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(Type, Context, Text)));
}

} // namespace

NoDisplayExit::NoDisplayExit()
{
    qInstallMessageHandler(StartUpMessage);
}

NoDisplayExit::~NoDisplayExit()
{
    // Null brings back Qt's default handler, not one installed before the guard.
    qInstallMessageHandler(nullptr);
}
