// The folders the program finds by itself, whatever its environment and its
// current folder: the user's home and its own.
#pragma once

#include <string>

namespace sys {

// The user's home folder: $HOME when it names one (an absolute path), else
// the password database's entry for the user the program runs as, as a
// service or launcher that clears the environment leaves it. Empty when
// neither names one.
std::string HomeFolder();

// The folder of the running executable, without a trailing slash; empty when
// it cannot be found.
std::string ExecutableFolder();

}  // namespace sys
