#include "platform/qt/ControlWidgets.h"

namespace qtui {

ModelRadioButton::ModelRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
    setAutoExclusive(false);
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
