/*
 * Writes a clip's pose for one moment into an object and its children, and passes event operations
 * to a component that exposes them. Property tracks are applied first and sprite tracks second;
 * each one finds its target by path, picks its value for the time and writes it to the transform,
 * a renderer or an exposed value. Nothing is kept between calls except the warnings already
 * logged.
 */
#include "engine/animation/ClipSampler.h"

#include <set>

#include "engine/animation/Animatable.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace {
using Property = AnimationClip::Property;

// One line per distinct problem: a looping clip would otherwise repeat it every frame.
void WarnOnce(const std::string& text) {
    // Shared by all clips and objects for the whole run and compared by full text, so objects with
    // equal names share one line.
    static std::set<std::string> warned;
    if (warned.insert(text).second) Log::Warning(text);
}

GameObject* Target(const AnimationClip& clip, const std::string& path, GameObject& root) {
    GameObject* target = path.empty() ? &root : root.FindPath(path);
    if (!target) WarnOnce("Clip \"" + clip.name + "\" on " + root.name() + ": no child \"" + path + "\"");
    return target;
}

// Looks in the same order as WriteColor. The two must stay alike, or an Alpha track would read one
// component's colour and write it onto another.
std::optional<Color> ReadColor(GameObject& object, const std::string& field) {
    if (Animatable* a = Animatable::WithColor(object, field)) return a->AnimatedColor(field);
    // Only the default name falls back to the renderers; another name has to be exposed by an
    // Animatable.
    if (field != "color") return std::nullopt;
    if (auto* sr = object.GetComponent<SpriteRenderer>()) return sr->color();
    if (auto* tm = object.GetComponent<TextMesh>()) return tm->color();
    if (auto* g = object.GetComponent<Graphic>()) return g->color();
    return std::nullopt;
}

// An exposed colour wins over the renderers, so an adapter that owns a mesh's colour is the one
// driven and does not fight the clip.
bool WriteColor(GameObject& object, const std::string& field, Color c) {
    if (Animatable* a = Animatable::WithColor(object, field)) return a->SetAnimatedColor(field, c);
    if (field != "color") return false;
    if (auto* sr = object.GetComponent<SpriteRenderer>()) {
        sr->SetColor(c);
        return true;
    }
    if (auto* tm = object.GetComponent<TextMesh>()) {
        tm->SetColor(c);
        return true;
    }
    if (auto* g = object.GetComponent<Graphic>()) {
        g->SetColor(c);
        return true;
    }
    return false;
}

void ApplyTrack(const AnimationClip& clip, const AnimationClip::Track& track, float time, GameObject& root) {
    GameObject* target = Target(clip, track.path, root);
    // Sample gives four zeros for a track without keys, which would shrink a scale to nothing or
    // blank a colour, so such a track writes nothing.
    if (!target || track.keys.empty()) return;
    auto v = track.Sample(time);
    Transform& t = target->transform();
    // Float has no default name: its empty field goes to the lookup as it is.
    const std::string field = track.field.empty() && track.property != Property::Float ? "color" : track.field;
    switch (track.property) {
    case Property::Position: t.SetLocalPosition({v[0], v[1], v[2]}); return;
    case Property::Scale: t.SetLocalScale({v[0], v[1], v[2]}); return;
    case Property::Rotation: t.SetLocalEulerAngles({v[0], v[1], v[2]}); return;
    case Property::Color:
        if (!WriteColor(*target, field, {v[0], v[1], v[2], v[3]}))
            WarnOnce("Clip \"" + clip.name + "\": " + target->name() + " has no colour \"" + field + "\"");
        return;
    case Property::Alpha: {
        auto c = ReadColor(*target, field);
        if (!c) {
            WarnOnce("Clip \"" + clip.name + "\": " + target->name() + " has no colour \"" + field + "\"");
            return;
        }
        // Only alpha changes, so a fade keeps the red, green and blue the object has now,
        // including those an earlier Color track of this clip has just written.
        c->a = v[0];
        WriteColor(*target, field, *c);
        return;
    }
    case Property::Float:
        if (Animatable* a = Animatable::WithFloat(*target, field))
            a->SetAnimatedFloat(field, v[0]);
        else
            WarnOnce("Clip \"" + clip.name + "\": " + target->name() + " has no float \"" + field + "\"");
        return;
    }
}

// A missing frame keeps the nearest earlier frame that exists. When none does, a sprite renderer
// shows nothing; a UI image keeps its picture, since an image without one is a filled box.
void ApplySprites(const AnimationClip& clip, const AnimationClip::SpriteTrack& track, float time, GameObject& root) {
    GameObject* target = Target(clip, track.path, root);
    if (!target) return;
    auto* renderer = target->GetComponent<SpriteRenderer>();
    auto* image = renderer ? nullptr : target->GetComponent<Image>();
    if (!renderer && !image) {
        WarnOnce("Clip \"" + clip.name + "\": " + target->name() + " has no SpriteRenderer or Image");
        return;
    }
    const Sprite* shown = nullptr;
    // With key 3 showing and the sprites of keys 3 and 2 missing, key 1's sprite is used. A track
    // without keys starts at -1, so the loop is skipped and a sprite renderer is cleared.
    for (int i = track.KeyAt(time); i >= 0 && !shown; --i) shown = SpriteAtlas::Find(track.keys[std::size_t(i)].sprite);
    if (renderer)
        renderer->SetSprite(shown);
    else if (shown)
        image->SetSprite(shown);
}
}

void ClipSampler::Apply(const AnimationClip& clip, float time, GameObject& root) {
    // Tracks run in the order they were added, so of two that drive the same property of one
    // object the later wins.
    for (const auto& track : clip.tracks) ApplyTrack(clip, track, time, root);
    for (const auto& track : clip.spriteTracks) ApplySprites(clip, track, time, root);
}

bool ClipSampler::CallOperation(GameObject& object, const std::string& operation) {
    // When a component exposes the operation, its own answer is returned, so false can also come
    // from there.
    if (Animatable* a = Animatable::WithOperation(object, operation)) return a->CallOperation(operation);
    WarnOnce("No operation \"" + operation + "\" on " + object.name() + " for a clip event");
    return false;
}
