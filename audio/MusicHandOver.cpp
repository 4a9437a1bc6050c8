#include "audio/MusicHandOver.h"

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "engine/core/Log.h"

namespace {
void HandOver(Component& host, Ref<GameObject>& leaving, Ref<GameObject>& coming, AudioClipRef AudioManager::*track) {
    AudioManager* manager = AudioManager::GetInstance();
    if (!manager) {
        Log::Warning("No audio manager has started: the music stays as it is");
        return;
    }
    if (leaving) host.StartCoroutine(AudioHelper::FadeAudioObject(leaving, MusicHandOver::FADE_OUT_SPEED));
    if (!coming) {
        // Both tracks carry this one name; nothing finds them by it.
        coming = AudioHelper::CreateGetFadeAudioObject(manager->*track, true, manager->fadeClip, "Audio-MenuMusic");
        host.StartCoroutine(AudioHelper::FadeAudioObject(coming, MusicHandOver::FADE_IN_SPEED));
    }
}
}

void MusicHandOver::ToGameMusic(Component& host) {
    HandOver(host, AudioManager::globalMenuMusic, AudioManager::globalGameMusic, &AudioManager::gameMusic);
}

void MusicHandOver::ToMenuMusic(Component& host) {
    HandOver(host, AudioManager::globalGameMusic, AudioManager::globalMenuMusic, &AudioManager::menuMusic);
}
