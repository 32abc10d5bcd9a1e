#include "window/start_up_errors.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace window {

namespace {

// Qt's message handler is a plain function: it finds the one guard through this, which the
// guard sets before Qt starts and clears after the application is gone, while none of Qt's
// threads runs.
std::atomic<StartUpErrors*> Active{nullptr};

// Why a plugin's library would not load Qt says only at debug level, in this category; each
// platform plugin it could not use it names in the other.
constexpr std::string_view LoaderCategory = "qt.core.library";
constexpr std::string_view PluginCategory = "qt.qpa.plugin";

bool IsPlatformOrLoader(const std::string& Category)
{
    return Category.starts_with("qt.qpa") || Category == LoaderCategory;
}

// The platforms whose plugin loads but will not start only for want of a display: X11 with
// no server, Wayland with no compositor.
bool NeedsDisplay(const QString& Plugin)
{
    return Plugin == QLatin1String("xcb") || Plugin.startsWith(QLatin1String("wayland"));
}

// One line, whatever Qt's messages held.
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
    QLoggingCategory::setFilterRules(QStringLiteral("qt.core.library.debug=true"));
}

StartUpErrors::~StartUpErrors()
{
    QLoggingCategory::setFilterRules({});
    qInstallMessageHandler(previousHandler_);
    Active.store(nullptr);
}

bool StartUpErrors::NoDisplayGiven()
{
    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM");
    return (Platform.isEmpty() || Platform == "xcb") && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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
    QLoggingCategory::setFilterRules({});
    for (const Message& Each : Held) {
        if (!IsPlatformOrLoader(Each.Category)) {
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
        if (Self.phase_ != Phase::Failed) {
            Print(FailureLine(Self.held_, Text, Self.phase_ == Phase::PlatformUp));
        }
        std::_Exit(ExitStatus);
    } else {
        Self.held_.push_back({Type, Context.category != nullptr ? Context.category : "", Text});
    }
}

std::string StartUpErrors::FailureLine(const std::vector<Message>& Held, const QString& Fatal,
                                       bool PlatformUp)
{
    if (PlatformUp) {
        return OneLine(QStringLiteral("Зорвени: окно не открылось: %1").arg(Fatal));
    }
    // Of the platform plugins Qt could not use: the first missing or whose library would not
    // load (a broken install, or a platform named that does not exist); else the want of a
    // display; else the first that loaded but would not start, with what its platform said.
    const QRegularExpression Quoted(QStringLiteral("\"([^\"]*)\""));
    const QRegularExpression LoaderFailed(QStringLiteral("/platforms/[^\"]*\" cannot load: (.*)$"));
    QString LoaderSaid, PlatformSaid, NotStarted;
    bool NoDisplay = false;
    for (const Message& Each : Held) {
        if (Each.Category == LoaderCategory) {
            const QRegularExpressionMatch Failed = LoaderFailed.match(Each.Text);
            LoaderSaid = Failed.hasMatch() ? Failed.captured(1) : LoaderSaid;
            continue;
        }
        if (!Each.Category.starts_with("qt.qpa") || Each.Type == QtDebugMsg) {
            continue;
        }
        if (Each.Category != PluginCategory) {
            PlatformSaid = Each.Text;
            continue;
        }
        const QString Plugin = Quoted.match(Each.Text).captured(1);
        if (!LoaderSaid.isEmpty() || Each.Text.startsWith(QLatin1String("Could not find"))) {
            return OneLine(QStringLiteral("Зорвени: платформенный модуль Qt «%1» не загрузился: %2")
                               .arg(Plugin, LoaderSaid.isEmpty() ? Each.Text : LoaderSaid));
        }
        NoDisplay = NoDisplay || NeedsDisplay(Plugin);
        if (!NeedsDisplay(Plugin) && NotStarted.isEmpty()) {
            NotStarted = QStringLiteral("Зорвени: платформенный модуль Qt «%1» не запустился: %2")
                             .arg(Plugin, PlatformSaid.isEmpty() ? Each.Text : PlatformSaid);
        }
        PlatformSaid.clear();
    }
    if (NoDisplay) {
        return std::string(NoDisplayMessage);
    }
    return OneLine(NotStarted.isEmpty() ? QStringLiteral("Зорвени: Qt не запустился: %1").arg(Fatal)
                                        : NotStarted);
}

} // namespace window
