#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace window {

// A platform plugin Qt was to try, as this machine has it.
struct PlatformPlugin {
    enum class Found { Missing, WillNotLoad, Loads };
    QString Name;
    Found State = Found::Missing;
    // Why its library would not load, in the system loader's words.
    QString LoaderSaid;
};

// The platforms Qt tries, in its order: those QT_QPA_PLATFORM lists (each without its
// options), else Qt's default on Linux, X11.
QStringList PlatformsToTry();

// Each of Names looked up among the platform plugins where Qt looks for them (by the names
// their metadata gives), and its library loaded as Qt loads it.
std::vector<PlatformPlugin> FindPlatformPlugins(const QStringList& Names);

} // namespace window
