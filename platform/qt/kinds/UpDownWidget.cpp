/*
 * Turns two tool buttons and a timer into pressed, repeated and released signals. Press starts the
 * clock and the timer, each timeout reports how long the arrow has been held, and Release stops
 * the timer. None of this changes the value shown, which only ShowValue sets.
 */
#include "platform/qt/kinds/UpDownWidget.h"

#include <QAccessible>

namespace qtui {

UpDownWidget::UpDownWidget(bool horizontal, QWidget* parent)
    : QWidget(parent),
      m_horizontal(horizontal),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)),
      m_repeat(new QTimer(this))
{
    m_up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    m_down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        // The arrows never take the focus from the buddy.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        connect(button, &QToolButton::released, this, &UpDownWidget::Release);
    }
    connect(m_up, &QToolButton::pressed, this, [this] { Press(+1); });
    connect(m_down, &QToolButton::pressed, this, [this] { Press(-1); });
    // The first timeout comes after kFirstRepeatMs and switches to kRepeatMs for the rest of the
    // hold. The time sent counts from the press, not from the last repeat.
    connect(m_repeat, &QTimer::timeout, this, [this] {
        m_repeat->setInterval(kRepeatMs);
        emit repeated(static_cast<int>(m_held.elapsed()));
    });
}

void UpDownWidget::Press(int arrow)
{
    // Clock and timer start before the signal, so a release that arrives while a handler is still
    // running finds the timer to stop.
    m_held.start();
    m_repeat->start(kFirstRepeatMs);
    emit pressed(arrow);
}

void UpDownWidget::Release()
{
    m_repeat->stop();
    emit released();
}

void UpDownWidget::ShowValue(int value, int minimum, int maximum)
{
    // Compared before the fields change, and announced after, so a screen reader that asks back
    // reads the new value and limits. A change of limits alone is not announced.
    const bool moved = value != m_value;
    m_value = value;
    m_minimum = minimum;
    m_maximum = maximum;
    if (moved) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
}

void UpDownWidget::resizeEvent(QResizeEvent*)
{
    if (m_horizontal) {
        // The second arrow takes the odd pixel: a width of 17 gives 8 to the down arrow and 9 to
        // the up arrow, with no gap.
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
