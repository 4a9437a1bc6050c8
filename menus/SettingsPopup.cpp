/*
 * Each change goes straight to the stored settings, and Show then reads everything back, so the
 * screen has no copy that could differ. Import and export run through ProgressCarry, whose answers
 * Tell puts in the message box. A new language or imported progress reloads the home scene, and a
 * request kept outside the component tells the new menu to open this screen again.
 */
#include "menus/SettingsPopup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GameSettings.h"
#include "menus/HomeScene.h"
#include "menus/LanguageSetting.h"
#include "menus/ProgressCarry.h"

namespace {
// Works in whole tenths, so an uneven value returns to the grid: 0.73 one step up is round(8.3) /
// 10 = 0.8. A step up from 1 stays at 1.
float Stepped(float volume, int steps) { return std::clamp(std::round(volume * 10 + steps) / 10, 0.0f, 1.0f); }

std::string Percent(float volume) {
    // Rounded because tenths are not exact in a float and truncation could show one percent less.
    return Catalogue::Format(Catalogue::Text("{0} %"), {std::to_string(int(std::lround(volume * 100)))});
}

// A path has no spaces to wrap at: its parts, each from a '/', are packed into lines that do not
// run long.
std::string Broken(const std::string& path) {
    constexpr std::size_t LINE = 34;
    std::string out, line;
    for (std::size_t at = 0; at < path.size();) {
        // The search starts after the part's own slash, so "/home/games/save.txt" gives "/home",
        // "/games" and "/save.txt"; with no further slash the rest is the last part.
        std::size_t next = std::min(path.find('/', at + 1), path.size());
        // A line of 30 characters breaks before a part of 6, as 36 exceeds 34. A single part
        // longer than that stays whole on its own line, and the check for an empty line avoids a
        // blank one before it.
        if (!line.empty() && line.size() + next - at > LINE) {
            out += line + "\n";
            line.clear();
        }
        line += path.substr(at, next - at);
        at = next;
    }
    return out + line;
}

const char* Face(bool on) { return on ? "button_green" : "button_blue"; }

// Outlives the popup that sets it, across the scene load. An empty string is still a request to
// reopen, only without a message.
std::optional<std::string> reopen;
}

void SettingsPopup::Open() { gameObject().SetActive(true); }
void SettingsPopup::Close() {
    // An import left unanswered must not stay pending once the screen is gone.
    ProgressCarry::Forget();
    gameObject().SetActive(false);
}
void SettingsPopup::Back() {
    if (notice && notice->activeSelf())
        CloseNotice();
    else if (languageList && languageList->activeSelf())
        HideLanguages();
    else
        Close();
}
bool SettingsPopup::isOpen() const { return gameObject().activeSelf(); }

void SettingsPopup::OnEnable() { Show(); }

void SettingsPopup::ChangeMusic(int steps) {
    GameSettings::SetMusicVolume(Stepped(GameSettings::MusicVolume(), steps));
    Show();
}

void SettingsPopup::ChangeEffects(int steps) {
    GameSettings::SetEffectsVolume(Stepped(GameSettings::EffectsVolume(), steps));
    Show();
}

void SettingsPopup::Flip(std::size_t index) {
    if (index >= switches.size()) return;
    switches[index].write(!switches[index].read());
    Show();
}

void SettingsPopup::Show() {
    if (musicValue) musicValue->SetText(Percent(GameSettings::MusicVolume()));
    if (effectsValue) effectsValue->SetText(Percent(GameSettings::EffectsVolume()));
    for (Switch& s : switches) {
        const bool on = s.read();
        if (s.state) s.state->SetText(on ? Catalogue::Text("ON") : Catalogue::Text("OFF"));
        if (s.face) s.face->SetSprite(SpriteAtlas::Find(Face(on)));
    }
    const std::string chosen = LanguageSetting::Chosen();
    if (languageValue)
        languageValue->SetText(chosen.empty() ? Catalogue::Text("Device language") : Catalogue::NativeName(chosen));
    // With the device's language chosen, `chosen` is empty and matches the entry whose language is
    // "", which gets the green face.
    for (LanguageEntry& entry : languages)
        if (entry.face) entry.face->SetSprite(SpriteAtlas::Find(Face(entry.language == chosen)));
}

void SettingsPopup::ShowLanguages() {
    if (languageList) languageList->SetActive(true);
}

void SettingsPopup::HideLanguages() {
    if (languageList) languageList->SetActive(false);
}

void SettingsPopup::ChooseLanguage(const std::string& language) {
    LanguageSetting::Choose(language);
    RebuildHome("");
}

void SettingsPopup::ExportProgress() {
    ProgressCarry::Notice said = ProgressCarry::Export();
    Tell(said.text, said.path, false);
}

void SettingsPopup::ImportProgress() {
    ProgressCarry::Notice said;
    // False means a file picker has opened: there is nothing to say yet, and the picked file comes
    // in through OfferFile.
    if (ProgressCarry::StartImport(said)) Tell(said.text, said.path, said.question);
}

void SettingsPopup::OfferFile(const std::string& path) {
    ProgressCarry::Notice said = ProgressCarry::Offer(path);
    Tell(said.text, said.path, said.question);
}

void SettingsPopup::ReplaceProgress() {
    // With nothing pending the progress is unchanged, so the box closes without rebuilding the
    // menu.
    if (!ProgressCarry::Confirm()) return CloseNotice();
    // The text is looked up after Confirm has reapplied the language, so it follows the imported
    // choice.
    RebuildHome(Catalogue::Text("Your progress was imported."));
}

void SettingsPopup::CloseNotice() {
    ProgressCarry::Forget();
    if (notice) notice->SetActive(false);
}

void SettingsPopup::Tell(const std::string& text, const std::string& path, bool question) {
    if (!notice) return;
    // The list of languages is closed so that it is not left open together with the message.
    HideLanguages();
    if (noticeText) noticeText->SetText(text);
    if (noticePath) noticePath->SetText(Broken(path));
    if (noticeOk) noticeOk->SetActive(!question);
    if (noticeAnswers) noticeAnswers->SetActive(question);
    notice->SetActive(true);
}

// Every label of the menu is made in the language it is built in: the menu is built again.
void SettingsPopup::RebuildHome(const std::string& message) {
    // Stored before the load, because the menu built by it asks TakeReopen.
    reopen = message;
    SceneManager::LoadScene(HomeScene::SCENE_NAME);
}

bool SettingsPopup::TakeReopen(std::string& message) {
    if (!reopen) return false;
    message = *reopen;
    // Cleared on reading, so one request reopens the screen only once.
    reopen.reset();
    return true;
}
