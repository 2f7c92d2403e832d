// Widgets that leave every state change to the window model. Qt's buttons
// check themselves when clicked; these only report the click, and the model's
// answer comes back through the mirror.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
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
// state of its own; `stepped` says which arrow the player pressed
// (+1 up, -1 down), each press and each auto-repeat once.
class UpDownWidget : public QWidget {
    Q_OBJECT

public:
    explicit UpDownWidget(bool horizontal, QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void stepped(int arrows);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_horizontal;
    QToolButton* m_up;
    QToolButton* m_down;
};

}  // namespace qtui
