#include "SettingsLayout.h"

#include <string>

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

constexpr float ROW_TOP = 170;
constexpr float ROW_STEP = 70;
constexpr float CONTROL_X = 118;

GameObject* Row(GameObject* panel, const std::string& name, int index, const std::string& caption) {
    GameObject* row = W::Centred(panel, name, {0, ROW_TOP - ROW_STEP * float(index)}, {400, 60});
    // Inside the panel's rim, shrunk to fit when a language's words run long.
    W::AddLabel(W::Centred(row, "Caption", {-82, 0}, {196, 56}), caption, 26, W::INK, TextAnchor::MiddleLeft)->SetBestFit(true);
    return row;
}

Text* VolumeRow(GameObject* panel, const std::string& name, int index, const std::string& caption,
                void (SettingsPopup::*change)(int), SettingsPopup* popup) {
    GameObject* row = Row(panel, name, index, caption);
    for (int sign : {-1, 1}) {
        Button* button = W::RoundButton(row, sign < 0 ? "Down" : "Up", nullptr, {CONTROL_X + 62.0f * float(sign), 0}, 52,
                                        sign < 0 ? "VolumeDown" : "VolumeUp", [popup, change, sign] { (popup->*change)(sign); });
        W::AddLabel(W::Centred(&button->gameObject(), "Label", {0, 2}, {40, 40}), sign < 0 ? "-" : "+", 34, W::WHITE);
    }
    return W::AddLabel(W::Centred(row, "Value", {CONTROL_X, 0}, {76, 44}), "", 24, W::INK);
}

void SwitchRow(GameObject* panel, const std::string& name, int index, const std::string& caption, bool (*read)(),
               void (*write)(bool), SettingsPopup* popup) {
    GameObject* row = Row(panel, name, index, caption);
    const std::size_t slot = popup->switches.size();
    Button* button = W::WideButton(row, "Switch", "button_blue", "", {CONTROL_X, 0}, {132, 54}, "Flip",
                                   [popup, slot] { popup->Flip(slot); });
    GameObject& face = button->gameObject();
    popup->switches.push_back({face.FindChild("Label")->GetComponent<Text>(), face.GetComponent<Image>(), read, write});
}
}

SettingsPopup* BuildSettingsPopup() {
    GameObject* canvas = W::Canvas("SettingsCanvas", W::POPUP_PLANE, 20);
    GameObject* root = W::Centred(canvas, "Settings", {0, 0}, {480, 800});
    auto* popup = root->AddComponent<SettingsPopup>();
    W::DimLayer(root);
    GameObject* panel = W::Panel(root, "SettingsPanel", {440, 640}, Catalogue::Text("SETTINGS"));
    panel->AddComponent<Animation>()->AddClip(EffectClips::Get("CanvasScaleUp"));
    W::RoundButton(panel, "CloseButton", "icon_close", {182, 282}, 60, "Close", [popup] { popup->Close(); });

    popup->musicValue = VolumeRow(panel, "Music", 0, Catalogue::Text("Music"), &SettingsPopup::ChangeMusic, popup);
    popup->effectsValue = VolumeRow(panel, "Effects", 1, Catalogue::Text("Effects"), &SettingsPopup::ChangeEffects, popup);
    SwitchRow(panel, "TapToLink", 2, Catalogue::Text("Tap to link"), GameSettings::TapToLink, GameSettings::SetTapToLink, popup);
    SwitchRow(panel, "ReducedMotion", 3, Catalogue::Text("Reduced motion"), GameSettings::ReducedMotion,
              GameSettings::SetReducedMotion, popup);
    SwitchRow(panel, "RelaxedClock", 4, Catalogue::Text("Relaxed clock"), GameSettings::RelaxedClock,
              GameSettings::SetRelaxedClock, popup);
    SwitchRow(panel, "Vibration", 5, Catalogue::Text("Vibration"), GameSettings::Vibration, GameSettings::SetVibration, popup);
    root->SetActive(false);
    return popup;
}
