#include "platform/win/ControlKinds.h"

#include "platform/win/controls/Button.h"
#include "platform/win/controls/ComboBox.h"
#include "platform/win/controls/Edit.h"
#include "platform/win/controls/Static.h"
#include "platform/win/controls/Trackbar.h"
#include "platform/win/controls/UpDown.h"

namespace win {

namespace {

template <class Module>
std::unique_ptr<Control> Make(Window& window)
{
    return std::make_unique<Module>(window);
}

}  // namespace

ControlKindRow RowOf(ControlKind kind)
{
    using enum NamedBy;
    using enum WrapperClass;
    // clang-format off
    switch (kind) {
        //                                       window class         module          name     framework wrapper
        case ControlKind::Dialog:        return {"#32770",            Make<Static>,   OwnText, CWnd};
        case ControlKind::PropertySheet: return {"#32770",            Make<Static>,   OwnText, CWnd};
        case ControlKind::PushButton:    return {"Button",            Make<Button>,   OwnText, CWnd};
        case ControlKind::CheckBox:      return {"Button",            Make<Button>,   OwnText, CWnd};
        case ControlKind::RadioButton:   return {"Button",            Make<Button>,   OwnText, CWnd};
        case ControlKind::GroupBox:      return {"Button",            Make<Static>,   OwnText, CWnd};
        case ControlKind::Static:        return {"Static",            Make<Static>,   OwnText, CWnd};
        case ControlKind::Edit:          return {"Edit",              Make<Edit>,     Label,   CWnd};
        case ControlKind::ComboBox:      return {"ComboBox",          Make<ComboBox>, Label,   CComboBox};
        case ControlKind::UpDown:        return {"msctls_updown32",   Make<UpDown>,   Label,   CSpinButtonCtrl};
        case ControlKind::Trackbar:      return {"msctls_trackbar32", Make<Trackbar>, Label,   CSliderCtrl};
    }
    // clang-format on
    // A value no enumerator names: a plain window that takes no input.
    return RowOf(ControlKind::Static);
}

}  // namespace win
