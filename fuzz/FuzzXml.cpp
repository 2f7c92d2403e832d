// The XML document on arbitrary bytes, walked node by node through the
// document interface the way detection walks a profile database: children by
// index and by name, attributes, text, numbers and booleans. The walk uses a
// stack of its own and stops after a fixed number of nodes, so a deeply
// nested or huge document costs bounded time. Beyond "no crash", the answers
// must agree with each other.
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "libs/engine/Factory.h"
#include "libs/engine/PugiXmlDocument.h"

namespace {

constexpr std::size_t kMaxNodes = 20000;
constexpr std::size_t kMaxNames = 12;

IEngineFactory& Factory()
{
    static IEngineFactory* const factory = engine::NewFactory();
    return *factory;
}

// Element and attribute names as the text spells them: what follows "<" and
// what precedes "=", plus the names detection asks for.
std::vector<std::string> NamesOf(std::string_view text)
{
    std::set<std::string> names = {"Profiles", "Vendor", "Model", "Search", "Memory", "size"};
    auto isNameByte = [](char c) { return c != '\0' && std::strchr(" \t\r\n<>/=\"'?!", c) == nullptr; };
    for (std::size_t i = 0; i < text.size() && names.size() < kMaxNames; ++i) {
        if (text[i] == '<') {
            std::size_t end = i + 1;
            while (end < text.size() && isNameByte(text[end]))
                ++end;
            if (end > i + 1) names.insert(std::string(text.substr(i + 1, end - i - 1)));
        } else if (text[i] == '=' && i > 0) {
            std::size_t begin = i;
            while (begin > 0 && isNameByte(text[begin - 1]))
                --begin;
            if (begin < i) names.insert(std::string(text.substr(begin, i - begin)));
        }
    }
    return {names.begin(), names.end()};
}

void ReadValues(IXmlDocument& document, XmlNode node, const std::vector<std::string>& names)
{
    StringReceiver text;
    document.GetText(node, &text);
    for (std::int32_t base : {10, 16, 2, 36, 0, 1, 37}) {
        std::int32_t number = -0x5A5A5A5A;
        if (!document.GetInt(node, &number, base)) FUZZ_CHECK(number == -0x5A5A5A5A);
    }
    bool flag = true;
    document.GetBool(node, &flag);
    for (const std::string& name : names) {
        StringReceiver attribute;
        attribute.text = "unset";
        if (!document.GetAttribute(node, name.c_str(), &attribute)) FUZZ_CHECK(attribute.text == "unset");
    }
}

// Each element's name stands at its offset in the text offsets count in,
// in whatever encoding the text came.
void CheckPlaces(const engine::XmlParseResult& read)
{
    engine::PugiXmlDocument& document = *read.Document();
    std::vector<XmlNode> stack = {document.FirstChildElement(document.GetRoot())};
    for (std::size_t visited = 0; !stack.empty() && visited < kMaxNodes; ++visited) {
        const XmlNode element = stack.back();
        stack.pop_back();
        if (element == nullptr) continue;
        stack.push_back(document.NextElement(element));
        stack.push_back(document.FirstChildElement(element));
        const std::ptrdiff_t offset = document.SourceOffset(element);
        if (offset >= 0)
            FUZZ_CHECK(read.Text().substr(static_cast<std::size_t>(offset)).starts_with(document.NameOf(element)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The document may keep referring to the text, so it lives as long.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IXmlDocument* document = Factory().ParseXml(text.data(), static_cast<std::uint32_t>(size), 0);

    // The tools' reading of the same text: the document or a refusal, whose
    // place lies in the text the offsets count in.
    const engine::XmlParseResult read = engine::PugiXmlDocument::Parse(text);
    FUZZ_CHECK((read.Document() == nullptr) == (document == nullptr));
    FUZZ_CHECK(read.Refusal().has_value() == (document == nullptr));
    if (read.Refusal()) {
        FUZZ_CHECK(read.Refusal()->offset <= read.Text().size());
        FUZZ_CHECK(read.Refusal()->at.line >= 1 && read.Refusal()->at.column >= 1);
    } else {
        CheckPlaces(read);
    }
    if (document == nullptr) return 0;

    const std::vector<std::string> names = NamesOf(text);
    const XmlNode root = document->GetRoot();
    FUZZ_CHECK(root != nullptr);
    // A null node answers "none" everywhere.
    FUZZ_CHECK(document->GetChildCount(nullptr) == 0 && document->GetChild(nullptr, 0) == nullptr);
    FUZZ_CHECK(document->FindChild(nullptr, "Profiles") == nullptr);

    std::vector<XmlNode> stack = {root};
    std::size_t visited = 0;
    while (!stack.empty() && visited < kMaxNodes) {
        const XmlNode node = stack.back();
        stack.pop_back();
        ++visited;
        ReadValues(*document, node, names);

        const std::uint32_t count = document->GetChildCount(node);
        FUZZ_CHECK(document->GetChild(node, count) == nullptr);
        for (std::uint32_t index = 0; index < count; ++index) {
            const XmlNode child = document->GetChild(node, index);
            FUZZ_CHECK(child != nullptr);
            if (stack.size() + visited < kMaxNodes) stack.push_back(child);
        }
        // By name: FindChild is the first of FindChildIndex's answers, and
        // each answer is a child of that name, in rising order.
        for (const std::string& name : names) {
            const XmlNode first = document->FindChild(node, name.c_str());
            std::int32_t index = document->FindChildIndex(node, name.c_str(), -1);
            FUZZ_CHECK(first ==
                       (index == -1 ? nullptr : document->GetChild(node, static_cast<std::uint32_t>(index))));
            for (std::size_t hops = 0; index != -1 && hops < 64; ++hops) {
                FUZZ_CHECK(static_cast<std::uint32_t>(index) < count);
                const std::int32_t next = document->FindChildIndex(node, name.c_str(), index);
                FUZZ_CHECK(next == -1 || next > index);
                index = next;
            }
        }
    }
    document->Release();
    return 0;
}
