#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

class Animation;
class Animator;

// The game's animation clips, kept as data in one place: the effect holder's states, the piece
// picture's landing bounce and spin, the finish star's blast, the banners' and popups' entrances
// and the music fade. Clips are built once and shared.
class EffectClips {
public:
    // The states of the effect holder template.
    static const std::vector<std::string>& EffectHolderStates();
    // A clip by name; null, with a log line, when the game has none of that name.
    static std::shared_ptr<const AnimationClip> Get(const std::string& name);

    // The effect holder: every state above, each a one-shot that returns the holder to the pool
    // when it ends, or a loop for the effects that stay on a piece.
    static void AddEffectHolderStates(Animator& animator);
    // The piece's picture: "MonsterDoneMoving" and "MonsterSpin", played only when asked.
    static void AddPieceClips(Animation& animation);
    // A banner's or popup's entrance ("Appear", "LevelStarAppear", "CanvasScaleUp") on its
    // animation, played only when the game asks; the object waits in the entrance's first pose
    // (folded away) until then. False, with a log line, for an unknown clip.
    static bool AddEntrance(Animation& animation, const std::string& name);
    // The music objects' volume ramp, silent at its start and full at its end.
    static std::shared_ptr<const AnimationClip> MusicFade();

    static constexpr const char* MUSIC_FADE = "MusicFade";
    // The operation that one-shot effects call when they end.
    static constexpr const char* STORE_TO_POOL = "StoreToObjectPool";
};
