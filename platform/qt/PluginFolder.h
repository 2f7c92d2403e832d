// Qt's plugins from the program's own folder, whatever bytes its path holds.
// Qt finds qt.conf, and with it the game folder's plugins, through the
// program's path read as UTF-8, and resolves every plugin's path the same
// way: in a folder whose name is not UTF-8 (a Windows archive unpacked on
// Linux, in CP1251 or Latin-1) it finds neither, and the window system
// cannot start. So the plugins beside the program are handed to Qt before it
// starts: by their folder where Qt can hold its name, else each one loaded
// by its bytes and given to Qt as a plugin already in the process.
#pragma once

namespace qtui {

class PluginFolder {
public:
    // Where the program's folder holds `plugins`, Qt takes its plugins from
    // there and nowhere else; elsewhere (the build tree) Qt keeps its own.
    PluginFolder();
};

}  // namespace qtui
