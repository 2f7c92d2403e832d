#include "platform/win/AccessibleNames.h"

namespace win {

namespace {

bool NamedByOwnText(ControlKind kind)
{
    return RowOf(kind).namedBy == NamedBy::OwnText;
}

}  // namespace

const Window* LabelOf(const Window& control)
{
    if (NamedByOwnText(control.Kind())) {
        return nullptr;
    }
    for (const Window* before = control.PreviousSibling(); before; before = before->PreviousSibling()) {
        if (before->Kind() == ControlKind::Static) {
            return before;
        }
    }
    return nullptr;
}

std::string AccessibleNameOf(const Window& control)
{
    if (NamedByOwnText(control.Kind())) {
        return WithoutMnemonic(control.Text());
    }
    const Window* label = LabelOf(control);
    return label ? WithoutMnemonic(label->Text()) : std::string();
}

std::string WithoutMnemonic(std::string_view text)
{
    std::string read;
    read.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        read += text[i];
    }
    return read;
}

}  // namespace win
