#include <algorithm>

#include "platform/win/DialogTemplate.h"

namespace win {

namespace {
const ResourceModule* g_resources = nullptr;
}

void UseResources(const ResourceModule& module)
{
    g_resources = &module;
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    if (!g_resources) {
        return nullptr;
    }
    auto found = std::ranges::find(g_resources->dialogs, id, &DialogTemplate::id);
    return found == g_resources->dialogs.end() ? nullptr : &*found;
}

}  // namespace win

std::string LoadString(UINT id)
{
    if (!win::g_resources) {
        return {};
    }
    const auto& strings = win::g_resources->strings;
    auto found = std::ranges::find(strings, id, &win::StringResource::id);
    return found == strings.end() ? std::string() : std::string(found->text);
}
