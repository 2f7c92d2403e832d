#include "platform/win/Control.h"

#include "platform/win/Window.h"

namespace win {

bool Control::TakesInput() const
{
    return m_window.AcceptsInput();
}

bool Control::LooksEnabled() const
{
    return m_window.IsEnabled();
}

}  // namespace win
