// Why a file could not be written, in the words the player is shown after
// "Причина:".
#pragma once

#include <string>

// The program's own words for the errors a player meets and for those the
// system has no words for (a file that is no file, a file another program
// held locked, a file kept unread); for any other error number, the
// system's.
std::string FailureReason(int error);
