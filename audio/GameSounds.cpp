/*
 * Turns a clip name into a one-shot sound: Play notes the name, looks it up in a fixed table and
 * hands the live manager's clip to AudioHelper.
 */
#include "audio/GameSounds.h"

#include <utility>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "engine/core/Log.h"

namespace {
std::vector<std::string> played;

// Points to a field, not to a clip, so the clip is read from the live manager at the moment of
// playing.
struct Named {
    const char* name;
    AudioClipRef AudioManager::*clip;
};
const Named GAME_CLIPS[] = {
    {"sfxButton", &AudioManager::sfxButton},         {"sfxBomb", &AudioManager::sfxBomb},
    {"sfxBlast", &AudioManager::sfxBlast},           {"sfxBlitz", &AudioManager::sfxBlitz},
    {"sfxConnect", &AudioManager::sfxConnect},       {"sfxEggCollect", &AudioManager::sfxEggCollect},
    {"sfxIce", &AudioManager::sfxIce},               {"sfxReadyGo", &AudioManager::sfxReadyGo},
    {"sfxNoMoreMove", &AudioManager::sfxNoMoreMove}, {"sfxPass", &AudioManager::sfxPass},
    {"sfxVictory", &AudioManager::sfxVictory},       {"sfxFailed", &AudioManager::sfxFailed},
};
}

void GameSounds::Play(std::string_view clipName) {
    // Noted before any check, so TakePlayed also reports names that found no manager or no clip.
    played.emplace_back(clipName);
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    for (const Named& n : GAME_CLIPS)
        if (clipName == n.name) {
            AudioHelper::CreatePlayAudioObject(audio->*n.clip, 1.0f);
            return;
        }
    Log::Warning("No sound effect is named " + std::string(clipName));
}

std::vector<std::string> GameSounds::TakePlayed() { return std::exchange(played, {}); }
