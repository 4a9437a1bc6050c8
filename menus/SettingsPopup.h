#pragma once

#include <functional>
#include <vector>

#include "engine/objects/Component.h"

class Image;
class Text;

// The settings screen: two volumes in tenths and a row of on/off switches. It shows the stored
// settings whenever it is opened; each press saves its setting at once.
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

    void Open();
    void Close();
    bool isOpen() const;
    // By `steps` tenths, held within 0 .. 1.
    void ChangeMusic(int steps);
    void ChangeEffects(int steps);
    void Flip(std::size_t index);

protected:
    void OnEnable() override;

private:
    void Show();
};
