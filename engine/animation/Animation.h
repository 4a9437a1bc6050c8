#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationPlayer.h"

// Plays named clips on its object, one at a time, each from where its time stands (a clip that
// ran out has rewound, so playing it again starts it over). Set a clip's state time and speed
// before Play to play it backwards from its end: anim["Fade"]->time = length, ->speed = -1.
class Animation : public AnimationPlayer {
public:
    // Plays the default clip whenever the object becomes active.
    bool playAutomatically = true;

    // The first clip added becomes the default clip unless one is set.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void SetDefaultClip(const std::string& name);
    const std::string& defaultClip() const { return defaultName; }

    // Plays the default clip, or the named one; false when there is none.
    bool Play();
    bool Play(const std::string& name);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void PlayAutomatically();

    std::string defaultName;
};
