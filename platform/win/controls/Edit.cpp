#include "platform/win/controls/Edit.h"

#include <cctype>
#include <string>

#include "platform/win/Keys.h"

namespace win {

bool Edit::Type(std::string_view text)
{
    if (!TakesInput() || (m_window.Style() & ES_READONLY)) {
        return false;
    }
    std::string typed;
    for (char c : text) {
        if (!(m_window.Style() & ES_NUMBER) || std::isdigit(static_cast<unsigned char>(c))) {
            typed += c;
        }
    }
    if (typed != m_window.Text()) {
        m_window.SetText(typed);
        m_window.SendCommandToParent(EN_CHANGE);
    }
    return true;
}

UINT Edit::DlgCode() const
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

}  // namespace win
