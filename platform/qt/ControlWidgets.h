// Widgets that leave every state change to the window model. Qt's buttons
// check themselves when clicked; these only report the click, and the model's
// answer comes back through the mirror.
#pragma once

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace qtui {

class ModelCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

// Not auto-exclusive either: which radio buttons form a group is the
// model's business (WS_GROUP), and so is unchecking the others.
class ModelRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit ModelRadioButton(const QString& text, QWidget* parent = nullptr);

protected:
    void nextCheckState() override {}
};

// A group box drawn as dialogs draw it: the frame runs through the middle of
// the title line, so the template's first control row sits inside the frame.
class ModelGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An up-down control: the small pair of arrows beside its buddy. It has no
// state of its own: `pressed` says which arrow the player pressed (+1 up,
// -1 down), `repeated` how long it has been held while it stays down, and
// `released` that it was let go. It shows the model's position to screen
// readers only (ShowValue), since the buddy shows it to the eye.
class UpDownWidget : public QWidget {
    Q_OBJECT

public:
    explicit UpDownWidget(bool horizontal, QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

    // The model's position and range, told to screen readers when the
    // position changes.
    void ShowValue(int value, int minimum, int maximum);
    int Value() const { return m_value; }
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }

    // Held down, an arrow first repeats after this long, then at this interval.
    static constexpr int kFirstRepeatMs = 500;
    static constexpr int kRepeatMs = 100;

signals:
    void pressed(int arrow);
    void repeated(int heldMs);
    void released();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Press(int arrow);
    void Release();

    bool m_horizontal;
    QToolButton* m_up;
    QToolButton* m_down;
    QTimer* m_repeat;
    QElapsedTimer m_held;
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 0;
};

// A trackbar. Keys and the wheel are left to the model (the dialog manager
// hands the keys to the trackbar's module); a press on the thumb starts a
// drag, a press elsewhere in the channel says where (`channelClicked` with
// the position under the mouse) and moves nothing by itself.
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
