#include "window/start_up_errors.h"

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace window {

namespace {

// Qt's message handler and category filter are plain functions: they find the one live guard
// through this.
StartUpErrors* Active = nullptr;

// Why a plugin's library would not load, and which platform plugin is being tried, Qt says
// only at debug level, in these categories.
constexpr std::string_view LoaderCategory = "qt.core.library";
constexpr std::string_view PluginCategory = "qt.qpa.plugin";

bool IsPlatformOrLoader(const std::string& Category)
{
    return Category.starts_with("qt.qpa") || Category == LoaderCategory;
}

// The platform gave up for want of a display: X11 found no server, Wayland no compositor.
bool IsNoDisplay(const StartUpErrors::Message& Held)
{
    return (Held.Category == "qt.qpa.xcb" &&
            Held.Text.startsWith(QLatin1String("could not connect to display"))) ||
           Held.Text.startsWith(QLatin1String("Failed to create wl_display"));
}

// A platform that started without any screen (a frame buffer that is not there) ends so on
// making the first window.
bool IsNoScreen(const QString& Fatal)
{
    return Fatal.startsWith(QLatin1String("Cannot create window: no screens available"));
}

void Print(std::string_view Line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(Line.size()), Line.data());
    std::fflush(stderr);
}

// Why a start failed.
struct Failure {
    enum class Cause {
        NoDisplay,
        PluginNotLoaded,  // missing, or its library would not load
        PluginNotStarted, // loaded but would not start, or ended the start itself
        QtNotStarted,     // before the platform was up, no plugin to blame
        WindowNotOpened,  // after the platform was up
    };
    Cause What;
    QString Plugin;
    QString Reason;
};

// The cause, from the messages Qt held back and its fatal one.
Failure FindCause(const std::vector<StartUpErrors::Message>& Held, const QString& Fatal,
                  bool PlatformUp)
{
    using enum Failure::Cause;
    if (PlatformUp) {
        if (IsNoScreen(Fatal)) {
            return {NoDisplay, {}, {}};
        }
        // Whatever plugin was tried has started: this is Qt's (or the program's) own failure.
        return {WindowNotOpened, {}, Fatal};
    }

    const QRegularExpression PluginNamed(QStringLiteral("Qt platform plugin \"([^\"]*)\""));
    const QRegularExpression LoaderFailed(QStringLiteral("/platforms/[^\"]*\" cannot load: (.*)$"));
    bool NoDisplayHeld = false;
    // Broken: the first plugin missing or whose library would not load (a broken install, or
    // a platform named that does not exist). NotStarted: the first that loaded but would not
    // start. Trying: the plugin being tried last.
    QString Broken, BrokenReason, NotStarted, NotStartedReason, Trying;
    QString PlatformSaid, LoaderSaid;
    for (const StartUpErrors::Message& Each : Held) {
        if (IsNoDisplay(Each)) {
            NoDisplayHeld = true;
            continue;
        }
        if (Each.Category == LoaderCategory) {
            const QRegularExpressionMatch Failed = LoaderFailed.match(Each.Text);
            if (Failed.hasMatch()) {
                LoaderSaid = Failed.captured(1);
            }
            continue;
        }
        if (!Each.Category.starts_with("qt.qpa")) {
            continue;
        }
        const QString Name = PluginNamed.match(Each.Text).captured(1);
        if (Each.Category == PluginCategory && Each.Text.startsWith(QLatin1String("Attempting"))) {
            Trying = Name;
            LoaderSaid.clear();
            PlatformSaid.clear();
        } else if (Each.Category == PluginCategory &&
                   Each.Text.startsWith(QLatin1String("Could not find"))) {
            if (Broken.isEmpty()) {
                Broken = Name;
                BrokenReason = Each.Text;
            }
        } else if (Each.Category == PluginCategory &&
                   Each.Text.startsWith(QLatin1String("Could not load"))) {
            if (!LoaderSaid.isEmpty() && Broken.isEmpty()) {
                Broken = Name;
                BrokenReason = LoaderSaid;
            } else if (LoaderSaid.isEmpty() && NotStarted.isEmpty()) {
                NotStarted = Name;
                NotStartedReason = PlatformSaid.isEmpty() ? Each.Text : PlatformSaid;
            }
        } else if (Each.Type != QtDebugMsg) {
            PlatformSaid = Each.Text;
        }
    }

    if (!Broken.isEmpty()) {
        return {PluginNotLoaded, Broken, BrokenReason};
    }
    if (NoDisplayHeld || IsNoScreen(Fatal)) {
        return {NoDisplay, {}, {}};
    }
    if (!NotStarted.isEmpty()) {
        return {PluginNotStarted, NotStarted, NotStartedReason};
    }
    if (!Trying.isEmpty()) {
        // The plugin ended the start itself, with a fatal error of its own.
        return {PluginNotStarted, Trying, Fatal};
    }
    return {QtNotStarted, {}, Fatal};
}

// The program's words for a cause.
QString Words(const Failure& Cause)
{
    switch (Cause.What) {
    case Failure::Cause::NoDisplay: {
        const std::string_view Message = StartUpErrors::NoDisplayMessage;
        return QString::fromUtf8(Message.data(), static_cast<qsizetype>(Message.size()));
    }
    case Failure::Cause::PluginNotLoaded:
        return QStringLiteral("Зорвени: платформенный модуль Qt «%1» не загрузился: %2")
            .arg(Cause.Plugin, Cause.Reason);
    case Failure::Cause::PluginNotStarted:
        return QStringLiteral("Зорвени: платформенный модуль Qt «%1» не запустился: %2")
            .arg(Cause.Plugin, Cause.Reason);
    case Failure::Cause::QtNotStarted:
        return QStringLiteral("Зорвени: Qt не запустился: %1").arg(Cause.Reason);
    case Failure::Cause::WindowNotOpened:
        return QStringLiteral("Зорвени: окно не открылось: %1").arg(Cause.Reason);
    }
    return {};
}

// One line (UTF-8, no line end), whatever the messages held.
std::string OneLine(const QString& Words)
{
    return Words.simplified().toStdString();
}

} // namespace

StartUpErrors::StartUpErrors()
{
    Active = this;
    previousHandler_ = qInstallMessageHandler(Handle);
    previousFilter_ = QLoggingCategory::installFilter(Filter);
}

StartUpErrors::~StartUpErrors()
{
    QLoggingCategory::installFilter(previousFilter_);
    qInstallMessageHandler(previousHandler_);
    Active = nullptr;
    const std::lock_guard Lock(mutex_);
    for (const Message& Held : held_) {
        if (!IsPlatformOrLoader(Held.Category)) {
            const QMessageLogContext Context(nullptr, 0, nullptr, Held.Category.c_str());
            qt_message_output(Held.Type, Context, Held.Text);
        }
    }
}

void StartUpErrors::PlatformStarted()
{
    const std::lock_guard Lock(mutex_);
    platformUp_ = true;
}

void StartUpErrors::Fail(std::string_view Line)
{
    const std::lock_guard Lock(mutex_);
    held_.clear();
    Print(Line);
}

void StartUpErrors::Filter(QLoggingCategory* Category)
{
    if (Active->previousFilter_ != nullptr) {
        Active->previousFilter_(Category);
    }
    const std::string_view Name = Category->categoryName();
    if (Name == LoaderCategory || Name == PluginCategory) {
        Category->setEnabled(QtDebugMsg, true);
    }
}

void StartUpErrors::Handle(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    const std::lock_guard Lock(Active->mutex_);
    if (Type == QtFatalMsg) {
        Print(FailureLine(Active->held_, Text, Active->platformUp_));
        std::_Exit(ExitStatus);
    }
    Active->held_.push_back({Type, Context.category != nullptr ? Context.category : "", Text});
}

std::string StartUpErrors::FailureLine(const std::vector<Message>& Held, const QString& Fatal,
                                       bool PlatformUp)
{
    return OneLine(Words(FindCause(Held, Fatal, PlatformUp)));
}

} // namespace window
