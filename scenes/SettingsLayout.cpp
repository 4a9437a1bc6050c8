/*
 * Builds the settings popup as a tree of widgets whose buttons call back into one SettingsPopup.
 * The popup component is made before the rows, because each callback captures its pointer and each
 * row hands it the texts, images or objects it works with later. The rows run down the panel from
 * one shape's numbers, and the language list and the notice are overlays beside that panel. Only
 * when the tree is complete is the popup shown or hidden.
 */
#include "SettingsLayout.h"

#include <string>
#include <vector>

#include "EffectClips.h"
#include "LayoutWidgets.h"
#include "engine/animation/Animation.h"
#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GameSettings.h"
#include "menus/SettingsPopup.h"

namespace {
using W = LayoutWidgets;

// The controls' column keeps a finger's margin inside the panel's cream face.
constexpr float CONTROL_X = 98;
// Centres the minus button at x 40 and the plus button at x 156, either side of the value at 98.
constexpr float VOLUME_STEP = 58;

// The panel and its rows: over a level the play settings alone; on the home menu a taller panel
// with closer rows holds the language and the progress too.
struct Shape {
    // `rowTop` is the first row's height above the panel's centre, and `rowStep` is how far each
    // next row drops.
    float height, rowTop, rowStep;
};
constexpr Shape PLAY_SHAPE{640, 170, 70};
// Rows are 60 high, so a step of 64 leaves 4 pixels between them. The seventh row lands at 210 - 6
// * 64 = -174 and the progress buttons 86 below it, at -260, inside the panel's lower edge at
// -360.
constexpr Shape HOME_SHAPE{720, 210, 64};

// The caption's left edge stays at -180 whatever its width. The default 196 ends at 16; the
// language row asks for 150, ending at -30, because its wide button already starts at 84 - 98 =
// -14.
GameObject* Row(GameObject* panel, const std::string& name, float y, const std::string& caption, float captionWidth = 196) {
    GameObject* row = W::Centred(panel, name, {0, y}, {400, 60});
    // Inside the panel's rim, shrunk to fit when a language's words run long.
    W::AddLabel(W::Centred(row, "Caption", {-180 + captionWidth / 2, 0}, {captionWidth, 56}), caption, 26, W::INK,
                TextAnchor::MiddleLeft)
        ->SetBestFit(true);
    return row;
}

// A panel over the settings on a dimmed layer of its own, closed until asked for.
GameObject* Overlay(GameObject* root, const std::string& name, Vector2 size, const std::string& title) {
    GameObject* layer = W::Centred(root, name, {0, 0}, {480, 800});
    W::DimLayer(layer);
    GameObject* panel = W::Panel(layer, "Panel", size, title);
    layer->SetActive(false);
    // Callers fill the panel, then give its parent to the popup as the object to show and hide.
    return panel;
}

void LanguageRow(GameObject* panel, float y, SettingsPopup* popup) {
    GameObject* row = Row(panel, "Language", y, Catalogue::Text("Language"), 150);
    Button* button = W::WideButton(row, "Choice", "button_blue", "", {84, 0}, {196, 54}, "ShowLanguages",
                                   [popup] { popup->ShowLanguages(); });
    // The button is made without words, so its text is looked up by the child's name for the popup
    // to fill.
    popup->languageValue = button->gameObject().FindChild("Label")->GetComponent<Text>();

    // Hung from the popup's own object rather than the row, so that the layer is centred over the
    // whole settings area and goes away with it.
    GameObject* list = Overlay(&popup->gameObject(), "Languages", {420, 720}, Catalogue::Text("LANGUAGE"));
    popup->languageList = list->parent();
    W::RoundButton(list, "CloseButton", "icon_close", {172, 322}, 60, "HideLanguages", [popup] { popup->HideLanguages(); });
    std::vector<std::string> choices{""};
    for (const std::string& language : Catalogue::Languages()) choices.push_back(language);
    // Entries are 56 high and 62 apart, and the list doesn't scroll: the ninth stands at 212 - 8 *
    // 62 = -284, while a tenth at -346 would cross the panel's lower edge at -360.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const std::string language = choices[i];
        // Each language in its own name, so that a player finds theirs whatever the screen speaks.
        std::string label = language.empty() ? Catalogue::Text("Device language") : Catalogue::NativeName(language);
        // The callback keeps its own copy of the language, since `choices` is gone once this
        // function returns.
        Button* entry = W::WideButton(list, language.empty() ? "Device" : language, "button_blue", label,
                                      {0, 212 - 62 * float(i)}, {300, 56}, "ChooseLanguage",
                                      [popup, language] { popup->ChooseLanguage(language); });
        popup->languages.push_back({language, entry->gameObject().GetComponent<Image>()});
    }
}

void ProgressButtons(GameObject* panel, float y, SettingsPopup* popup) {
    GameObject* row = W::Centred(panel, "Progress", {0, y}, {400, 76});
    // The two buttons span -180 to -4 and 4 to 180, so the left one lines up with the captions
    // above.
    for (bool exporting : {true, false}) {
        Button* button = W::WideButton(row, exporting ? "ExportButton" : "ImportButton", "button_blue",
                                       exporting ? Catalogue::Text("Export progress") : Catalogue::Text("Import progress"),
                                       {exporting ? -92.0f : 92.0f, 0}, {176, 72}, exporting ? "ExportProgress" : "ImportProgress",
                                       [popup, exporting] { exporting ? popup->ExportProgress() : popup->ImportProgress(); });
        Text* label = button->gameObject().FindChild("Label")->GetComponent<Text>();
        // Smaller type and wrapping let long words take a second line in the 72 pixel height.
        label->SetFontSize(24);
        label->SetWrap(true);
    }

    GameObject* notice = Overlay(&popup->gameObject(), "Notice", {420, 460}, Catalogue::Text("PROGRESS"));
    popup->notice = notice->parent();
    popup->noticeText = W::AddLabel(W::Centred(notice, "Text", {0, 40}, {350, 180}), "", 26, W::INK);
    popup->noticeText->SetWrap(true);
    popup->noticePath = W::AddLabel(W::Centred(notice, "Path", {0, -84}, {370, 56}), "", 20, W::INK);
    popup->noticePath->SetWrap(true);
    // OK stands at the same height as the two answers and would overlap them, so the popup is
    // given both to show one or the other.
    popup->noticeOk = &W::WideButton(notice, "OkButton", "button_green", Catalogue::Text("OK"), {0, -160}, {200, 66}, "CloseNotice",
                                     [popup] { popup->CloseNotice(); })
                           ->gameObject();
    // One parent for both answers, so that they can be switched together.
    GameObject* answers = W::Centred(notice, "Answers", {0, -160}, {400, 66});
    W::WideButton(answers, "ReplaceButton", "button_green", Catalogue::Text("REPLACE"), {-92, 0}, {172, 66}, "ReplaceProgress",
                  [popup] { popup->ReplaceProgress(); });
    // Cancelling takes the same path as OK; only the other answer reaches ReplaceProgress.
    W::WideButton(answers, "CancelButton", "button_blue", Catalogue::Text("CANCEL"), {92, 0}, {172, 66}, "CloseNotice",
                  [popup] { popup->CloseNotice(); });
    popup->noticeAnswers = answers;
}

// `change` is a pointer to a member of the popup, called with -1 or 1, so that music and effects
// share this code. The returned text is still empty, and the caller stores it in the popup.
Text* VolumeRow(GameObject* panel, const std::string& name, float y, const std::string& caption,
                void (SettingsPopup::*change)(int), SettingsPopup* popup) {
    GameObject* row = Row(panel, name, y, caption);
    for (int sign : {-1, 1}) {
        Button* button = W::RoundButton(row, sign < 0 ? "Down" : "Up", nullptr, {CONTROL_X + VOLUME_STEP * float(sign), 0}, 52,
                                        sign < 0 ? "VolumeDown" : "VolumeUp", [popup, change, sign] { (popup->*change)(sign); });
        W::AddLabel(W::Centred(&button->gameObject(), "Label", {0, 2}, {40, 40}), sign < 0 ? "-" : "+", 34, W::WHITE);
    }
    return W::AddLabel(W::Centred(row, "Value", {CONTROL_X, 0}, {76, 44}), "", 24, W::INK);
}

void SwitchRow(GameObject* panel, const std::string& name, float y, const std::string& caption, bool (*read)(),
               void (*write)(bool), SettingsPopup* popup) {
    GameObject* row = Row(panel, name, y, caption);
    // Taken before the push below, so it is the index the new entry will get. The callback keeps
    // an index because a growing vector may move its entries, which would leave a pointer
    // dangling.
    const std::size_t slot = popup->switches.size();
    Button* button = W::WideButton(row, "Switch", "button_blue", "", {CONTROL_X, 0}, {132, 54}, "Flip",
                                   [popup, slot] { popup->Flip(slot); });
    GameObject& face = button->gameObject();
    // `read` and `write` are the setting's own getter and setter, so a new switch needs only
    // another SwitchRow call.
    popup->switches.push_back({face.FindChild("Label")->GetComponent<Text>(), face.GetComponent<Image>(), read, write});
}
}

SettingsPopup* BuildSettingsPopup(SettingsFor place) {
    const bool home = place == SettingsFor::HomeMenu;
    const Shape& shape = home ? HOME_SHAPE : PLAY_SHAPE;
    // The third row, index 2, stands at 170 - 140 = 30 over a level and at 210 - 128 = 82 on the
    // home menu.
    auto rowAt = [&shape](int index) { return shape.rowTop - shape.rowStep * float(index); };
    GameObject* canvas = W::Canvas("SettingsCanvas", W::POPUP_PLANE, 20);
    GameObject* root = W::Centred(canvas, "Settings", {0, 0}, {480, 800});
    auto* popup = root->AddComponent<SettingsPopup>();
    W::DimLayer(root);
    GameObject* panel = W::Panel(root, "SettingsPanel", {440, shape.height}, Catalogue::Text("SETTINGS"));
    panel->AddComponent<Animation>()->AddClip(EffectClips::Get("CanvasScaleUp"));
    // Measured from the top edge, so the button keeps its corner in both shapes: y 282 or 322.
    W::RoundButton(panel, "CloseButton", "icon_close", {182, shape.height / 2 - 38}, 60, "Close", [popup] { popup->Close(); });

    popup->musicValue = VolumeRow(panel, "Music", rowAt(0), Catalogue::Text("Music"), &SettingsPopup::ChangeMusic, popup);
    popup->effectsValue = VolumeRow(panel, "Effects", rowAt(1), Catalogue::Text("Effects"), &SettingsPopup::ChangeEffects, popup);
    SwitchRow(panel, "TapToLink", rowAt(2), Catalogue::Text("Tap to link"), GameSettings::TapToLink, GameSettings::SetTapToLink, popup);
    SwitchRow(panel, "ReducedMotion", rowAt(3), Catalogue::Text("Reduced motion"), GameSettings::ReducedMotion,
              GameSettings::SetReducedMotion, popup);
    SwitchRow(panel, "RelaxedClock", rowAt(4), Catalogue::Text("Relaxed clock"), GameSettings::RelaxedClock,
              GameSettings::SetRelaxedClock, popup);
    SwitchRow(panel, "Vibration", rowAt(5), Catalogue::Text("Vibration"), GameSettings::Vibration, GameSettings::SetVibration, popup);
    std::string message;
    bool reopen = false;
    if (home) {
        LanguageRow(panel, rowAt(6), popup);
        // The language row reaches 30 below its centre and these buttons 38 above theirs, so 86
        // leaves a gap of 18.
        ProgressButtons(panel, rowAt(6) - 86, popup);
        // Built again after a change of language or an import: open as the player left it.
        reopen = SettingsPopup::TakeReopen(message);
    }
    root->SetActive(reopen);
    // The message can be filled only in the home branch, where ProgressButtons has already set the
    // notice's widgets. It is told after the root's state is set, so the notice comes up over
    // reopened settings.
    if (!message.empty()) popup->Tell(message, "", false);
    return popup;
}
