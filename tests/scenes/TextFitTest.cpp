/*
 * Measures the game's labels against their boxes in every catalogue language and the
 * pseudo-language, and checks that the font can draw their characters. For each language the
 * scenes are loaded in turn, every label found in the object tree is measured with the text it
 * holds, and chosen labels are measured again with longer texts they may be given. All
 * measurements pass through one check, which also keeps the smallest share for the printed
 * summary. The language is global, so it must be chosen before a scene loads and is put back to
 * English afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Font.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/SettingsPopup.h"
#include "play/GlobalData.h"
#include "scenes/GameSetup.h"
#include "support/ConsoleScripts.h"
#include "support/EngineTest.h"
#include "support/PrefsFolder.h"

namespace {
// Every label of the menus and the game, in every language and the pseudo-language, measured with
// the game's font: the text that a label shows, and the longest of those it can be given, fit its
// box at no less than MIN_SHARE of the label's size.
constexpr float MIN_SHARE = 0.6f;

class TextFitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = UseFreshPrefsFolder("fit");
        RegisterEngineCommands();
        Renderer::InstallDrawPhase();
        RegisterGame(LaunchOptions{});
        GlobalData::SetCurrentLevel(1);
    }
    void TearDown() override {
        // The catalogue's language outlives the fixture, so later tests would otherwise run in the
        // pseudo-language, the last one used here.
        Catalogue::Use("en");
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    void Run(const std::vector<std::string>& lines) { ConsoleScripts::RunAll(lines); }
    GameObject* Find(const std::string& path) {
        Scene* scene = SceneManager::activeScene();
        // The part before the first slash names a root and the rest is looked up below it:
        // "SettingsCanvas/Settings" gives the root "SettingsCanvas" and the path "Settings".
        // Without a slash the root itself is returned, and null when there is no active scene or
        // no such root.
        std::size_t slash = path.find('/');
        GameObject* root = scene ? scene->FindRoot(path.substr(0, slash)) : nullptr;
        return root && slash != std::string::npos ? root->FindPath(path.substr(slash + 1)) : root;
    }
    // The share of its size at which `content` fits the label's box; 1 when it fits as it is.
    static float Share(const Text& text, const std::string& content) {
        const RectTransform* rt = text.gameObject().GetComponent<RectTransform>();
        if (!rt || content.empty()) return 1;
        // Measured at four times the size, where the font's rounding is small beside the box.
        constexpr float k = 4;
        // Size and box grow by the same factor, so it cancels out in the share: a label of 30 in a
        // 200x50 box is measured as 120 in 800x200, and a fitted size of 90 gives 0.75.
        float size = float(text.fontSize()) * k;
        return Text::FittedPixels(content, size, rt->size().x * k, rt->size().y * k, text.wrap()) / size;
    }
    // `kept`: the objects built once, in the first language of the run, and kept across scenes;
    // their labels are measured with the translation of their English text.
    void CheckAll(GameObject& object, const std::string& path, bool kept = false) {
        // Callers start with an empty path, so the reported place begins with a slash, as in
        // "/PopupCanvas/LosePopup/Title".
        std::string here = path + "/" + object.name();
        // Scene labels already hold the current language because the scene was loaded after the
        // switch; kept ones still hold English, which serves as the key for the translation.
        if (Text* text = object.GetComponent<Text>()) Check(*text, kept ? Catalogue::Text(text->text()) : text->text(), here);
        // Active state is not tested on the way down, so the labels of closed popups are measured
        // too.
        for (const auto& child : object.children()) CheckAll(*child, here, kept);
    }
    // The scene's labels, and those of the objects kept across scenes (the ads).
    void CheckScene() {
        // Needs an active scene: call this only after a load has been run and given its frames.
        for (const auto& root : SceneManager::activeScene()->roots()) CheckAll(*root, "");
        // The ads' words take their boxes from their pictures: sized here as they are shown.
        for (const auto& root : World::keptObjects().roots()) {
            // The sizes must be in place before CheckAll measures this root. A kept root without a
            // banner or an interstitial is still walked for its other labels.
            if (GameObject* strip = root->FindPath("Banner")) strip->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 25}, {320, 50});
            if (GameObject* page = root->FindPath("Interstitial/Picture")) page->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {480, 800});
            CheckAll(*root, "", true);
        }
    }
    void Check(const Text& text, const std::string& content, const std::string& where) {
        float share = Share(text, content);
        smallest = std::min(smallest, share);
        // At a share of 0.6 a label of size 40 may shrink to 24 and no further. The expectation is
        // not fatal, so one run lists every label that is too tight.
        EXPECT_GE(share, MIN_SHARE) << Catalogue::Language() << " " << where << ": \"" << content << "\"";
    }
    // The label at `path` given each text.
    void CheckTexts(const std::string& path, const std::vector<std::string>& contents) {
        // The label's own text is left as it is; only its box, font size and wrapping are used to
        // measure each candidate.
        GameObject* object = Find(path);
        ASSERT_TRUE(object && object->GetComponent<Text>()) << path;
        for (const std::string& content : contents) Check(*object->GetComponent<Text>(), content, path);
    }

    // The settings' message box with each of its texts, the path under it as long as a desktop's.
    void CheckNotices() {
        GameObject* settings = Find("SettingsCanvas/Settings");
        ASSERT_TRUE(settings);
        auto* popup = settings->GetComponent<SettingsPopup>();
        // The path has no spaces, which makes it a hard case for a label that wraps between words.
        const std::string path = "/home/a-rather-long-user-name/.local/share/Chainlings/Chainlings/chainlings-progress.txt";
        using C = Catalogue;
        // The texts are looked up in the current language on each call. The last one nests
        // formatted counts, with 120 and 358 choosing the plural form as well as filling the
        // number.
        for (const std::string& text :
             {C::Text("Your progress could not be written to this file:"),
              C::Format(C::Text("Your progress was downloaded as {0}."), {"chainlings-progress.txt"}),
              C::Text("Your progress is saved in this file. Import it on another device, or keep it safe:"),
              C::Text("No progress file yet. Put one here, or drop it on the game's window:"),
              C::Text("This file cannot be read. Nothing was changed."), C::Text("Your progress was imported."),
              C::Text("This is not a Chainlings progress file. Nothing was changed."),
              C::Text("This progress comes from a newer version of Chainlings. Update the game to import it."),
              C::Text("This progress file is damaged. Nothing was changed."),
              C::Format(C::Text("Replace this progress ({0}, {1}) with the file's ({2}, {3})?"),
                        {C::Format(C::Text("{0} level open", "{0} levels open", 120), {"120"}),
                         C::Format(C::Text("{0} star", "{0} stars", 358), {"358"}),
                         C::Format(C::Text("{0} level open", "{0} levels open", 120), {"120"}),
                         C::Format(C::Text("{0} star", "{0} stars", 358), {"358"})})}) {
            // The popup fills its labels itself, so the texts are read back from them below and
            // what is measured is what the player would see.
            popup->Tell(text, path, false);
            for (const char* label : {"Text", "Path"}) {
                std::string where = std::string("SettingsCanvas/Settings/Notice/Panel/") + label;
                CheckTexts(where, {Find(where)->GetComponent<Text>()->text()});
            }
        }
        // Leaves the notice closed for whatever is checked next in this scene.
        popup->CloseNotice();
    }

    std::filesystem::path dir;
    // Starts at 1, the share of a text that fits as it is, and goes back to 1 for each language so
    // that the printed figure belongs to that language alone.
    float smallest = 1;
};

// The goal sentences in the current language, so call it after Catalogue::Use: six sentences for
// each of five counts, 30 in all.
std::vector<std::string> Goals() {
    using C = Catalogue;
    std::vector<std::string> out;
    // Languages choose plural forms by different rules; in Russian 1 and 21 share one form while 2
    // and 5 each take another, so 1 and 2 alone would miss some.
    for (long n : {1L, 2L, 5L, 21L, 99L}) {
        for (std::string text : {C::Text("Earn the required score in {0} MOVE.", "Earn the required score in {0} MOVES.", n),
                                 C::Text("Earn the required score in {0} SEC.", "Earn the required score in {0} SECS.", n),
                                 C::Text("Collect all the crystals in {0} MOVE.", "Collect all the crystals in {0} MOVES.", n),
                                 C::Text("Collect all the crystals in {0} SEC.", "Collect all the crystals in {0} SECS.", n),
                                 C::Text("Collect all the required in {0} MOVE.", "Collect all the required in {0} MOVES.", n),
                                 C::Text("Collect all the required in {0} SEC.", "Collect all the required in {0} SECS.", n)})
            out.push_back(C::Format(text, {std::to_string(n)}));
    }
    return out;
}
}

TEST_F(TextFitTest, EveryLabelFitsItsLongestTextInEveryLanguage) {
    std::vector<std::string> languages = Catalogue::Languages();
    languages.push_back(Catalogue::PSEUDO);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        // Comes before the loads below, since the labels of a scene are measured with the text
        // they were given when it was built.
        ASSERT_TRUE(Catalogue::Use(language));
        smallest = 1;
        using C = Catalogue;
        Run({"load FakeLoading", "frames 2"});
        CheckScene();
        CheckTexts("LoadingCanvas/LoadingText", {C::Text("LOADING") + "..."});
        Run({"load HomeScene", "frames 30"});
        CheckScene();
        CheckTexts("TutorialCanvas/Tutorial/TutorialPanel/PageCount", {C::Format(C::Text("{0} / {1}"), {"3", "3"})});
        CheckNotices();
        Run({"load LevelSelect", "frames 2"});
        CheckScene();
        // Wide numbers stand in for the short ones that a fresh player's scene shows.
        CheckTexts("HeaderCanvas/HeaderBar/Title", {C::Format(C::Text("LEVELS {0}-{1}"), {"97", "120"})});
        CheckTexts("ConfirmPlayMenu/ConfirmPlayPopup/Title", {C::Format(C::Text("Level {0}"), {"120"})});
        CheckTexts("ConfirmPlayMenu/ConfirmPlayPopup/HighScoreText",
                   {C::Format(C::Text("Best score {0}"), {"9999999"}), C::Text("Not played yet")});
        Run({"load GameScene", "frames 2"});
        CheckScene();
        // The loaded level shows only one goal, so the other kinds and counts are tried on the
        // same label.
        CheckTexts("BannerCanvas/ObjectiveBanner/ObjectiveText", Goals());
        CheckTexts("PopupCanvas/LosePopup/Title",
                   {C::Text("NO MORE MOVES!"), C::Text("OUT OF TIME!"), C::Text("OUT OF MOVES!")});
        std::cout << language << ": the smallest share of a label's size is " << smallest << "\n";
    }
}

TEST_F(TextFitTest, EveryCharacterOfEveryLanguageHasAGlyph) {
    std::vector<std::string> languages = Catalogue::Languages();
    languages.push_back(Catalogue::PSEUDO);
    for (const std::string& language : languages) {
        ASSERT_TRUE(Catalogue::Use(language));
        Font* font = Font::Default();
        ASSERT_TRUE(font);
        const Font::Face& face = font->FaceAt(32);
        // A character the font lacks comes back as the glyph of '?', so comparing addresses finds
        // it. This works because GlyphOf returns a reference into the face, not a copy.
        const Font::Glyph* unknown = &Font::GlyphOf(face, U'?');
        std::u32string missing;
        for (char32_t c : Catalogue::Characters())
            if (c != U'?' && &Font::GlyphOf(face, c) == unknown) missing += c;
        EXPECT_TRUE(missing.empty()) << language << ": " << missing.size() << " characters draw as '?'";
        // An empty character set would pass the check above with nothing looked at, so every
        // language but English must supply some characters.
        EXPECT_FALSE(language != "en" && Catalogue::Characters().empty()) << language;
    }
}
