// The system's own words for an error number, in the player's language where
// the system has them.
#pragma once

#include <string>

namespace sys {

// "Permission denied" for EACCES, and so on (strerror in the current locale).
std::string ErrorText(int error);

}  // namespace sys
