#include "tools/profiles/explain/ExplainJson.h"

#include <type_traits>

#include "record/RecordFields.h"

namespace {

using json = nlohmann::ordered_json;
using namespace explain;

json Json(const FieldBits& value)
{
    switch (value.kind) {
        case FieldBits::Kind::Flag: return value.bits != 0;
        case FieldBits::Kind::Signed: return static_cast<std::int32_t>(value.bits);
        case FieldBits::Kind::Unsigned: break;
    }
    return value.bits;
}

json Json(const Place& at)
{
    return json{{"line", at.line ? json(*at.line) : json(nullptr)},
                {"column", at.column ? json(*at.column) : json(nullptr)}};
}

json Json(const VideoValueSet& video)
{
    json record = json::object();
    ForEachVideoField([&](const auto& field) { record[field.jsonKey] = video.*field.value; });
    return record;
}

json Json(const explain::Adapter& a)
{
    return json{{"vendor", a.vendor},
                {"device", a.device},
                {"description", a.description},
                {"videoMemory", a.videoMemory},
                {"maxAntialias16", a.maxAntialias16},
                {"maxAntialias32", a.maxAntialias32},
                {"maxAnisotropy", a.maxAnisotropy},
                {"waterReflections", a.waterReflections}};
}

json Json(const Refusal& refusal)
{
    json item = Json(refusal.at);
    item["message"] = refusal.message;
    return item;
}

json Json(const IdentityPass& pass)
{
    json profiles = json::array();
    for (const IdentityStep& p : pass.profiles) {
        json step = Json(p.at);
        step["profile"] = p.profile;
        step["outcome"] = Word(p.outcome);
        if (p.token) step["token"] = *p.token;
        profiles.push_back(std::move(step));
    }
    return json{{"vendor", pass.vendor}, {"device", pass.device}, {"profiles", std::move(profiles)}};
}

json Json(const NamePass& pass)
{
    json profiles = json::array();
    for (const SearchStep& p : pass.profiles) {
        json step = Json(p.at);
        step["profile"] = p.profile;
        step["pattern"] = p.pattern;
        step["outcome"] = Word(p.outcome);
        if (p.error) step["error"] = *p.error;
        profiles.push_back(std::move(step));
    }
    return json{{"description", pass.description}, {"profiles", std::move(profiles)}};
}

json Json(const SettingApplied& s)
{
    json item = Json(s.at);
    item["kind"] = "setting";
    item["element"] = s.element;
    item["text"] = s.text;
    item["field"] = s.field;
    if (s.limit) item["limit"] = *s.limit;
    item["read"] = s.read;
    if (s.read) item["value"] = Json(s.value);
    item["stored"] = Json(s.stored);
    return item;
}

json Json(const VideoMemoryLooked& v)
{
    return json{{"kind", "videoMemory"}, {"amount", v.amount}};
}

json Json(const MemoryApplied& m)
{
    json item = Json(m.at);
    item["kind"] = "memory";
    item["size"] = m.size;
    item["outcome"] = Word(m.outcome);
    if (m.range) {
        item["lower"] = m.range->lower;
        item["upper"] = m.range->upper;
    }
    return item;
}

json Json(const Applied& applied)
{
    json item = Json(applied.at);
    item["profile"] = applied.profile;
    item["steps"] = json::array();
    for (const AppliedStep& step : applied.steps)
        item["steps"].push_back(std::visit([](const auto& s) { return Json(s); }, step));
    return item;
}

json Json(const Page& page)
{
    json steps = json::array();
    for (const PageStep& s : page.steps) {
        json step = {{"field", s.field}, {"from", Json(s.from)}, {"to", Json(s.to)}, {"why", s.why}};
        if (s.limit) step["limit"] = *s.limit;
        steps.push_back(std::move(step));
    }
    return json{{"modesOffered", page.modesOffered}, {"steps", std::move(steps)}};
}

json Json(const explain::Gpu& gpu)
{
    json entry{{"address", gpu.address ? json(*gpu.address) : json(nullptr)},
               {"vendor", gpu.vendor},
               {"device", gpu.device},
               {"name", gpu.name},
               {"kind", gpu.kind},
               {"videoMemory", gpu.videoMemory},
               {"drivesDisplay", gpu.drivesDisplay},
               {"answeredBy", gpu.answeredBy},
               {"chosen", gpu.chosen}};
    if (gpu.chosen) entry["reason"] = gpu.reason;
    return entry;
}

}  // namespace

nlohmann::ordered_json ExplanationJson(const Explanation& e)
{
    json result = {{"file", e.file}, {"adapter", Json(e.adapter)}};
    if (e.pciIds)
        result["pciIds"] = {{"file", e.pciIds->file},
                            {"version", e.pciIds->version.empty() ? json(nullptr) : json(e.pciIds->version)},
                            {"readable", e.pciIds->readable},
                            {"madeFrom", e.pciIds->madeFrom.empty() ? json(nullptr) : json(e.pciIds->madeFrom)}};
    result["warnings"] = e.warnings;
    result["before"] = Json(e.before);
    if (e.database) result["database"] = Json(*e.database);
    if (e.identityPass) result["identityPass"] = Json(*e.identityPass);
    if (e.namePass) result["namePass"] = Json(*e.namePass);
    if (e.fallback) result["fallback"] = true;
    if (e.applied) result["applied"] = Json(*e.applied);
    if (e.error) result["error"] = *e.error;
    result["detected"] = Json(e.detected);
    result["page"] = Json(e.page);
    result["after"] = e.after ? Json(*e.after) : json(nullptr);
    if (e.gpus) {
        json gpus = json::array();
        for (const explain::Gpu& gpu : *e.gpus)
            gpus.push_back(Json(gpu));
        result["gpus"] = std::move(gpus);
    }
    return result;
}
