#include "tools/profiles/shared/NearestName.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace {

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Levenshtein distance, case folded.
std::size_t Distance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string> NearestName(const std::string& name, const std::vector<std::string>& known)
{
    std::optional<std::string> best;
    std::size_t bestDistance = std::min<std::size_t>(2, (name.size() + 2) / 3);
    for (const std::string& candidate : known) {
        const std::size_t distance = Distance(name, candidate);
        if (distance <= bestDistance && (!best || distance < Distance(name, *best))) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}
