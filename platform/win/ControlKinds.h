// The kinds of window the model knows, one row each: the Win32 window class,
// the module that gives the kind its behaviour (controls/), how a screen
// reader names a window of the kind, and the wrapper class the framework
// hands out for it (CWnd::FromHandle). A new kind is an enumerator and a row
// here, its module, and its entry in the presenter's table; the compiler
// then names every switch over the kinds that must learn it.
#pragma once

#include <memory>

namespace win {

class Control;
class Window;

// Buttons, statics and group boxes are separate kinds here although Win32
// tells them apart by style bits, so that the presenter and the tests need
// not decode styles.
enum class ControlKind {
    Dialog,         // a dialog or property page made from a template
    PropertySheet,  // the frame of a property sheet
    PushButton,
    CheckBox,     // automatic check box
    RadioButton,  // automatic radio button
    GroupBox,
    Static,
    Edit,
    ComboBox,  // drop-down list
    UpDown,    // "msctls_updown32"
    Trackbar,  // "msctls_trackbar32"
};

// How a screen reader names a window of the kind (AccessibleNames.h).
enum class NamedBy {
    OwnText,  // its own text; a dialog's is its caption
    Label,    // the static text nearest before it in template order
};

// The framework's wrapper class of the kind, which CWnd::FromHandle makes
// for a window that has no object of its own.
enum class WrapperClass { CWnd, CComboBox, CSpinButtonCtrl, CSliderCtrl };

struct ControlKindRow {
    const char* className;                                    // the Win32 window class
    std::unique_ptr<Control> (*makeControl)(Window& window);  // the kind's module
    NamedBy namedBy;
    WrapperClass wrapper;
};

// The row of `kind`; a value no enumerator names gets the static's row.
ControlKindRow RowOf(ControlKind kind);

}  // namespace win
