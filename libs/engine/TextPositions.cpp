#include "libs/engine/TextPositions.h"

#include <algorithm>

namespace engine {

TextPositions::TextPositions(std::string_view text) : m_text(text)
{
    m_lineStarts.push_back(0);
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
        m_lineStarts.push_back(i + 1);
}

LineColumn TextPositions::At(std::size_t offset) const
{
    offset = std::min(offset, m_text.size());
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const std::size_t start = *(next - 1);
    std::size_t column = 1;
    for (std::size_t i = start; i < offset; ++i)
        if ((static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80) ++column;  // not a continuation byte
    return {static_cast<std::size_t>(next - m_lineStarts.begin()), column};
}

}  // namespace engine
