#include "platform/qt/PluginFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QtPlugin>

#include "libs/base/DynamicLibrary.h"
#include "platform/sys/Folders.h"

namespace qtui {

namespace {

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// Loads the plugin `file` by its bytes and registers it with Qt as a plugin
// linked in: Qt's loaders take its metadata and instance from the process,
// by the kind of plugin each asks for, and never look for its file. The
// library stays loaded for the rest of the process, as Qt keeps its plugins.
void RegisterLoaded(const std::string& file)
{
    base::DynamicLibrary plugin(file.c_str());
    if (!plugin.IsLoaded()) return;  // as a plugin Qt could not load: not offered
    auto instance = plugin.Function<QtPluginInstanceFunction>("qt_plugin_instance");
    auto metaData = plugin.Function<QtPluginMetaDataFunction>("qt_plugin_query_metadata_v2");
    if (instance == nullptr || metaData == nullptr) return;
    plugin.KeepOpen();
    qRegisterStaticPluginFunction(QStaticPlugin(instance, metaData));
}

}  // namespace

PluginFolder::PluginFolder()
{
    const std::string folder = sys::ExecutableFolder();
    if (folder.empty()) return;
    const std::string plugins = folder + "/plugins";
    if (!IsFolder(plugins)) return;
    const QString name = QFile::decodeName(QByteArray::fromStdString(plugins));
    if (QFile::encodeName(name).toStdString() == plugins) {
        QCoreApplication::setLibraryPaths({name});
        return;
    }
    QCoreApplication::setLibraryPaths({});
    for (const std::string& kind : Entries(plugins)) {
        for (const std::string& file : Entries(plugins + "/" + kind)) {
            if (file.ends_with(".so")) RegisterLoaded(plugins + "/" + kind + "/" + file);
        }
    }
}

}  // namespace qtui
