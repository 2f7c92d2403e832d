// An up-down control: the small pair of arrows beside its buddy. It has no
// state of its own: `pressed` says which arrow the player pressed (+1 up,
// -1 down), `repeated` how long it has been held while it stays down, and
// `released` that it was let go. It shows the model's position to screen
// readers only (ShowValue), since the buddy shows it to the eye.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace qtui {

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

}  // namespace qtui
