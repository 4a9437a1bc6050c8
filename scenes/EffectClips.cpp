#include "EffectClips.h"

#include <functional>
#include <map>
#include <set>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipSampler.h"
#include "engine/core/Log.h"
#include "menus/GameSettings.h"

namespace {
using Property = AnimationClip::Property;
using Wrap = AnimationClip::Wrap;
using Clip = std::shared_ptr<AnimationClip>;

Clip NewClip(const std::string& name, float length, Wrap wrap) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrap = wrap;
    return clip;
}

Vector3 Uniform(float s) { return {s, s, 1}; }

// The holder is pooled and plays any of its states next, so every state sets the whole look it
// shows (frames, scale, colour) and none inherits what the previous one left behind.
Clip HolderClip(const std::string& name, int frames, float frameTime, float length, Wrap wrap) {
    Clip clip = NewClip(name, length, wrap);
    clip->AddSpriteFrames("fx_" + name + "_", frames, frameTime);
    return clip;
}

void EndInPool(AnimationClip& clip) { clip.AddEvent(clip.length, EffectClips::STORE_TO_POOL); }

Clip BombBurn() {
    // A fuse spark that flickers on the bomb for as long as it stands.
    Clip c = HolderClip("BombBurn", 4, 0.08f, 0.32f, Wrap::Loop);
    c->AddTrack(Property::Scale).Add(0, Uniform(1)).Add(0.16f, Uniform(1.15f)).Add(0.32f, Uniform(1));
    c->AddTrack(Property::Color).Add(0, Color::white());
    return c;
}

Clip BlitzGlow(const std::string& name) {
    // A glow that breathes on a blitz piece.
    Clip c = HolderClip(name, 4, 0.1f, 0.4f, Wrap::Loop);
    c->AddTrack(Property::Scale).Add(0, Uniform(1));
    c->AddTrack(Property::Color).Add(0, Color(1, 1, 1, 0.55f)).Add(0.2f, Color::white()).Add(0.4f, Color(1, 1, 1, 0.55f));
    return c;
}

Clip Selected() {
    // The ring around a selected mineral, pulsing gently.
    Clip c = HolderClip("Selected", 4, 0.1f, 0.4f, Wrap::Loop);
    c->AddTrack(Property::Scale).Add(0, Uniform(1)).Add(0.2f, Uniform(1.08f)).Add(0.4f, Uniform(1));
    c->AddTrack(Property::Color).Add(0, Color::white());
    return c;
}

Clip Splash() {
    // A burst where a piece died in place.
    Clip c = HolderClip("Splash", 5, 0.06f, 0.36f, Wrap::Once);
    c->AddTrack(Property::Scale).Add(0, Uniform(0.6f)).Add(0.3f, Uniform(1.15f));
    c->AddTrack(Property::Color).Add(0, Color::white()).Add(0.22f, Color::white()).Add(0.36f, Color(1, 1, 1, 0));
    EndInPool(*c);
    return c;
}

Clip BombBlast() {
    // The explosion over the bomb's 3 x 3 square; its frames are drawn at that size.
    Clip c = HolderClip("BombBlast", 5, 0.08f, 0.5f, Wrap::Once);
    c->AddTrack(Property::Scale).Add(0, Uniform(0.4f)).Add(0.2f, Uniform(1)).Add(0.5f, Uniform(1.05f));
    c->AddTrack(Property::Color).Add(0, Color::white()).Add(0.32f, Color::white()).Add(0.5f, Color(1, 1, 1, 0));
    EndInPool(*c);
    return c;
}

// A beam that shoots out along its row (or column) from the centre, then thins away.
Clip BlitzExecute(const std::string& name, bool horizontal) {
    Clip c = HolderClip(name, 4, 0.1f, 0.45f, Wrap::Once);
    auto along = [horizontal](float length, float width) {
        return horizontal ? Vector3(length, width, 1) : Vector3(width, length, 1);
    };
    c->AddTrack(Property::Scale).Add(0, along(0.05f, 1)).Add(0.12f, along(1, 1)).Add(0.3f, along(1, 1)).Add(0.45f, along(1, 0));
    c->AddTrack(Property::Color).Add(0, Color::white()).Add(0.3f, Color::white()).Add(0.45f, Color(1, 1, 1, 0));
    EndInPool(*c);
    return c;
}

Clip GetStar() {
    // A sparkle in front of a HUD star as it lights up.
    Clip c = HolderClip("GetStar", 5, 0.08f, 0.5f, Wrap::Once);
    c->AddTrack(Property::Scale).Add(0, Uniform(0.3f)).Add(0.18f, Uniform(1.4f)).Add(0.32f, Uniform(1));
    c->AddTrack(Property::Color).Add(0, Color::white()).Add(0.32f, Color::white()).Add(0.5f, Color(1, 1, 1, 0));
    EndInPool(*c);
    return c;
}

Clip FinishStarBlast() {
    // The finish star bursts over its square. The star is no pooled object: giving it back to the
    // pool removes it.
    Clip c = NewClip("FinishStarBlast", 0.5f, Wrap::Once);
    c->AddSpriteFrames("fx_FinishStarBlast_", 5, 0.08f);
    c->AddTrack(Property::Scale).Add(0, Uniform(0.5f)).Add(0.2f, Uniform(1)).Add(0.5f, Uniform(1.1f));
    c->AddTrack(Property::Color).Add(0, Color::white()).Add(0.3f, Color::white()).Add(0.5f, Color(1, 1, 1, 0));
    EndInPool(*c);
    return c;
}

Clip MonsterDoneMoving() {
    // A landing squash: wide and low, then a little tall, then settled.
    Clip c = NewClip("MonsterDoneMoving", 0.3f, Wrap::Once);
    c->AddTrack(Property::Scale)
        .Add(0, Uniform(1))
        .Add(0.08f, Vector3(1.15f, 0.85f, 1))
        .Add(0.18f, Vector3(0.94f, 1.06f, 1))
        .Add(0.3f, Uniform(1));
    return c;
}

Clip MonsterSpin() {
    // A collected crystal spins all the way to its objective; the pool stands it upright again.
    Clip c = NewClip("MonsterSpin", 0.5f, Wrap::Loop);
    c->AddTrack(Property::Rotation).Add(0, Vector3(0, 0, 0)).Add(0.5f, Vector3(0, 0, -360));
    return c;
}

Clip Appear() {
    // A banner pops in, stays to be read and shrinks away before play starts (it plays 3 s ahead).
    Clip c = NewClip("Appear", 2.8f, Wrap::Once);
    c->AddTrack(Property::Scale)
        .Add(0, Uniform(0))
        .Add(0.25f, Uniform(1.12f))
        .Add(0.35f, Uniform(1))
        .Add(2.5f, Uniform(1))
        .Add(2.8f, Uniform(0));
    return c;
}

Clip LevelStarAppear() {
    Clip c = NewClip("LevelStarAppear", 0.3f, Wrap::Once);
    c->AddTrack(Property::Scale).Add(0, Uniform(0)).Add(0.2f, Uniform(1.3f)).Add(0.3f, Uniform(1));
    return c;
}

Clip CanvasScaleUp() {
    Clip c = NewClip("CanvasScaleUp", 0.25f, Wrap::Once);
    c->AddTrack(Property::Scale).Add(0, Uniform(0.3f)).Add(0.18f, Uniform(1.05f)).Add(0.25f, Uniform(1));
    return c;
}

Clip MusicFadeClip() {
    Clip c = NewClip(EffectClips::MUSIC_FADE, 1, Wrap::Once);
    c->AddTrack(Property::Float, "", "volume").Add(0, 0.0f).Add(1, 1.0f);
    return c;
}

using Made = std::map<std::string, std::shared_ptr<const AnimationClip>>;

// Each clip is made the first time it is asked for: a start-up needs only the music's fade.
const std::map<std::string, std::function<Clip()>>& Makers() {
    static const std::map<std::string, std::function<Clip()>> makers{
        {"BombBurn", BombBurn},
        {"BlitzH", [] { return BlitzGlow("BlitzH"); }},
        {"BlitzV", [] { return BlitzGlow("BlitzV"); }},
        {"Selected", Selected},
        {"Splash", Splash},
        {"BombBlast", BombBlast},
        {"BlitzHExecute", [] { return BlitzExecute("BlitzHExecute", true); }},
        {"BlitzVExecute", [] { return BlitzExecute("BlitzVExecute", false); }},
        {"GetStar", GetStar},
        {"FinishStarBlast", FinishStarBlast},
        {"MonsterDoneMoving", MonsterDoneMoving},
        {"MonsterSpin", MonsterSpin},
        {"Appear", Appear},
        {"LevelStarAppear", LevelStarAppear},
        {"CanvasScaleUp", CanvasScaleUp},
        {EffectClips::MUSIC_FADE, MusicFadeClip}};
    return makers;
}

// Null for a name the game has no clip of.
std::shared_ptr<const AnimationClip> Full(const std::string& name) {
    static Made made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto maker = Makers().find(name);
    if (maker == Makers().end()) return nullptr;
    return made[name] = maker->second();
}

// With reduced motion the pulsing, squashing and spinning clips hold their first scale and turn:
// their pictures and colours play on, but nothing throbs or wobbles. Entrances are there at full
// size at once; a banner that shrinks away is gone at once when its time is up. Their lengths
// stay, so whatever waits for them waits as long. Null for a clip that stays as it is.
std::shared_ptr<const AnimationClip> Still(const std::string& name) {
    static const std::set<std::string> held{"BombBurn", "Selected", "MonsterDoneMoving", "MonsterSpin"};
    static const std::set<std::string> entrances{"Appear", "LevelStarAppear", "CanvasScaleUp"};
    static Made made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    bool hold = held.count(name) > 0;
    if (!hold && !entrances.count(name)) return nullptr;
    auto still = std::make_shared<AnimationClip>(*Full(name));
    for (auto& track : still->tracks) {
        if (hold) {
            if ((track.property == Property::Scale || track.property == Property::Rotation) && !track.keys.empty())
                track.keys.resize(1);
            continue;
        }
        if (track.property != Property::Scale || track.keys.empty()) continue;
        const AnimationClip::Key last = track.keys.back();
        track.keys.clear();
        track.Add(0, Uniform(1));
        if (last.value[0] != 1) track.Add(still->length, Uniform(1)).AddKey({still->length, last.value});
    }
    return made[name] = still;
}
}

const std::vector<std::string>& EffectClips::EffectHolderStates() {
    static const std::vector<std::string> states{"BombBurn", "BlitzH", "BlitzV", "Selected", "Splash",
                                                 "BombBlast", "BlitzHExecute", "BlitzVExecute", "GetStar"};
    return states;
}

std::shared_ptr<const AnimationClip> EffectClips::Get(const std::string& name) {
    if (GameSettings::ReducedMotion())
        if (auto still = Still(name)) return still;
    if (auto clip = Full(name)) return clip;
    Log::Warning("No game clip named \"" + name + "\"");
    return nullptr;
}

void EffectClips::AddEffectHolderStates(Animator& animator) {
    for (const auto& name : EffectHolderStates()) animator.AddClip(Get(name));
}

void EffectClips::AddPieceClips(Animation& animation) {
    animation.playAutomatically = false;
    animation.AddClip(Get("MonsterDoneMoving"));
    animation.AddClip(Get("MonsterSpin"));
}

bool EffectClips::AddEntrance(Animation& animation, const std::string& name) {
    auto clip = Get(name);
    if (!clip) return false;
    animation.playAutomatically = false;
    animation.AddClip(clip);
    // Folded away until played, also when the entrance itself does not unfold.
    ClipSampler::Apply(*Full(name), 0, animation.gameObject());
    return true;
}

std::shared_ptr<const AnimationClip> EffectClips::MusicFade() { return Get(MUSIC_FADE); }
