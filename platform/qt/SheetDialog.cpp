#include "platform/qt/SheetDialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/qt/ErrorGuard.h"

namespace qtui {

namespace {

// A property sheet's frame in dialog units: margins around the tabs, the
// gap above the buttons, and the buttons' size and spacing.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

}  // namespace

SheetDialog::SheetDialog(win::ModalSheet& sheet, WidgetMirror& mirror)
    : m_sheet(sheet), m_mirror(mirror), m_tabs(new QTabWidget(this))
{
    const win::DialogTemplate* first = sheet.PageCount() > 0 ? sheet.PageTemplate(0) : nullptr;
    const QFont font = first ? DialogFont(first->font) : DialogFont();
    const DialogUnits units(font);
    setFont(font);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (win::Window* frame = sheet.SheetWindow()) {
        m_mirror.Track(*frame, this);
    }

    // Every tab is as large as the largest page, as the sheet's frame is.
    QSize pageSize;
    for (int i = 0; i < sheet.PageCount(); ++i) {
        if (const win::DialogTemplate* page = sheet.PageTemplate(i)) {
            pageSize = pageSize.expandedTo(QSize(units.X(page->cx), units.Y(page->cy)));
        }
    }
    m_tabs->setUsesScrollButtons(false);
    for (int i = 0; i < sheet.PageCount(); ++i) {
        auto* slot = new QWidget;
        slot->setFixedSize(pageSize);
        m_slots.push_back(slot);
        m_tabs->addTab(slot, QString::fromStdString(sheet.PageTitle(i)));
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, &SheetDialog::ChooseTab);

    auto button = [&](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setFixedSize(units.X(kButtonWidth), units.Y(kButtonHeight));
        return b;
    };
    m_ok = button(QStringLiteral("OK"));
    m_cancel = button(QStringLiteral("Отмена"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &SheetDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &SheetDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(units.X(kButtonGap));
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_lastButton = m_cancel;
    if (sheet.HasApplyButton()) {
        // Nothing marks a page changed, so Apply stays unavailable.
        QPushButton* apply = button(QStringLiteral("Применить"));
        apply->setEnabled(false);
        buttons->addWidget(apply);
        m_lastButton = apply;
    }
    if (sheet.HasHelpButton()) {
        m_help = button(QStringLiteral("Справка"));
        buttons->addWidget(m_help);
        m_lastButton = m_help;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(units.X(kMargin), units.Y(kMargin), units.X(kMargin), units.Y(kMargin));
    layout->setSpacing(units.Y(kMargin));
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    // A sheet is as large as its pages make it; it is not resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Switching tabs from anywhere in the sheet, as in any tabbed dialog.
    const std::pair<QKeySequence, int> steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), +1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), +1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [keys, step] : steps) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { StepTab(step); });
    }
}

SheetDialog::~SheetDialog()
{
    if (win::Window* frame = m_sheet.SheetWindow()) {
        m_mirror.Forget(*frame);
    }
}

void SheetDialog::ShowPages()
{
    for (int i = 0; i < m_sheet.PageCount(); ++i) {
        win::Window* page = m_sheet.PageWindow(i);
        if (page && !m_mirror.WidgetOf(page)) {
            QWidget* widget = m_mirror.Build(*page, m_slots[static_cast<std::size_t>(i)]);
            widget->move(0, 0);
            ChainFocus(*page);
        }
    }
    const QSignalBlocker quiet(m_tabs);
    if (m_sheet.ActivePage() >= 0) {
        m_tabs->setCurrentIndex(m_sheet.ActivePage());
    }
    if (m_help) {
        // Usable on the pages that ask for it.
        m_help->setEnabled(m_sheet.PageHasHelp(m_sheet.ActivePage()));
    }
}

void SheetDialog::ChainFocus(win::Window& page)
{
    // Tab walks the tabs, the page's controls in template order, then the
    // buttons; Qt would otherwise put a page made later after the buttons.
    QWidget* previous = m_tabs->tabBar();
    for (std::size_t i = 0; i < page.ChildCount(); ++i) {
        QWidget* control = m_mirror.WidgetOf(page.Child(i));
        if (control && control->focusPolicy() != Qt::NoFocus) {
            setTabOrder(previous, control);
            previous = control;
        }
    }
    setTabOrder(previous, m_ok);
    setTabOrder(m_ok, m_cancel);
}

void SheetDialog::ChooseTab(int index)
{
    // The sheet may refuse to leave a page; the tabs then show where it stayed.
    Guarded([&] { m_sheet.SelectPage(index); });
    ShowPages();
}

void SheetDialog::StepTab(int step)
{
    const int count = m_tabs->count();
    if (count > 0) {
        // Wraps around, past the last tab to the first.
        m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
    }
}

void SheetDialog::accept()
{
    Guarded([&] { m_sheet.PressOK(); });
}

void SheetDialog::reject()
{
    Guarded([&] { m_sheet.PressCancel(); });
}

}  // namespace qtui
