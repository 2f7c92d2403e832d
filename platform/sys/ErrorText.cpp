#include "platform/sys/ErrorText.h"

#include <cstring>

namespace sys {

std::string ErrorText(int error)
{
    char buffer[256];
    // The GNU strerror_r: answers the text, in `buffer` or in static storage.
    return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace sys
