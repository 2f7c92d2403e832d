// The explanation as a person reads it: the adapter, each pass and step, the
// Video page's adjustments and the config.ini keys OK writes.
#pragma once

#include <ostream>

#include "tools/profiles/explain/Explanation.h"

void PrintExplanation(std::ostream& out, const explain::Explanation& explanation);
