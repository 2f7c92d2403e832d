// Byte offsets of a text turned into the lines and columns an editor shows:
// both from 1, columns counted in UTF-8 characters.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

struct LineColumn {
    std::size_t line;
    std::size_t column;
};

class TextPositions {
public:
    // `text` must outlive the positions.
    explicit TextPositions(std::string_view text);
    LineColumn At(std::size_t offset) const;

private:
    std::string_view m_text;
    std::vector<std::size_t> m_lineStarts;
};

}  // namespace engine
