// The Audio page in the settings sheet, run with no display: the player's
// clicks and drags go to the window model, and the record is looked at after
// the sheet closes.
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/win/HeadlessServices.h"
#include "platform/win/controls/Button.h"
#include "platform/win/controls/Trackbar.h"
#include "tests/support/GameFolderTest.h"
#include "ui/AudioPageIds.h"
#include "ui/ConfigDlg.h"
#include "ui/ConfigResources.h"

namespace {

constexpr int kTrackbars[] = {IDC_AUDIO_MASTER, IDC_AUDIO_MUSIC, IDC_AUDIO_VOICE, IDC_AUDIO_SOUNDS};
constexpr int kAudioTab = 1;

AudioValueSet StoredAudio(const CConfigData& config)
{
    return RecordOf(config).audio;
}

// What the player does on the page; `page` is the Audio page's window.
using Player = std::function<void(win::Window& page)>;

class AudioPageTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        win::UseResources(ConfigResources());
        win::ResetMessageQueue();
        config = Construct();
    }

    // Runs the sheet: the player opens the Audio tab, acts, and closes the
    // sheet with OK or Cancel. Answers what DoModal answered.
    INT_PTR OnAudioPage(const Player& player, bool ok = true)
    {
        win::HeadlessServices services;
        services.script = [&](win::ModalSheet& sheet) {
            ASSERT_TRUE(sheet.SelectPage(kAudioTab));
            player(*sheet.PageWindow(kAudioTab));
            ok ? sheet.PressOK() : sheet.PressCancel();
        };
        win::ScopedServices scoped(services);
        CConfigDlg sheet(config.get());
        const INT_PTR result = sheet.DoModal();
        for (const auto& box : services.messageBoxes)
            ADD_FAILURE() << "message box: " << box.text;
        return result;
    }

    static win::Window& Item(win::Window& page, int id) { return *page.FindChild(id); }
    static win::Trackbar& Bar(win::Window& page, int id) { return *win::As<win::Trackbar>(&Item(page, id)); }
    static int Pos(win::Window& page, int id) { return Bar(page, id).Pos(); }
    static bool Checked(win::Window& page, int id)
    {
        return win::As<win::Button>(&Item(page, id))->GetCheck() == BST_CHECKED;
    }
    static void Click(win::Window& page, int id)
    {
        EXPECT_TRUE(win::As<win::Button>(&Item(page, id))->Click()) << id;
    }
    static void Drag(win::Window& page, int id, int pos)
    {
        EXPECT_TRUE(Bar(page, id).DragThumb(pos) && Bar(page, id).DropThumb()) << id;
    }
    // Every control after the check box, in z-order.
    static std::vector<win::Window*> SoundControls(win::Window& page)
    {
        std::vector<win::Window*> controls;
        for (win::Window* w = Item(page, IDC_AUDIO_ENABLED).NextSibling(); w; w = w->NextSibling())
            controls.push_back(w);
        return controls;
    }

    std::unique_ptr<CConfigData> config;
};

// --- Volumes on the trackbars ------------------------------------------------

struct VolumeCase {
    const char* name;
    float volume;
    int position;
    float stored;  // by OK, the trackbar untouched
};

// Halfway volumes come out exactly halfway in single precision and round
// away from zero. The rounded tenths are taken as a signed 16-bit value, which
// the trackbar holds to 0..10; tenths beyond 32 bits, infinities and a NaN
// show as silence. OK keeps a volume on the scale as it was read, one off it
// at its position's volume.
constexpr float kInf = std::numeric_limits<float>::infinity();
const VolumeCase kVolumeCases[] = {
    {"Silent", 0.0f, 0, 0.0f},
    {"Full", 1.0f, 10, 1.0f},
    {"HalfwayUp_0_05", 0.05f, 1, 0.05f},
    {"HalfwayUp_0_15", 0.15f, 2, 0.15f},
    {"HalfwayUp_0_25", 0.25f, 3, 0.25f},
    {"HalfwayUp_0_35", 0.35f, 4, 0.35f},
    {"HalfwayUp_0_45", 0.45f, 5, 0.45f},
    {"HalfwayUp_0_55", 0.55f, 6, 0.55f},
    {"HalfwayUp_0_65", 0.65f, 7, 0.65f},
    {"HalfwayUp_0_95", 0.95f, 10, 0.95f},
    {"JustBelowHalfway", 0.0499f, 0, 0.0499f},
    {"NearestTenthBelow", 0.949f, 9, 0.949f},
    {"AboveFull", 1.5f, 10, 1.0f},
    {"Negative", -0.3f, 0, 0.0f},
    {"NegativeHalfway", -0.05f, 0, 0.0f},
    {"Top16Bits", 3276.7f, 10, 1.0f},            // 32767 tenths
    {"JustPast16Bits", 3276.8f, 0, 0.0f},        // 32768 tenths: -32768
    {"WrapsToOne", 6553.7f, 1, 0.1f},            // 65537 tenths: 1
    {"WrapsToFive", 6554.1f, 5, 0.5f},           // 65541 tenths: 5
    {"NegativeWrapsToTop", -3276.9f, 10, 1.0f},  // -32769 tenths: 32767
    {"WithinInt", 2.1e8f, 10, 1.0f},             // 2100000000 tenths: 29952
    {"BeyondInt", 2.2e8f, 0, 0.0f},              // 2200000000 tenths: none
    {"BeyondIntNegative", -2.2e8f, 0, 0.0f},
    {"MaxFloat", std::numeric_limits<float>::max(), 0, 0.0f},
    {"PlusInfinity", kInf, 0, 0.0f},
    {"MinusInfinity", -kInf, 0, 0.0f},
    {"NaN", std::numeric_limits<float>::quiet_NaN(), 0, 0.0f},
};

void PrintTo(const VolumeCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.volume << " at " << c.position;
}

class VolumePositionTest : public AudioPageTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumePositionTest, ShowsAtItsNearestTenthAndOkKeepsItWithinTheScale)
{
    const VolumeCase& c = GetParam();
    const float v = c.volume;
    config->SetAudio({true, true, v, v, v, v});

    EXPECT_EQ(OnAudioPage([&](win::Window& page) {
                  for (int id : kTrackbars) {
                      EXPECT_EQ(Bar(page, id).RangeMin(), 0) << id;
                      EXPECT_EQ(Bar(page, id).RangeMax(), 10) << id;
                      EXPECT_EQ(Pos(page, id), c.position) << id;
                  }
              }),
              IDOK);

    const float stored = c.stored;
    const AudioValueSet audio = StoredAudio(*config);
    for (float volume : {audio.masterVolume, audio.musicVolume, audio.voiceVolume, audio.soundsVolume})
        EXPECT_EQ(std::bit_cast<std::uint32_t>(volume), std::bit_cast<std::uint32_t>(stored))
            << volume << " vs " << stored;
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumePositionTest, ::testing::ValuesIn(kVolumeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioPageTest, EveryPositionStoredShowsAgainAsItself)
{
    for (int p = 0; p <= 10; ++p) {
        SCOPED_TRACE("position " + std::to_string(p));
        config->SetAudio({true, true, 0.5f, 0.5f, 0.5f, 0.5f});
        OnAudioPage([&](win::Window& page) {
            for (int id : kTrackbars)
                Drag(page, id, p);
        });
        EXPECT_EQ(config->m_fMasterVolume, static_cast<float>(p) * 0.1f);

        OnAudioPage(
            [&](win::Window& page) {
                for (int id : kTrackbars)
                    EXPECT_EQ(Pos(page, id), p) << id;
            },
            false);
    }
}

// Eleven positions cannot hold 0.25, 0.75 or 0.04: a trackbar the player did
// not move keeps what was read, one moved stores its position, and one moved
// back to where it was shown is left as it was.
TEST_F(AudioPageTest, UntouchedTrackbarsKeepTheirVolumesAndMovedOnesStoreTheirPosition)
{
    config->SetAudio({true, true, 0.25f, 0.25f, 0.75f, 0.04f});
    OnAudioPage([&](win::Window& page) {
        EXPECT_EQ(Pos(page, IDC_AUDIO_MASTER), 3);
        Drag(page, IDC_AUDIO_MASTER, 5);
        Drag(page, IDC_AUDIO_MASTER, 3);
        Drag(page, IDC_AUDIO_MUSIC, 5);
    });
    const AudioValueSet audio = StoredAudio(*config);
    EXPECT_EQ(audio.masterVolume, 0.25f);
    EXPECT_EQ(audio.musicVolume, 5 * 0.1f);
    EXPECT_EQ(audio.voiceVolume, 0.75f);
    EXPECT_EQ(audio.soundsVolume, 0.04f);
}

TEST_F(AudioPageTest, EachTrackbarEditsItsOwnVolume)
{
    config->SetAudio({true, true, 0.1f, 0.2f, 0.3f, 0.4f});
    OnAudioPage([&](win::Window& page) {
        EXPECT_EQ(Pos(page, IDC_AUDIO_MASTER), 1);
        EXPECT_EQ(Pos(page, IDC_AUDIO_MUSIC), 2);
        EXPECT_EQ(Pos(page, IDC_AUDIO_VOICE), 3);
        EXPECT_EQ(Pos(page, IDC_AUDIO_SOUNDS), 4);
        Drag(page, IDC_AUDIO_MASTER, 9);
        Drag(page, IDC_AUDIO_MUSIC, 8);
        Drag(page, IDC_AUDIO_VOICE, 7);
        Drag(page, IDC_AUDIO_SOUNDS, 6);
    });
    const AudioValueSet audio = StoredAudio(*config);
    EXPECT_EQ(audio.masterVolume, 9 * 0.1f);
    EXPECT_EQ(audio.musicVolume, 8 * 0.1f);
    EXPECT_EQ(audio.voiceVolume, 7 * 0.1f);
    EXPECT_EQ(audio.soundsVolume, 6 * 0.1f);
}

// --- Sound on and off, the sample rate ----------------------------------------

TEST_F(AudioPageTest, SoundOffShowsOnlyTheCheckBoxAndTickingItShowsTheRestAsLoaded)
{
    config->SetAudio({false, false, 0.3f, 0.5f, 0.7f, 0.9f});
    OnAudioPage([&](win::Window& page) {
        const std::vector<win::Window*> others = SoundControls(page);
        ASSERT_EQ(others.size(), 12u);
        EXPECT_TRUE(Item(page, IDC_AUDIO_ENABLED).IsVisible());
        EXPECT_FALSE(Checked(page, IDC_AUDIO_ENABLED));
        for (win::Window* w : others)
            EXPECT_FALSE(w->IsVisible()) << w->Id() << " " << w->Text();

        Click(page, IDC_AUDIO_ENABLED);
        EXPECT_TRUE(Checked(page, IDC_AUDIO_ENABLED));
        for (win::Window* w : others) {
            EXPECT_TRUE(w->IsVisible()) << w->Id() << " " << w->Text();
            EXPECT_TRUE(w->IsEnabled()) << w->Id() << " " << w->Text();
        }
        EXPECT_TRUE(Checked(page, IDC_AUDIO_LOW_RATE));
        EXPECT_FALSE(Checked(page, IDC_AUDIO_HIGH_RATE));
        EXPECT_EQ(Pos(page, IDC_AUDIO_MASTER), 3);
        EXPECT_EQ(Pos(page, IDC_AUDIO_MUSIC), 5);
        EXPECT_EQ(Pos(page, IDC_AUDIO_VOICE), 7);
        EXPECT_EQ(Pos(page, IDC_AUDIO_SOUNDS), 9);

        Click(page, IDC_AUDIO_ENABLED);
        for (win::Window* w : others)
            EXPECT_FALSE(w->IsVisible()) << w->Id() << " " << w->Text();
    });
    EXPECT_FALSE(config->m_bAudioEnabled);
}

TEST_F(AudioPageTest, RadioPairFollowsTheSampleRateAndOkStoresTheChoice)
{
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "44100 Hz" : "22050 Hz");
        config->SetAudio({true, high, 1.0f, 1.0f, 1.0f, 1.0f});
        OnAudioPage([&](win::Window& page) {
            EXPECT_EQ(Checked(page, IDC_AUDIO_LOW_RATE), !high);
            EXPECT_EQ(Checked(page, IDC_AUDIO_HIGH_RATE), high);
            Click(page, high ? IDC_AUDIO_LOW_RATE : IDC_AUDIO_HIGH_RATE);
        });
        EXPECT_EQ(config->m_bHighSampleRate, !high);
    }
}

// Switching sound off on the page hides the controls but does not throw away
// what they hold: the rate and volumes are kept for when it is switched on.
TEST_F(AudioPageTest, OkWithSoundOffStoresTheHiddenRateAndVolumes)
{
    config->SetAudio({true, false, 1.0f, 1.0f, 1.0f, 1.0f});
    OnAudioPage([&](win::Window& page) {
        Click(page, IDC_AUDIO_HIGH_RATE);
        Drag(page, IDC_AUDIO_MASTER, 2);
        Drag(page, IDC_AUDIO_MUSIC, 4);
        Drag(page, IDC_AUDIO_VOICE, 6);
        Drag(page, IDC_AUDIO_SOUNDS, 8);
        Click(page, IDC_AUDIO_ENABLED);
        EXPECT_FALSE(Item(page, IDC_AUDIO_MASTER).IsVisible());
    });
    const AudioValueSet audio = StoredAudio(*config);
    EXPECT_FALSE(audio.enabled);
    EXPECT_TRUE(audio.highSampleRate);
    EXPECT_EQ(audio.masterVolume, 2 * 0.1f);
    EXPECT_EQ(audio.musicVolume, 4 * 0.1f);
    EXPECT_EQ(audio.voiceVolume, 6 * 0.1f);
    EXPECT_EQ(audio.soundsVolume, 8 * 0.1f);
}

TEST_F(AudioPageTest, CancelLeavesTheRecordAsItWas)
{
    config->SetAudio({true, false, 0.55f, 0.35f, 0.05f, 1.5f});
    const Record before = RecordOf(*config);
    EXPECT_EQ(OnAudioPage(
                  [&](win::Window& page) {
                      Click(page, IDC_AUDIO_HIGH_RATE);
                      for (int id : kTrackbars)
                          Drag(page, id, 0);
                      Click(page, IDC_AUDIO_ENABLED);
                  },
                  false),
              IDCANCEL);
    EXPECT_EQ(RecordOf(*config), before);
}

// --- The Audio tab never opened --------------------------------------------------

// The page would show 0.55 at position 6 and store 0.6; a page that was never
// opened must not touch what the player wrote by hand.
TEST_F(AudioPageTest, OkWithoutOpeningTheAudioTabWritesTheAudioSectionBackAsLoaded)
{
    const std::string audioSection =
        "[Audio]\n"
        "Enabled=0\n"
        "SampleRate=22050\n"
        "MasterVolume=0.55\n"
        "MusicVolume=0.35\n"
        "VoiceVolume=0.05\n"
        "SoundsVolume=0.7\n";
    WriteConfig("[Video]\nXRes=1024\nYRes=768\n\n" + audioSection);
    config = Construct();
    const AudioValueSet loaded = StoredAudio(*config);
    ASSERT_EQ(loaded.masterVolume, 0.55f);
    ASSERT_FALSE(loaded.enabled);

    win::HeadlessServices services;
    services.script = [](win::ModalSheet& sheet) {
        EXPECT_EQ(sheet.ActivePage(), 0);
        sheet.PressOK();
        EXPECT_EQ(sheet.PageWindow(kAudioTab), nullptr);
    };
    {
        win::ScopedServices scoped(services);
        CConfigDlg sheet(config.get());
        ASSERT_EQ(sheet.DoModal(), IDOK);
    }
    config->SaveConfig();
    config.reset();

    const std::string saved = ReadFile(ConfigFile());
    const auto audioAt = saved.find("[Audio]");
    ASSERT_NE(audioAt, std::string::npos) << saved;
    EXPECT_EQ(saved.substr(audioAt), audioSection);

    config = Construct();
    const AudioValueSet reread = StoredAudio(*config);
    EXPECT_EQ(reread.enabled, loaded.enabled);
    EXPECT_EQ(reread.highSampleRate, loaded.highSampleRate);
    for (auto [now, then] :
         {std::pair{reread.masterVolume, loaded.masterVolume}, std::pair{reread.musicVolume, loaded.musicVolume},
          std::pair{reread.voiceVolume, loaded.voiceVolume}, std::pair{reread.soundsVolume, loaded.soundsVolume}})
        EXPECT_EQ(std::bit_cast<std::uint32_t>(now), std::bit_cast<std::uint32_t>(then)) << now;
}

}  // namespace
