#include "libs/engine/PugiXmlDocument.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "libs/engine/TextValues.h"
#include "libs/engine/WideText.h"
#include "libs/engine/XmlNames.h"

namespace engine {

namespace {

XmlNode ToHandle(pugi::xml_node node)
{
    return reinterpret_cast<XmlNode>(node.internal_object());
}

pugi::xml_node FromHandle(XmlNode handle)
{
    return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(handle));
}

bool IsText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The element's own text: its text and CDATA children joined in order. Text
// inside child elements is theirs, not this element's ("a<b>x</b>c" is "ac").
std::string ElementText(pugi::xml_node node)
{
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (IsText(child)) text += child.value();
    }
    return text;
}

// The offset in the original text of `offset` in its escaped copy. The
// escape j sits at escapes[j] + j in the copy and stands for the name that
// starts at escapes[j].
std::size_t UnescapedOffset(const std::vector<std::size_t>& escapes, std::size_t offset)
{
    // escapes[j] + j grows with j: find the first escape at or past `offset`.
    std::size_t low = 0, high = escapes.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (escapes[middle] + middle < offset)
            low = middle + 1;
        else
            high = middle;
    }
    return offset - low;
}

}  // namespace

struct PugiXmlDocument::Loaded {
    std::unique_ptr<PugiXmlDocument> document;  // null when refused
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    std::string description;  // pugixml's, of its first error
    std::size_t offset = 0;   // of that error, in the text
};

PugiXmlDocument::Loaded PugiXmlDocument::Load(std::string_view text, pugi::xml_encoding encoding)
{
    Loaded loaded;
    if (text.data() == nullptr) {
        loaded.description = "no text";
        return loaded;
    }
    // pugixml copies the text, so the document never depends on the
    // caller's buffer. A database without names that start with a digit,
    // which is most of them, costs this one parse.
    loaded.document = std::make_unique<PugiXmlDocument>();
    pugi::xml_parse_result result =
        loaded.document->m_document.load_buffer(text.data(), text.size(), pugi::parse_default, encoding);
    loaded.encoding = result.encoding;
    if (result) return loaded;
    const auto refused = [&](std::size_t offset) {
        loaded.document.reset();
        loaded.description = result.description();
        loaded.offset = offset;
        return std::move(loaded);
    };

    // Refused: parse again with such names escaped, if the text has any. A
    // wide text's bytes are no characters of their own, so it is not escaped.
    if (IsWide(result.encoding)) return refused(static_cast<std::size_t>(result.offset));
    std::vector<std::size_t> escapes = FindEscapes(text);
    if (escapes.empty()) return refused(static_cast<std::size_t>(result.offset));
    std::string escaped(text.size() + escapes.size(), '\0');
    CopyEscaped(text, escapes, escaped.data());
    result =
        loaded.document->m_document.load_buffer(escaped.data(), escaped.size(), pugi::parse_default, encoding);
    if (!result) return refused(UnescapedOffset(escapes, static_cast<std::size_t>(result.offset)));
    loaded.document->m_namesEscaped = true;
    loaded.document->m_escapes = std::move(escapes);
    return loaded;
}

XmlParseResult PugiXmlDocument::Parse(std::string_view text)
{
    Loaded loaded = Load(text);
    const bool wide = IsWide(loaded.encoding);
    XmlParseResult result(text, loaded.encoding);
    if (loaded.document) {
        loaded.document->m_offsetsKept = loaded.encoding == pugi::encoding_utf8 || wide;
        if (wide) loaded.document->m_markBytes = WideMarkBytes(text, loaded.encoding);
        result.m_document.reset(loaded.document.release());
    } else if (wide) {
        RefuseWide(result, loaded);
    } else {
        result.Refuse(XmlRefusal::Reason::NotWellFormed, "not well-formed XML: " + loaded.description,
                      loaded.offset);
    }
    return result;
}

void PugiXmlDocument::RefuseWide(XmlParseResult& result, const Loaded& refused)
{
    // Its UTF-8 form is what pugixml parsed; with names that start with a
    // digit escaped, which only UTF-8 may hold, it tells whether such a name
    // is what stands in the way.
    const std::string encoding = WideName(result.Encoding());
    const Loaded asUtf8 = Load(result.Text(), pugi::encoding_utf8);
    if (asUtf8.document && !asUtf8.document->m_escapes.empty()) {
        const std::size_t at = asUtf8.document->m_escapes.front();
        const std::string_view name = result.Text().substr(at);
        result.Refuse(XmlRefusal::Reason::DigitNameInWideText,
                      "the file is " + encoding +
                          ", in which the program cannot read a name that starts with a digit (\"" +
                          std::string(name.substr(0, name.find_first_of(" \t\r\n/>"))) + "\")",
                      at);
        return;
    }
    // Else it is not well-formed: the place is where the UTF-8 form's parse
    // gives up, past the escapes; or, should that form read without one
    // (it holds the very bytes pugixml refused), where pugixml gave up.
    const Loaded& error = asUtf8.document ? refused : asUtf8;
    const std::size_t mark = asUtf8.document ? WideMarkBytes(result.m_parsed, result.Encoding()) : 0;
    const std::size_t offset = error.offset - std::min(error.offset, mark);
    result.Refuse(XmlRefusal::Reason::NotWellFormed,
                  "not well-formed XML: " + error.description + " (the file is " + encoding + ")", offset);
}

std::string_view XmlParseResult::Text() const
{
    if (!IsWide(m_encoding)) return m_parsed;
    if (!m_utf8) {
        m_utf8 = std::make_unique<std::string>(WideToUtf8(m_parsed, m_encoding));
        m_utf8->erase(0, WideMarkBytes(m_parsed, m_encoding));
    }
    return *m_utf8;
}

LineColumn XmlParseResult::At(std::size_t offset) const
{
    if (!m_positions) m_positions.emplace(Text());
    return m_positions->At(offset);
}

void XmlParseResult::Refuse(XmlRefusal::Reason reason, std::string message, std::size_t offset)
{
    // pugixml may place an error at the terminator it adds, one past the end.
    offset = std::min(offset, Text().size());
    m_refusal = XmlRefusal{reason, std::move(message), offset, At(offset)};
}

std::ptrdiff_t PugiXmlDocument::SourceOffset(XmlNode node) const
{
    if (node == nullptr || !m_offsetsKept) return -1;
    std::ptrdiff_t offset = FromHandle(node).offset_debug();
    if (offset < 0) return offset;
    if (m_namesEscaped)
        offset = static_cast<std::ptrdiff_t>(UnescapedOffset(m_escapes, static_cast<std::size_t>(offset)));
    // Only the document itself starts within the mark.
    const auto mark = static_cast<std::ptrdiff_t>(m_markBytes);
    return offset < mark ? 0 : offset - mark;
}

std::ptrdiff_t PugiXmlDocument::TextOffset(XmlNode element) const
{
    if (element == nullptr) return -1;
    for (pugi::xml_node child = FromHandle(element).first_child(); child; child = child.next_sibling()) {
        if (IsText(child)) return SourceOffset(ToHandle(child));
    }
    return -1;
}

std::string PugiXmlDocument::NameOf(XmlNode element) const
{
    if (element == nullptr) return {};
    const char* name = FromHandle(element).name();
    // Every name held with an escape starts with the one added '_'.
    if (m_namesEscaped && name[0] == '_') ++name;
    return name;
}

namespace {

XmlNode ElementFrom(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node ? ToHandle(node) : nullptr;
}

}  // namespace

XmlNode PugiXmlDocument::FirstChildElement(XmlNode node) const
{
    return node == nullptr ? nullptr : ElementFrom(FromHandle(node).first_child());
}

XmlNode PugiXmlDocument::NextElement(XmlNode element) const
{
    return element == nullptr ? nullptr : ElementFrom(FromHandle(element).next_sibling());
}

bool PugiXmlDocument::IsNamed(pugi::xml_node element, const char* name) const
{
    return m_namesEscaped ? IsEscapedName(element.name(), name) : std::strcmp(element.name(), name) == 0;
}

bool PugiXmlDocument::Release()
{
    delete this;
    return true;
}

XmlNode PugiXmlDocument::GetRoot()
{
    return ToHandle(m_document);
}

bool PugiXmlDocument::GetAttribute(XmlNode node, const char* name, IStringReceiver* receiver)
{
    if (node == nullptr || name == nullptr || receiver == nullptr) return false;
    const pugi::xml_attribute attribute = FromHandle(node).attribute(name);
    if (!attribute) return false;
    receiver->Assign(attribute.value());
    return true;
}

bool PugiXmlDocument::GetInt(XmlNode node, std::int32_t* out, std::int32_t base)
{
    if (node == nullptr || out == nullptr) return false;
    const auto value = ParseInt32(TrimSpace(ElementText(FromHandle(node))), base);
    if (!value) return false;
    *out = *value;
    return true;
}

bool PugiXmlDocument::GetBool(XmlNode node, bool* out)
{
    if (node == nullptr || out == nullptr) return false;
    const auto value = ParseBool(TrimSpace(ElementText(FromHandle(node))));
    if (!value) return false;
    *out = *value;
    return true;
}

bool PugiXmlDocument::GetText(XmlNode node, IStringReceiver* receiver)
{
    if (node == nullptr || receiver == nullptr) return false;
    receiver->Assign(ElementText(FromHandle(node)).c_str());
    return true;
}

const PugiXmlDocument::Elements& PugiXmlDocument::ChildElements(pugi::xml_node parent)
{
    auto [entry, inserted] = m_childElements.try_emplace(parent.internal_object());
    if (inserted) {
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) entry->second.push_back(child.internal_object());
        }
    }
    return entry->second;
}

std::uint32_t PugiXmlDocument::GetChildCount(XmlNode node)
{
    if (node == nullptr) return 0;
    return static_cast<std::uint32_t>(ChildElements(FromHandle(node)).size());
}

XmlNode PugiXmlDocument::GetChild(XmlNode node, std::uint32_t index)
{
    if (node == nullptr) return nullptr;
    const Elements& children = ChildElements(FromHandle(node));
    return index < children.size() ? reinterpret_cast<XmlNode>(children[index]) : nullptr;
}

std::int32_t PugiXmlDocument::FindChildIndex(XmlNode node, const char* name, std::int32_t after)
{
    if (node == nullptr || name == nullptr) return -1;
    const Elements& children = ChildElements(FromHandle(node));
    const std::size_t first = after < 0 ? 0 : static_cast<std::size_t>(after) + 1;
    for (std::size_t i = first; i < children.size(); ++i) {
        if (IsNamed(pugi::xml_node(children[i]), name)) return static_cast<std::int32_t>(i);
    }
    return -1;
}

XmlNode PugiXmlDocument::FindChild(XmlNode node, const char* name)
{
    if (node == nullptr || name == nullptr) return nullptr;
    // Elements are the only named nodes pugixml keeps here (declarations and
    // processing instructions are dropped), so its own lookup finds elements;
    // it walks the siblings in one call, which matters per profile.
    const pugi::xml_node parent = FromHandle(node);
    if (m_namesEscaped && TakesEscape(name)) return ToHandle(parent.child(EscapedName(name).c_str()));
    return ToHandle(parent.child(name));
}

}  // namespace engine
