// Whether this machine has an input device that a game controller can be,
// and watching for one to appear. SDL, and the sound and display libraries
// it brings along, is loaded only once there is one: without a controller
// the program carries none of it.
//
// Nothing here opens a device: the kernel's description of each event device
// is read from sysfs, and the player's access to its node is asked of the
// file system, so a device that never answers cannot hold anything up.
#pragma once

#include <filesystem>
#include <string>

namespace qtui {

struct InputPlaces {
    std::filesystem::path devices = "/dev/input";        // the event devices' nodes
    std::filesystem::path classes = "/sys/class/input";  // the kernel's description of each
    std::string joystickDevices;  // SDL_JOYSTICK_DEVICE: the devices SDL opens besides, separated by colons

    // This machine's, SDL_JOYSTICK_DEVICE as the process has it now; with
    // CONFIG_INPUT_ROOT set, the same places under that folder, which then
    // stands for the root (a test's machine of its own).
    static InputPlaces OfThisMachine();
};

// Whether the kernel's key capabilities of an event device (its sysfs
// "capabilities/key": hexadecimal words of 64 bits, the most significant
// first) hold a button of a joystick or a gamepad: the trigger and face
// buttons, the directional pad's buttons, the extra ones of the kernel's
// "trigger happy" range. A keyboard, a mouse, a touchpad or a pen has none.
bool HasControllerButtons(const std::string& keyCapabilities);

// Whether a game controller may be connected: an event device in `places`
// with a controller's buttons whose node the player may read, or a character
// device among the joystick devices (SDL opens those whatever they are; a
// FIFO or a missing file there is not a device).
bool ControllerDevicePresent(const InputPlaces& places);

// Tells when the devices in `places` may have changed: a node added, moved
// in or given other rights (the access a desktop gives the player comes
// after the node). A devices folder that does not exist yet is waited for in
// the folder that will hold it.
class InputDeviceWatch {
public:
    explicit InputDeviceWatch(const InputPlaces& places);
    ~InputDeviceWatch();
    InputDeviceWatch(const InputDeviceWatch&) = delete;
    InputDeviceWatch& operator=(const InputDeviceWatch&) = delete;

    // Readable when something changed; -1 where the kernel cannot watch, and
    // the caller then looks again now and then.
    int Descriptor() const { return m_inotify; }
    // Takes the news, so the descriptor waits for the next; the caller
    // looks at the devices after this.
    void TakeNews();

private:
    void WatchDevices();
    void Drain();

    std::filesystem::path m_devices;
    int m_inotify = -1;
    int m_devicesWatch = -1;  // -1 while the devices folder is missing
    int m_parentWatch = -1;   // the folder that will hold it, meanwhile
};

}  // namespace qtui
