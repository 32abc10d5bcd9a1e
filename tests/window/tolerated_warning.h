#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>

// While it lives, a Qt warning that starts with the given text may come or not, unreported;
// every other message goes on to QtTest as before. For warnings that one Qt version prints
// and another does not for the same call: QTest::ignoreMessage fails a test when the warning
// does not come. (Stopping a timer whose start another thread refused: Qt 6.4 warns
// "QObject::killTimer: ...", Qt 6.8 says nothing.) One at a time.
class ToleratedWarning {
public:
    explicit ToleratedWarning(QString Start) : start_(std::move(Start))
    {
        Q_ASSERT(Active == nullptr);
        Active = this;
        previous_ = qInstallMessageHandler(Handle);
    }
    ~ToleratedWarning()
    {
        qInstallMessageHandler(previous_);
        Active = nullptr;
    }
    ToleratedWarning(const ToleratedWarning&) = delete;
    ToleratedWarning& operator=(const ToleratedWarning&) = delete;

private:
    // Qt's message handler is a plain function: it finds the live guard through this.
    static inline ToleratedWarning* Active = nullptr;

    static void Handle(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
    {
        if (Type == QtWarningMsg && Text.startsWith(Active->start_)) {
            return;
        }
        Active->previous_(Type, Context, Text);
    }

    QString start_;
    QtMessageHandler previous_ = nullptr;
};
