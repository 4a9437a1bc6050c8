#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

class AudioManager;

// Every clip the game plays, made by code. The clips exist from Load on with their final lengths
// and are filled later, never before the first frame is on screen: by a worker thread where there
// are threads, else a little between frames. A source started on a clip still being made sounds
// from the moment it is ready.
class SoundBank {
public:
    // Makes the empty clips; later calls do nothing.
    static void Load();
    // Starts making the clips; true when a worker does it, false when MakeFor must (no threads).
    // Later calls only answer.
    static bool StartMaking();
    // Without a worker: makes clips for about this long on the calling thread.
    static void MakeFor(double seconds);
    // Null for an unknown name. Names are those of the AudioManager fields.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Every clip made (the game loop is made last).
    static bool isReady();
    // Makes what is left at once (tests, tools).
    static void WaitUntilReady();
    // Fills the manager's clip fields, as the layout of the start-up scene does.
    static void AssignTo(AudioManager& manager);
};
