// vulkan-probe with a leak of its own: asks the drivers as the helper does,
// built and linked as the helper is, then loses a block it allocated. The
// test beside it checks that a sanitizer build reports this leak while the
// drivers the loader opened stay loaded and the third-party suppressions
// apply.
#include <cstdio>
#include <cstring>
#include <string>

#include "libs/renderer/system/vulkan/VulkanAnswer.h"
#include "libs/renderer/system/vulkan/VulkanDevices.h"

namespace {

// A copy of `text` that nothing points at once this returns; not inlined,
// so that the leak's report names it.
__attribute__((noinline)) std::size_t LoseACopy(const std::string& text)
{
    static char* volatile last;
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    last = copy;
    const std::size_t length = std::strlen(last);
    last = nullptr;
    return length;
}

}  // namespace

int main()
{
    const auto devices = renderer::QueryVulkanDevices("libvulkan.so.1");
    if (!devices) return 2;
    const std::string answer = renderer::FormatVulkanAnswer(*devices);
    return LoseACopy(answer) == answer.size() && std::fputs(answer.c_str(), stdout) >= 0 ? 0 : 1;
}
