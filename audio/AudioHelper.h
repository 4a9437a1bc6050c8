#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

class GameObject;

// Sound objects and music objects. A sound object plays its clip once and removes itself; a music
// object is kept across scene loads, loops, and fades in and out with its fade clip.
class AudioHelper {
public:
    static std::vector<float> audioVolumes;  // the volumes DisableAllAudio took away

    static void CreatePlayAudioObject(std::shared_ptr<const AudioClip> aClip);
    static void CreatePlayAudioObject(std::shared_ptr<const AudioClip> aClip, float vol);
    static void CreatePlayAudioObject(std::shared_ptr<const AudioClip> aClip, float vol, const std::string& objName);

    static GameObject* CreateGetFadeAudioObject(std::shared_ptr<const AudioClip> aClip);
    static GameObject* CreateGetFadeAudioObject(std::shared_ptr<const AudioClip> aClip, bool dLoop);
    static GameObject* CreateGetFadeAudioObject(std::shared_ptr<const AudioClip> aClip, bool dLoop,
                                                std::shared_ptr<const AnimationClip> fadeClip);
    static GameObject* CreateGetFadeAudioObject(std::shared_ptr<const AudioClip> aClip, bool dLoop,
                                                std::shared_ptr<const AnimationClip> fadeClip, const std::string& objName);

    // Start it on a component of the caller. A positive speed fades in (the ramp runs on by
    // itself); a negative one fades out and then destroys the object.
    static Routine FadeAudioObject(Ref<GameObject> aObject, float fadeSpeed);

    static void SetAudioEnable(bool enable);
    static void SetAudioSfxEnable(bool enable);
    static void DisableAllAudio();
    static void EnableAllAudio();
};
