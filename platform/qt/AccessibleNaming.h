// Screen readers read each control by the name the window layer gives it
// (AccessibleNames.h): it is set on the control's widget, and the label that
// names a control points at it, so the label's mnemonic reaches it too.
#pragma once

#include "platform/qt/WidgetTracker.h"

namespace qtui {

// Names the widget of `window` (a control; a top-level window keeps its
// title) and points its label at it. Run again when a text before it changes.
void NameForScreenReaders(const win::Window& window, const WidgetTracker& widgets);

}  // namespace qtui
