// What a screen reader calls each control of a dialog, by the rule dialog
// boxes have always followed: a push button, check box, radio button or
// group box is named by its own text; any other control by the static text
// nearest before it in template order, its label. A dialog is named by its
// caption. Which way each kind is named is its row's (ControlKinds.h). The
// names come from the templates alone, so a page needs no code of its own to
// be read aloud.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/Window.h"

namespace win {

// The static text that labels `control`: the nearest static before it among
// its siblings. Null for a control named by its own text, and when no static
// comes before it.
const Window* LabelOf(const Window& control);

// The name a screen reader reads for `control`, without mnemonic marks.
std::string AccessibleNameOf(const Window& control);

// `text` as it is read: '&' marks the next letter as the mnemonic and is
// dropped, "&&" stands for one '&'.
std::string WithoutMnemonic(std::string_view text);

}  // namespace win
