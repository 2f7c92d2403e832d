/*
 * Splits mouse presses in two: a left press off the thumb becomes channelClicked with a computed
 * value and leaves the slider as it was, while other presses go to QSlider, whose drag signals
 * report the thumb.
 */
#include "platform/qt/kinds/TrackbarWidget.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace qtui {

TrackbarWidget::TrackbarWidget(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

// Asked of the style each time, since the rectangle moves with the value and the widget's size.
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
    // Half a thumb is taken off so that the thumb's middle would land under the mouse. With a
    // groove from 0 to 110, a thumb of 10 and a range of 0..10, a press at 65 gives offset 60 of
    // span 100, so 6, or 4 when upsideDown. Offsets outside the span give the nearer end.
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
    // Ignored, the event goes on to the parent; QSlider would step its value by itself.
    event->ignore();
}

}  // namespace qtui
