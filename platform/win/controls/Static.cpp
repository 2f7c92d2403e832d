#include "platform/win/controls/Static.h"

#include "platform/win/Keys.h"

namespace win {

UINT Static::DlgCode() const
{
    return DLGC_STATIC;
}

}  // namespace win
