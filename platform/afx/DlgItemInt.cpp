#include "platform/afx/DlgItemInt.h"

#include <cstdint>
#include <limits>

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
}  // namespace

std::optional<UINT> ParseDlgItemInt(std::string_view text, bool isSigned)
{
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    bool negative = false;
    if (isSigned && at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    const std::size_t digitsStart = at;
    std::uint64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
        ++at;
    }
    if (at == digitsStart) {
        return std::nullopt;
    }
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    if (isSigned) {
        const std::uint64_t limit =
            negative ? std::uint64_t{1} << 31 : std::uint64_t{std::numeric_limits<std::int32_t>::max()};
        if (value > limit) {
            return std::nullopt;
        }
        const std::int64_t signedValue =
            negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
        return static_cast<UINT>(static_cast<std::int32_t>(signedValue));
    }
    return static_cast<UINT>(value);
}
