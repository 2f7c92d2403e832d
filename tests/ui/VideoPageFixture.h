// The Video page as the program shows it: a CConfigData built in a game
// folder of its own (real engine, fake renderer), the real sheet run modally
// with the headless services, and a player who looks at and handles the
// page's controls through the window model.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win/HeadlessServices.h"
#include "platform/win/Window.h"
#include "platform/win/controls/Button.h"
#include "platform/win/controls/ComboBox.h"
#include "platform/win/controls/UpDown.h"
#include "settings/ConfigData.h"
#include "tests/support/FakeRenderer.h"
#include "tests/support/Record.h"
#include "tests/support/TempFolder.h"

// The open Video page, as the player sees and handles it.
class VideoPageView {
public:
    VideoPageView(win::Window& page, win::ModalSheet& sheet) : m_page(page), m_sheet(sheet) {}

    win::Window& Item(int id) const;
    std::string Text(int id) const { return Item(id).Text(); }
    bool Checked(int id) const { return win::As<win::Button>(&Item(id))->GetCheck() == BST_CHECKED; }
    const win::UpDown& UpDown(int id) const { return *win::As<win::UpDown>(&Item(id)); }
    bool Enabled(int id) const { return Item(id).IsEnabled(); }
    // A combo's item texts, and the text of its selected item ("" for none).
    std::vector<std::string> Items(int id) const;
    std::string Selected(int id) const;

    // The player's actions; each must be taken by the control.
    void Click(int id);
    void Choose(int id, const std::string& itemText);
    void Step(int id, int arrows);
    void Type(int id, const std::string& text);
    void PressOK() { m_sheet.PressOK(); }
    bool IsOpen() const { return !m_sheet.IsEnded(); }

private:
    win::Window& m_page;
    win::ModalSheet& m_sheet;
};

// The refresh rates the adapter reports for one mode at each depth; a mode
// without rates at a depth is not offered at that depth.
struct ModeRates {
    std::vector<std::uint32_t> bits16;
    std::vector<std::uint32_t> bits32;
};

class VideoPageTest : public ::testing::Test {
protected:
    using Player = std::function<void(VideoPageView&)>;

    void SetUp() override;
    void TearDown() override;

    // Runs the sheet with `player` on the open Video page; the sheet is
    // cancelled afterwards unless the player ended it. Answers DoModal's result.
    INT_PTR Run(const Player& player = {});
    // As Run, then OK.
    INT_PTR RunAndPressOK(const Player& player = {});

    // What the adapter offers for 800x600, 1024x768 and 1280x1024, in order.
    void Offer(const std::vector<ModeRates>& modes);

    fs::path DataFolder() const { return game / "data"; }

    TempFolder game;
    FakeRenderer renderer;
    std::unique_ptr<CConfigData> config;
    win::HeadlessServices services;

private:
    std::unique_ptr<win::ScopedServices> m_scope;
};
