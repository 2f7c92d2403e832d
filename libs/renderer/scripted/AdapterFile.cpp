#include "libs/renderer/scripted/AdapterFile.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/ResolutionTable.h"

namespace scripted {

namespace {

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Decimal, or hexadecimal after "0x"; the whole text, within T's range.
template <typename T>
std::optional<T> Number(std::string_view text)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base);
    if (text.empty() || result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<bool> Flag(std::string_view text)
{
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return std::nullopt;
}

// "60, 75, 0, 85"; an empty text is an empty list. Any bad entry spoils the
// whole list.
std::optional<std::vector<std::uint32_t>> RateList(std::string_view text)
{
    std::vector<std::uint32_t> rates;
    if (text.empty()) return rates;
    for (;;) {
        const auto comma = text.find(',');
        const auto rate = Number<std::uint32_t>(Trim(text.substr(0, comma)));
        if (!rate) return std::nullopt;
        rates.push_back(*rate);
        if (comma == std::string_view::npos) return rates;
        text.remove_prefix(comma + 1);
    }
}

// "rates.800x600.32" -> 800 x 600 at 32 bits. Nothing for any other key.
std::optional<Mode> RateKey(std::string_view key)
{
    constexpr std::string_view kPrefix = "rates.";
    if (key.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    key.remove_prefix(kPrefix.size());
    const auto x = key.find('x');
    const auto dot = key.find('.');
    if (x == std::string_view::npos || dot == std::string_view::npos || dot < x) return std::nullopt;
    const auto width = Number<std::int32_t>(key.substr(0, x));
    const auto height = Number<std::int32_t>(key.substr(x + 1, dot - x - 1));
    const std::string_view bits = key.substr(dot + 1);
    if (!width || !height || (bits != "16" && bits != "32")) return std::nullopt;
    return Mode{*width, *height, bits == "32"};
}

template <typename T>
void Assign(T& field, const std::optional<T>& value)
{
    if (value) field = *value;
}

void ApplyLine(Adapter& adapter, std::string_view key, std::string_view value)
{
    if (key == "vendor") {
        Assign(adapter.facts.vendorId, Number<std::uint32_t>(value));
    } else if (key == "device") {
        Assign(adapter.facts.deviceId, Number<std::uint32_t>(value));
    } else if (key == "description") {
        adapter.facts.description = std::string(value);
    } else if (key == "memory") {
        Assign(adapter.facts.videoMemoryMiB, Number<std::uint64_t>(value));
    } else if (key == "antialias.16" || key == "antialias.32") {
        // A level count includes "off", so it is never below 1.
        if (const auto count = Number<std::uint32_t>(value); count && *count > 0)
            (key == "antialias.32" ? adapter.facts.maxAntialias32 : adapter.facts.maxAntialias16) = *count;
    } else if (key == "anisotropy") {
        Assign(adapter.facts.maxAnisotropy, Number<std::uint32_t>(value));
    } else if (key == "water") {
        Assign(adapter.facts.waterReflections, Flag(value));
    } else if (const auto mode = RateKey(key)) {
        // An empty list takes the mode away again.
        if (const auto rates = RateList(value); rates && rates->empty())
            adapter.rates.erase(*mode);
        else if (rates)
            adapter.rates[*mode] = *rates;
    }
}

}  // namespace

Adapter ParseAdapter(std::string_view text)
{
    Adapter adapter;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        line = line.substr(0, line.find('#'));
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, equals));
        if (!key.empty()) ApplyLine(adapter, key, Trim(line.substr(equals + 1)));
    }
    return adapter;
}

Adapter DefaultAdapter()
{
    Adapter adapter;
    adapter.facts.description = "Scripted adapter (no adapter.txt)";
    adapter.facts.videoMemoryMiB = 256;
    // The game's three screen modes.
    for (const bool bits32 : {false, true})
        for (const Resolution& game : ResolutionTable)
            adapter.rates[Mode{game.width, game.height, bits32}] = {60, 75};
    adapter.facts.maxAntialias16 = 3;
    adapter.facts.maxAntialias32 = 3;
    adapter.facts.maxAnisotropy = 8;
    adapter.facts.waterReflections = true;
    return adapter;
}

}  // namespace scripted
