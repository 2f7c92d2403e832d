#include "platform/qt/ControlWidgets.h"

#include <QPainter>
#include <QStyle>

namespace qtui {

ModelRadioButton::ModelRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
    setAutoExclusive(false);
}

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

UpDownWidget::UpDownWidget(bool horizontal, QWidget* parent)
    : QWidget(parent), m_horizontal(horizontal), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    m_down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        // Held down, an arrow keeps stepping, as the player expects.
        button->setAutoRepeat(true);
        // The arrows never take the focus from the buddy.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { emit stepped(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

void UpDownWidget::resizeEvent(QResizeEvent*)
{
    if (m_horizontal) {
        const int half = width() / 2;
        m_down->setGeometry(0, 0, half, height());
        m_up->setGeometry(half, 0, width() - half, height());
    } else {
        const int half = height() / 2;
        m_up->setGeometry(0, 0, width(), half);
        m_down->setGeometry(0, half, width(), height() - half);
    }
}

}  // namespace qtui
