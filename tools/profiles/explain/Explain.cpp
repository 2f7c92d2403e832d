#include "tools/profiles/explain/Explain.h"

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "detect/DetectObserver.h"
#include "detect/DetectSettings.h"
#include "detect/MemorySize.h"
#include "record/SettingElements.h"
#include "detect/TextReceiver.h"
#include "libs/engine/PugiXmlDocument.h"
#include "libs/engine/WideText.h"
#include "record/RecordFields.h"
#include "tools/profiles/shared/RefusalCost.h"
#include "ui/VideoPageValues.h"

namespace {

using namespace explain;

FieldBits Bits(bool value)
{
    return {FieldBits::Kind::Flag, value ? 1u : 0u};
}
FieldBits Bits(std::int32_t value)
{
    return {FieldBits::Kind::Signed, static_cast<std::uint32_t>(value)};
}
FieldBits Bits(std::uint32_t value)
{
    return {FieldBits::Kind::Unsigned, value};
}

// The record's member a setting element writes, by the member's name.
const char* FieldOf(const SettingElement& element)
{
    const char* name = "";
    ForEachVideoField([&](const auto& field) {
        if (SettingElementOf(field) == &element) name = field.jsonKey;
    });
    return name;
}

explain::Adapter AnswersOf(IRendererDescriptor* renderer)
{
    CTextReceiver description;
    renderer->GetDescription(&description);
    return {.vendor = renderer->GetVendorId(),
            .device = renderer->GetDeviceId(),
            .description = description.m_text,
            .videoMemory = renderer->GetVideoMemory(),
            .maxAntialias16 = renderer->GetMaxAntialias(false),
            .maxAntialias32 = renderer->GetMaxAntialias(true),
            .maxAnisotropy = renderer->GetMaxAnisotropy(),
            .waterReflections = renderer->SupportsWaterReflections()};
}

// The document detection works on, read from the database's text, and
// where its elements stand in that text.
class Database {
public:
    explicit Database(std::string_view text) : m_parse(engine::PugiXmlDocument::Parse(text)) {}

    // Null when the text is no XML document.
    engine::PugiXmlDocument* Document() const { return m_parse.Document(); }

    // Where and why the engine refuses the text, as the program meets it.
    // The page adds what a refusal costs; the reason for a UTF-16 or UTF-32
    // text says it as check does.
    Refusal RefusalOf() const
    {
        const engine::XmlRefusal& refusal = *m_parse.Refusal();
        const std::string cost = engine::IsWide(m_parse.Encoding()) ? RefusalCost(refusal) : "";
        return {{refusal.at.line, refusal.at.column}, refusal.message + cost};
    }

    // Where the element's '<' stands.
    Place At(XmlNode node) const
    {
        const std::ptrdiff_t offset = Document()->SourceOffset(node) - 1;
        if (offset < 0) return {};
        const engine::LineColumn at = m_parse.At(static_cast<std::size_t>(offset));
        return {at.line, at.column};
    }
    std::string NameOf(XmlNode node) const { return Document()->NameOf(node); }
    std::string TextOf(XmlNode node) const
    {
        CTextReceiver text;
        Document()->GetText(node, &text);
        return text.m_text;
    }

private:
    engine::XmlParseResult m_parse;
};

// The Video page's adjustments of the detected record, field by field.
Page PageOf(const VideoValueSet& detected, const std::optional<VideoValueSet>& stored,
            IRendererDescriptor* renderer)
{
    Page page{.modesOffered = stored.has_value(), .steps = {}};
    if (!stored) return page;
    ForEachVideoField([&](const auto& field) {
        if (detected.*field.value == (*stored).*field.value) return;
        PageStep step{.field = field.jsonKey,
                      .from = Bits(detected.*field.value),
                      .to = Bits((*stored).*field.value),
                      .why = field.pageReason,
                      .limit = std::nullopt};
        if constexpr (std::is_same_v<decltype(field.value), std::uint32_t VideoValueSet::*>)
            if (field.value == &VideoValueSet::antialias)
                step.limit = GreatestAntialiasLevel(renderer, detected.depth32);
        page.steps.push_back(step);
    });
    return page;
}

// Puts what detection decides into the explanation, in the order it comes.
class Recorder : public IDetectObserver {
public:
    Recorder(const Database& database, Explanation& explanation) : m_database(database), m_e(explanation) {}

    void OnNoProfiles() override
    {
        const XmlNode top = m_database.Document()->GetChild(m_database.Document()->GetRoot(), 0);
        m_e.database = Refusal{top ? m_database.At(top) : Place{}, "no \"Profiles\" element at the top"};
    }
    void OnAdapter(std::uint32_t vendorId, std::uint32_t deviceId) override
    {
        m_e.identityPass = IdentityPass{vendorId, deviceId, {}};
    }
    void OnIdentity(XmlNode profile, IdentityOutcome outcome, const std::string& token) override
    {
        IdentityStep step{m_database.At(profile), m_database.NameOf(profile), outcome, std::nullopt};
        if (outcome == IdentityOutcome::ListEnded) step.token = token;
        m_e.identityPass->profiles.push_back(std::move(step));
    }
    void OnDescription(const std::string& lowered) override { m_e.namePass = NamePass{lowered, {}}; }
    void OnSearch(XmlNode profile, SearchOutcome outcome, const std::string& pattern,
                  const std::string& error) override
    {
        // Profiles without a pattern are no part of this pass.
        if (outcome == SearchOutcome::NoPattern) return;
        SearchStep step{m_database.At(profile), m_database.NameOf(profile), pattern, outcome, std::nullopt};
        if (outcome == SearchOutcome::BadPattern || outcome == SearchOutcome::SearchFailed) step.error = error;
        m_e.namePass->profiles.push_back(std::move(step));
    }
    void OnFallback() override { m_e.fallback = true; }
    void OnApplyProfile(XmlNode profile) override
    {
        m_e.applied = Applied{m_database.At(profile), m_database.NameOf(profile), {}};
    }
    void OnSetting(const SettingStep& step) override
    {
        SettingApplied item;
        item.at = m_database.At(step.node);
        item.element = step.name;
        item.text = m_database.TextOf(step.node);
        item.read = step.read;
        bool flag = false;
        for (const SettingElement& setting : SettingElements()) {
            if (std::string(setting.name) != step.name) continue;
            item.field = FieldOf(setting);
            flag = setting.flag != nullptr;
            if (setting.readAs == ReadAs::Number && step.read) item.limit = step.limit;
        }
        const auto bits = [flag](std::uint32_t value) { return flag ? Bits(value != 0) : Bits(value); };
        // A "Resolution" number is signed; the others are read into unsigned fields.
        if (step.read)
            item.value = std::string(step.name) == "Resolution" ? Bits(static_cast<std::int32_t>(step.value))
                                                                : bits(step.value);
        item.stored = bits(step.stored);
        m_e.applied->steps.emplace_back(std::move(item));
    }
    void OnVideoMemory(std::uint64_t memory) override
    {
        m_e.applied->steps.emplace_back(VideoMemoryLooked{memory});
    }
    void OnMemory(XmlNode memory, const std::string& size, MemoryOutcome outcome) override
    {
        MemoryApplied item{m_database.At(memory), size, outcome, std::nullopt};
        if (const auto parsed = size.empty() ? std::nullopt : ParseMemorySize(size.c_str()))
            item.range = RangeOf(*parsed);
        m_e.applied->steps.emplace_back(std::move(item));
    }

private:
    const Database& m_database;
    Explanation& m_e;
};

}  // namespace

Explanation Explain(std::string_view text, const std::string& path, IRendererDescriptor* renderer)
{
    Explanation e;
    e.file = path;
    e.adapter = AnswersOf(renderer);

    // As on a first start: the construction defaults, then detection; a
    // detection that fails with an error leaves the defaults.
    VideoValueSet video = kDefaultVideo;
    e.before = video;
    const Database database(text);
    if (!database.Document()) {
        e.database = database.RefusalOf();
    } else {
        Recorder recorder(database, e);
        try {
            detect::DetectSettings(database.Document(), renderer, video, &recorder);
        } catch (const std::exception& error) {
            e.error = error.what();
            video = kDefaultVideo;
        }
    }
    e.detected = video;
    e.after = VideoPageRecord(video, AdapterOf(renderer));
    e.page = PageOf(video, e.after, renderer);
    return e;
}

int ExplainStatus(const Explanation& explanation)
{
    if (explanation.database || explanation.error) return 2;
    return explanation.warnings.empty() ? 0 : 1;
}
