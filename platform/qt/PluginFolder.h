// Qt's plugins from the program's own folder, whatever bytes its path holds.
// Qt finds qt.conf, and with it the game folder's plugins, through the
// program's path read as UTF-8, and resolves every plugin's path the same
// way: in a folder whose name is not UTF-8 (a Windows archive unpacked on
// Linux, in CP1251 or Latin-1) it finds neither, and the window system
// cannot start. So the plugins beside the program are handed to Qt before it
// starts: by their folder where Qt can hold its name, else each one loaded
// by its bytes and given to Qt as a plugin already in the process.
#pragma once

#include <optional>
#include <string>

namespace qtui {

class PluginFolder {
public:
    // Where the program's folder holds `plugins`, Qt takes its plugins from
    // there and nowhere else; elsewhere (the build tree) Qt keeps its own.
    PluginFolder();
};

// Whether `fileName` is the file of the plugin with the key `key`: Qt names
// a plugin by the key in its metadata, and its file is named after it
// (libqxcb.so for "xcb", libqwayland-generic.so for "wayland").
bool IsPluginFileOf(const std::string& fileName, const std::string& key);

// A plugin of the folder's that the loader refused, in its words: Qt never
// hears of it, and says only that no such plugin is there.
struct RefusedPlugin {
    std::string file;
    std::string reason;
};

// The plugin of kind `kind` ("platforms") for the key `key` ("xcb", whose
// file is libqxcb.so) that PluginFolder loaded by its bytes and the loader
// refused; none when it loaded or there is none.
std::optional<RefusedPlugin> RefusedFolderPlugin(const std::string& kind, const std::string& key);

}  // namespace qtui
