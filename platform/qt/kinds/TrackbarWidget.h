// A trackbar. Keys and the wheel are left to the model (the dialog manager
// hands the keys to the trackbar's module); a press on the thumb starts a
// drag, a press elsewhere in the channel says where (`channelClicked` with
// the position under the mouse) and moves nothing by itself.
#pragma once

#include <QSlider>

namespace qtui {

class TrackbarWidget : public QSlider {
    Q_OBJECT

public:
    TrackbarWidget(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The thumb's rectangle, where a press starts a drag.
    QRect ThumbRect() const;

signals:
    void channelClicked(int at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace qtui
