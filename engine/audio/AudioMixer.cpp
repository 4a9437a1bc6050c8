/*
 * Sums the playing voices into one mono float stream, which SDL's audio thread asks for once a
 * device is open. Mix holds the same lock the game takes to change a voice, so a change lands
 * between two buffers and not inside one. The voice list doesn't depend on the device: voices can
 * be added and removed while none is open. The play log is separate from the sound and records
 * names as clips are started, whether or not they are heard.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <deque>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace {
constexpr int DEVICE_BUFFER_FRAMES = 1024;  // about 23 ms: short enough for effects to feel immediate

// Never destroyed: sources in objects that outlive main, and the device thread, may still reach it.
struct MixerState {
    std::mutex mutex;
    std::vector<std::shared_ptr<AudioMixer::Voice>> voices;
};
MixerState& State() {
    static auto* state = new MixerState;
    return *state;
}

// The play log is read by the console; a window run never reads it, so it keeps only the latest.
constexpr std::size_t MAX_PLAYED = 65536;

SDL_AudioDeviceID device = 0;
std::deque<std::string> played;
bool mixedOnce = false;
// Fade gained per sample: 2 seconds at 44100 samples a second are 88200 steps, each about
// 0.0000113.
constexpr float FADE_STEP = 1.0f / (AudioMixer::HEARD_FADE_SECONDS * float(AudioClip::SAMPLE_RATE));

void MixVoice(AudioMixer::Voice& v, float gain, float* out, std::size_t frames) {
    // isReady has to come before samples(): its acquire load pairs with the release store in Fill,
    // so the samples are completely written by the time they are read here.
    if (!v.playing || !v.clip || !v.clip->isReady()) return;
    const std::vector<float>& pcm = v.clip->samples();
    // Without this, an empty looping clip would keep the loop below running forever on runs of
    // zero frames.
    if (pcm.empty()) {
        v.playing = false;
        return;
    }
    // Worked out once per voice and buffer, so a volume set while a buffer is being mixed may be
    // heard only from the next one.
    float g = v.volume * gain * AudioListener::groupVolume(v.group);
    std::size_t i = 0;
    while (i < frames) {
        if (v.position >= pcm.size()) {
            if (!v.loop) {
                v.playing = false;
                return;
            }
            v.position = 0;
        }
        // A run ends at the buffer's end or the clip's, whichever comes first. With 1024 frames
        // wanted and 300 left in a looping clip, this pass mixes 300 and the next starts again
        // from position 0 for the other 724.
        std::size_t run = std::min(frames - i, pcm.size() - v.position);
        if (v.fadeIn < 1) {
            for (std::size_t k = 0; k < run; ++k) {
                out[i + k] += pcm[v.position + k] * g * v.fadeIn;
                v.fadeIn = std::min(1.0f, v.fadeIn + FADE_STEP);
            }
        } else {
            for (std::size_t k = 0; k < run; ++k) out[i + k] += pcm[v.position + k] * g;
        }
        v.position += run;
        i += run;
    }
}

void DeviceCallback(void*, Uint8* stream, int bytes) {
    AudioMixer::Mix(reinterpret_cast<float*>(stream), std::size_t(bytes) / sizeof(float));
}
}

std::shared_ptr<AudioMixer::Voice> AudioMixer::AddVoice() {
    auto voice = std::make_shared<Voice>();
    MixerState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    state.voices.push_back(voice);
    return voice;
}

void AudioMixer::RemoveVoice(const std::shared_ptr<Voice>& voice) {
    MixerState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    state.voices.erase(std::remove(state.voices.begin(), state.voices.end(), voice), state.voices.end());
}

std::unique_lock<std::mutex> AudioMixer::lock() { return std::unique_lock<std::mutex>(State().mutex); }

void AudioMixer::Mix(float* out, std::size_t frames) {
    mixedOnce = true;
    std::fill(out, out + frames, 0.0f);
    float gain = AudioListener::volume();
    {
        MixerState& state = State();
        std::lock_guard<std::mutex> guard(state.mutex);
        for (auto& v : state.voices) MixVoice(*v, gain, out, frames);
    }
    // Clamped only after all voices are summed, so a loud voice can still be offset by another
    // before anything is cut.
    for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool AudioMixer::OpenDevice() {
    // SDL counts subsystem starts, so a second call must not add one: CloseDevice gives back just
    // one.
    if (device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = DEVICE_BUFFER_FRAMES;
    want.callback = DeviceCallback;
    // SDL converts to whatever the device takes, so the mixer always sees this format.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; the callback begins only after this call.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioMixer::CloseDevice() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::hasDevice() { return device != 0; }

void AudioMixer::StartHeard() {
    MixerState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    if (mixedOnce) return;
    for (auto& v : state.voices) {
        if (!v->playing) continue;
        if (v->loop) v->fadeIn = 0;
        else v->playing = false;
    }
}

#ifdef __EMSCRIPTEN__
// The page calls this at the first touch, click or key while the browser still holds sound back.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_audio_gesture() { AudioMixer::StartHeard(); }
#endif

void AudioMixer::NotePlayed(const std::string& clipName) {
    if (played.size() == MAX_PLAYED) played.pop_front();
    played.push_back(clipName);
}

std::vector<std::string> AudioMixer::TakePlayed() {
    std::vector<std::string> taken(played.begin(), played.end());
    played.clear();
    return taken;
}

void AudioMixer::Reset() {
    played.clear();
    mixedOnce = false;
}
