#include "engine/animation/Animation.h"

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    if (defaultName.empty()) defaultName = clip->name;
    AnimationPlayer::AddClip(std::move(clip));
}

void Animation::SetDefaultClip(const std::string& name) { defaultName = name; }

bool Animation::Play() { return defaultName.empty() ? false : Play(defaultName); }

bool Animation::Play(const std::string& name) { return PlayClip(name, false); }

// On every activation, and once more at Start for a component whose clips came after it was enabled.
void Animation::OnEnable() { PlayAutomatically(); }
void Animation::Start() { PlayAutomatically(); }

void Animation::PlayAutomatically() {
    if (playAutomatically && !isPlaying() && !defaultName.empty() && HasClip(defaultName)) Play();
}
