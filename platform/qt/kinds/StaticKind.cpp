// Static texts: a label aligned as its style says.
#include <QLabel>

#include "platform/qt/WidgetKinds.h"

namespace qtui {

namespace {

Qt::Alignment Alignment(DWORD style)
{
    // Only the low two bits choose the alignment, so other style bits do not disturb it:
    // 0x50000002 & 0x3 is 2, SS_RIGHT. The values 0 and 3 both go left.
    switch (style & 0x3) {
        case SS_CENTER: return Qt::AlignHCenter | Qt::AlignTop;
        case SS_RIGHT: return Qt::AlignRight | Qt::AlignTop;
        default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

QWidget* CreateLabel(const win::Window& window, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Keeps Qt from guessing rich text: a text such as "<b>" is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Alignment(window.Style()));
    return label;
}

void MirrorLabel(const win::Window& window, QWidget& widget, win::Change what)
{
    // Only the text follows the model; the alignment is read from the style once, in CreateLabel.
    if (what == win::Change::Text) {
        static_cast<QLabel&>(widget).setText(QString::fromStdString(window.Text()));
    }
}

}  // namespace

const WidgetKind kStaticKind{CreateLabel, nullptr, MirrorLabel, NoFocus, nullptr, nullptr};

}  // namespace qtui
