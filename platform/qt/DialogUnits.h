// Dialog units to pixels. A template measures its controls in units of its
// font: a horizontal unit is a quarter of the font's average character
// width, a vertical unit an eighth of its height. Measuring them with the
// font we actually draw with keeps every text inside its control.
#pragma once

#include <QFont>
#include <QRect>

#include "platform/win/DialogTemplate.h"

namespace qtui {

// The font every dialog is drawn with. The templates name a Windows font;
// DejaVu Sans Condensed at the same size has that font's proportions
// (6 x 13 base units at 8 points) and the Cyrillic letters the texts need.
QFont DialogFont(const win::DialogFont& templateFont);
QFont DialogFont();  // at the templates' usual 8 points

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    int X(int dlu) const;
    int Y(int dlu) const;
    QRect ToPixels(const win::DialogRect& rect) const;

private:
    int m_baseX;
    int m_baseY;
};

}  // namespace qtui
