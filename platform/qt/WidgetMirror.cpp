#include "platform/qt/WidgetMirror.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>

#include "platform/qt/ControlWidgets.h"
#include "platform/qt/ErrorGuard.h"
#include "platform/win/Input.h"

namespace qtui {

namespace {

using win::Change;
using win::ControlKind;
using win::Window;

QString Text(const Window& window)
{
    return QString::fromStdString(window.Text());
}

Qt::Alignment StaticAlignment(DWORD style)
{
    switch (style & 0x3) {
    case SS_CENTER: return Qt::AlignHCenter | Qt::AlignTop;
    case SS_RIGHT: return Qt::AlignRight | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// Tab stops take the focus from the keyboard and the mouse; other controls
// that take input only from the mouse, as in any dialog.
Qt::FocusPolicy FocusPolicyOf(const Window& window)
{
    switch (window.Kind()) {
    case ControlKind::Static:
    case ControlKind::GroupBox:
    case ControlKind::UpDown:
    case ControlKind::Dialog: return Qt::NoFocus;
    default: return (window.Style() & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
    }
}

}  // namespace

WidgetMirror::WidgetMirror()
{
    win::AddObserver(this);
}

WidgetMirror::~WidgetMirror()
{
    win::RemoveObserver(this);
}

DialogUnits WidgetMirror::UnitsOf(const Window& window)
{
    for (const Window* w = &window; w; w = w->Parent()) {
        if (const win::DialogTemplate* dialogTemplate = w->Template()) {
            return DialogUnits(DialogFont(dialogTemplate->font));
        }
    }
    return DialogUnits(DialogFont());
}

QWidget* WidgetMirror::WidgetOf(const Window* window) const
{
    auto found = m_widgets.find(window);
    return found == m_widgets.end() ? nullptr : found->second.data();
}

void WidgetMirror::Track(Window& window, QWidget* widget)
{
    m_widgets[&window] = widget;
    widget->setWindowTitle(Text(window));
}

void WidgetMirror::Forget(Window& window)
{
    m_widgets.erase(&window);
}

QWidget* WidgetMirror::Build(Window& window, QWidget* parent)
{
    if (QWidget* existing = WidgetOf(&window)) {
        return existing;
    }
    QWidget* widget = CreateWidget(window, parent);
    // Children in z-order, which is also the order Tab walks them.
    for (std::size_t i = 0; i < window.ChildCount(); ++i) {
        Build(*window.Child(i), widget);
    }
    return widget;
}

QWidget* WidgetMirror::CreateWidget(Window& window, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (window.Kind()) {
    case ControlKind::Dialog:
    case ControlKind::PropertySheet: {
        widget = new QWidget(parent);
        if (const win::DialogTemplate* dialogTemplate = window.Template()) {
            widget->setFont(DialogFont(dialogTemplate->font));
        }
        break;
    }
    case ControlKind::PushButton: widget = new QPushButton(parent); break;
    case ControlKind::CheckBox: widget = new ModelCheckBox(parent); break;
    case ControlKind::RadioButton: widget = new ModelRadioButton(QString(), parent); break;
    case ControlKind::GroupBox: widget = new ModelGroupBox(parent); break;
    case ControlKind::Static: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(StaticAlignment(window.Style()));
        widget = label;
        break;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame((window.Style() & WS_BORDER) != 0);
        if (window.Style() & ES_NUMBER) {
            // The model drops anything but digits; the validator keeps them
            // from appearing for a moment first.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        }
        widget = edit;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        combo->setMaxVisibleItems(30);
        widget = combo;
        break;
    }
    case ControlKind::UpDown: widget = new UpDownWidget((window.Style() & UDS_HORZ) != 0, parent); break;
    case ControlKind::Trackbar: {
        auto* slider = new QSlider((window.Style() & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
        slider->setTickPosition((window.Style() & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
        widget = slider;
        break;
    }
    }
    if (window.Id() != -1) {
        widget->setObjectName(QString::number(window.Id()));
    }
    widget->setFocusPolicy(FocusPolicyOf(window));
    m_widgets[&window] = widget;
    Connect(window, widget);
    MirrorAll(window);
    return widget;
}

void WidgetMirror::Connect(Window& window, QWidget* widget)
{
    Window* model = &window;
    // After an input the widget shows the model again: the model may have
    // refused or corrected what Qt already drew (a clamped position, dropped
    // characters). The window may be gone by then, destroyed by a handler.
    auto resync = [this, model](Change what) {
        if (WidgetOf(model)) {
            Mirror(*model, what);
        }
    };
    switch (window.Kind()) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
                [model, resync] {
                    Guarded([&] { win::ClickButton(*model); });
                    resync(Change::Check);
                });
        break;
    case ControlKind::ComboBox:
        connect(static_cast<QComboBox*>(widget), &QComboBox::activated, this, [model, resync](int index) {
            Guarded([&] { win::SelectComboItem(*model, index); });
            resync(Change::Selection);
        });
        break;
    case ControlKind::Edit:
        connect(static_cast<QLineEdit*>(widget), &QLineEdit::textEdited, this,
                [model, resync](const QString& text) {
                    Guarded([&] { win::TypeText(*model, text.toStdString()); });
                    resync(Change::Text);
                });
        break;
    case ControlKind::UpDown: {
        connect(static_cast<UpDownWidget*>(widget), &UpDownWidget::stepped, this,
                [model](int arrows) { Guarded([&] { win::UpDownStep(*model, arrows); }); });
        if (window.Style() & UDS_ARROWKEYS) {
            if (QWidget* buddy = WidgetOf(window.Buddy())) {
                m_buddyOf[buddy] = model;
                buddy->installEventFilter(this);
            }
        }
        break;
    }
    case ControlKind::Trackbar: {
        auto* slider = static_cast<QSlider*>(widget);
        connect(slider, &QSlider::valueChanged, this, [model, resync](int value) {
            Guarded([&] { win::MoveTrackbar(*model, value); });
            resync(Change::Position);
        });
        if (window.Style() & TBS_TOOLTIPS) {
            // The position follows the thumb while it is dragged.
            connect(slider, &QSlider::sliderMoved, this, [slider](int value) {
                QToolTip::showText(QCursor::pos(), QString::number(value), slider);
            });
        }
        break;
    }
    default: break;
    }
}

bool WidgetMirror::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto found = m_buddyOf.find(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (found != m_buddyOf.end() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            Window* upDown = found->second;
            Guarded([&] { win::UpDownStep(*upDown, key == Qt::Key_Up ? 1 : -1); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WidgetMirror::MirrorAll(Window& window)
{
    for (Change what : {Change::Geometry, Change::Text, Change::Items, Change::Selection, Change::Check,
                        Change::Range, Change::Position, Change::Style}) {
        Mirror(window, what);
    }
}

void WidgetMirror::MirrorGeometry(Window& window, QWidget* widget)
{
    const DialogUnits units = UnitsOf(window);
    QRect rect = units.ToPixels(window.Rect());
    switch (window.Kind()) {
    case ControlKind::Dialog:
    case ControlKind::PropertySheet:
        widget->setFixedSize(rect.size());
        return;
    case ControlKind::ComboBox:
        // The template gives the height of the dropped-down list; the
        // closed box is as tall as its font makes it, as in Windows.
        rect.setHeight(units.BaseY() + 8);
        break;
    default: break;
    }
    widget->setGeometry(rect);
}

void WidgetMirror::Mirror(Window& window, Change what)
{
    QWidget* widget = WidgetOf(&window);
    if (!widget) {
        return;
    }
    const QSignalBlocker quiet(widget);
    switch (what) {
    case Change::Geometry:
        MirrorGeometry(window, widget);
        break;
    case Change::Text:
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(Text(window));
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(Text(window));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            group->setTitle(Text(window));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (edit->text() != Text(window)) {
                edit->setText(Text(window));
            }
        } else if (widget->isWindow()) {
            widget->setWindowTitle(Text(window));
        }
        break;
    case Change::Style:
        widget->setEnabled(window.IsEnabled());
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setReadOnly((window.Style() & ES_READONLY) != 0);
        }
        if (!widget->isWindow()) {
            widget->setVisible((window.Style() & WS_VISIBLE) != 0);
        }
        break;
    case Change::Check:
        if (window.Kind() == ControlKind::CheckBox || window.Kind() == ControlKind::RadioButton) {
            auto* button = static_cast<QAbstractButton*>(widget);
            button->setCheckable(true);
            if (auto* check = qobject_cast<QCheckBox*>(widget); check && window.GetCheck() == BST_INDETERMINATE) {
                check->setTristate(true);
                check->setCheckState(Qt::PartiallyChecked);
            } else {
                button->setChecked(window.GetCheck() == BST_CHECKED);
            }
        }
        break;
    case Change::Items:
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->clear();
            for (int i = 0; i < window.GetCount(); ++i) {
                combo->addItem(QString::fromStdString(window.GetItemText(i)));
            }
            combo->setCurrentIndex(window.GetCurSel());
        }
        break;
    case Change::Selection:
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->setCurrentIndex(window.GetCurSel());
        }
        break;
    case Change::Range:
    case Change::Position:
        if (auto* slider = qobject_cast<QSlider*>(widget)) {
            slider->setRange(window.RangeLower(), window.RangeUpper());
            // A trackbar pages by a fifth of its range, as in Windows.
            slider->setPageStep(std::max(1, (window.RangeUpper() - window.RangeLower()) / 5));
            slider->setValue(window.Pos());
            if (window.Style() & TBS_TOOLTIPS) {
                slider->setToolTip(QString::number(window.Pos()));
            }
        }
        break;
    }
}

void WidgetMirror::OnWindowCreated(Window& window)
{
    // A child of a mirrored window is drawn at once, except a sheet's page,
    // which waits until the sheet places it in its tab.
    QWidget* parent = WidgetOf(window.Parent());
    const bool page = window.Kind() == ControlKind::Dialog && window.Parent() &&
                      window.Parent()->Kind() == ControlKind::PropertySheet;
    if (parent && !page) {
        Build(window, parent);
    }
}

void WidgetMirror::OnWindowChanged(Window& window, Change what)
{
    Mirror(window, what);
}

void WidgetMirror::OnWindowDestroyed(Window& window)
{
    auto found = m_widgets.find(&window);
    if (found == m_widgets.end()) {
        return;
    }
    QPointer<QWidget> widget = found->second;
    m_widgets.erase(found);
    if (!widget) {
        return;
    }
    m_buddyOf.erase(widget.data());
    disconnect(widget, nullptr, this, nullptr);
    widget->removeEventFilter(this);
    // Tracked frames belong to whoever made them.
    if (!widget->isWindow()) {
        widget->hide();
        // Later, not now: the window may be destroyed from inside one of its
        // own widget's signals.
        widget->deleteLater();
    }
}

}  // namespace qtui
