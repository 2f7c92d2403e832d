// The settings sheet driven by a game controller alone: the program's pages
// and Qt presenter on a virtual X server, in this process, with SDL's
// virtual joystick attached here as the controller (these machines have no
// uinput, so no pad can be faked for another process). Every press waits
// until the presenter has heard it; checks follow DoModal.
#include <SDL.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

#include "platform/qt/QtServices.h"
#include "platform/qt/pad/PadInput.h"
#include "platform/qt/pad/PadButtons.h"
#include "tests/qt/ModalPlayer.h"
#include "tests/support/GameFolderTest.h"
#include "tests/support/VirtualPad.h"
#include "tests/ui/ForeignWindow.h"
#include "tests/ui/XvfbQt.h"
#include "ui/AudioPageIds.h"
#include "ui/ConfigDlg.h"
#include "ui/ConfigResources.h"
#include "ui/VideoPageIds.h"

namespace {

constexpr int kPatienceMs = 10000;  // for a state; a loaded machine may take long

// A game controller of the test's own, which can be unplugged and plugged
// in again.
class VirtualPad {
public:
    VirtualPad()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        m_started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        Plug();
    }
    ~VirtualPad()
    {
        Unplug();
        if (m_started) {
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        }
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool IsPlugged() const { return m_joystick != nullptr; }

    void Plug()
    {
        const SDL_VirtualJoystickDesc pad = VirtualPadDescription("Test pad");
        const int device = m_started ? SDL_JoystickAttachVirtualEx(&pad) : -1;
        m_joystick = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
    }
    void Unplug()
    {
        if (m_joystick) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
            SDL_JoystickClose(m_joystick);
            m_joystick = nullptr;
            for (int device = 0; device < SDL_NumJoysticks(); ++device) {
                if (SDL_JoystickGetDeviceInstanceID(device) == id) {
                    SDL_JoystickDetachVirtual(device);
                }
            }
        }
    }
    void Hold(SDL_GameControllerButton button, bool held)
    {
        SDL_JoystickSetVirtualButton(m_joystick, button, held ? 1 : 0);
    }
    void Tilt(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(m_joystick, axis, value); }

private:
    bool m_started = false;
    SDL_Joystick* m_joystick = nullptr;
};

class ControllerTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        if (!OnXvfb()) {
            GTEST_SKIP() << "needs Xvfb";
        }
        GameFolderTest::SetUp();
        renderer.rates[0] = {{{60}, {60, 75}}};
        renderer.rates[1] = {{{60}, {60, 75}}};
        renderer.rates[2] = {{{}, {}}};
        ResetFakeModules(&renderer);
        win::UseResources(ConfigResources());
        win::ResetMessageQueue();
        config = Construct();
        config->m_nResolution = 0;
        config->m_bDepth32 = true;
        config->m_bVSync = false;
        config->m_bAudioEnabled = true;
        config->m_fMasterVolume = 1.0f;
        ASSERT_TRUE(pad.IsPlugged()) << SDL_GetError();
    }
    void TearDown() override
    {
        config.reset();
        win::ResetMessageQueue();
    }

    // Waits until `window` has the keyboard: the window system's focus, not
    // only Qt's word that it is active, which without a window manager can
    // come first.
    static bool HasKeyboard(QWidget& window)
    {
        return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); },
                               kPatienceMs);
    }
    // Waits until the presenter hears `connected` controllers.
    bool Connected(int connected)
    {
        return QTest::qWaitFor([&] { return services.Pad().Controllers() == connected; }, kPatienceMs);
    }
    // Presses and lets go of `button`, each heard before the next.
    void Press(SDL_GameControllerButton button)
    {
        Hold(button, true);
        Hold(button, false);
    }
    void Hold(SDL_GameControllerButton button, bool held)
    {
        pad.Hold(button, held);
        const win::PadButton heard = *qtui::PadButtonOf(button);
        EXPECT_TRUE(QTest::qWaitFor([&] { return services.Pad().IsHeld(heard) == held; }, kPatienceMs))
            << "button " << button << (held ? " down" : " up") << " never heard";
    }
    // Pushes the left stick along `axis` to `value` and back to the middle.
    void Flick(SDL_GameControllerAxis axis, Sint16 value, win::PadButton heard)
    {
        pad.Tilt(axis, value);
        EXPECT_TRUE(QTest::qWaitFor([&] { return services.Pad().IsHeld(heard); }, kPatienceMs));
        pad.Tilt(axis, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !services.Pad().IsHeld(heard); }, kPatienceMs));
    }
    // Runs the sheet with `player` acting once a controller is heard.
    INT_PTR Play(const std::function<void(QDialog&)>& player)
    {
        CConfigDlg sheet(config.get());
        shown = &sheet;
        return PlaySheet(
            sheet,
            [&](QDialog& dialog) {
                if (HasKeyboard(dialog) && Connected(1)) {
                    player(dialog);
                }
                // A player stopped by a failed assertion leaves the sheet
                // open: it goes at once, not at the failsafe.
                if (HasFatalFailure()) {
                    sheet.PressCancel();
                }
            },
            60000);
    }
    // Turns to the Audio page with the pad and gives the master volume the
    // focus; null when the page never came.
    QSlider* FocusMasterVolume(QDialog& dialog)
    {
        Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        auto master = [&] { return PageControl<QSlider>(dialog, IDC_AUDIO_MASTER, 1); };
        if (!QTest::qWaitFor([&] { return master() != nullptr; })) {
            return nullptr;
        }
        master()->setFocus();
        return master();
    }
    // Shows a box of `type` over whatever is shown, answered by the pad
    // pressing `buttons` once the box is active; answers the box's result.
    int AnswerBox(UINT type, std::initializer_list<SDL_GameControllerButton> buttons, win::Window* owner = nullptr)
    {
        QTimer::singleShot(0, [&, buttons] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && HasKeyboard(*box) && Connected(1)) {
                for (SDL_GameControllerButton button : buttons) {
                    Press(button);
                }
            }
        });
        QTimer failsafe;
        failsafe.setSingleShot(true);
        QObject::connect(&failsafe, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
        failsafe.start(30000);
        return services.ShowMessageBox(owner, "Продолжить?", "Config", MB_ICONWARNING | type);
    }

    VirtualPad pad;
    qtui::QtServices services;
    win::ScopedServices installed{services};
    std::unique_ptr<CConfigData> config;
    CConfigDlg* shown = nullptr;  // the sheet Play runs
};

TEST_F(ControllerTest, ChangesMadeWithThePadAloneAreKeptOnStart)
{
    bool focusShown = false;
    bool masterFocused = false;
    int answer = 0;
    const INT_PTR result = Play([&](QDialog& dialog) {
        // The sheet opens at the resolution list.
        Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // 1024x768
        focusShown = dialog.testAttribute(Qt::WA_KeyboardFocusChange);
        Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);                                         // the checked depth, "32"
        Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);                                         // the refresh rates
        Flick(SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX, win::PadButton::Down);  // VSync
        Press(SDL_CONTROLLER_BUTTON_A);                                                 // on

        // Unplugged and plugged in again, the pad goes on where it was.
        pad.Unplug();
        EXPECT_TRUE(Connected(0));
        pad.Plug();
        EXPECT_TRUE(Connected(1));

        Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);  // the Audio page
        EXPECT_TRUE(QTest::qWaitFor([&] { return PageControl<QSlider>(dialog, IDC_AUDIO_MASTER, 1); }));
        // The page's tab, "Включить", the checked sample rate, the master volume.
        for (int step = 0; step < 4; ++step) {
            Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        }
        masterFocused = QApplication::focusWidget() == PageControl<QSlider>(dialog, IDC_AUDIO_MASTER, 1);
        Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);  // master volume 9

        answer = AnswerBox(MB_OKCANCEL, {SDL_CONTROLLER_BUTTON_A}, shown->SheetWindow());
        GiveKeyboardTo(dialog.winId());
        EXPECT_TRUE(HasKeyboard(dialog));
        Press(SDL_CONTROLLER_BUTTON_START);
    });

    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(focusShown);
    EXPECT_TRUE(masterFocused);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(config->m_nResolution, 1);
    EXPECT_TRUE(config->m_bDepth32);
    EXPECT_TRUE(config->m_bVSync);
    EXPECT_EQ(config->m_fMasterVolume, 9 * 0.1f);
}

TEST_F(ControllerTest, BIsCancelAndWritesNothing)
{
    QString shown;
    const INT_PTR result = Play([&](QDialog& dialog) {
        Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        shown = PageControl<QComboBox>(dialog, IDC_RESOLUTION)->currentText();
        Press(SDL_CONTROLLER_BUTTON_B);
    });
    EXPECT_EQ(shown, "1024x768");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(config->m_nResolution, 0);
}

// A on a list drops it down; there up and down walk its items, A picks one.
TEST_F(ControllerTest, AListIsOpenedWalkedAndPickedFrom)
{
    bool opened = false;
    const INT_PTR result = Play([&](QDialog& dialog) {
        auto* modes = PageControl<QComboBox>(dialog, IDC_RESOLUTION);
        Press(SDL_CONTROLLER_BUTTON_A);
        opened = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kPatienceMs);
        Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        Press(SDL_CONTROLLER_BUTTON_A);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !modes->view()->isVisible(); }, kPatienceMs));
        Press(SDL_CONTROLLER_BUTTON_START);
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(config->m_nResolution, 1);
}

// Held, a direction repeats as a held key does: the master volume runs down
// to silence without a second press.
TEST_F(ControllerTest, AHeldDirectionRepeats)
{
    const INT_PTR result = Play([&](QDialog& dialog) {
        QSlider* master = FocusMasterVolume(dialog);
        ASSERT_NE(master, nullptr) << "no Audio page";
        Hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return master->value() == 0; }, kPatienceMs));
        Hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
        Press(SDL_CONTROLLER_BUTTON_START);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(config->m_fMasterVolume, 0.0f);
}

// A pad unplugged while a direction is held lets it go: the key is released
// and repeats no more, and the pad plugged in again starts from nothing held.
TEST_F(ControllerTest, APadUnpluggedWhileHoldingADirectionLetsItGo)
{
    int stoppedAt = -1;
    int later = -1;
    const INT_PTR result = Play([&](QDialog& dialog) {
        QSlider* master = FocusMasterVolume(dialog);
        ASSERT_NE(master, nullptr) << "no Audio page";
        Hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        // The first repeat: the key is held down now.
        EXPECT_TRUE(QTest::qWaitFor([&] { return master->value() < 9; }, kPatienceMs));
        pad.Unplug();
        EXPECT_TRUE(Connected(0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !services.Pad().IsHeld(win::PadButton::Left); }, kPatienceMs))
            << "the direction is still held";
        stoppedAt = master->value();
        // Long enough for a dozen repeats, had the key stayed down.
        QTest::qWait(qtui::PadInput::kRepeatDelayMs + 12 * qtui::PadInput::kRepeatIntervalMs);
        later = master->value();
        pad.Plug();
        EXPECT_TRUE(Connected(1));
        EXPECT_FALSE(services.Pad().IsHeld(win::PadButton::Left));
        Press(SDL_CONTROLLER_BUTTON_START);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(later, stoppedAt);
}

// Another program's window in front: the sheet hears nothing of the pad.
TEST_F(ControllerTest, ThePadActsOnlyWhileTheSheetIsActive)
{
    const INT_PTR result = Play([&](QDialog& dialog) {
        {
            const ForeignWindow other(dialog.winId());
            EXPECT_TRUE(other.IsShown());
            EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, kPatienceMs));
            Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        }
        if (HasKeyboard(dialog)) {
            Press(SDL_CONTROLLER_BUTTON_START);
        }
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(config->m_nResolution, 0);
}

// Whatever buttons a box has: A presses its default button (the first, or
// the one the pad moved to), B closes it as Esc does.
TEST_F(ControllerTest, AnsweringMessageBoxes)
{
    struct Case {
        const char* name;
        UINT type;
        std::initializer_list<SDL_GameControllerButton> buttons;
        int answer;
    };
    const Case cases[] = {
        {"OK: A", MB_OK, {SDL_CONTROLLER_BUTTON_A}, IDOK},
        {"OK: B", MB_OK, {SDL_CONTROLLER_BUTTON_B}, IDOK},
        {"OK/Cancel: A", MB_OKCANCEL, {SDL_CONTROLLER_BUTTON_A}, IDOK},
        {"OK/Cancel: B", MB_OKCANCEL, {SDL_CONTROLLER_BUTTON_B}, IDCANCEL},
        {"OK/Cancel: down, A", MB_OKCANCEL, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A}, IDCANCEL},
        {"Yes/No: A", MB_YESNO, {SDL_CONTROLLER_BUTTON_A}, IDYES},
        {"Yes/No: B", MB_YESNO, {SDL_CONTROLLER_BUTTON_B}, IDNO},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnswerBox(c.type, c.buttons), c.answer) << c.name;
    }
}

}  // namespace
