#include "tools/profiles/check/Findings.h"

#include <algorithm>
#include <tuple>

#include "tools/profiles/shared/Printable.h"

namespace {

const char* Word(Severity severity)
{
    return severity == Severity::Error ? "error" : "warning";
}

}  // namespace

void SortByPosition(std::vector<Finding>& findings)
{
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        const auto key = [](const Finding& f) {
            return f.at ? std::make_tuple(1, f.at->line, f.at->column)
                        : std::make_tuple(0, std::size_t{0}, std::size_t{0});
        };
        return key(a) < key(b);
    });
}

void PrintFindings(std::ostream& out, const std::string& file, const std::vector<Finding>& findings)
{
    const std::string name = Printable(file);
    for (const Finding& f : findings) {
        out << name << ':';
        if (f.at) out << f.at->line << ':' << f.at->column << ':';
        out << ' ' << Word(f.severity) << ": " << Printable(f.text) << '\n';
    }
}

nlohmann::ordered_json FindingsJson(const std::string& file, const std::vector<Finding>& findings)
{
    using json = nlohmann::ordered_json;
    json list = json::array();
    for (const Finding& f : findings) {
        json item;
        item["line"] = f.at ? json(f.at->line) : json(nullptr);
        item["column"] = f.at ? json(f.at->column) : json(nullptr);
        item["severity"] = Word(f.severity);
        item["message"] = f.text;
        list.push_back(std::move(item));
    }
    return json{{"file", file}, {"findings", std::move(list)}};
}

int ExitStatus(const std::vector<Finding>& findings)
{
    int status = 0;
    for (const Finding& f : findings)
        status = std::max(status, f.severity == Severity::Error ? 2 : 1);
    return status;
}
