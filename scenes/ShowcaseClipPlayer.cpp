/*
 * Chooses an animation clip from a sprite's name and keeps it running on that sprite's object.
 * AttachFor adds an Animator holding the clip and then this component, which looks the Animator up
 * in Start and replays the clip from Update once it has stood still for REPLAY_GAP. A sprite with
 * no matching clip gets neither component.
 */
#include "ShowcaseClipPlayer.h"

#include <map>

#include "EffectClips.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"

// A one-shot effect ends by giving its holder back to the pool; here there is none, and the
// player replays it instead.
ShowcaseClipPlayer::ShowcaseClipPlayer() { ExposeOperation(EffectClips::STORE_TO_POOL, [] {}); }

std::string ShowcaseClipPlayer::ClipFor(const std::string& spriteName) {
    static const std::map<std::string, std::string> pieces{{"monster_blue", "MonsterDoneMoving"},
                                                           {"mineral_purple", "MonsterSpin"},
                                                           {"popup_panel", "CanvasScaleUp"},
                                                           {"star_big_on", "LevelStarAppear"},
                                                           {"hud_bar", "Appear"}};
    if (auto it = pieces.find(spriteName); it != pieces.end()) return it->second;
    const std::string prefix = "fx_", firstFrame = "_0";
    // The strict size check matters for a name like "fx_0", where prefix and suffix share the
    // underscore: without it the length passed to substr would wrap below zero.
    if (spriteName.size() > prefix.size() + firstFrame.size() && spriteName.starts_with(prefix) &&
        spriteName.ends_with(firstFrame)) {
        // "fx_FinishStarBlast_0" loses three characters in front and two behind, leaving
        // "FinishStarBlast".
        std::string clip = spriteName.substr(prefix.size(), spriteName.size() - prefix.size() - firstFrame.size());
        for (const auto& state : EffectClips::EffectHolderStates())
            if (state == clip) return clip;
        if (clip == "FinishStarBlast") return clip;
    }
    return {};
}

void ShowcaseClipPlayer::AttachFor(GameObject& picture, const std::string& spriteName) {
    std::string clip = ClipFor(spriteName);
    if (clip.empty() || !EffectClips::Get(clip)) return;
    picture.AddComponent<Animator>()->AddClip(EffectClips::Get(clip));
    picture.AddComponent<ShowcaseClipPlayer>()->clipName = clip;
}

void ShowcaseClipPlayer::Start() {
    animator = GetComponent<Animator>();
    if (animator) animator->Play(clipName);
}

void ShowcaseClipPlayer::Update() {
    if (!animator || animator->isPlaying()) return;
    // Counts only the time in which nothing plays, so the gap is measured from the clip's end.
    idle += Time::deltaTime();
    if (idle < REPLAY_GAP) return;
    idle = 0;
    animator->Play(clipName);
}
