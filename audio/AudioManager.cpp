/*
 * GetInstance gives null until a manager's Start has claimed instance, so callers test it; a later
 * manager's Start changes nothing.
 */
#include "audio/AudioManager.h"

#include "engine/objects/Template.h"

Ref<AudioManager> AudioManager::instance;
Ref<GameObject> AudioManager::globalMenuMusic;
Ref<GameObject> AudioManager::globalGameMusic;

AudioManager* AudioManager::GetInstance() { return instance.get(); }

void AudioManager::Start() {
    if (instance) return;
    instance = this;
    DontDestroyOnLoad(&gameObject());
}
