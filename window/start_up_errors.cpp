#include "window/start_up_errors.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace window {

namespace {

// Qt's message handler is a plain function: it finds the one guard through this, which the
// guard sets before Qt starts and clears after the application is gone, while none of Qt's
// threads runs.
std::atomic<StartUpErrors*> Active{nullptr};

// The platforms whose plugin loads but will not start only for want of a display: X11 with
// no server, Wayland with no compositor.
bool NeedsDisplay(const QString& Plugin)
{
    return Plugin.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0 ||
           Plugin.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

// One line, whatever Qt's words held.
std::string OneLine(const QString& Words)
{
    return Words.simplified().toStdString();
}

void Print(std::string_view Line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(Line.size()), Line.data());
    std::fflush(stderr);
}

} // namespace

StartUpErrors::StartUpErrors()
{
    Active.store(this);
    previousHandler_ = qInstallMessageHandler(Handle);
}

StartUpErrors::~StartUpErrors()
{
    qInstallMessageHandler(previousHandler_);
    Active.store(nullptr);
}

bool StartUpErrors::NoDisplayGiven()
{
    return PlatformsToTry() == QStringList{QStringLiteral("xcb")} &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void StartUpErrors::PlatformStarted()
{
    const std::lock_guard Lock(mutex_);
    phase_ = Phase::PlatformUp;
}

void StartUpErrors::Started()
{
    std::vector<Message> Held;
    {
        const std::lock_guard Lock(mutex_);
        phase_ = Phase::Started;
        Held.swap(held_);
    }
    for (const Message& Each : Held) {
        if (!Each.Category.starts_with("qt.qpa")) {
            const QMessageLogContext Context(nullptr, 0, nullptr, Each.Category.c_str());
            previousHandler_(Each.Type, Context, Each.Text);
        }
    }
}

void StartUpErrors::Fail(std::string_view Line)
{
    const std::lock_guard Lock(mutex_);
    phase_ = Phase::Failed;
    held_.clear();
    Print(Line);
}

void StartUpErrors::Handle(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    StartUpErrors& Self = *Active.load();
    std::unique_lock Lock(Self.mutex_);
    if (Self.phase_ == Phase::Started) {
        Lock.unlock();
        Self.previousHandler_(Type, Context, Text);
    } else if (Type == QtFatalMsg) {
        // Qt may have more to say while the plugins are looked up again: it is held back.
        const Phase Was = std::exchange(Self.phase_, Phase::Failed);
        Lock.unlock();
        if (Was == Phase::PlatformUp) {
            Print(FailureLine({}, Text, true));
        } else if (Was == Phase::Starting) {
            Print(FailureLine(FindPlatformPlugins(PlatformsToTry()), Text, false));
        }
        std::_Exit(ExitStatus);
    } else if (Self.phase_ != Phase::Failed) {
        Self.held_.push_back({Type, Context.category != nullptr ? Context.category : "", Text});
    }
}

std::string StartUpErrors::FailureLine(const std::vector<PlatformPlugin>& Tried,
                                       const QString& Fatal, bool PlatformUp)
{
    if (PlatformUp) {
        return OneLine(QStringLiteral("Зорвени: окно не открылось: %1").arg(Fatal));
    }
    // Of the plugins Qt was to try: the first missing or whose library would not load (a
    // broken install, or a platform named that does not exist); else the want of a display;
    // else the first that loaded but would not start.
    const PlatformPlugin* NotStarted = nullptr;
    bool NoDisplay = false;
    for (const PlatformPlugin& Each : Tried) {
        switch (Each.State) {
        case PlatformPlugin::Found::Missing:
            return OneLine(QStringLiteral("Зорвени: платформенный модуль Qt «%1» не загрузился.")
                               .arg(Each.Name));
        case PlatformPlugin::Found::WillNotLoad:
            return OneLine(QStringLiteral("Зорвени: платформенный модуль Qt «%1» не загрузился: %2")
                               .arg(Each.Name, Each.LoaderSaid));
        case PlatformPlugin::Found::Loads:
            NoDisplay = NoDisplay || NeedsDisplay(Each.Name);
            if (NotStarted == nullptr && !NeedsDisplay(Each.Name)) {
                NotStarted = &Each;
            }
            break;
        }
    }
    if (NoDisplay) {
        return std::string(NoDisplayMessage);
    }
    if (NotStarted != nullptr) {
        return OneLine(QStringLiteral("Зорвени: платформенный модуль Qt «%1» не запустился.")
                           .arg(NotStarted->Name));
    }
    return OneLine(QStringLiteral("Зорвени: Qt не запустился: %1").arg(Fatal));
}

} // namespace window
