// Static texts, group boxes and dialog frames: windows that show something
// and take neither input nor the focus.
#pragma once

#include "platform/win/Window.h"

namespace win {

class Static : public Control {
public:
    using Control::Control;

    bool TakesFocus() const override { return false; }
    UINT DlgCode() const override;
};

}  // namespace win
