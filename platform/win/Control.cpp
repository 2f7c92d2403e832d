#include "platform/win/Control.h"

#include "platform/win/Window.h"
#include "platform/win/controls/Button.h"
#include "platform/win/controls/ComboBox.h"
#include "platform/win/controls/Edit.h"
#include "platform/win/controls/Static.h"
#include "platform/win/controls/Trackbar.h"
#include "platform/win/controls/UpDown.h"

namespace win {

bool Control::TakesInput() const
{
    return m_window.AcceptsInput();
}

bool Control::LooksEnabled() const
{
    return m_window.IsEnabled();
}

std::unique_ptr<Control> MakeControl(Window& window)
{
    switch (window.Kind()) {
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: return std::make_unique<Button>(window);
        case ControlKind::Edit: return std::make_unique<Edit>(window);
        case ControlKind::ComboBox: return std::make_unique<ComboBox>(window);
        case ControlKind::UpDown: return std::make_unique<UpDown>(window);
        case ControlKind::Trackbar: return std::make_unique<Trackbar>(window);
        case ControlKind::Dialog:
        case ControlKind::PropertySheet:
        case ControlKind::GroupBox:
        case ControlKind::Static: break;
    }
    return std::make_unique<Static>(window);
}

}  // namespace win
