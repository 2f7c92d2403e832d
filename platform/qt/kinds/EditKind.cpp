// Edits: a line edit framed as WS_BORDER says; the text the player types
// goes to the model, which may refuse it or drop characters.
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/qt/WidgetKinds.h"
#include "platform/qt/WidgetMirror.h"
#include "platform/win/controls/Edit.h"

namespace qtui {

namespace {

QWidget* Create(const win::Window& window, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame((window.Style() & WS_BORDER) != 0);
    if (window.Style() & ES_NUMBER) {
        // The model drops anything but digits; the validator keeps them
        // from appearing for a moment first.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    return edit;
}

void Connect(win::Window& window, QWidget& widget, WidgetMirror& mirror)
{
    QObject::connect(static_cast<QLineEdit*>(&widget), &QLineEdit::textEdited, &mirror,
                     [&window, &mirror](const QString& text) {
                         mirror.Input(window, win::Change::Text, [&](win::Window& edit) {
                             win::As<win::Edit>(&edit)->Type(text.toStdString());
                         });
                     });
}

void Mirror(const win::Window& window, QWidget& widget, win::Change what)
{
    auto& edit = static_cast<QLineEdit&>(widget);
    if (what == win::Change::Text) {
        const QString text = QString::fromStdString(window.Text());
        if (edit.text() != text) {
            edit.setText(text);
        }
    } else if (what == win::Change::Style) {
        edit.setReadOnly((window.Style() & ES_READONLY) != 0);
    }
}

}  // namespace

const WidgetKind kEditKind{Create, Connect, Mirror, TabStopFocus, nullptr, nullptr};

}  // namespace qtui
