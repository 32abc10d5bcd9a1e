#pragma once

#include "window/platform_plugins.h"

#include <QString>
#include <QtGlobal>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// From before the QApplication is made until after it is gone, a fatal error of Qt's start ends
// the program with one line on stderr and status 1 instead of Qt's abort and core dump: that
// there is no display, or which platform plugin would not load or start, or Qt's own message.
// Which plugin is to blame is found by looking the plugins up again, never by reading Qt's
// words. Until the window is shown Qt's messages are held back; if the start succeeds, those
// of the platform are dropped and the others printed, and from then on Qt's messages go out as
// they come.
class StartUpErrors {
public:
    static constexpr std::string_view NoDisplayMessage =
        "Зорвени: нет доступного дисплея, окно открыть негде.";
    static constexpr std::string_view OutOfMemoryMessage =
        "Зорвени: не хватает памяти, окно не открылось.";
    static constexpr int ExitStatus = 1;

    // Made before the QApplication, so that it outlives it: Qt's own threads (the display
    // connection's reader) may pass it messages as long as the application lives.
    StartUpErrors();
    ~StartUpErrors();
    StartUpErrors(const StartUpErrors&) = delete;
    StartUpErrors& operator=(const StartUpErrors&) = delete;

    // Whether the environment plainly leaves Qt no display to connect to: X11 alone, named or
    // as Qt's own choice, without DISPLAY, and no WAYLAND_DISPLAY either. Said before Qt starts.
    static bool NoDisplayGiven();

    // The platform is up (the QApplication is made): a fatal error from here on is not the
    // platform plugin's.
    void PlatformStarted();
    // The window is shown: the held messages go out (but the platform's), and all after them.
    void Started();
    // Ends the start with Line as its one line: the caller returns ExitStatus. Qt's messages
    // are dropped, the held ones and those of the application's end.
    void Fail(std::string_view Line);

    // The one line (UTF-8, no line end) for a start that failed with Fatal: before the
    // platform was up, with the platforms Qt was to try as this machine has them.
    static std::string FailureLine(const std::vector<PlatformPlugin>& Tried, const QString& Fatal,
                                   bool PlatformUp);

private:
    struct Message {
        QtMsgType Type;
        std::string Category;
        QString Text;
    };
    // Failed: the one line is out, and Qt's messages are held back for good.
    enum class Phase { Starting, PlatformUp, Started, Failed };

    static void Handle(QtMsgType Type, const QMessageLogContext& Context, const QString& Text);

    // Messages come from Qt's own threads too.
    std::mutex mutex_;
    std::vector<Message> held_;
    Phase phase_ = Phase::Starting;
    QtMessageHandler previousHandler_ = nullptr;
};

} // namespace window
