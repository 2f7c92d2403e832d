// The engine's INI document. It keeps the file as its lines, so that saving
// writes back byte for byte everything it did not change: comments, blank
// lines, order, unknown sections and keys, each line's ending and a BOM.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/engine/IniLine.h"
#include "engine/IniFile.h"

namespace engine {

class IniDocument final : public IIniFile {
public:
    // A document of the text, or null when the text holds no settings (no
    // bytes, or only white space and a BOM) or is no 8-bit text (a UTF-16 or
    // UTF-32 BOM, or NUL bytes in more than one byte of four up to the first
    // section header). Other NUL bytes are ordinary bytes of their lines. The
    // text is copied; it need not outlive the call.
    static IniDocument* Parse(std::string_view text);

    IniDocument() = default;

    bool Release() override;
    std::int32_t FindSection(const char* name) override;
    bool GetUInt(std::int32_t section, const char* key, std::uint32_t* out) override;
    bool GetInt(std::int32_t section, const char* key, std::int32_t* out) override;
    bool GetFloat(std::int32_t section, const char* key, float* out) override;
    bool GetBool(std::int32_t section, const char* key, bool* out) override;
    std::int32_t AddSection(const char* name) override;
    bool SetUInt(std::int32_t section, const char* key, std::uint32_t value) override;
    bool SetInt(std::int32_t section, const char* key, std::int32_t value) override;
    bool SetFloat(std::int32_t section, const char* key, float value) override;
    bool SetBool(std::int32_t section, const char* key, bool value) override;
    bool Save(IWOStream* stream) override;

    // The whole file as Save writes it.
    std::string Text() const;

private:
    // Lines [first, last) below a section's header.
    struct Body {
        std::size_t first;
        std::size_t last;
    };

    std::optional<Body> SectionBody(std::int32_t section) const;
    IniLine* FindKey(std::int32_t section, const char* key);
    std::optional<std::string_view> Value(std::int32_t section, const char* key);
    template <typename T, typename Reader>
    bool Get(std::int32_t section, const char* key, T* out, Reader read);
    bool Set(std::int32_t section, const char* key, const std::string& value);
    void InsertLine(std::size_t at, std::string text);

    std::vector<IniLine> m_lines;
    // Line index of each section header, in file order; a section's number
    // is its place here. Repeated names stay listed; the first one counts.
    std::vector<std::size_t> m_sections;
    bool m_bom = false;
    // Ending of lines the document adds: the one most lines of the file use.
    LineEnd m_newLineEnd = LineEnd::LF;
};

}  // namespace engine
