#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"

class GameObject;
class Image;
class Text;

// The settings screen: two volumes in tenths and a row of on/off switches. It shows the stored
// settings whenever it is opened; each press saves its setting at once. On the home menu it also
// picks the language and carries the progress to and from a file.
class SettingsPopup : public Component {
public:
    struct Switch {
        Ref<Text> state;
        Ref<Image> face;
        std::function<bool()> read;
        std::function<void(bool)> write;
    };
    Ref<Text> musicValue;
    Ref<Text> effectsValue;
    std::vector<Switch> switches;

    // The language row and its list: one entry per language ("" the device's).
    struct LanguageEntry {
        std::string language;
        Ref<Image> face;
    };
    Ref<Text> languageValue;
    GameObject* languageList = nullptr;
    std::vector<LanguageEntry> languages;

    // A message over the screen, with the path it names, and either an OK or the replace/cancel
    // of an import's question.
    GameObject* notice = nullptr;
    Ref<Text> noticeText;
    Ref<Text> noticePath;
    GameObject* noticeOk = nullptr;
    GameObject* noticeAnswers = nullptr;

    void Open();
    void Close();
    // The back key: closes the message or the list of languages first, then the screen.
    void Back();
    bool isOpen() const;
    // By `steps` tenths, held within 0 .. 1.
    void ChangeMusic(int steps);
    void ChangeEffects(int steps);
    void Flip(std::size_t index);

    void ShowLanguages();
    void HideLanguages();
    // Saved at once; the home menu is built again in it, with this screen open.
    void ChooseLanguage(const std::string& language);

    void ExportProgress();
    void ImportProgress();
    // A file to import (dropped on the window, or picked in a page): its question or refusal.
    void OfferFile(const std::string& path);
    void ReplaceProgress();
    // The message box: a text, a path under it (may be empty), and the import's two answers or OK.
    void Tell(const std::string& text, const std::string& path, bool question);
    void CloseNotice();

    // Whether a home menu built now opens with this screen (and then the message to show).
    static bool TakeReopen(std::string& message);

protected:
    void OnEnable() override;

private:
    void Show();
    void RebuildHome(const std::string& message);
};
