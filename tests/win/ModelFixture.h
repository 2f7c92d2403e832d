// A dialog in the window model built from an inline template, with a
// recorder of every message its controls send it, in order.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win/Window.h"
#include "platform/win/controls/Button.h"
#include "platform/win/controls/ComboBox.h"
#include "platform/win/controls/Edit.h"
#include "platform/win/controls/Trackbar.h"
#include "platform/win/controls/UpDown.h"

// One message to the parent: WM_COMMAND (code), WM_NOTIFY UDN_DELTAPOS (code,
// iPos, iDelta) or WM_HSCROLL/WM_VSCROLL (code, position).
struct Message {
    UINT message;
    int id;
    UINT code;
    int a = 0;
    int b = 0;

    friend bool operator==(const Message&, const Message&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Message& m)
    {
        return out << "{" << m.message << ", " << m.id << ", " << static_cast<int>(m.code) << ", " << m.a << ", "
                   << m.b << "}";
    }
};

inline Message Command(int id, UINT code)
{
    return {WM_COMMAND, id, code};
}
inline Message DeltaPos(int id, int pos, int delta)
{
    return {WM_NOTIFY, id, UDN_DELTAPOS, pos, delta};
}
inline Message Scroll(UINT message, int id, UINT code, int pos)
{
    return {message, id, code, pos};
}

class Recorder : public win::MessageTarget {
public:
    LRESULT OnCommand(win::Window& control, UINT code) override
    {
        messages.push_back(Command(control.Id(), code));
        return 0;
    }
    LRESULT OnNotify(win::Window& control, NMHDR& header) override
    {
        auto& change = reinterpret_cast<NMUPDOWN&>(header);
        messages.push_back(DeltaPos(control.Id(), change.iPos, change.iDelta));
        change.iDelta += extraDelta;
        return answer;
    }
    LRESULT OnScroll(win::Window& control, UINT message, UINT code, int pos) override
    {
        messages.push_back(Scroll(message, control.Id(), code, pos));
        return 0;
    }
    // The messages of one kind (WM_COMMAND, WM_NOTIFY, ...), in order.
    std::vector<Message> Only(UINT message) const
    {
        std::vector<Message> some;
        for (const Message& m : messages) {
            if (m.message == message) {
                some.push_back(m);
            }
        }
        return some;
    }

    std::vector<Message> messages;
    LRESULT answer = 0;
    int extraDelta = 0;
};

class ModelTest : public ::testing::Test {
protected:
    void Build(std::span<const win::DialogItemTemplate> items)
    {
        m_template = win::DialogTemplate{1, WS_POPUP, "test", {"MS Sans Serif", 8, 0, 0, 0}, 200, 100, items};
        dialog = win::CreateDialogFromTemplate(m_template, nullptr, WS_POPUP | WS_VISIBLE);
        dialog->SetMessageTarget(&recorder);
    }
    void TearDown() override { win::DestroyWindow(dialog); }

    win::Window& Item(int id) { return *dialog->FindChild(id); }
    template <class Kind>
    Kind& Control(int id)
    {
        Kind* control = win::As<Kind>(&Item(id));
        EXPECT_NE(control, nullptr) << "control " << id << " is of another kind";
        return *control;
    }
    win::Button& ButtonAt(int id) { return Control<win::Button>(id); }
    win::ComboBox& ComboAt(int id) { return Control<win::ComboBox>(id); }
    win::Edit& EditAt(int id) { return Control<win::Edit>(id); }
    win::UpDown& UpDownAt(int id) { return Control<win::UpDown>(id); }
    win::Trackbar& TrackbarAt(int id) { return Control<win::Trackbar>(id); }

    win::Window* dialog = nullptr;
    Recorder recorder;

private:
    win::DialogTemplate m_template{};
};

inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
