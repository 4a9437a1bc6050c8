/*
 * Checks the game settings at three levels: the stored values, the sound that is mixed from them
 * and the screen on the home menu that changes them. Values go from a setter or a button into
 * PlayerPrefs and its file; Restart drops the copy in memory, so what is read afterwards has to
 * come from the file. Volumes and language also live in engine-wide state, which the fixture puts
 * back after each test. Screen tests open the home menu first and then find controls and labels by
 * their path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioHelper.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/Catalogue.h"
#include "menus/GameSettings.h"
#include "menus/LanguageSetting.h"
#include "menus/MenuTest.h"
#include "menus/SettingsPopup.h"
#include "progress/PlayerPrefs.h"
#include "scenes/HomeSceneLayout.h"

namespace {
const std::string SETTINGS = "SettingsCanvas/Settings";
const char* const PANEL = "SettingsCanvas/Settings/SettingsPanel";

class SettingsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RegisterHomeScene();
        // An empty scene is enough under this name, as the tests look at the home menu alone.
        SceneManager::RegisterScene("FakeLoading", [](Scene&) {});
    }
    // These values are static and would carry over into later tests: a group left at 0 would
    // silence their sound, and a language left on German would change their labels.
    void TearDown() override {
        for (int group = 0; group < AudioListener::GROUPS; ++group) AudioListener::SetGroupVolume(group, 1);
        AudioListener::SetVolume(1);
        Catalogue::Use("en");
        MenuTest::TearDown();
    }
    void OpenHome() {
        SceneManager::LoadScene("HomeScene");
        // The new scene needs frames to become active and start before its buttons can be used.
        Frames(2);
    }
    // Calls the button's listeners directly, without pointer input and without running a frame, so
    // a caller that waits for a later effect has to run frames itself. When the object is missing
    // the check leaves Click but not the calling test.
    void Click(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Button>()->onClick.Invoke();
    }
    std::string Shown(const std::string& path) const {
        GameObject* object = Find(path);
        // A missing label gives a text that names its path, so the comparison fails with a useful
        // message and no null pointer is used.
        return object ? object->GetComponent<Text>()->text() : "missing " + path;
    }
    // Through the screen's own control: the row's button, then the language's entry in the list.
    void ChooseLanguage(const std::string& entry) {
        Click(std::string(PANEL) + "/Language/Choice");
        ASSERT_TRUE(Find(SETTINGS + "/Languages")->activeSelf());
        Click(SETTINGS + "/Languages/Panel/" + entry);
        // Choosing a language builds the menu again, so objects found before this call must be
        // looked up anew.
        Frames(2);
    }
    // A run ends; the next one reads the file again.
    static void Restart() { PlayerPrefs::Unload(); }
};

TEST_F(SettingsTest, AStoreWithoutTheKeysPlaysAsBeforeAndReadingWritesNothing) {
    EXPECT_FLOAT_EQ(GameSettings::MusicVolume(), 1);
    EXPECT_FLOAT_EQ(GameSettings::EffectsVolume(), 1);
    EXPECT_FALSE(GameSettings::TapToLink());
    EXPECT_FALSE(GameSettings::ReducedMotion());
    EXPECT_FALSE(GameSettings::RelaxedClock());
    EXPECT_FALSE(GameSettings::Vibration()) << "off by default on the desktop";
    // With the relaxed clock off the limit comes back unchanged.
    EXPECT_EQ(GameSettings::TimeLimit(60), 60);
    // Checked after the getters above have run: a default is handed out without being stored, and
    // the store does not count as changed.
    for (const char* key : {GameSettings::MUSIC_VOLUME, GameSettings::EFFECTS_VOLUME, GameSettings::TAP_TO_LINK,
                            GameSettings::REDUCED_MOTION, GameSettings::RELAXED_CLOCK, GameSettings::VIBRATION})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(PlayerPrefs::changed());
}

TEST_F(SettingsTest, EverySettingSurvivesARestart) {
    GameSettings::SetMusicVolume(0.3f);
    GameSettings::SetEffectsVolume(0.6f);
    GameSettings::SetTapToLink(true);
    GameSettings::SetReducedMotion(true);
    GameSettings::SetRelaxedClock(true);
    GameSettings::SetVibration(true);
    // From here the getters can no longer answer from the entries held in memory.
    Restart();
    EXPECT_FLOAT_EQ(GameSettings::MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(GameSettings::EffectsVolume(), 0.6f);
    EXPECT_TRUE(GameSettings::TapToLink());
    EXPECT_TRUE(GameSettings::ReducedMotion());
    EXPECT_TRUE(GameSettings::RelaxedClock());
    EXPECT_TRUE(GameSettings::Vibration());
    for (const char* key : {GameSettings::MUSIC_VOLUME, GameSettings::TAP_TO_LINK, GameSettings::VIBRATION})
        EXPECT_NE(SavedFile().find(key), std::string::npos) << key;
}

TEST_F(SettingsTest, MusicAndEffectsVolumesAreApartAndTheSoundSwitchSilencesBoth) {
    // A second of samples that are all 0.5, so the first mixed sample shows the volume wherever in
    // the clip the mixer stands.
    auto tone = std::make_shared<AudioClip>("tone", std::vector<float>(AudioClip::SAMPLE_RATE, 0.5f));
    GameObject* music = AudioHelper::CreateGetFadeAudioObject(tone, true, nullptr, "Music");
    music->GetComponent<AudioSource>()->Play();
    auto mixed = [] {
        // Mixes a short block and returns its first sample, the sum of the sources playing at that
        // moment.
        std::vector<float> out(32);
        AudioMixer::Mix(out.data(), out.size());
        return out.front();
    };
    GameSettings::SetMusicVolume(0.4f);
    // 0.5 from the clip times 0.4 for the music group.
    EXPECT_FLOAT_EQ(mixed(), 0.2f) << "the music alone, at its volume";
    AudioHelper::CreatePlayAudioObject(tone, 1, "Effect");
    GameSettings::SetEffectsVolume(0.2f);
    // The effect adds 0.5 * 0.2 = 0.1 to the music's 0.2; a volume shared by both groups would
    // give a different sum.
    EXPECT_FLOAT_EQ(mixed(), 0.2f + 0.1f);
    GameSettings::SetMusicVolume(0);
    EXPECT_FLOAT_EQ(mixed(), 0.1f) << "no music, the effect still heard";
    // The sound switch works on the whole output and leaves the group volumes alone, which is why
    // 0 and 0.2 are still found below.
    AudioListener::SetVolume(0);
    EXPECT_FLOAT_EQ(mixed(), 0);
    Restart();
    // Sets the groups to full first, so that the values checked after Apply must have come from
    // the saved settings.
    for (int group = 0; group < AudioListener::GROUPS; ++group) AudioListener::SetGroupVolume(group, 1);
    GameSettings::Apply();
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(GameSettings::MUSIC_GROUP), 0);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(GameSettings::EFFECTS_GROUP), 0.2f);
}

TEST_F(SettingsTest, TheHomeMenuOpensTheScreenWhosePressesAreSavedAtOnce) {
    OpenHome();
    // Find also returns inactive objects: the closed screen is there, but switched off.
    ASSERT_NE(Find("SettingsCanvas/Settings"), nullptr);
    EXPECT_FALSE(Find("SettingsCanvas/Settings")->activeSelf());
    Click("MenuCanvas/Buttons/SettingsButton");
    ASSERT_TRUE(Find("SettingsCanvas/Settings")->activeSelf());
    const std::string panel = PANEL;
    EXPECT_EQ(Shown(panel + "/Music/Value"), "100 %");
    EXPECT_EQ(Shown(panel + "/TapToLink/Switch/Label"), "OFF");

    // Each press moves the volume by 10 points, so two take the music from 100 % to 80 %; the
    // press upwards on the effects meets the upper end and changes nothing.
    Click(panel + "/Music/Down");
    Click(panel + "/Music/Down");
    Click(panel + "/Effects/Up");
    Click(panel + "/TapToLink/Switch");
    EXPECT_EQ(Shown(panel + "/Music/Value"), "80 %");
    EXPECT_EQ(Shown(panel + "/Effects/Value"), "100 %") << "held at full";
    EXPECT_EQ(Shown(panel + "/TapToLink/Switch/Label"), "ON");
    EXPECT_NE(SavedFile().find(GameSettings::TAP_TO_LINK), std::string::npos);
    EXPECT_EQ(SavedFile().find(GameSettings::RELAXED_CLOCK), std::string::npos) << "only what was pressed is written";

    // The key is used up by the open screen, so the home menu behind it stays.
    PressBack();
    Frames(1);
    EXPECT_FALSE(Find("SettingsCanvas/Settings")->activeSelf()) << "the back key closes the settings first";
    EXPECT_EQ(SceneName(), "HomeScene");

    // The screen is built again from the file, so the labels show what was saved and not what the
    // old controls held.
    Restart();
    OpenHome();
    Click("MenuCanvas/Buttons/SettingsButton");
    EXPECT_EQ(Shown(panel + "/Music/Value"), "80 %");
    EXPECT_EQ(Shown(panel + "/TapToLink/Switch/Label"), "ON");
}

TEST_F(SettingsTest, TheChosenLanguageIsSavedSpokenAtOnceAndHandedBackToTheDevice) {
    const std::string panel = PANEL;
    OpenHome();
    Click("MenuCanvas/Buttons/SettingsButton");
    EXPECT_EQ(Shown(panel + "/Language/Choice/Label"), "Device language");
    // The label can be read although the language list has not been opened yet.
    EXPECT_EQ(Shown(SETTINGS + "/Languages/Panel/ja/Label"), "日本語") << "each language in its own name";

    ChooseLanguage("de");
    // The store holds the short code, not the name shown on the button.
    EXPECT_EQ(PlayerPrefs::GetString(LanguageSetting::PREF_KEY), "de");
    EXPECT_NE(SavedFile().find(LanguageSetting::PREF_KEY), std::string::npos) << "saved at once";
    ASSERT_TRUE(Find(SETTINGS)->activeSelf()) << "the menu is built again with the screen open";
    EXPECT_EQ(Shown(panel + "/Title"), "EINSTELLUNGEN");
    EXPECT_EQ(Shown(panel + "/Language/Choice/Label"), "Deutsch");
    EXPECT_EQ(Shown("MenuCanvas/PlayButton/Label"), "SPIELEN");
    EXPECT_EQ(Shown(SETTINGS + "/Languages/Panel/ru/Label"), "Русский") << "the names stay their own";

    // A new run speaks the saved choice.
    PlayerPrefs::Unload();
    // Goes back to English first, so that the German found below can come only from the saved key.
    Catalogue::Use("en");
    LanguageSetting::Apply("", true);
    EXPECT_EQ(Catalogue::Language(), "de");
    OpenHome();
    EXPECT_EQ(Shown("MenuCanvas/PlayButton/Label"), "SPIELEN");

    Click("MenuCanvas/Buttons/SettingsButton");
    ChooseLanguage("Device");
    // Giving the choice back to the device removes the key instead of storing a value for it, so
    // the store looks as it did before a language was chosen.
    EXPECT_FALSE(PlayerPrefs::HasKey(LanguageSetting::PREF_KEY));
    EXPECT_EQ(SavedFile().find(LanguageSetting::PREF_KEY), std::string::npos) << "the key is gone from the file";
    EXPECT_EQ(Catalogue::Language(), "en") << "a run without a display sees no device locale";
    EXPECT_EQ(Shown(panel + "/Title"), "SETTINGS");
}
}
