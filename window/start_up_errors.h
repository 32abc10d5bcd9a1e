#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// While it lives (from making the QApplication until the window is shown), a fatal error of
// Qt's start ends the program with one line on stderr and status 1 instead of Qt's abort and
// core dump: that there is no display when the platform found none to connect to (or no
// screen); else, while the platform was starting, which platform plugin failed and Qt's
// reason; after that, Qt's own message. Meanwhile Qt's messages are held back; if the start
// succeeds, those of the platform and the plugin loader are dropped and the others printed.
class StartUpErrors {
public:
    static constexpr std::string_view NoDisplayMessage =
        "Зорвени: нет доступного дисплея, окно открыть негде.";
    static constexpr std::string_view OutOfMemoryMessage =
        "Зорвени: не хватает памяти, окно не открылось.";
    static constexpr int ExitStatus = 1;

    struct Message {
        QtMsgType Type;
        std::string Category;
        QString Text;
    };

    StartUpErrors();
    ~StartUpErrors();
    StartUpErrors(const StartUpErrors&) = delete;
    StartUpErrors& operator=(const StartUpErrors&) = delete;

    // The platform is up (the QApplication is made): a fatal error from here on is not the
    // platform plugin's, unless there is no screen after all.
    void PlatformStarted();
    // Ends the start with Line as its one line: the caller returns ExitStatus. Qt's held
    // messages are dropped with it.
    void Fail(std::string_view Line);

    // The one line (UTF-8, no line end) for a start that failed with Fatal after Held.
    static std::string FailureLine(const std::vector<Message>& Held, const QString& Fatal,
                                   bool PlatformUp);

private:
    static void Handle(QtMsgType Type, const QMessageLogContext& Context, const QString& Text);
    static void Filter(QLoggingCategory* Category);

    // Messages may come from Qt's own threads too (the X connection's reader).
    std::mutex mutex_;
    std::vector<Message> held_;
    bool platformUp_ = false;
    QtMessageHandler previousHandler_ = nullptr;
    QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
};

} // namespace window
