#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/objects/Component.h"
#include "play/Novelties.h"

class GameObject;
class GameSceneController;
class GameplayController;
class Image;
class MapController;
class Text;

// A card for each thing the player meets for the first time: a picture of it made of the board's
// own sprites and one sentence of its rule, gone at a tap. The level that brings a thing shows its
// card before play starts; a bomb or a blitz gets its card, pointing at it, the first time one is
// on a settled board. Each card shows once per player (its CardSeen- key); the pause popup shows
// the level's cards again. A card only pauses play: it draws no random number and moves no piece.
class TeachingCards : public Component {
public:
    using Thing = Novelties::Thing;
    static constexpr int PICTURES = 5;

    // Scripted headless runs (tests, bots, screenshots) play without cards unless they ask.
    static void SetEnabled(bool on) { Enabled = on; }
    static bool enabled() { return Enabled; }
    static std::string Key(Thing thing);
    static std::string Title(Thing thing);
    static std::string Rule(Thing thing);

    // Filled by the layout: the layer that takes the dismissing tap (dimmed for the level's
    // cards), the panel on it, its texts, the picture slots with the board tiles behind them, the
    // hand that points at a piece on the board, and the pause popup's button for the cards.
    GameObject* Layer = nullptr;
    Image* LayerImage = nullptr;
    Color dim;
    GameObject* Panel = nullptr;
    Text* TitleText = nullptr;
    Text* RuleText = nullptr;
    std::vector<Image*> Pictures;
    std::vector<Image*> Tiles;
    GameObject* Pointer = nullptr;
    GameObject* PauseButton = nullptr;

    // The level's opening: queues the cards of what it brings that the player has not seen.
    void OpenLevel();
    // A card shows, or play waits a frame after the last one (so that its tap reaches no piece).
    bool busy() const { return showing() || resumeNextFrame; }
    bool showing() const;
    Thing current() const { return shown; }
    // The cards the pause popup offers: the level's things, and the bomb and the blitz once met.
    std::vector<Thing> LevelCards() const;
    // From the pause popup: its cards one after the other, then back to the popup.
    void ShowAgain();
    void Dismiss();

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowNext();
    void Show(Thing thing, int row, int col);
    void LookForSpecials();

    static bool Enabled;
    GameplayController* gameplay = nullptr;
    MapController* map = nullptr;
    GameSceneController* scene = nullptr;
    std::deque<Thing> queue;
    Thing shown = Thing::Blocked;
    bool fromPause = false;
    bool pausedPlay = false;
    bool resumeNextFrame = false;
    bool watching = false;
};
