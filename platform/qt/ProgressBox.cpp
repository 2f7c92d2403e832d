#include "platform/qt/ProgressBox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace qtui {

ProgressBox::ProgressBox(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_text(new QLabel(text)),
      m_bar(new QProgressBar)
{
    setWindowTitle(caption);
    auto* icon = new QLabel;
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    // As wide as a message box of the same text would be: the path on its
    // own line breaks only where it must.
    m_text->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    m_bar->setTextVisible(false);

    auto* column = new QVBoxLayout;
    column->addWidget(m_text);
    column->addWidget(m_bar);
    auto* row = new QHBoxLayout(this);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(column, 1);
    row->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressBox::SetText(const QString& text)
{
    m_text->setText(text);
}

void ProgressBox::SetProgress(int done, int total)
{
    m_bar->setRange(0, total > 0 ? total : 0);
    m_bar->setValue(total > 0 ? done : 0);
}

}  // namespace qtui
