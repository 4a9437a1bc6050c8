#include "audio/MusicHandOver.h"

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "audio/SoundBank.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace {
// The fade runs on the music object itself, which is kept across scene loads, so that a fade
// outlives the scene that started it. A fade already under way is never restarted: one heading
// the same way runs on, one heading the other way turns round where the ramp stands. The volume
// thus never jumps, and a track that is wanted again comes back instead of fading away. A steady
// track starts a fade only when `fromSteady` says so.
void Fade(GameObject* music, float speed, bool fromSteady) {
    auto* host = music->GetComponent<AudioSource>();
    if (!host) {
        Log::Warning("The music object " + music->name() + " has no audio source to fade");
        return;
    }
    auto* animation = music->GetComponent<Animation>();
    AnimationState* ramp = animation ? (*animation)[animation->defaultClip()] : nullptr;
    const bool underWay = ramp && animation->isPlaying();
    if (underWay ? (ramp->speed < 0) == (speed < 0) : !fromSteady) return;
    const float at = underWay ? ramp->time : 0;
    host->StopAllCoroutines();
    host->StartCoroutine(AudioHelper::FadeAudioObject(music, speed));
    if (underWay) ramp->time = at;
}

void HandOver(Ref<GameObject>& leaving, Ref<GameObject>& coming, AudioClipRef AudioManager::*track) {
    AudioManager* manager = AudioManager::GetInstance();
    if (!manager) {
        Log::Warning("No audio manager has started: the music stays as it is");
        return;
    }
    if (leaving) Fade(leaving, MusicHandOver::FADE_OUT_SPEED, true);
    if (coming) {
        Fade(coming, MusicHandOver::FADE_IN_SPEED, false);
        return;
    }
    // A track still being made is finished first, so that it starts with the scene.
    if (const AudioClipRef& clip = manager->*track) SoundBank::Need(*clip);
    // Both tracks carry this one name; nothing finds them by it.
    coming = AudioHelper::CreateGetFadeAudioObject(manager->*track, true, manager->fadeClip, "Audio-MenuMusic");
    // Silent from the start, as the ramp's first step will have it.
    if (manager->fadeClip)
        if (auto* source = coming->GetComponent<AudioSource>()) source->SetVolume(0);
    Fade(coming, MusicHandOver::FADE_IN_SPEED, true);
}
}

void MusicHandOver::ToGameMusic() {
    HandOver(AudioManager::globalMenuMusic, AudioManager::globalGameMusic, &AudioManager::gameMusic);
}

void MusicHandOver::ToMenuMusic() {
    HandOver(AudioManager::globalGameMusic, AudioManager::globalMenuMusic, &AudioManager::menuMusic);
}
