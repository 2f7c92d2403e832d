#include "tests/ui/VideoPageFixture.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/win/Services.h"
#include "platform/win/controls/Edit.h"
#include "tests/support/FakeModules.h"
#include "ui/ConfigDlg.h"
#include "ui/ConfigResources.h"

win::Window& VideoPageView::Item(int id) const
{
    win::Window* item = m_page.FindChild(id);
    if (item == nullptr) {
        throw std::logic_error("the Video page has no control " + std::to_string(id));
    }
    return *item;
}

std::vector<std::string> VideoPageView::Items(int id) const
{
    std::vector<std::string> texts;
    const win::ComboBox& combo = *win::As<win::ComboBox>(&Item(id));
    for (int i = 0; i < combo.GetCount(); ++i) {
        texts.push_back(combo.GetItemText(i));
    }
    return texts;
}

std::string VideoPageView::Selected(int id) const
{
    const win::ComboBox& combo = *win::As<win::ComboBox>(&Item(id));
    return combo.GetCurSel() == CB_ERR ? std::string() : combo.GetItemText(combo.GetCurSel());
}

void VideoPageView::Click(int id)
{
    ASSERT_TRUE(win::As<win::Button>(&Item(id))->Click()) << "control " << id << " takes no click";
}

void VideoPageView::Choose(int id, const std::string& itemText)
{
    const auto texts = Items(id);
    const auto found = std::ranges::find(texts, itemText);
    ASSERT_NE(found, texts.end()) << "combo " << id << " has no item " << itemText;
    ASSERT_TRUE(win::As<win::ComboBox>(&Item(id))->Choose(static_cast<int>(found - texts.begin())));
}

void VideoPageView::Step(int id, int arrows)
{
    win::UpDown& upDown = *win::As<win::UpDown>(&Item(id));
    for (int i = 0; i < (arrows > 0 ? arrows : -arrows); ++i) {
        ASSERT_TRUE(upDown.Press(arrows > 0 ? 1 : -1)) << "up-down " << id << " takes no step";
        upDown.Release();
    }
}

void VideoPageView::Type(int id, const std::string& text)
{
    ASSERT_TRUE(win::As<win::Edit>(&Item(id))->Type(text)) << "edit " << id << " takes no typing";
}

void VideoPageTest::SetUp()
{
    fs::create_directories(game / "bin/linux");
    fs::create_directories(game / "data");
    fs::current_path(game / "bin/linux");

    // An adapter that offers everything, so each test takes away what it needs.
    renderer.OfferAllModes({60});
    renderer.maxAntialias16 = 4;
    renderer.maxAntialias32 = 4;
    renderer.maxAnisotropy = 16;
    ResetFakeModules(&renderer);

    win::UseResources(ConfigResources());
    win::ResetMessageQueue();
    m_scope = std::make_unique<win::ScopedServices>(services);

    // No settings file and no profile database: the construction defaults.
    config = std::make_unique<CConfigData>();
}

void VideoPageTest::TearDown()
{
    config.reset();
    m_scope.reset();
    win::ResetMessageQueue();
}

void VideoPageTest::Offer(const std::vector<ModeRates>& modes)
{
    for (std::size_t mode = 0; mode < renderer.rates.size(); ++mode) {
        const ModeRates none;
        const ModeRates& offered = mode < modes.size() ? modes[mode] : none;
        renderer.rates[mode][0] = offered.bits16;
        renderer.rates[mode][1] = offered.bits32;
    }
}

INT_PTR VideoPageTest::Run(const Player& player)
{
    CConfigDlg sheet(config.get());
    services.script = [&](win::ModalSheet& modal) {
        VideoPageView page(*modal.PageWindow(0), modal);
        if (player) {
            player(page);
        }
    };
    return sheet.DoModal();
}

INT_PTR VideoPageTest::RunAndPressOK(const Player& player)
{
    return Run([&](VideoPageView& page) {
        if (player) {
            player(page);
        }
        page.PressOK();
    });
}
