// `explain`: detection run once for an adapter, as the program runs it on a
// first start (the construction defaults, then detection, then the Video
// page as it opens), with every decision it takes heard through its observer
// and put in order: the adapter's answers, the identity pass, the name pass
// or the fallback, each setting and "Memory" element applied, the page's
// adjustments, and the record before and as OK stores it.
#pragma once

#include <string>
#include <string_view>

#include "engine/RendererDescriptor.h"
#include "tools/profiles/explain/Explanation.h"

// Parses `text`, the database named `path`, and detects on it for
// `renderer`; the explanation ends with the record the program would store.
// Nothing is read from files.
explain::Explanation Explain(std::string_view text, const std::string& path, IRendererDescriptor* renderer);

// 0 detection ran, 1 it ran and the explanation holds a warning, 2 the
// database was refused or detection stopped with an error.
int ExplainStatus(const explain::Explanation& explanation);
