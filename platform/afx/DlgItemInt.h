// How a dialog item's text is read as a number (GetDlgItemInt).
#pragma once

#include <optional>
#include <string_view>

#include "platform/win/WinTypes.h"

// The text as a decimal number: blanks around it are allowed, nothing else;
// a signed read takes one leading minus. Empty when it is no number or does
// not fit 32 bits (signed or unsigned as asked).
std::optional<UINT> ParseDlgItemInt(std::string_view text, bool isSigned);
