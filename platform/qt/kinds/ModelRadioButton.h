// A radio button that leaves its check state to the window model. Qt's radio
// button checks itself when clicked; this one only reports the click, and the
// model's answer comes back through the mirror.
#pragma once

#include <QRadioButton>

namespace qtui {

// Not auto-exclusive either: which radio buttons form a group is the
// model's business (WS_GROUP), and so is unchecking the others.
class ModelRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit ModelRadioButton(const QString& text, QWidget* parent = nullptr);

protected:
    void nextCheckState() override {}
};

}  // namespace qtui
