// A platform plugin as a broken install leaves one: Qt finds it by its metadata, but its
// library will not load (a symbol it needs is nowhere), as with a missing or mismatched
// dependency.
#include <QObject>

extern int zorveni_missing_symbol;
int* ZorveniMissing = &zorveni_missing_symbol;

class BrokenPlatformPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "broken_platform_plugin.json")
};

#include "broken_platform_plugin.moc"
