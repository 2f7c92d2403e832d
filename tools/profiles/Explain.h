// `explain`: detection run once for an adapter, as the program runs it on a
// first start (construction defaults, then DetectSettings), with every
// decision it takes heard through its observer and put in order: the
// adapter's answers, the identity pass, the name pass or the fallback, each
// setting and "Memory" element applied, and the record before and after.
#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

#include "settings/ConfigData.h"

// Detects on `config` (whose database is m_szProfilesPath and whose adapter
// is m_pRenderer) and returns the explanation. The record is left as the
// program would store it.
nlohmann::ordered_json Explain(CConfigData& config);

void PrintExplanation(std::ostream& out, const nlohmann::ordered_json& explanation);
