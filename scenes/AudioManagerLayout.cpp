/*
 * Builds the "AudioManager" object: its manager gets the sound bank's clips and the music's fade
 * clip, and a SoundBankMaker is added beside it.
 */
#include "AudioManagerLayout.h"

#include "EffectClips.h"
#include "audio/AudioManager.h"
#include "audio/SoundBank.h"
#include "audio/SoundBankMaker.h"
#include "engine/objects/GameObject.h"

GameObject* AddAudioManager() {
    GameObject* object = GameObject::Create("AudioManager");
    auto* manager = object->AddComponent<AudioManager>();
    SoundBank::AssignTo(*manager);
    object->AddComponent<SoundBankMaker>();
    manager->fadeClip = EffectClips::MusicFade();
    return object;
}
