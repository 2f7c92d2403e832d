// What a database the engine refuses costs the program, said after the
// engine's reason: the same words in `check` and `explain`.
#pragma once

#include <string>

#include "libs/engine/PugiXmlDocument.h"

// "; detection reads nothing from the file", and the like.
std::string RefusalCost(const engine::XmlRefusal& refusal);
