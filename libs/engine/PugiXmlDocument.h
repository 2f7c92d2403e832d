// The engine's read-only XML document, on pugixml. Node handles are pugixml's
// own node pointers, so handing one out costs nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "engine/XmlDocument.h"

namespace engine {

class PugiXmlDocument final : public IXmlDocument {
public:
    // A document of the text, or null when the text is no XML document
    // (pugixml reports any error). Element names may start with a digit
    // (XmlNames.h). The text is copied; pugixml parses the copy.
    static PugiXmlDocument* Parse(std::string_view text);

    // Beyond the engine interface, for tools that point into the text.
    // Why Parse refuses `text`: pugixml's description of the first error and
    // its byte offset in `text`. Nothing when Parse accepts it.
    struct ParseError {
        std::string description;
        std::size_t offset;
    };
    static std::optional<ParseError> Diagnose(std::string_view text);
    // Where `node` starts in the text it was parsed from: the byte offset of
    // an element's name (just after its '<') or of a text's first byte. -1
    // when that cannot be told, as for a text pugixml converted from another
    // encoding.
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
    static PugiXmlDocument* Load(std::string_view text, ParseError* error);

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
    // The text was UTF-8 as it stands, so pugixml's offsets are the text's.
    bool m_offsetsKept = false;
    std::unordered_map<pugi::xml_node_struct*, Elements> m_childElements;
};

}  // namespace engine
