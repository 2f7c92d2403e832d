#include "tests/renderer/FakeSysfs.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Hex(std::uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

}  // namespace

FakeSysfs::FakeSysfs()
{
    fs::create_directories(m_root / "bus/pci/devices");
    fs::create_directories(m_root / "class/drm");
}

fs::path FakeSysfs::WriteFile(const std::string& relative, const std::string& text)
{
    fs::path path = m_root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
}

void FakeSysfs::AddPciDevice(const Device& device)
{
    const std::string folder = "devices/pci0000:00/" + device.address;
    WriteFile(folder + "/vendor", Hex(device.vendorId, 4) + "\n");
    WriteFile(folder + "/device", Hex(device.deviceId, 4) + "\n");
    WriteFile(folder + "/class", Hex(device.pciClass, 6) + "\n");
    if (device.bootVga) WriteFile(folder + "/boot_vga", std::to_string(*device.bootVga) + "\n");
    if (device.bootDisplay) WriteFile(folder + "/boot_display", "1\n");
    if (device.vramBytes) WriteFile(folder + "/mem_info_vram_total", std::to_string(device.vramBytes) + "\n");
    fs::create_directory_symlink("../../../" + folder, m_root / "bus/pci/devices" / device.address);
}

void FakeSysfs::AddPciFunction(const std::string& address, std::uint32_t vendorId, std::uint32_t deviceId,
                               std::uint32_t pciClass)
{
    AddPciDevice({address, vendorId, deviceId, pciClass, std::nullopt});
}

void FakeSysfs::BindDriver(const std::string& address, const std::string& driver)
{
    fs::create_directories(m_root / "bus/pci/drivers" / driver);
    fs::create_directory_symlink("../../../bus/pci/drivers/" + driver,
                                 m_root / "devices/pci0000:00" / address / "driver");
}

void FakeSysfs::AddDrmCard(int index, const std::string& address)
{
    fs::path card = m_root / "class/drm" / ("card" + std::to_string(index));
    fs::create_directories(card);
    fs::create_directory_symlink("../../../devices/pci0000:00/" + address, card / "device");
}

void FakeSysfs::AddPlatformDrmCard(int index)
{
    const std::string folder = "devices/platform/simple-framebuffer.0";
    WriteFile(folder + "/modalias", "platform:simple-framebuffer\n");
    fs::path card = m_root / "class/drm" / ("card" + std::to_string(index));
    fs::create_directories(card);
    fs::create_directory_symlink("../../../" + folder, card / "device");
}

void FakeSysfs::AddConnector(const std::string& name, const std::string& status,
                             const std::vector<std::string>& modes)
{
    std::string list;
    for (const std::string& mode : modes)
        list += mode + "\n";
    WriteFile("class/drm/" + name + "/status", status + "\n");
    WriteFile("class/drm/" + name + "/modes", list);
}
