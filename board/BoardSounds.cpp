#include "BoardSounds.h"

#include <utility>

namespace {
std::vector<std::string> played;
}

// The audio manager is not part of the game yet; until it is, a sound is only recorded.
void BoardSounds::Play(std::string_view clipName) { played.emplace_back(clipName); }

std::vector<std::string> BoardSounds::TakePlayed() { return std::exchange(played, {}); }
