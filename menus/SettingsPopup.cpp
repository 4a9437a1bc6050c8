#include "menus/SettingsPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GameSettings.h"

namespace {
float Stepped(float volume, int steps) { return std::clamp(std::round(volume * 10 + steps) / 10, 0.0f, 1.0f); }

std::string Percent(float volume) {
    return Catalogue::Format(Catalogue::Text("{0} %"), {std::to_string(int(std::lround(volume * 100)))});
}
}

void SettingsPopup::Open() { gameObject().SetActive(true); }
void SettingsPopup::Close() { gameObject().SetActive(false); }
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
        if (s.face) s.face->SetSprite(SpriteAtlas::Find(on ? "button_green" : "button_blue"));
    }
}
