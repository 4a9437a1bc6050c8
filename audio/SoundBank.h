#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

class AudioManager;

// Every clip the game plays, made by code. The clips exist from Load on with their final lengths
// and are filled later, never before the first frame is on screen: by a worker thread where there
// are threads, else a stretch of samples at a time between frames. The home menu's music and
// click come first, then the other effects, then the game loop; a scene that needs a clip sooner
// has it made first.
class SoundBank {
public:
    // Makes the empty clips; later calls do nothing.
    static void Load();
    // Starts making the clips; true when a worker does it, false when MakeFor must (no threads).
    // Later calls only answer.
    static bool StartMaking();
    // Without a worker: makes clips for about this long on the calling thread.
    static void MakeFor(double seconds);
    // True once the clips named are made; those not made yet go first. Where a worker makes them
    // the answer is always true: it is done long before anyone could ask, and a run with threads
    // never waits a frame for its sounds.
    static bool Have(std::initializer_list<std::string_view> names);
    // Whether a scene is waiting for a clip (Have answered false and it is not made yet).
    static bool waited();
    // A scene wants the clip now: between frames what is left of it is made at once; a worker makes
    // it next.
    static void Need(const AudioClip& clip);
    // Null for an unknown name. Names are those of the AudioManager fields.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Every clip made.
    static bool isReady();
    // Makes what is left at once (tests, tools).
    static void WaitUntilReady();
    // Fills the manager's clip fields, as the layout of the start-up scene does.
    static void AssignTo(AudioManager& manager);
};
