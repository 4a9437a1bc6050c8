#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

class AudioManager;

// Every clip the game plays, made by code when the game starts. The clips exist at once with their
// final lengths and are filled by a worker thread (effects in milliseconds, the music loops in well
// under a second), so the first frame never waits; a source started on a clip still being made
// sounds from the moment it is ready.
class SoundBank {
public:
    // Later calls do nothing.
    static void Load();
    // Null for an unknown name. Names are those of the AudioManager fields.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Every clip made (the game loop is made last).
    static bool isReady();
    static void WaitUntilReady();
    // Fills the manager's clip fields, as the layout of the start-up scene does.
    static void AssignTo(AudioManager& manager);
};
