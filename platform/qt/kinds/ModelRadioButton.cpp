/*
 * Turns Qt's own grouping off, so checking one button never makes Qt uncheck its siblings.
 */
#include "platform/qt/kinds/ModelRadioButton.h"

namespace qtui {

ModelRadioButton::ModelRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    setAutoExclusive(false);
}

}  // namespace qtui
