#include "platform/qt/WidgetKinds.h"

#include <algorithm>
#include <iterator>

namespace qtui {

namespace {

// Each row's entry, in the order of the rows.
#define QTUI_ENTRY_OF(model, entry) &entry,
constexpr const WidgetKind* kRowEntries[] = {QTUI_WIDGET_KINDS(QTUI_ENTRY_OF)};
#undef QTUI_ENTRY_OF

}  // namespace

const WidgetKind& WidgetKindOf(win::ControlKind kind)
{
    switch (kind) {
#define QTUI_CASE(model, entry) \
    case win::ControlKind::model: return entry;
        QTUI_WIDGET_KINDS(QTUI_CASE)
#undef QTUI_CASE
    }
    return kStaticKind;
}

QAccessibleInterface* AccessibleInterfaceOf(const QString&, QObject* object)
{
    const auto* const begin = std::begin(kRowEntries);
    for (const auto* row = begin; row != std::end(kRowEntries); ++row) {
        const WidgetKind* kind = *row;
        // An entry that serves several kinds is asked once.
        if (std::find(begin, row, kind) != row) continue;
        if (kind->accessible) {
            if (QAccessibleInterface* own = kind->accessible(object)) {
                return own;
            }
        }
    }
    return nullptr;
}

Qt::FocusPolicy NoFocus(const win::Window&)
{
    return Qt::NoFocus;
}

Qt::FocusPolicy TabStopFocus(const win::Window& window)
{
    return (window.Style() & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace qtui
