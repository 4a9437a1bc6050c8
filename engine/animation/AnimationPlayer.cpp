#include "engine/animation/AnimationPlayer.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipSampler.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"

namespace {
// More wraps than this in one step (a tiny looping clip, a huge step) skip whole loops' events.
constexpr int MAX_WRAPS_WITH_EVENTS = 8;
}

AnimationPlayer::AnimationPlayer() { AnimationSystem::Register(*this); }

AnimationPlayer::~AnimationPlayer() { AnimationSystem::Unregister(*this); }

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    std::string name = clip->name;
    AnimationState& s = states[name];
    s.clip = std::move(clip);
    s.time = 0;
}

bool AnimationPlayer::HasClip(const std::string& name) const { return states.contains(name); }

bool AnimationPlayer::PlayClip(const std::string& name, bool restart) {
    auto it = states.find(name);
    if (it == states.end()) {
        Log::Warning("No clip \"" + name + "\" on " + gameObject().name());
        return false;
    }
    if (!current.empty() && current != name) {
        AnimationState& old = states[current];
        old.playing = false;
        old.time = 0;
    }
    current = name;
    AnimationState& s = it->second;
    if (restart) s.time = s.speed < 0 ? s.length() : 0;
    // Playing what already plays goes on; its events at the current time have fired already.
    if (restart || !s.playing) s.fresh = true;
    s.playing = true;
    ++generation;
    Redraw::Request();
    return true;
}

void AnimationPlayer::Stop() {
    for (auto& [name, state] : states) {
        state.playing = false;
        state.time = 0;
    }
    current.clear();
    ++generation;
}

bool AnimationPlayer::isPlaying() const {
    auto it = states.find(current);
    return it != states.end() && it->second.playing;
}

bool AnimationPlayer::IsPlaying(const std::string& name) const {
    auto it = states.find(name);
    return it != states.end() && it->second.playing;
}

AnimationState* AnimationPlayer::operator[](const std::string& name) {
    auto it = states.find(name);
    return it == states.end() ? nullptr : &it->second;
}

void AnimationPlayer::OnEvent(const std::string& operation, std::function<void()> handler) {
    eventHandlers[operation] = std::move(handler);
}

void AnimationPlayer::OnDisable() { Stop(); }

void AnimationPlayer::Dispatch(const std::string& operation) {
    auto handler = eventHandlers.find(operation);
    if (handler != eventHandlers.end()) {
        auto call = handler->second;  // the handler may replace itself
        call();
        return;
    }
    ClipSampler::CallOperation(gameObject(), operation);
}

// Events in the time range the clip moved through, in the order they were passed. The range is
// half-open at `from`, so an event sitting where one step ended does not fire again on the next;
// `inclusive` closes it for the first step after Play.
void AnimationPlayer::Fire(const AnimationClip& clip, float from, float to, bool inclusive, std::uint64_t gen) {
    const auto& events = clip.events;
    if (to >= from) {
        for (std::size_t i = 0; i < events.size() && generation == gen; ++i) {
            float t = events[i].time;
            if ((t > from || (inclusive && t == from)) && t <= to) Dispatch(events[i].operation);
        }
    } else {
        for (std::size_t i = events.size(); i-- > 0 && generation == gen;) {
            float t = events[i].time;
            if ((t < from || (inclusive && t == from)) && t >= to) Dispatch(events[i].operation);
        }
    }
}

void AnimationPlayer::Advance(float dt) {
    auto it = states.find(current);
    if (it == states.end() || !it->second.playing || !it->second.clip) return;
    AnimationState& s = it->second;
    // The clip is shared; holding it keeps it alive even if an event replaces it.
    std::shared_ptr<const AnimationClip> clip = s.clip;
    const float len = clip->length;
    const bool forward = s.speed >= 0;
    const std::uint64_t gen = generation;
    const bool inclusive = s.fresh;
    s.fresh = false;
    float from = s.time;
    float to = from + dt * s.speed;

    if (clip->wrap == AnimationClip::Wrap::Loop && len > 0) {
        // The pose first, then the events passed on the way, wrap by wrap.
        float wrapped = std::fmod(to, len);
        if (wrapped < 0) wrapped += len;
        s.time = wrapped;
        ClipSampler::Apply(*clip, wrapped, gameObject());
        float cur = from;
        bool incl = inclusive;
        int wraps = 0;
        // Each wrap closes one loop; the wrap point opens the next, so an event at 0 fires once per
        // loop.
        while (generation == gen && (forward ? to >= len : to < 0)) {
            if (++wraps > MAX_WRAPS_WITH_EVENTS) {
                cur = forward ? 0 : len;
                to = wrapped;
                incl = true;
                break;
            }
            Fire(*clip, cur, forward ? len : 0, incl, gen);
            to += forward ? -len : len;
            cur = forward ? 0 : len;
            incl = true;
        }
        if (generation == gen) Fire(*clip, cur, to, incl, gen);
        return;
    }

    bool ends = false;
    if (forward && to >= len) {
        to = len;
        ends = clip->wrap != AnimationClip::Wrap::ClampForever;
    } else if (!forward && to <= 0) {
        to = 0;
        ends = clip->wrap != AnimationClip::Wrap::ClampForever;
    }
    s.time = to;
    ClipSampler::Apply(*clip, to, gameObject());
    Fire(*clip, from, to, inclusive, gen);
    // A clip that ran out stops and rewinds, so the next Play starts it again; the pose it ended on
    // stays.
    if (ends && generation == gen) {
        s.playing = false;
        s.time = 0;
        ++generation;
    }
}
