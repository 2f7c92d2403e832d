#include "XmlDocument.h"

#include <cstring>
#include <memory>
#include <string>

#include "TextValues.h"
#include "XmlNames.h"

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
        if (IsText(child))
            text += child.value();
    }
    return text;
}

}  // namespace

XmlDocument* XmlDocument::Parse(std::string_view text)
{
    if (text.data() == nullptr)
        return nullptr;
    // pugixml copies the text, so the document never depends on the
    // caller's buffer. A database without names that start with a digit,
    // which is most of them, costs this one parse.
    auto document = std::make_unique<XmlDocument>();
    if (document->m_document.load_buffer(text.data(), text.size()))
        return document.release();

    // Refused: parse again with such names escaped, if the text has any.
    if (IsWideXml(text))
        return nullptr;
    const std::vector<std::size_t> escapes = FindEscapes(text);
    if (escapes.empty())
        return nullptr;
    std::string escaped(text.size() + escapes.size(), '\0');
    CopyEscaped(text, escapes, escaped.data());
    if (!document->m_document.load_buffer(escaped.data(), escaped.size()))
        return nullptr;
    document->m_namesEscaped = true;
    return document.release();
}

bool XmlDocument::IsNamed(pugi::xml_node element, const char* name) const
{
    return m_namesEscaped ? IsEscapedName(element.name(), name) : std::strcmp(element.name(), name) == 0;
}

bool XmlDocument::Release()
{
    delete this;
    return true;
}

XmlNode XmlDocument::GetRoot()
{
    return ToHandle(m_document);
}

bool XmlDocument::GetAttribute(XmlNode node, const char* name, IStringReceiver* receiver)
{
    if (node == nullptr || name == nullptr || receiver == nullptr)
        return false;
    const pugi::xml_attribute attribute = FromHandle(node).attribute(name);
    if (!attribute)
        return false;
    receiver->Assign(attribute.value());
    return true;
}

bool XmlDocument::GetInt(XmlNode node, std::int32_t* out, std::int32_t base)
{
    if (node == nullptr || out == nullptr)
        return false;
    const auto value = ParseInt32(TrimSpace(ElementText(FromHandle(node))), base);
    if (!value)
        return false;
    *out = *value;
    return true;
}

bool XmlDocument::GetBool(XmlNode node, bool* out)
{
    if (node == nullptr || out == nullptr)
        return false;
    const auto value = ParseBool(TrimSpace(ElementText(FromHandle(node))));
    if (!value)
        return false;
    *out = *value;
    return true;
}

bool XmlDocument::GetText(XmlNode node, IStringReceiver* receiver)
{
    if (node == nullptr || receiver == nullptr)
        return false;
    receiver->Assign(ElementText(FromHandle(node)).c_str());
    return true;
}

const XmlDocument::Elements& XmlDocument::ChildElements(pugi::xml_node parent)
{
    auto [entry, inserted] = m_childElements.try_emplace(parent.internal_object());
    if (inserted) {
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                entry->second.push_back(child.internal_object());
        }
    }
    return entry->second;
}

std::uint32_t XmlDocument::GetChildCount(XmlNode node)
{
    if (node == nullptr)
        return 0;
    return static_cast<std::uint32_t>(ChildElements(FromHandle(node)).size());
}

XmlNode XmlDocument::GetChild(XmlNode node, std::uint32_t index)
{
    if (node == nullptr)
        return nullptr;
    const Elements& children = ChildElements(FromHandle(node));
    return index < children.size() ? reinterpret_cast<XmlNode>(children[index]) : nullptr;
}

std::int32_t XmlDocument::FindChildIndex(XmlNode node, const char* name, std::int32_t after)
{
    if (node == nullptr || name == nullptr)
        return -1;
    const Elements& children = ChildElements(FromHandle(node));
    const std::size_t first = after < 0 ? 0 : static_cast<std::size_t>(after) + 1;
    for (std::size_t i = first; i < children.size(); ++i) {
        if (IsNamed(pugi::xml_node(children[i]), name))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

XmlNode XmlDocument::FindChild(XmlNode node, const char* name)
{
    if (node == nullptr || name == nullptr)
        return nullptr;
    // Elements are the only named nodes pugixml keeps here (declarations and
    // processing instructions are dropped), so its own lookup finds elements;
    // it walks the siblings in one call, which matters per profile.
    const pugi::xml_node parent = FromHandle(node);
    if (m_namesEscaped && TakesEscape(name))
        return ToHandle(parent.child(EscapedName(name).c_str()));
    return ToHandle(parent.child(name));
}

}  // namespace engine
