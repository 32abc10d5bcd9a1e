#include "window/platform_plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <dlfcn.h>

namespace window {

namespace {

// Qt's name for what a platform plugin implements; the version after it changes with Qt.
const QLatin1String PlatformInterface("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");

// The folders Qt loads platform plugins from, in its order.
QStringList PluginFolders()
{
    QStringList Folders;
    const QString Own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!Own.isEmpty()) {
        Folders << Own;
    }
    for (const QString& Path : QCoreApplication::libraryPaths()) {
        Folders << Path + QLatin1String("/platforms");
    }
    return Folders;
}

// The file of the first platform plugin whose metadata names Name, or an empty string.
QString PluginFile(const QStringList& Folders, const QString& Name)
{
    for (const QString& Folder : Folders) {
        const QDir Dir(Folder);
        for (const QString& Entry : Dir.entryList(QDir::Files)) {
            const QString File = Dir.absoluteFilePath(Entry);
            const QJsonObject Data = QPluginLoader(File).metaData();
            if (!Data.value(QLatin1String("IID")).toString().startsWith(PlatformInterface)) {
                continue;
            }
            const QJsonArray Keys = Data.value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            for (const QJsonValue& Key : Keys) {
                if (Key.toString().compare(Name, Qt::CaseInsensitive) == 0) {
                    return File;
                }
            }
        }
    }
    return {};
}

} // namespace

QStringList PlatformsToTry()
{
    QStringList Names;
    for (const QString& Each :
         qEnvironmentVariable("QT_QPA_PLATFORM").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        Names << Each.section(QLatin1Char(':'), 0, 0);
    }
    if (Names.isEmpty()) {
        Names << QStringLiteral("xcb");
    }
    return Names;
}

std::vector<PlatformPlugin> FindPlatformPlugins(const QStringList& Names)
{
    const QStringList Folders = PluginFolders();
    std::vector<PlatformPlugin> Found;
    for (const QString& Name : Names) {
        PlatformPlugin Plugin{Name, PlatformPlugin::Found::Missing, {}};
        const QString File = PluginFile(Folders, Name);
        // The system's loader itself, as Qt uses it: a second QPluginLoader of a library
        // that Qt could not load no longer says why. Left loaded, as Qt leaves its plugins.
        if (!File.isEmpty() && dlopen(QFile::encodeName(File).constData(), RTLD_LAZY) != nullptr) {
            Plugin.State = PlatformPlugin::Found::Loads;
        } else if (!File.isEmpty()) {
            Plugin.State = PlatformPlugin::Found::WillNotLoad;
            Plugin.LoaderSaid = QString::fromLocal8Bit(dlerror());
        }
        Found.push_back(Plugin);
    }
    return Found;
}

} // namespace window
