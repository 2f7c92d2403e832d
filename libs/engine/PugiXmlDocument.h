// The engine's read-only XML document, on pugixml. Node handles are pugixml's
// own node pointers, so handing one out costs nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "engine/XmlDocument.h"
#include "libs/engine/TextPositions.h"

namespace engine {

class XmlParseResult;

class PugiXmlDocument final : public IXmlDocument {
public:
    // The one reading of a text: its document, or why there is none and
    // where (XmlParseResult below). Element names may start with a digit
    // (XmlNames.h). The text is copied; pugixml parses the copy.
    static XmlParseResult Parse(std::string_view text);

    // Beyond the engine interface, for tools that point into the text
    // (XmlParseResult::Text). Where `node` starts: the byte offset of an
    // element's name (just after its '<') or of a text's first byte. -1 when
    // that cannot be told, as for a text pugixml converted from a code page.
    std::ptrdiff_t SourceOffset(XmlNode node) const;
    // The offset of the element's first text or CDATA, -1 when it has none.
    std::ptrdiff_t TextOffset(XmlNode element) const;
    // The element's name as the text wrote it.
    std::string NameOf(XmlNode element) const;
    // Child elements in document order, walked without the index the
    // interface keeps: the first one, and the one after `element`; null at
    // the end.
    XmlNode FirstChildElement(XmlNode node) const;
    XmlNode NextElement(XmlNode element) const;

    bool Release() override;
    XmlNode GetRoot() override;
    bool GetAttribute(XmlNode node, const char* name, IStringReceiver* receiver) override;
    bool GetInt(XmlNode node, std::int32_t* out, std::int32_t base) override;
    bool GetBool(XmlNode node, bool* out) override;
    bool GetText(XmlNode node, IStringReceiver* receiver) override;
    std::uint32_t GetChildCount(XmlNode node) override;
    XmlNode GetChild(XmlNode node, std::uint32_t index) override;
    std::int32_t FindChildIndex(XmlNode node, const char* name, std::int32_t after) override;
    XmlNode FindChild(XmlNode node, const char* name) override;

private:
    // A document as the engine reads `text`, or pugixml's first error.
    struct Loaded;
    static Loaded Load(std::string_view text, pugi::xml_encoding encoding = pugi::encoding_auto);
    // Why a UTF-16 or UTF-32 text is refused, and where: `refused` is
    // pugixml's first error in it.
    static void RefuseWide(XmlParseResult& result, const Loaded& refused);

    using Elements = std::vector<pugi::xml_node_struct*>;

    // The element children of `parent`, listed on first use: the profile
    // database is walked by index, and pugixml only walks siblings.
    const Elements& ChildElements(pugi::xml_node parent);
    // Whether `element` has the name the text gave it.
    bool IsNamed(pugi::xml_node element, const char* name) const;

    pugi::xml_document m_document;
    // The text had names that start with a digit, and pugixml holds them
    // escaped (XmlNames.h).
    bool m_namesEscaped = false;
    // Where the escapes went into the text, when names are held escaped.
    std::vector<std::size_t> m_escapes;
    // pugixml's offsets are the text's: it was UTF-8 as it stands, or UTF-16
    // or UTF-32, whose UTF-8 form pugixml parsed (WideText.h).
    bool m_offsetsKept = false;
    // Bytes pugixml's offsets run ahead of a wide text's UTF-8 form: the
    // byte-order mark it holds in front (WideText.h).
    std::size_t m_markBytes = 0;
    std::unordered_map<pugi::xml_node_struct*, Elements> m_childElements;
};

// Why a text has no document, and where in XmlParseResult::Text it stands.
struct XmlRefusal {
    enum class Reason {
        NotWellFormed,        // pugixml's first error, past the escapes of names that start with a digit
        DigitNameInWideText,  // UTF-16 or UTF-32 that would be a document but for a name that starts with a digit
    };
    Reason reason;
    std::string message;
    std::size_t offset;
    LineColumn at;
};

// What PugiXmlDocument::Parse makes of a text: the document, or the refusal;
// the encoding pugixml found; and the text the offsets point into, with its
// lines and columns. The parsed text must outlive the result.
class XmlParseResult {
public:
    // Null when the text was refused.
    PugiXmlDocument* Document() const { return m_document.get(); }
    // The document, which the caller then owns and ends with Release.
    PugiXmlDocument* TakeDocument() { return m_document.release(); }
    const std::optional<XmlRefusal>& Refusal() const { return m_refusal; }
    pugi::xml_encoding Encoding() const { return m_encoding; }

    // The parsed text, or the UTF-8 form of a UTF-16 or UTF-32 one without
    // its byte-order mark (WideText.h): what SourceOffset and the refusal's
    // offset count in. Both are made on the first question, which the
    // program, taking the document alone, never asks.
    std::string_view Text() const;
    LineColumn At(std::size_t offset) const;

private:
    friend class PugiXmlDocument;
    XmlParseResult(std::string_view text, pugi::xml_encoding encoding) : m_parsed(text), m_encoding(encoding) {}
    void Refuse(XmlRefusal::Reason reason, std::string message, std::size_t offset);

    struct Release {
        void operator()(PugiXmlDocument* document) const { document->Release(); }
    };
    std::unique_ptr<PugiXmlDocument, Release> m_document;
    std::optional<XmlRefusal> m_refusal;
    std::string_view m_parsed;
    pugi::xml_encoding m_encoding;
    // A wide text's UTF-8 form, held where a move of the result leaves it,
    // and the lines of Text().
    mutable std::unique_ptr<std::string> m_utf8;
    mutable std::optional<TextPositions> m_positions;
};

}  // namespace engine
