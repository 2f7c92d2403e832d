// The known name closest to a misspelt one, for "did you mean" hints.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The name of `known` nearest to `name` by edit distance, ignoring case, when
// it is close enough to be a slip: at most two edits, and fewer than a third
// of the name's letters.
std::optional<std::string> NearestName(const std::string& name, const std::vector<std::string>& known);
