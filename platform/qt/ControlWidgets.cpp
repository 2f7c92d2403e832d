#include "platform/qt/ControlWidgets.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace qtui {

ModelRadioButton::ModelRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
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
    connect(m_repeat, &QTimer::timeout, this, [this] {
        m_repeat->setInterval(kRepeatMs);
        emit repeated(static_cast<int>(m_held.elapsed()));
    });
}

void UpDownWidget::Press(int arrow)
{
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

namespace qtui {

TrackbarWidget::TrackbarWidget(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

QRect TrackbarWidget::ThumbRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void TrackbarWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || ThumbRect().contains(event->position().toPoint())) {
        QSlider::mousePressEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect thumb = ThumbRect();
    const QPoint at = event->position().toPoint();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int offset =
        horizontal ? at.x() - groove.x() - thumb.width() / 2 : at.y() - groove.y() - thumb.height() / 2;
    const int span = horizontal ? groove.width() - thumb.width() : groove.height() - thumb.height();
    if (focusPolicy() & Qt::ClickFocus) {
        setFocus(Qt::MouseFocusReason);
    }
    event->accept();
    emit channelClicked(QStyle::sliderValueFromPosition(minimum(), maximum(), offset, span, option.upsideDown));
}

void TrackbarWidget::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

}  // namespace qtui
