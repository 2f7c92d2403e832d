#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/ProgressBox.h"
#include "platform/qt/SheetDialog.h"
#include "platform/qt/pad/SdlLibrary.h"
#include "platform/win/DialogManager.h"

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
    const char* text;
    QMessageBox::ButtonRole role;
    int result;
};

// The buttons of a message-box type, named as the sheet names its own, and
// what each answers.
std::vector<Answer> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{"OK", QMessageBox::AcceptRole, IDOK}, {"Отмена", QMessageBox::RejectRole, IDCANCEL}};
        case MB_YESNO: return {{"Да", QMessageBox::YesRole, IDYES}, {"Нет", QMessageBox::NoRole, IDNO}};
        case MB_RETRYCANCEL:
            return {{"Повторить", QMessageBox::AcceptRole, IDRETRY},
                    {"Отмена", QMessageBox::RejectRole, IDCANCEL}};
        default: return {{"OK", QMessageBox::AcceptRole, IDOK}};
    }
}

}  // namespace

QtServices::QtServices() : m_pad(kSdlLibrary) {}

QtServices::~QtServices() = default;

int QtServices::ShowMessageBox(win::Window* owner, const std::string& text, const std::string& caption, UINT type)
{
    QWidget* parent = m_mirror.WidgetOf(owner);
    QMessageBox box(IconOf(type), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, parent ? parent->window() : nullptr);
    // Buttons with texts of their own carry no icons, as the sheet's do not.
    const std::vector<Answer> answers = ButtonsOf(type);
    std::vector<QPushButton*> buttons;
    for (const Answer& answer : answers) {
        buttons.push_back(box.addButton(QString::fromUtf8(answer.text), answer.role));
    }
    box.setDefaultButton(buttons.front());
    // Esc (and the close box) answer Cancel or No where there is one, else OK.
    box.setEscapeButton(buttons.back());
    m_pad.StartAfterFirstPaint(box);
    box.exec();
    if (parent) {
        // The keyboard (and a controller) go back to the window the box
        // stood over, as an owned window gives its owner back the activation
        // when it closes. A window manager does it anyway; without one this
        // asks the X server, which may refuse a request older than the box's
        // closing.
        parent->window()->activateWindow();
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return answers[i].result;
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

void QtServices::ShowProgress(win::Window* owner, const std::string& text, const std::string& caption, int done,
                              int total)
{
    if (!m_progress) {
        QWidget* parent = m_mirror.WidgetOf(owner);
        m_progress = std::make_unique<ProgressBox>(QString::fromStdString(caption), QString::fromStdString(text),
                                                   parent ? parent->window() : nullptr);
        m_progress->show();
        m_progress->raise();
        m_progress->activateWindow();
    } else {
        m_progress->SetText(QString::fromStdString(text));
    }
    m_progress->SetProgress(done, total);
    // The caller waits in steps: between them, the box (and any other
    // window) paints and answers.
    QCoreApplication::processEvents();
}

void QtServices::EndProgress()
{
    if (m_progress) {
        m_progress->hide();
        m_progress.reset();
        QCoreApplication::processEvents();
    }
}

void QtServices::RunModal(win::ModalSheet& sheet)
{
    SheetDialog dialog(sheet, m_mirror);
    dialog.ShowPages();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    m_pad.StartAfterFirstPaint(dialog);
    if (win::Window* page = sheet.PageWindow(sheet.ActivePage())) {
        // The first tab stop of the page starts with the focus.
        win::SetFocus(win::NextDlgTabItem(*page, nullptr, false));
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
