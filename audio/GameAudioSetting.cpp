#include "audio/GameAudioSetting.h"

#include "engine/audio/AudioListener.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

bool GameAudioSetting::AudioEnabling = true;

void GameAudioSetting::OnEnable() {
    AudioEnabling = PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, true);
    if (SoundToggle) SoundToggle->SetToggle(AudioEnabling);
}

void GameAudioSetting::SetAudioEnable(bool enable) {
    AudioListener::SetVolume(enable ? 1.0f : 0.0f);
    PlayerPrefs::SetBool(ProgressKeys::AUDIO_ENABLE, enable);
    PlayerPrefs::Flush();
}
