#pragma once

#include "engine/objects/Component.h"

class GameObject;

// The home menu: play, rate, the tutorial and the sound switch. The back key closes the tutorial,
// or leaves the game when it is closed.
class HomeScene : public Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static inline const char* const SCENE_NAME = "HomeScene";

    GameObject* tutorial = nullptr;

    void GotoLevelScene();
    void ShowRate();
    void ShowTutorial();
    void HideTutorial();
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
