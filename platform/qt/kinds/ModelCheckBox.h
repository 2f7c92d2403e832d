// A check box that leaves its check state to the window model. Qt's check
// box checks itself when clicked; this one only reports the click, and the
// model's answer comes back through the mirror.
#pragma once

#include <QCheckBox>

namespace qtui {

class ModelCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

}  // namespace qtui
