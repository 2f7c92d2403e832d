// Why a file could not be written, in the words the player is shown after
// "Причина:".
#pragma once

#include <string>

// The system's words for the error number `error`; for what the system has
// no words for (a file that is no file, a file another save held), the
// program's own.
std::string FailureReason(int error);
