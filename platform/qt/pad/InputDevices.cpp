#include "platform/qt/pad/InputDevices.h"

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <vector>

#include "libs/base/FileRead.h"

namespace qtui {

namespace {

namespace fs = std::filesystem;

struct KeyRange {
    unsigned first;
    unsigned last;
};

// A joystick's trigger and thumb buttons and a gamepad's face, shoulder and
// menu buttons (BTN_JOYSTICK to just below the pens' BTN_DIGI), the
// directional pad as buttons, and the extra buttons of many pads.
constexpr KeyRange kControllerKeys[] = {
    {BTN_JOYSTICK, BTN_DIGI - 1},
    {BTN_DPAD_UP, BTN_DPAD_RIGHT},
    {BTN_TRIGGER_HAPPY1, BTN_TRIGGER_HAPPY40},
};

constexpr unsigned kBitsPerWord = 64;

// Whether the player may read `path`, by the rights this process acts with.
bool MayRead(const fs::path& path)
{
    return faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

bool IsControllerEventDevice(const InputPlaces& places, const std::string& name)
{
    return MayRead(places.devices / name) &&
           HasControllerButtons(
               base::ReadSmallFile((places.classes / name / "device/capabilities/key").c_str()).value_or(""));
}

// Paths separated by colons, as SDL_JOYSTICK_DEVICE gives them.
bool NamesACharacterDevice(const std::string& list)
{
    std::stringstream paths(list);
    for (std::string path; std::getline(paths, path, ':');) {
        struct stat status {};
        if (!path.empty() && stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode) && MayRead(path)) {
            return true;
        }
    }
    return false;
}

}  // namespace

InputPlaces InputPlaces::OfThisMachine()
{
    InputPlaces places;
    if (const char* devices = std::getenv("SDL_JOYSTICK_DEVICE")) places.joystickDevices = devices;
    if (const char* root = std::getenv("CONFIG_INPUT_ROOT"); root && *root) {
        places.devices = fs::path(root) / "dev/input";
        places.classes = fs::path(root) / "sys/class/input";
    }
    return places;
}

bool HasControllerButtons(const std::string& keyCapabilities)
{
    std::stringstream text(keyCapabilities);
    std::vector<std::uint64_t> words;  // the most significant first, as written
    for (std::string word; text >> word;) {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
        if (error != std::errc() || end != word.data() + word.size()) {
            return false;
        }
        words.push_back(value);
    }
    auto has = [&](unsigned key) {
        const std::size_t fromLeast = key / kBitsPerWord;
        return fromLeast < words.size() && (words[words.size() - 1 - fromLeast] >> (key % kBitsPerWord) & 1) != 0;
    };
    for (const KeyRange& range : kControllerKeys) {
        for (unsigned key = range.first; key <= range.last; ++key) {
            if (has(key)) {
                return true;
            }
        }
    }
    return false;
}

bool ControllerDevicePresent(const InputPlaces& places)
{
    if (NamesACharacterDevice(places.joystickDevices)) {
        return true;
    }
    std::error_code error;
    for (fs::directory_iterator entry(places.devices, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.rfind("event", 0) == 0 && IsControllerEventDevice(places, name)) {
            return true;
        }
    }
    return false;
}

InputDeviceWatch::InputDeviceWatch(const InputPlaces& places) : m_devices(places.devices)
{
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0) {
        WatchDevices();
    }
}

InputDeviceWatch::~InputDeviceWatch()
{
    if (m_inotify >= 0) {
        close(m_inotify);
    }
}

void InputDeviceWatch::WatchDevices()
{
    constexpr std::uint32_t kDeviceNews = IN_CREATE | IN_ATTRIB | IN_MOVED_TO | IN_ONLYDIR;
    constexpr std::uint32_t kFolderNews = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;
    m_devicesWatch = inotify_add_watch(m_inotify, m_devices.c_str(), kDeviceNews);
    if (m_devicesWatch < 0 && m_parentWatch < 0) {
        m_parentWatch = inotify_add_watch(m_inotify, m_devices.parent_path().c_str(), kFolderNews);
        // Made between the two looks: watched after all.
        m_devicesWatch = inotify_add_watch(m_inotify, m_devices.c_str(), kDeviceNews);
    }
    if (m_devicesWatch >= 0 && m_parentWatch >= 0) {
        inotify_rm_watch(m_inotify, m_parentWatch);
        m_parentWatch = -1;
    }
}

void InputDeviceWatch::TakeNews()
{
    if (m_inotify < 0) {
        return;
    }
    Drain();
    if (m_devicesWatch < 0) {
        // The folder came, or went: what the watch's change itself brought
        // is no news, as the caller looks next.
        WatchDevices();
        Drain();
        if (m_devicesWatch < 0) {
            WatchDevices();
        }
    }
}

void InputDeviceWatch::Drain()
{
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = read(m_inotify, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & IN_IGNORED) != 0 && event->wd == m_devicesWatch) {
                m_devicesWatch = -1;  // the folder went away
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace qtui
