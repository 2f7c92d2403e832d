// A property sheet on screen: the caption, a tab per page, and OK and Cancel
// (Apply and Help only when the sheet has them) at the bottom right. The
// dialog decides nothing itself: a tab, OK, Cancel, Esc and the close box go
// to the sheet, and what the sheet then shows is mirrored from the model.
#pragma once

#include <QDialog>
#include <vector>

#include "platform/qt/WidgetMirror.h"
#include "platform/win/Services.h"

class QPushButton;
class QTabWidget;

namespace qtui {

class SheetDialog : public QDialog {
public:
    SheetDialog(win::ModalSheet& sheet, WidgetMirror& mirror);
    ~SheetDialog() override;

    // Puts every page that exists into its tab and shows the active one.
    void ShowPages();

    // Enter and the OK button.
    void accept() override;
    // Esc, the Cancel button and the close box.
    void reject() override;

private:
    void ChooseTab(int index);
    void StepTab(int step);
    void ChainFocus(win::Window& page);

    win::ModalSheet& m_sheet;
    WidgetMirror& m_mirror;
    QTabWidget* m_tabs;
    std::vector<QWidget*> m_slots;  // a tab's area, which holds its page once made
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help = nullptr;
    QWidget* m_lastButton;
};

}  // namespace qtui
