#include "audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/MusicLoops.h"
#include "audio/SoundEffects.h"
#include "engine/core/Log.h"

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HAS_THREADS = false;
#else
constexpr bool HAS_THREADS = true;
#endif

// A stretch short enough that a step never runs far past a frame's share.
constexpr std::size_t SAMPLES_A_STEP = 1024;

// One clip to make: its sounds are queued when its turn comes and made a stretch at a time.
struct Job {
    std::shared_ptr<AudioClip> clip;
    std::function<Synth()> score;
    std::optional<Synth> synth;

    // False once the clip is made.
    bool Step(std::size_t samples) {
        if (!synth) synth.emplace(score());
        if (!synth->Make(samples)) return true;
        clip->Fill(synth->Take());
        synth.reset();
        return false;
    }
};

// Everything still to make, in the order the scenes want it: the home menu's click and music,
// then the other effects, then the game loop.
class Work {
public:
    void Add(std::shared_ptr<AudioClip> clip, std::function<Synth()> score) {
        jobs.push_back(Job{std::move(clip), std::move(score), std::nullopt});
    }

    // False once there is nothing left.
    bool Step(std::size_t samples) {
        if (jobs.empty()) return false;
        if (!jobs.front().Step(samples)) jobs.erase(jobs.begin());
        return true;
    }

    // What is left of the clip is made before anything else.
    void First(const AudioClip& clip) {
        auto it = std::find_if(jobs.begin(), jobs.end(), [&](const Job& job) { return job.clip.get() == &clip; });
        if (it != jobs.end()) std::rotate(jobs.begin(), it, it + 1);
    }

    // Makes what is left of the clip now.
    void Now(const AudioClip& clip) {
        First(clip);
        if (jobs.empty() || jobs.front().clip.get() != &clip) return;
        while (jobs.front().Step(std::numeric_limits<std::size_t>::max())) {
        }
        jobs.erase(jobs.begin());
    }

private:
    std::vector<Job> jobs;
};

struct Bank {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::vector<std::shared_ptr<AudioClip>> all;
    // The work is shared by whoever steps it: the worker, or the frames, or a scene that needs a clip.
    std::mutex working;
    Work work;
    std::thread worker;
    bool started = false;
    // What a scene waits for (Have), until it is made.
    std::vector<std::shared_ptr<AudioClip>> waitedFor;
    std::atomic<bool> stopping{false};

    // A run that ends while the music is being made waits only for the step in hand.
    ~Bank() {
        stopping = true;
        if (worker.joinable()) worker.join();
    }

    bool StepOnce(std::size_t samples) {
        std::lock_guard lock(working);
        return work.Step(samples);
    }

    void Add(const std::string& name, std::size_t frames, std::function<Synth()> score) {
        auto clip = std::make_shared<AudioClip>(name, frames);
        clips[name] = clip;
        all.push_back(clip);
        work.Add(clip, std::move(score));
    }
};

Bank& TheBank() {
    static Bank bank;
    return bank;
}

void MakeAll(Bank& bank) {
    while (!bank.stopping && bank.StepOnce(std::size_t(1) << 16)) {
    }
}
}

void SoundBank::Load() {
    Bank& bank = TheBank();
    if (!bank.clips.empty()) return;
    // Copies of the effects, not pointers into their table: at exit the worker may outlive it.
    for (const auto& effect : SoundEffects::All()) bank.Add(effect.name, effect.frames(), [effect] { return effect.Score(); });
    bank.Add("menuMusic", MusicLoops::MENU_FRAMES, MusicLoops::MenuScore);
    bank.Add("gameMusic", MusicLoops::GAME_FRAMES, MusicLoops::GameScore);
    // The home menu opens once its music and click are made: they go before the other effects.
    bank.work.First(*bank.clips["menuMusic"]);
    bank.work.First(*bank.clips["sfxButton"]);
}

bool SoundBank::StartMaking() {
    Bank& bank = TheBank();
    if (bank.started) return bank.worker.joinable();
    bank.started = true;
    if (!HAS_THREADS) return false;
    try {
        bank.worker = std::thread(MakeAll, std::ref(bank));
        return true;
    } catch (const std::system_error& e) {
        Log::Warning(std::string("No worker thread for the sounds, making them between frames: ") + e.what());
        return false;
    }
}

void SoundBank::MakeFor(double seconds) {
    Bank& bank = TheBank();
    if (bank.worker.joinable()) return;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (bank.StepOnce(SAMPLES_A_STEP) && std::chrono::steady_clock::now() < end) {
    }
}

bool SoundBank::Have(std::initializer_list<std::string_view> names) {
    Bank& bank = TheBank();
    std::lock_guard lock(bank.working);
    bool made = true;
    // Backwards, so that the first named is made first.
    for (auto at = std::rbegin(names); at != std::rend(names); ++at) {
        auto it = bank.clips.find(*at);
        if (it == bank.clips.end() || it->second->isReady()) continue;
        bank.work.First(*it->second);
        if (std::find(bank.waitedFor.begin(), bank.waitedFor.end(), it->second) == bank.waitedFor.end())
            bank.waitedFor.push_back(it->second);
        made = false;
    }
    return made || bank.worker.joinable();
}

bool SoundBank::waited() {
    Bank& bank = TheBank();
    std::erase_if(bank.waitedFor, [](const auto& clip) { return clip->isReady(); });
    return !bank.waitedFor.empty();
}

void SoundBank::Need(const AudioClip& clip) {
    if (clip.isReady()) return;
    Bank& bank = TheBank();
    std::lock_guard lock(bank.working);
    if (bank.worker.joinable()) bank.work.First(clip);
    else bank.work.Now(clip);
}

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) {
    Bank& bank = TheBank();
    auto it = bank.clips.find(name);
    return it == bank.clips.end() ? nullptr : it->second;
}

bool SoundBank::isReady() {
    Bank& bank = TheBank();
    return !bank.all.empty() && std::all_of(bank.all.begin(), bank.all.end(), [](const auto& clip) { return clip->isReady(); });
}

void SoundBank::WaitUntilReady() {
    Bank& bank = TheBank();
    if (bank.worker.joinable()) bank.worker.join();
    MakeAll(bank);
}

void SoundBank::AssignTo(AudioManager& manager) {
    Load();
    manager.menuMusic = Get("menuMusic");
    manager.gameMusic = Get("gameMusic");
    manager.sfxButton = Get("sfxButton");
    manager.sfxBomb = Get("sfxBomb");
    manager.sfxBlast = Get("sfxBlast");
    manager.sfxBlitz = Get("sfxBlitz");
    manager.sfxConnect = Get("sfxConnect");
    manager.sfxEggCollect = Get("sfxEggCollect");
    manager.sfxIce = Get("sfxIce");
    manager.sfxReadyGo = Get("sfxReadyGo");
    manager.sfxNoMoreMove = Get("sfxNoMoreMove");
    manager.sfxPass = Get("sfxPass");
    manager.sfxVictory = Get("sfxVictory");
    manager.sfxFailed = Get("sfxFailed");
}
