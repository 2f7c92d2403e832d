// Trackbars: a slider whose thumb, channel clicks and drags go to the
// model; the position it shows is always the model's.
#include <QCursor>
#include <QToolTip>

#include "platform/qt/WidgetKinds.h"
#include "platform/qt/WidgetMirror.h"
#include "platform/qt/kinds/TrackbarWidget.h"
#include "platform/win/controls/Trackbar.h"

namespace qtui {

namespace {

// For windows of this kind only: the result of the cast is dereferenced unchecked.
win::Trackbar& Model(win::Window& window)
{
    return *win::As<win::Trackbar>(&window);
}

QWidget* Create(const win::Window& window, QWidget* parent)
{
    auto* slider = new TrackbarWidget((window.Style() & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    slider->setTickPosition((window.Style() & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
    return slider;
}

void Connect(win::Window& window, QWidget& widget, WidgetMirror& mirror)
{
    auto* slider = static_cast<TrackbarWidget*>(&widget);
    // The widget has turned the click into a position but moved nothing; the thumb moves when the
    // Position resync shows where the model went.
    QObject::connect(slider, &TrackbarWidget::channelClicked, &mirror, [&window, &mirror](int at) {
        mirror.Input(window, win::Change::Position, [at](win::Window& w) { Model(w).ClickChannel(at); });
    });
    // Qt has already moved the thumb when this runs. The tooltip shows Qt's value at once; the
    // resync after DragThumb then puts the thumb where the model says, which may be elsewhere.
    QObject::connect(slider, &QSlider::sliderMoved, &mirror, [&window, &mirror, slider](int value) {
        if (window.Style() & TBS_TOOLTIPS) {
            // The position follows the thumb while it is dragged.
            QToolTip::showText(QCursor::pos(), QString::number(value), slider);
        }
        mirror.Input(window, win::Change::Position, [value](win::Window& w) { Model(w).DragThumb(value); });
    });
    // Comes after every press on the thumb, even one without movement, so DropThumb can run with
    // no DragThumb before it.
    QObject::connect(slider, &QSlider::sliderReleased, &mirror, [&window, &mirror] {
        mirror.Input(window, win::Change::Position, [](win::Window& w) { Model(w).DropThumb(); });
    });
}

void Mirror(const win::Window& window, QWidget& widget, win::Change what)
{
    if (what != win::Change::Range && what != win::Change::Position) {
        return;
    }
    auto& slider = static_cast<QSlider&>(widget);
    const win::Trackbar& model = *win::As<win::Trackbar>(&window);
    // The range goes first because QSlider clamps a value to its current range: going from 0..10
    // to 0..100 with position 50, setting the value first would leave the thumb at 10. Range and
    // Position changes therefore both refresh everything.
    slider.setRange(model.RangeMin(), model.RangeMax());
    slider.setPageStep(model.PageSize());
    slider.setValue(model.Pos());
    if (window.Style() & TBS_TOOLTIPS) {
        // The tooltip for a resting mouse; the one shown during a drag comes from Connect.
        slider.setToolTip(QString::number(model.Pos()));
    }
}

}  // namespace

const WidgetKind kTrackbarKind{Create, Connect, Mirror, TabStopFocus, nullptr, nullptr};

}  // namespace qtui
