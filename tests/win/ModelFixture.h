// A dialog in the window model built from an inline template, with a
// recorder of what its controls tell it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win/Input.h"
#include "platform/win/Window.h"

struct Notice {
    int id;
    UINT code;
    int pos;    // the up-down position when UDN_DELTAPOS arrived
    int delta;

    friend bool operator==(const Notice&, const Notice&) = default;
};

class Recorder : public win::MessageTarget {
public:
    LRESULT OnCommand(win::Window& control, UINT code) override
    {
        notices.push_back({control.Id(), code, 0, 0});
        return 0;
    }
    LRESULT OnNotify(win::Window& control, NMHDR& header) override
    {
        auto& change = reinterpret_cast<NMUPDOWN&>(header);
        notices.push_back({control.Id(), header.code, control.Pos(), change.iDelta});
        change.iDelta += extraDelta;
        return answer;
    }

    std::vector<Notice> notices;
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

    win::Window* dialog = nullptr;
    Recorder recorder;

private:
    win::DialogTemplate m_template{};
};

inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
