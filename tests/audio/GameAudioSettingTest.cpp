/*
 * Tests the sound setting together with its toggle, the saved preferences and the listener's
 * volume. Pressing the button flips the toggle, the toggle raises its event, and the event calls
 * the switch, which stores the state and sets the volume. When the settings object is enabled the
 * path runs the other way: the stored state is read and given to the toggle, whose event then
 * applies it. The fixture records the raised events and keeps the preferences in a folder of its
 * own, so the tests can also tell when the file is written.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/AudioManager.h"
#include "support/PrefsFolder.h"
#include "support/AudioTest.h"
#include "audio/CustomToggle.h"
#include "audio/GameAudioSetting.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "progress/PlayerPrefs.h"

namespace {
// A settings screen as the layout builds it: the switch, its toggle with on and off groups, and
// the toggle's event bound to the switch. Every event the toggle raises is recorded.
class GameAudioSettingTest : public AudioTest {
protected:
    // A new folder for each test means that no stored setting is found unless the test puts one
    // there.
    void SetUp() override {
        AudioTest::SetUp();
        dir = UseFreshPrefsFolder("audio");
    }
    void TearDown() override {
        // The preferences are unloaded before their folder is removed, so no state from this test
        // is carried into the next.
        PlayerPrefs::Unload();
        std::filesystem::remove_all(dir);
        AudioTest::TearDown();
    }

    void BuildSettings() {
        // Construction holds the enabling back until the toggle, its groups and the listener are
        // all connected. Otherwise the switch would be enabled before SoundToggle is set, and the
        // first event would be missed.
        World::BeginConstruction();
        settings = GameObject::Create("Settings");
        setting = settings->AddComponent<GameAudioSetting>();
        GameObject* toggleObject = GameObject::Create("SoundToggle", &settings->transform());
        toggle = toggleObject->AddComponent<CustomToggle>();
        button = toggleObject->AddComponent<Button>();
        button->onClick.AddListener("Toggle", [t = toggle] { t->Toggle(); });
        toggle->OnGroup = GameObject::Create("On", &toggleObject->transform());
        toggle->OffGroup = GameObject::Create("Off", &toggleObject->transform());
        // Records the state before passing it on, so a test sees both the event and what the
        // switch makes of it.
        toggle->toggleDelegate.AddListener("SetAudioEnable", [this](bool on) {
            raised.push_back(on);
            setting->SetAudioEnable(on);
        });
        setting->SoundToggle = toggle;
        World::EndConstruction();
    }

    // Also checks that exactly one of the two groups is active, so a toggle showing both or
    // neither fails wherever this is used.
    bool Shown() const {
        EXPECT_NE(toggle->OnGroup->activeSelf(), toggle->OffGroup->activeSelf());
        return toggle->OnGroup->activeSelf();
    }

    // The whole file as text, or an empty string when it does not exist.
    std::string SavedFile() const {
        std::ifstream in(dir / PlayerPrefs::FILE_NAME);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path dir;
    GameObject* settings = nullptr;
    GameAudioSetting* setting = nullptr;
    CustomToggle* toggle = nullptr;
    Button* button = nullptr;
    std::vector<bool> raised;
};

TEST_F(GameAudioSettingTest, WithNothingStoredSoundIsOnAndThatIsStored) {
    BuildSettings();
    EXPECT_TRUE(GameAudioSetting::AudioEnabling);
    EXPECT_TRUE(Shown());
    // Enabling raises the event once, and it is this event that applies and stores the default.
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(PlayerPrefs::HasKey("AudioEnable"));
    EXPECT_TRUE(PlayerPrefs::GetBool("AudioEnable"));
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(GameAudioSettingTest, ShowingTheStoredStateWritesNothingAndAChangeIsWritten) {
    BuildSettings();
    toggle->SetToggle(true);
    // The value stored on enabling is so far held in memory; giving the toggle the state it
    // already has does not write the file either.
    EXPECT_FALSE(std::filesystem::exists(dir / PlayerPrefs::FILE_NAME));
    toggle->Toggle();
    ASSERT_NE(SavedFile().find("AudioEnable"), std::string::npos);
    // Showing the settings again with the state stored writes nothing: the file taken away stays away.
    std::filesystem::remove(dir / PlayerPrefs::FILE_NAME);
    // Switching the object off and on enables the setting again, as reopening the screen would.
    settings->SetActive(false);
    settings->SetActive(true);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(std::filesystem::exists(dir / PlayerPrefs::FILE_NAME));
}

TEST_F(GameAudioSettingTest, SwitchingSoundOffSilencesSavesAndIsShownOnTheNextEnabling) {
    BuildSettings();
    // Drops the event raised by enabling, so that just the switch is counted.
    raised.clear();
    toggle->Toggle();
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_NE(SavedFile().find("AudioEnable"), std::string::npos) << "the switch flushes the store";

    // The next run reads the file again; the settings come back off, and say so.
    PlayerPrefs::Unload();
    // The volume is turned up by hand, so the 0 expected at the end can only come from the stored
    // state being applied again.
    AudioListener::SetVolume(1);
    raised.clear();
    settings->SetActive(false);
    settings->SetActive(true);
    EXPECT_FALSE(GameAudioSetting::AudioEnabling);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_EQ(AudioListener::volume(), 0);
}

TEST_F(GameAudioSettingTest, TheToggleButtonSwitchesSoundOffAndOn) {
    BuildSettings();
    EXPECT_EQ(button->action(), "Toggle");
    raised.clear();
    button->OnPointerClick();
    EXPECT_EQ(AudioListener::volume(), 0);
    // The default passed is the opposite of the expected value, here and below, so a missing key
    // would fail the check.
    EXPECT_FALSE(PlayerPrefs::GetBool("AudioEnable", true));
    button->OnPointerClick();
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(PlayerPrefs::GetBool("AudioEnable", false));
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(GameAudioSettingTest, TheToggleReportsEveryStateItIsGiven) {
    BuildSettings();
    // An action on the toggle and the state expected after it; the lambdas capture nothing, so
    // they fit a plain function pointer.
    struct Step {
        void (*act)(CustomToggle&);
        bool state;
    };
    const Step steps[] = {
        {[](CustomToggle& t) { t.SetToggle(true); }, true},  // unchanged, still raised
        {[](CustomToggle& t) { t.Toggle(); }, false},
        {[](CustomToggle& t) { t.SetToggle(false); }, false},
        {[](CustomToggle& t) { t.Toggle(); }, true},
    };
    raised.clear();
    std::vector<bool> expected;
    // Starting from on, the steps lead to on, off, off, on. Two of them leave the state as it was,
    // yet four events are expected.
    for (const Step& step : steps) {
        step.act(*toggle);
        expected.push_back(step.state);
        EXPECT_EQ(toggle->toggleState, step.state);
        EXPECT_EQ(Shown(), step.state);
    }
    EXPECT_EQ(raised, expected);
}

TEST_F(GameAudioSettingTest, ASwitchWithoutAToggleOnlyReadsTheSetting) {
    // Stored before the object is built, because the setting is read when it is enabled.
    PlayerPrefs::SetBool("AudioEnable", false);
    World::BeginConstruction();
    // SoundToggle stays null here, and enabling has to cope with that.
    GameObject::Create("Settings")->AddComponent<GameAudioSetting>();
    World::EndConstruction();
    EXPECT_FALSE(GameAudioSetting::AudioEnabling);
    EXPECT_EQ(AudioListener::volume(), 1) << "the setting is applied only through the toggle's event";
}
}
