#include "engine/animation/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    std::string name = clip->name;
    states[name].clip = std::move(clip);
    if (defaultName.empty()) defaultName = name;
}

void Animation::SetDefaultClip(const std::string& name) { defaultName = name; }

bool Animation::Play() { return defaultName.empty() ? false : Play(defaultName); }

bool Animation::Play(const std::string& name) {
    auto it = states.find(name);
    if (it == states.end()) {
        Log::Warning("No clip \"" + name + "\" on " + gameObject().name());
        return false;
    }
    if (!current.empty() && current != name) states[current].playing = false;
    current = name;
    it->second.playing = true;
    Redraw::Request();
    return true;
}

void Animation::Stop() {
    for (auto& [name, state] : states) state.playing = false;
    current.clear();
}

bool Animation::isPlaying() const {
    for (const auto& [name, state] : states)
        if (state.playing) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    auto it = states.find(name);
    return it != states.end() && it->second.playing;
}

AnimationState* Animation::operator[](const std::string& name) {
    auto it = states.find(name);
    return it == states.end() ? nullptr : &it->second;
}

void Animation::OnEvent(const std::string& operation, std::function<void()> handler) {
    eventHandlers[operation] = std::move(handler);
}

void Animation::Start() {
    if (playAutomatically && !isPlaying()) Play();
}

void Animation::Advance(float dt) {
    if (current.empty()) return;
    AnimationState& state = states[current];
    if (!state.playing || !state.clip) return;
    float before = state.time;
    state.time += dt * state.speed;
    for (const auto& e : state.clip->events) {
        bool crossed = state.speed >= 0 ? (before < e.time && state.time >= e.time) : (before > e.time && state.time <= e.time);
        if (crossed) {
            auto handler = eventHandlers.find(e.operation);
            if (handler != eventHandlers.end()) handler->second();
        }
    }
    if (state.clip->wrap == AnimationClip::Wrap::Once && (state.time >= state.length() || state.time <= 0)) {
        state.time = state.time <= 0 ? 0 : state.length();
        state.playing = false;
    }
    Redraw::Request();
}
