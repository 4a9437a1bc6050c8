/*
 * Builds clips in code and answers what a track holds at a given time. The searches in Sample and
 * KeyAt depend on keys being in time order, which AddKey keeps by itself; code that fills a key
 * vector directly has to keep it too.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

AnimationClip::Track& AnimationClip::Track::AddKey(Key key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Key& k) { return t < k.time; });
    keys.insert(at, key);
    return *this;
}

std::array<float, 4> AnimationClip::Track::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time between the first and last key, so next has a neighbour on
    // both sides. Keys at 1 and 3 with values 10 and 20 give, at 2.5, u = 0.75 and 17.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1;
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
    return out;
}

int AnimationClip::SpriteTrack::KeyAt(float time) const {
    if (keys.empty()) return -1;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SpriteKey& k) { return t < k.time; });
    // A time before the first key gives 0, so the first sprite shows early.
    return next == keys.begin() ? 0 : int(next - keys.begin()) - 1;
}

AnimationClip::Track& AnimationClip::AddTrack(Property property, std::string path, std::string field) {
    // The reference points into the vector and holds only until another track is added.
    Track& t = tracks.emplace_back();
    t.property = property;
    t.path = std::move(path);
    t.field = std::move(field);
    return t;
}

AnimationClip::SpriteTrack& AnimationClip::AddSpriteTrack(std::string path) {
    SpriteTrack& t = spriteTracks.emplace_back();
    t.path = std::move(path);
    return t;
}

AnimationClip::SpriteTrack& AnimationClip::AddSpriteFrames(const std::string& prefix, int frames, float frameTime, float start,
                                                           std::string path) {
    SpriteTrack& t = AddSpriteTrack(std::move(path));
    // Keys are appended unsorted, so frameTime must not be negative.
    for (int i = 0; i < frames; ++i) t.keys.push_back({start + frameTime * float(i), prefix + std::to_string(i)});
    return t;
}

void AnimationClip::AddEvent(float time, std::string operation) {
    auto at = std::upper_bound(events.begin(), events.end(), time, [](float t, const Event& e) { return t < e.time; });
    events.insert(at, Event{time, std::move(operation)});
}
