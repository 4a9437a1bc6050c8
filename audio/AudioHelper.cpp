/*
 * Builds game objects around an audio source and controls how loud they are. A one-shot object
 * plays at once and is set to be destroyed when its clip's length has passed. A music object is
 * only set up here: its source and its optional volume ramp start when the caller runs
 * FadeAudioObject on it. Muting by source is a pair of calls, DisableAllAudio then EnableAllAudio,
 * which share audioVolumes and match volumes to sources by position.
 */
#include "audio/AudioHelper.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "engine/routines/Waits.h"
#include "menus/GameSettings.h"

// Entry i belongs to the i-th source AllSources returned when the volumes were saved; no object or
// name is stored with it.
std::vector<float> AudioHelper::audioVolumes;

// clang 14's check of calls through function pointers puts data before a static function, and the
// pieces a coroutine is split into copy it with a reference to the original; in a fuzz build each
// piece has its own section, and that reference cannot be written. Nothing calls this routine
// through a function pointer, so the check is dropped here.
#if defined(__clang__)
#define NO_FUNCTION_POINTER_CHECK __attribute__((no_sanitize("function")))
#else
#define NO_FUNCTION_POINTER_CHECK
#endif

namespace {
// Every source on an active object: the active scene first, then the kept objects.
std::vector<AudioSource*> AllSources() {
    std::vector<AudioSource*> sources;
    std::vector<Scene*> scenes;
    // There may be no active scene, while the kept objects are always searched. The order matters,
    // because saved volumes are given back by index.
    if (World::activeScene()) scenes.push_back(World::activeScene());
    scenes.push_back(&World::keptObjects());
    for (Scene* scene : scenes)
        for (const auto& root : scene->roots()) root->GetComponentsInChildren<AudioSource>(sources);
    return sources;
}
}

// The shorter overloads fill in defaults and pass the clip on: volume 1 here, the object name in
// the next.
void AudioHelper::CreatePlayAudioObject(std::shared_ptr<const AudioClip> aClip) { CreatePlayAudioObject(std::move(aClip), 1); }

void AudioHelper::CreatePlayAudioObject(std::shared_ptr<const AudioClip> aClip, float vol) {
    CreatePlayAudioObject(std::move(aClip), vol, "AudioPlayObject");
}

void AudioHelper::CreatePlayAudioObject(std::shared_ptr<const AudioClip> aClip, float vol, const std::string& objName) {
    if (!aClip) {
        Log::Warning("No clip for the sound object " + objName);
        return;
    }
    GameObject* object = GameObject::Create(objName);
    auto* source = object->AddComponent<AudioSource>();
    source->SetLoop(false);
    // Copied, not moved: aClip is still needed for its length below.
    source->SetClip(aClip);
    source->SetVolume(vol);
    source->Play();
    // The delay equals one pass of the clip, which is enough because looping is off.
    Destroy(object, aClip->length());
}

GameObject* AudioHelper::CreateGetFadeAudioObject(std::shared_ptr<const AudioClip> aClip) {
    return CreateGetFadeAudioObject(std::move(aClip), true, nullptr);
}

GameObject* AudioHelper::CreateGetFadeAudioObject(std::shared_ptr<const AudioClip> aClip, bool dLoop) {
    return CreateGetFadeAudioObject(std::move(aClip), dLoop, nullptr);
}

GameObject* AudioHelper::CreateGetFadeAudioObject(std::shared_ptr<const AudioClip> aClip, bool dLoop,
                                                  std::shared_ptr<const AnimationClip> fadeClip) {
    return CreateGetFadeAudioObject(std::move(aClip), dLoop, std::move(fadeClip), "ReturnedAudioPlayObject");
}

GameObject* AudioHelper::CreateGetFadeAudioObject(std::shared_ptr<const AudioClip> aClip, bool dLoop,
                                                  std::shared_ptr<const AnimationClip> fadeClip, const std::string& objName) {
    GameObject* object = GameObject::Create(objName);
    DontDestroyOnLoad(object);
    auto* source = object->AddComponent<AudioSource>();
    source->SetLoop(dLoop);
    source->SetClip(std::move(aClip));
    source->SetVolume(1);
    source->SetGroup(GameSettings::MUSIC_GROUP);
    // Without a fade clip the object gets no Animation, and FadeAudioObject then starts or
    // destroys it at once instead of ramping.
    if (fadeClip) {
        auto* animation = object->AddComponent<Animation>();
        // The name is copied first, since fadeClip is moved from on the next line.
        std::string name = fadeClip->name;
        animation->AddClip(std::move(fadeClip));
        animation->SetDefaultClip(name);
        // The ramp must wait for FadeAudioObject, which sets its direction and starting point.
        animation->playAutomatically = false;
    }
    return object;
}

// The Ref is taken by value so that it lives in the coroutine's own frame across the waits.
NO_FUNCTION_POINTER_CHECK Routine AudioHelper::FadeAudioObject(Ref<GameObject> aObject, float fadeSpeed) {
    if (!aObject) co_return;
    Ref<Animation> animation = aObject->GetComponent<Animation>();
    Ref<AudioSource> source = aObject->GetComponent<AudioSource>();
    if (!animation) {
        if (fadeSpeed <= 0) Destroy(aObject);
        else if (source) source->Play();
        co_await WaitForNextFrame();
        co_return;
    }
    // A fade out plays the same ramp backwards from its end. With a ramp of length 2, speed -1
    // starts at 2 and runs down to 0, while speed 0.5 starts at 0 and takes twice the length.
    if (AnimationState* state = (*animation)[animation->defaultClip()]) {
        state->time = fadeSpeed < 0 ? state->length() : 0;
        state->speed = fadeSpeed;
    }
    // A track already playing is left alone, so a fade out does not start it again.
    if (source && !source->isPlaying()) source->Play();
    animation->Play();
    if (fadeSpeed >= 0) co_return;
    for (;;) {
        // The object may be destroyed during the wait, so both references are tested again before
        // use.
        co_await WaitForEndOfFrame();
        if (!aObject || !animation) co_return;
        if (!animation->isPlaying()) {
            Destroy(aObject);
            co_return;
        }
    }
}

// Acts on the listener, leaving the sources' own volumes and audioVolumes untouched.
void AudioHelper::SetAudioEnable(bool enable) { AudioListener::SetVolume(enable ? 1.0f : 0.0f); }

void AudioHelper::SetAudioSfxEnable(bool enable) { AudioListener::SetVolume(enable ? 1.0f : 0.0f); }

void AudioHelper::DisableAllAudio() {
    audioVolumes.clear();
    for (AudioSource* source : AllSources()) {
        audioVolumes.push_back(source->volume());
        source->SetVolume(0);
    }
}

void AudioHelper::EnableAllAudio() {
    std::vector<AudioSource*> sources = AllSources();
    // The saved list is kept, so a repeated call sets the same volumes. With nothing saved, all
    // sources go to 1.
    for (std::size_t i = 0; i < sources.size(); ++i)
        // A source made after DisableAllAudio has no saved volume; it gets full volume.
        sources[i]->SetVolume(!audioVolumes.empty() && i < audioVolumes.size() ? audioVolumes[i] : 1.0f);
}
