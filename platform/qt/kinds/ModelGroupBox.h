// A group box drawn as dialogs draw it: the frame runs through the middle of
// the title line, so the template's first control row sits inside the frame.
#pragma once

#include <QGroupBox>

namespace qtui {

class ModelGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qtui
