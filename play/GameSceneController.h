#pragma once

#include "engine/objects/Component.h"

// The game scene's flow: its opening, the victory and failure popups, pause, and the ways out.
class GameSceneController : public Component {
public:
    void ShowVictoryBanner();
    void ShowVictoryPopup();
    void ShowFailPopup();
    void ShowPausePopup();
    void HidePausePopup();
};
