#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/objects/Component.h"

// The state of one clip on a player: time and speed (negative plays backwards).
struct AnimationState {
    std::shared_ptr<const AnimationClip> clip;
    float time = 0;
    float speed = 1;
    bool playing = false;
    float length() const { return clip ? clip->length : 0; }

private:
    friend class AnimationPlayer;
    bool fresh = false;  // not yet advanced since Play: events at the start time still fire
};

// What Animation and Animator share: named clips, one playing at a time, advanced by the engine's
// animation phase while the component is active and enabled. Disabling or deactivating it stops
// the clip where it is.
class AnimationPlayer : public Component {
public:
    AnimationPlayer();
    ~AnimationPlayer() override;

    // A clip under its own name; a clip of the same name is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    bool HasClip(const std::string& name) const;
    int clipCount() const { return int(states.size()); }

    void Stop();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // The state of a clip (null when the clip is unknown): anim["Fade"]->speed = -1.
    AnimationState* operator[](const std::string& name);
    const std::string& playingClip() const { return current; }

    // Clip events call the handler registered here under the event's operation, else the operation
    // of that name a component of the object exposes (Animatable).
    void OnEvent(const std::string& operation, std::function<void()> handler);

    // Engine side: advances the playing clip by dt seconds, writes its pose and fires the events
    // crossed on the way, each once per crossing.
    void Advance(float dt);

protected:
    // Plays a clip, from its start when `restart`, else from where its time stands; false (and a
    // log line) when the clip is unknown.
    bool PlayClip(const std::string& name, bool restart);
    void OnDisable() override;

private:
    void Fire(const AnimationClip& clip, float from, float to, bool inclusive, std::uint64_t generation);
    void Dispatch(const std::string& operation);

    std::map<std::string, AnimationState> states;
    std::map<std::string, std::function<void()>> eventHandlers;
    std::string current;
    std::uint64_t generation = 0;  // changes on every Play and Stop, so events notice interference
};
