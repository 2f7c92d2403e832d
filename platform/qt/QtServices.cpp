#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

#include "platform/qt/SheetDialog.h"

namespace qtui {

namespace {

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct Answer {
    QMessageBox::StandardButton button;
    int result;
};

// The buttons of a message-box type and what each answers.
std::vector<Answer> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

}  // namespace

QtServices::QtServices() = default;

QtServices::~QtServices() = default;

int QtServices::ShowMessageBox(win::Window* owner, const std::string& text, const std::string& caption,
                               UINT type)
{
    QWidget* parent = m_mirror.WidgetOf(owner);
    QMessageBox box(IconOf(type), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, parent ? parent->window() : nullptr);
    const std::vector<Answer> answers = ButtonsOf(type);
    for (const Answer& answer : answers) {
        box.addButton(answer.button);
    }
    box.setDefaultButton(answers.front().button);
    // Esc (and the close box) answer Cancel or No where there is one, else OK.
    box.setEscapeButton(answers.back().button);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Answer& answer : answers) {
        if (answer.button == pressed) {
            return answer.result;
        }
    }
    return answers.back().result;
}

void QtServices::ShowWaitCursor(bool shown)
{
    if (shown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void QtServices::RunModal(win::ModalSheet& sheet)
{
    SheetDialog dialog(sheet, m_mirror);
    dialog.ShowPages();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (win::Window* page = sheet.PageWindow(sheet.ActivePage())) {
        // The first tab stop of the page starts with the focus.
        for (std::size_t i = 0; i < page->ChildCount(); ++i) {
            QWidget* control = m_mirror.WidgetOf(page->Child(i));
            if (control && control->isEnabled() && control->isVisibleTo(&dialog) &&
                (control->focusPolicy() & Qt::TabFocus)) {
                control->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }

    QEventLoop loop;
    m_loops.push_back(&loop);
    while (!sheet.IsEnded()) {
        loop.exec();
    }
    m_loops.pop_back();
    dialog.hide();
}

void QtServices::ModalStateChanged()
{
    for (QEventLoop* loop : m_loops) {
        loop->quit();
    }
}

}  // namespace qtui
