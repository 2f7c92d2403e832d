#include "platform/qt/kinds/ModelGroupBox.h"

#include <QPainter>
#include <QStyle>

namespace qtui {

void ModelGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int inset = metrics.averageCharWidth();
    const int pad = 2;
    const QRect titleRect(inset, 0, title().isEmpty() ? 0 : metrics.horizontalAdvance(title()) + 2 * pad,
                          metrics.height());

    // Fusion's own group frame leaves room for a title above it, so the line
    // is drawn here, in the colour Fusion outlines its frames with.
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(titleRect)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Window).darker(140));
    painter.drawRoundedRect(QRectF(rect().adjusted(0, metrics.height() / 2, -1, -1)).translated(0.5, 0.5), 2, 2);
    painter.setClipping(false);
    if (!title().isEmpty()) {
        style()->drawItemText(&painter, titleRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              title(), QPalette::WindowText);
    }
}

}  // namespace qtui
