// Edits: a line of text the player types (EN_CHANGE). A read-only edit takes
// no typing; an ES_NUMBER edit takes digits only.
#pragma once

#include <string_view>

#include "platform/win/Window.h"

namespace win {

class Edit : public Control {
public:
    using Control::Control;

    // The player replaces the text by typing `text`; EN_CHANGE when it
    // changed. False, changing nothing, when the edit takes no typing.
    bool Type(std::string_view text);

    // The caret keys and characters are the edit's; the presenter moves the caret.
    UINT DlgCode() const override;
};

}  // namespace win
