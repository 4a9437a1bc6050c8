#pragma once

#include "engine/objects/Component.h"

class GameObject;
class SettingsPopup;

// The home menu: play, rate, the tutorial, the sound switch and the settings. The back key closes
// the tutorial or the settings, or leaves the game when both are closed.
class HomeScene : public Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static inline const char* const SCENE_NAME = "HomeScene";

    GameObject* tutorial = nullptr;
    Ref<SettingsPopup> settings;

    void GotoLevelScene();
    void ShowRate();
    void ShowTutorial();
    void HideTutorial();
    void ShowSettings();
    // Buttons of menus this game does not have; pressing them does nothing.
    void ShowOptionMenu();
    void HideOptionMenu();
    void ShowLeaderBoard();

protected:
    void Start() override;
    void Update() override;

private:
    // Menu music in, game music out.
    void UpdateLoading();
};
