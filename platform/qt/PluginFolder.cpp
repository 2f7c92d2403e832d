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

struct Refused {
    std::string kind;
    std::string name;  // the file's name in its kind's folder
    RefusedPlugin plugin;
};

std::vector<Refused> g_refused;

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
// One the loader refuses is not offered, as a plugin Qt could not load, and
// is kept with the loader's reason for the line that says why none started.
void RegisterLoaded(const std::string& kind, const std::string& name, const std::string& file)
{
    base::DynamicLibrary plugin(file.c_str());
    if (!plugin.IsLoaded()) {
        g_refused.push_back({kind, name, {file, plugin.Error()}});
        return;
    }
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
            if (file.ends_with(".so")) RegisterLoaded(kind, file, plugins + "/" + kind + "/" + file);
        }
    }
}

bool IsPluginFileOf(const std::string& fileName, const std::string& key)
{
    return fileName.starts_with("libq" + key) && fileName.ends_with(".so");
}

std::optional<RefusedPlugin> RefusedFolderPlugin(const std::string& kind, const std::string& key)
{
    // By its file's name: a refused file never gave its metadata.
    for (const Refused& refused : g_refused) {
        if (refused.kind == kind && IsPluginFileOf(refused.name, key)) return refused.plugin;
    }
    return std::nullopt;
}

}  // namespace qtui
