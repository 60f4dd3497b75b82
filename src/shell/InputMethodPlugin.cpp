/*
 * Finds an input-context plug-in by reading the metadata Qt stores in each library file of every
 * library path's platforminputcontexts folder, and reads the module the environment asks for.
 */
#include "shell/InputMethodPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace {
const char* const inputContextInterface =
    "org.qt-project.Qt.QPlatformInputContextFactoryInterface.5.1";

bool pluginHasKey(const QString& file, const QString& key)
{
    const QJsonObject metaData = QPluginLoader(file).metaData();
    // Only plug-ins of the input-context factory interface count. Their keys are the list under
    // MetaData, compared exactly with the key asked for.
    if (metaData.value("IID").toString() != inputContextInterface)
        return false;
    const QJsonArray keys = metaData.value("MetaData").toObject().value("Keys").toArray();
    return keys.contains(key);
}
} // namespace

bool InputMethodPlugin::exists(const QString& key)
{
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    for (const QString& libraryPath : libraryPaths) {
        const QDir folder(libraryPath + "/platforminputcontexts");
        const QStringList files = folder.entryList(QDir::Files);
        for (const QString& file : files) {
            if (QLibrary::isLibrary(file) && pluginHasKey(folder.filePath(file), key))
                return true;
        }
    }
    return false;
}

QString InputMethodPlugin::requested()
{
    return qEnvironmentVariable("QT_IM_MODULE");
}
