// The titles the end-to-end tests find the program's windows by: the sheet's
// caption and the one every message box carries.
#pragma once

#include <string>

inline const std::string kSheetTitle = "Настройки Quillfen";
inline const std::string kMessageTitle = "Config";
