#pragma once

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/objects/Component.h"

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Holds the game's clips and its two music objects. The first one to start is kept for the whole
// run; a copy in a later scene stays as it is and is not used.
class AudioManager : public Component {
public:
    static Ref<AudioManager> instance;
    AudioClipRef menuMusic;
    static Ref<GameObject> globalMenuMusic;
    AudioClipRef gameMusic;
    static Ref<GameObject> globalGameMusic;
    std::shared_ptr<const AnimationClip> fadeClip;  // raises a source's volume from 0 to 1
    AudioClipRef sfxButton;
    AudioClipRef sfxBomb;
    AudioClipRef sfxBlast;
    AudioClipRef sfxBlitz;
    AudioClipRef sfxConnect;
    AudioClipRef sfxEggCollect;
    AudioClipRef sfxIce;
    AudioClipRef sfxReadyGo;
    AudioClipRef sfxNoMoreMove;
    AudioClipRef sfxPass;
    AudioClipRef sfxVictory;
    AudioClipRef sfxFailed;

    static AudioManager* GetInstance();

protected:
    void Start() override;
};
