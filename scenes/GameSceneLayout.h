#pragma once

class GameObject;

// The game scene's interface as an editor would lay it out at 480 × 800: the backdrop, the HUD
// across the top, the opening and victory banners, and the victory, failure, pause and rating
// popups over a dimming layer, each button bound to its operation by name. Fills the references
// of the components on `game` (GameSceneController, HUDController).
class GameSceneLayout {
public:
    static void Build(GameObject& game);
};
