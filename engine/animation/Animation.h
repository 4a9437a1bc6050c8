#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/objects/Component.h"

// The state of one clip on an Animation: time and speed (negative plays backwards).
struct AnimationState {
    std::shared_ptr<const AnimationClip> clip;
    float time = 0;
    float speed = 1;
    bool playing = false;
    float length() const { return clip ? clip->length : 0; }
};

// Plays named clips on its object; one clip plays at a time.
class Animation : public Component {
public:
    bool playAutomatically = true;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void SetDefaultClip(const std::string& name);
    const std::string& defaultClip() const { return defaultName; }

    // Plays the default clip, or the named one, from its current time; false when there is none.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // The state of a clip (null when the clip is unknown): anim["Fade"]->speed = -1.
    AnimationState* operator[](const std::string& name);

    // Clip events call operations registered here by name.
    void OnEvent(const std::string& operation, std::function<void()> handler);

    // Engine side: advances the playing clip by dt seconds.
    void Advance(float dt);

protected:
    void Start() override;

private:
    std::map<std::string, AnimationState> states;
    std::map<std::string, std::function<void()>> eventHandlers;
    std::string defaultName;
    std::string current;
};
