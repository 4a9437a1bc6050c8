#pragma once

#include <string>

#include "engine/animation/Animatable.h"
#include "engine/objects/Component.h"

class Animator;
class GameObject;

// In the showcase: plays one of the game's clips on a picture over and over, a one-shot again a
// moment after it ends, so a screenshot or a look at the window shows every effect moving.
class ShowcaseClipPlayer : public Component, public Animatable {
public:
    ShowcaseClipPlayer();

    // The clip shown on the picture of this sprite: an effect on its first frame, the piece clips
    // on a monster and a crystal, the entrances on a panel and a star; empty for the rest.
    static std::string ClipFor(const std::string& spriteName);
    // Adds a player for the sprite's clip, if it has one.
    static void AttachFor(GameObject& picture, const std::string& spriteName);

    std::string clipName;

    static constexpr float REPLAY_GAP = 0.6f;

protected:
    void Start() override;
    void Update() override;

private:
    Animator* animator = nullptr;
    float idle = 0;
};
