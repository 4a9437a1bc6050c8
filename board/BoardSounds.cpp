/*
 * Looks a clip name up in a small table and plays the matching AudioManager clip at volume
 * argument 1.0, logging a warning for an unknown name.
 */
#include "BoardSounds.h"

#include <utility>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "engine/core/Log.h"

namespace {
std::vector<std::string> played;

struct Named {
    const char* name;
    AudioClipRef AudioManager::*clip;
};
// Pointers to members, so the clip is read from the current manager at the moment of playing.
const Named BOARD_CLIPS[] = {
    {"sfxBlast", &AudioManager::sfxBlast},           {"sfxBomb", &AudioManager::sfxBomb},
    {"sfxBlitz", &AudioManager::sfxBlitz},           {"sfxIce", &AudioManager::sfxIce},
    {"sfxEggCollect", &AudioManager::sfxEggCollect}, {"sfxNoMoreMove", &AudioManager::sfxNoMoreMove},
    {"sfxConnect", &AudioManager::sfxConnect},
};
}

void BoardSounds::Play(std::string_view clipName) {
    // Recorded first, so names are kept even with no audio manager or no matching clip.
    played.emplace_back(clipName);
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    for (const Named& n : BOARD_CLIPS)
        if (clipName == n.name) {
            AudioHelper::CreatePlayAudioObject(audio->*n.clip, 1.0f);
            return;
        }
    Log::Warning("The board plays no sound named " + std::string(clipName));
}

std::vector<std::string> BoardSounds::TakePlayed() { return std::exchange(played, {}); }
