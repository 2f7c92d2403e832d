// Filling the placeholders %1 and %2 of a string resource, as messages that
// name a file and a reason need.
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

// `text` becomes string resource `id` with every %1 replaced by `first` and
// every %2 by `second`.
void AfxFormatString2(std::string& text, UINT id, const char* first, const char* second);
