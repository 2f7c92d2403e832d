#include "libs/renderer/system/vulkan/VulkanAnswer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <type_traits>

namespace renderer {

namespace {

constexpr std::string_view kHead = "vulkan-devices";

std::string Hex(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string Float(float value)
{
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "1";
}

// A device name stays on its line whatever bytes the driver put in it.
std::string OneLine(const std::string& text)
{
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

// Reads the answer line by line; every field must be the expected one.
class Lines {
public:
    explicit Lines(std::string_view text) : m_text(text) {}

    std::optional<std::string_view> Next()
    {
        const std::size_t end = m_text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        std::string_view line = m_text.substr(0, end);
        m_text.remove_prefix(end + 1);
        // The writer keeps every line free of carriage returns (OneLine);
        // a text with one was written by something else.
        if (line.find('\r') != std::string_view::npos) return std::nullopt;
        return line;
    }
    bool AtEnd() const { return m_text.empty(); }

    // The rest of the line after "key ", when the next line has that key.
    std::optional<std::string_view> Field(std::string_view key)
    {
        std::optional<std::string_view> line = Next();
        if (!line || !line->starts_with(key) || line->size() <= key.size() || (*line)[key.size()] != ' ')
            return std::nullopt;
        return line->substr(key.size() + 1);
    }

private:
    std::string_view m_text;
};

// Space-separated numbers, each whole: "0x10005 0x0", "1 16".
template <class T>
bool Number(std::string_view& text, T& value)
{
    const std::size_t end = std::min(text.find(' '), text.size());
    std::string_view word = text.substr(0, end);
    text.remove_prefix(end == text.size() ? end : end + 1);
    int base = 10;
    if (word.starts_with("0x")) {
        word.remove_prefix(2);
        base = 16;
    }
    if (word.empty()) return false;
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(word.data(), word.data() + word.size(), value);
    else
        result = std::from_chars(word.data(), word.data() + word.size(), value, base);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

template <class... T>
bool Numbers(std::optional<std::string_view> field, T&... values)
{
    if (!field) return false;
    std::string_view text = *field;
    return (Number(text, values) && ...) && text.empty();
}

bool Flag(std::optional<std::string_view> field, bool& value)
{
    if (!field || (*field != "0" && *field != "1")) return false;
    value = *field == "1";
    return true;
}

std::optional<VulkanDevice> ParseDevice(Lines& lines)
{
    VulkanDevice device;
    std::optional<std::string_view> name = lines.Field("name");
    if (!name) return std::nullopt;
    device.name = *name;
    int type = 0;
    if (!Numbers(lines.Field("ids"), device.vendorId, device.deviceId)) return std::nullopt;
    if (!Numbers(lines.Field("type"), type) || type < 0 || type > VK_PHYSICAL_DEVICE_TYPE_CPU) return std::nullopt;
    device.type = static_cast<VkPhysicalDeviceType>(type);
    std::optional<std::string_view> pci = lines.Field("pci");
    if (!pci) return std::nullopt;
    if (*pci != "-") device.pciAddress = std::string(*pci);
    if (!Numbers(lines.Field("heap"), device.largestDeviceLocalHeap)) return std::nullopt;
    if (!Numbers(lines.Field("samples"), device.samples16, device.samples32)) return std::nullopt;
    int anisotropy = 0;
    if (!Numbers(lines.Field("anisotropy"), anisotropy, device.maxSamplerAnisotropy) ||
        (anisotropy != 0 && anisotropy != 1))
        return std::nullopt;
    device.samplerAnisotropy = anisotropy == 1;
    if (!Flag(lines.Field("clip"), device.shaderClipDistance)) return std::nullopt;
    if (!Flag(lines.Field("render-to-texture"), device.renderToTexture32)) return std::nullopt;
    return device;
}

}  // namespace

std::string FormatVulkanAnswer(const std::vector<VulkanDevice>& devices)
{
    std::string text = std::string(kHead) + " " + std::to_string(kVulkanAnswerVersion) + "\n";
    for (const VulkanDevice& device : devices) {
        text += device.api == DeviceApi::Gl ? "gl-device\n" : "device\n";
        text += "name " + OneLine(device.name) + "\n";
        text += "ids " + Hex(device.vendorId) + " " + Hex(device.deviceId) + "\n";
        text += "type " + std::to_string(static_cast<int>(device.type)) + "\n";
        text += "pci " + (device.pciAddress ? OneLine(*device.pciAddress) : std::string("-")) + "\n";
        text += "heap " + std::to_string(device.largestDeviceLocalHeap) + "\n";
        text += "samples " + Hex(device.samples16) + " " + Hex(device.samples32) + "\n";
        text += "anisotropy " + std::string(device.samplerAnisotropy ? "1 " : "0 ") +
                Float(device.maxSamplerAnisotropy) + "\n";
        text += "clip " + std::string(device.shaderClipDistance ? "1" : "0") + "\n";
        text += "render-to-texture " + std::string(device.renderToTexture32 ? "1" : "0") + "\n";
    }
    return text + "end\n";
}

std::optional<std::vector<VulkanDevice>> ParseVulkanAnswer(std::string_view text)
{
    Lines lines(text);
    if (lines.Next() != std::string(kHead) + " " + std::to_string(kVulkanAnswerVersion)) return std::nullopt;
    std::vector<VulkanDevice> devices;
    for (;;) {
        std::optional<std::string_view> line = lines.Next();
        if (!line) return std::nullopt;
        if (*line == "end") break;
        if (*line != "device" && *line != "gl-device") return std::nullopt;
        std::optional<VulkanDevice> device = ParseDevice(lines);
        if (!device) return std::nullopt;
        if (*line == "gl-device") device->api = DeviceApi::Gl;
        devices.push_back(std::move(*device));
    }
    // Nothing may follow the end line: a helper that wrote more is not trusted.
    if (!lines.AtEnd()) return std::nullopt;
    return devices;
}

}  // namespace renderer
