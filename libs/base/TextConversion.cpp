#include "libs/base/TextConversion.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace base {

std::optional<std::string> ConvertText(std::string_view text, const char* to, const char* from,
                                       std::optional<SkipBadUnits> skip)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::size_t done = 0;
    bool whole = true;
    while (inLeft > 0) {
        char* next = out.data() + done;
        std::size_t outLeft = out.size() - done;
        const std::size_t result = iconv(converter, &in, &inLeft, &next, &outLeft);
        done = static_cast<std::size_t>(next - out.data());
        if (result != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ for a code unit that is no character, EINVAL for a text cut
        // inside one (a lone surrogate at the end is one of these).
        if (!skip) {
            whole = false;
            break;
        }
        const std::size_t skipped = std::min(skip->unit, inLeft);
        in += skipped;
        inLeft -= skipped;
    }
    iconv_close(converter);
    if (!whole) return std::nullopt;
    out.resize(done);
    return out;
}

}  // namespace base
