/*
 * Reads and writes the player's settings directly in PlayerPrefs, with no copy kept here, so each
 * getter answers from the store as it is at that moment. Shared helpers supply the default for a
 * missing key and flush after each write. Volumes are also pushed to the audio listener through
 * Apply, while a flag takes effect when its getter is next asked.
 */
#include "menus/GameSettings.h"

#include <algorithm>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "progress/PlayerPrefs.h"

namespace {
// HasKey first: reading a missing key would store its default, and the default could no longer
// follow the platform.
bool Flag(const char* key, bool fallback) { return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetBool(key, fallback) : fallback; }

// Clamped on reading too, since a stored value need not have come through SaveVolume.
float Volume(const char* key) {
    return PlayerPrefs::HasKey(key) ? std::clamp(PlayerPrefs::GetFloat(key, 1), 0.0f, 1.0f) : 1.0f;
}

void SaveFlag(const char* key, bool on) {
    PlayerPrefs::SetBool(key, on);
    PlayerPrefs::Flush();
}

void SaveVolume(const char* key, float volume) {
    PlayerPrefs::SetFloat(key, std::clamp(volume, 0.0f, 1.0f));
    PlayerPrefs::Flush();
    // Apply reads the volumes back from the store, so it has to come after the write.
    GameSettings::Apply();
}
}

float GameSettings::MusicVolume() { return Volume(MUSIC_VOLUME); }
float GameSettings::EffectsVolume() { return Volume(EFFECTS_VOLUME); }
bool GameSettings::TapToLink() { return Flag(TAP_TO_LINK, false); }
bool GameSettings::ReducedMotion() { return Flag(REDUCED_MOTION, Application::prefersReducedMotion()); }
bool GameSettings::RelaxedClock() { return Flag(RELAXED_CLOCK, false); }
bool GameSettings::Vibration() { return Flag(VIBRATION, Application::isBrowser()); }

void GameSettings::SetMusicVolume(float volume) { SaveVolume(MUSIC_VOLUME, volume); }
void GameSettings::SetEffectsVolume(float volume) { SaveVolume(EFFECTS_VOLUME, volume); }
void GameSettings::SetTapToLink(bool on) { SaveFlag(TAP_TO_LINK, on); }
void GameSettings::SetReducedMotion(bool on) { SaveFlag(REDUCED_MOTION, on); }
void GameSettings::SetRelaxedClock(bool on) { SaveFlag(RELAXED_CLOCK, on); }
void GameSettings::SetVibration(bool on) { SaveFlag(VIBRATION, on); }

void GameSettings::Apply() {
    AudioListener::SetGroupVolume(MUSIC_GROUP, MusicVolume());
    AudioListener::SetGroupVolume(EFFECTS_GROUP, EffectsVolume());
}

// Multiplying first keeps the integer division from losing the extra half: 45 gives 6750 / 100 =
// 67, while 150 / 100 taken first would be 1.
int GameSettings::TimeLimit(int written) { return RelaxedClock() ? written * RELAXED_PERCENT / 100 : written; }
