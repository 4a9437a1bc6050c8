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
    // The toggle raises its event for the stored state too, each time the settings show: only a
    // change is written (in the browser each write commits the page's storage).
    if (PlayerPrefs::HasKey(ProgressKeys::AUDIO_ENABLE) && PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, enable) == enable) return;
    PlayerPrefs::SetBool(ProgressKeys::AUDIO_ENABLE, enable);
    PlayerPrefs::Flush();
}
