// Push buttons, check boxes and radio buttons. Qt's own buttons would check
// themselves when clicked; these only report the click, and the model's
// answer comes back as a change.
#include <QAccessibleWidget>
#include <QPushButton>

#include "platform/qt/WidgetKinds.h"
#include "platform/qt/WidgetMirror.h"
#include "platform/qt/kinds/ModelCheckBox.h"
#include "platform/qt/kinds/ModelRadioButton.h"
#include "platform/win/controls/Button.h"

namespace qtui {

namespace {

QWidget* Create(const win::Window& window, QWidget* parent)
{
    switch (win::As<win::Button>(&window)->GetType()) {
        case win::Button::Type::Push: break;
        case win::Button::Type::AutoCheckBox: return new ModelCheckBox(parent);
        case win::Button::Type::AutoRadioButton: return new ModelRadioButton(QString(), parent);
    }
    // Push leaves the switch and ends here; the two checkable types have returned already.
    return new QPushButton(parent);
}

void Connect(win::Window& window, QWidget& widget, WidgetMirror& mirror)
{
    // Follows clicked, not toggled: setChecked() in Mirror emits toggled only, so showing the
    // model's answer does not come back as new input. The Check resync redraws the model's state
    // even when the click changed nothing.
    QObject::connect(static_cast<QAbstractButton*>(&widget), &QAbstractButton::clicked, &mirror,
                     [&window, &mirror] {
                         mirror.Input(window, win::Change::Check,
                                      [](win::Window& button) { win::As<win::Button>(&button)->Click(); });
                     });
}

void Mirror(const win::Window& window, QWidget& widget, win::Change what)
{
    auto& button = static_cast<QAbstractButton&>(widget);
    // Style and the other changes fall through untouched. A push button also ignores Check,
    // although Connect asks for that resync after its clicks too.
    if (what == win::Change::Text) {
        button.setText(QString::fromStdString(window.Text()));
    } else if (what == win::Change::Check && window.Kind() != win::ControlKind::PushButton) {
        button.setCheckable(true);
        button.setChecked(win::As<win::Button>(&window)->GetCheck() == BST_CHECKED);
    }
}

// Qt reads a radio button that is not auto-exclusive as a check box; ours
// are radio buttons whose group the model keeps.
class AccessibleRadioButton : public QAccessibleWidget {
public:
    explicit AccessibleRadioButton(ModelRadioButton* radio) : QAccessibleWidget(radio, QAccessible::RadioButton) {}

    // Corrects what the base class reports: the radio role is given in the constructor, and the
    // two check flags are set here from the widget, which shows what the model last announced.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Radio().isChecked();
        return state;
    }
    QString text(QAccessible::Text text) const override
    {
        const QString own = QAccessibleWidget::text(text);
        // Only an empty name falls back to the button's own text. A name the base class finds
        // wins, and other kinds of text, such as a description, stay empty when they are empty.
        return own.isEmpty() && text == QAccessible::Name ? Radio().text() : own;
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    // A screen reader's press takes the player's path: click() emits clicked, Connect's handler
    // runs the model's Click(), and the new state returns through Mirror. Nothing is checked here
    // directly.
    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            Radio().click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    ModelRadioButton& Radio() const { return *static_cast<ModelRadioButton*>(widget()); }
};

QAccessibleInterface* Accessible(QObject* object)
{
    // The cast fails for push buttons and check boxes, which share this table entry, so they get
    // null and no special interface.
    auto* radio = qobject_cast<ModelRadioButton*>(object);
    return radio ? new AccessibleRadioButton(radio) : nullptr;
}

}  // namespace

const WidgetKind kButtonKind{Create, Connect, Mirror, TabStopFocus, nullptr, Accessible};

}  // namespace qtui
