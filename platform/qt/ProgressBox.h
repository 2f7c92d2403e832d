// The box of a wait on screen: the information icon, the text and a bar
// that fills as the wait runs out, with no button, as the program cannot cut
// the wait short. Esc and the close box do nothing: the box goes when the
// wait is over.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace qtui {

class ProgressBox : public QDialog {
    Q_OBJECT

public:
    ProgressBox(const QString& caption, const QString& text, QWidget* parent);

    void SetText(const QString& text);
    void SetProgress(int done, int total);

    // Esc and the close box.
    void reject() override {}

private:
    QLabel* m_text;
    QProgressBar* m_bar;
};

}  // namespace qtui
