// Dialog templates and string resources: the data a dialog is built from.
// Positions and sizes are in dialog units of the template's font; the
// program's own templates and strings are installed once with UseResources.
#pragma once

#include <span>
#include <string>

#include "platform/win/ControlKinds.h"
#include "platform/win/WinTypes.h"

namespace win {

struct DialogRect {
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;

    friend bool operator==(const DialogRect&, const DialogRect&) = default;
};

// One control of a dialog template. `style` is the whole style, including
// WS_CHILD, WS_VISIBLE and the kind's own type bits.
struct DialogItemTemplate {
    int id;
    ControlKind kind;
    const char* text;
    DialogRect rect;
    DWORD style;
};

struct DialogFont {
    const char* faceName;
    WORD pointSize;
    WORD weight;
    BYTE italic;
    BYTE charset;
};

// A dialog template: header and controls in template order, which is both
// the z-order and the tab order of the created controls.
struct DialogTemplate {
    UINT id;
    DWORD style;
    const char* caption;
    DialogFont font;
    short cx;
    short cy;
    std::span<const DialogItemTemplate> items;
};

struct StringResource {
    UINT id;
    const char* text;
};

// The resources of the program: what Win32 links into the executable.
struct ResourceModule {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
};

// Makes `module` the resources every lookup uses. It must outlive its use.
void UseResources(const ResourceModule& module);

// The template with this id, null when there is none.
const DialogTemplate* FindDialogTemplate(UINT id);

}  // namespace win

// The string resource `id` (UTF-8); empty when there is none.
std::string LoadString(UINT id);
