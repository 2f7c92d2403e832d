#include "libs/engine/TextValues.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// from_chars takes a '-' but no '+'; a settings file may well hold "+5".
std::string_view DropPlus(std::string_view text)
{
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text, int base)
{
    text = DropPlus(text);
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text, int base)
{
    if (base < 2 || base > 36) return std::nullopt;
    return ParseWhole<std::int32_t>(text, base);
}

std::optional<std::uint32_t> ParseUInt32(std::string_view text)
{
    return ParseWhole<std::uint32_t>(text, 10);
}

std::optional<float> ParseFloat(std::string_view text)
{
    text = DropPlus(text);
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text)
{
    if (text == "1" || EqualsNoCase(text, "true")) return true;
    if (text == "0" || EqualsNoCase(text, "false")) return false;
    return std::nullopt;
}

std::string FormatInt32(std::int32_t value)
{
    return std::to_string(value);
}

std::string FormatUInt32(std::uint32_t value)
{
    return std::to_string(value);
}

std::string FormatFloat(float value)
{
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? ptr : buffer);
}

std::string FormatBool(bool value)
{
    return value ? "1" : "0";
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimSpace(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace engine
