#include "audio/SoundBank.h"

#include <atomic>
#include <chrono>
#include <functional>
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

// Everything still to make, one small step at a time: each effect whole (a millisecond or less),
// then each note of the menu loop, then each of the game loop.
class Work {
public:
    using Effects = std::vector<std::pair<SoundEffects::Effect, std::shared_ptr<AudioClip>>>;
    Work(Effects toMake, std::shared_ptr<AudioClip> menuLoop, std::shared_ptr<AudioClip> gameLoop)
        : effects(std::move(toMake)), menuClip(std::move(menuLoop)), gameClip(std::move(gameLoop)) {}

    // False once there is nothing left.
    bool Step() {
        if (nextEffect < effects.size()) {
            auto& [effect, clip] = effects[nextEffect++];
            clip->Fill(effect.Make());
            return true;
        }
        return StepLoop(menu, menuClip, MusicLoops::MenuMaker) || StepLoop(game, gameClip, MusicLoops::GameMaker);
    }

private:
    static bool StepLoop(std::optional<MusicLoops::Maker>& maker, std::shared_ptr<AudioClip>& clip, MusicLoops::Maker (*make)()) {
        if (!clip) return false;
        if (!maker) maker = make();
        if (!maker->done()) {
            maker->Step();
            return true;
        }
        clip->Fill(maker->Take());
        clip.reset();
        maker.reset();
        return true;
    }

    // Copies of the effects, not pointers into their table: at exit the worker may outlive it.
    Effects effects;
    std::size_t nextEffect = 0;
    std::shared_ptr<AudioClip> menuClip, gameClip;
    std::optional<MusicLoops::Maker> menu, game;
};

struct Bank {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::shared_ptr<AudioClip> game;
    // The work is shared by whoever steps it: the worker, or the frames, or a wait.
    std::mutex working;
    std::optional<Work> work;
    std::thread worker;
    bool started = false;
    std::atomic<bool> stopping{false};

    // A run that ends while the music is being made waits only for the step in hand.
    ~Bank() {
        stopping = true;
        if (worker.joinable()) worker.join();
    }

    bool StepOnce() {
        std::lock_guard lock(working);
        if (!work || !work->Step()) {
            work.reset();
            return false;
        }
        return true;
    }
};

Bank& TheBank() {
    static Bank bank;
    return bank;
}

void MakeAll(Bank& bank) {
    while (!bank.stopping && bank.StepOnce()) {
    }
}
}

void SoundBank::Load() {
    Bank& bank = TheBank();
    if (!bank.clips.empty()) return;
    Work::Effects effects;
    for (const auto& effect : SoundEffects::All()) {
        auto clip = std::make_shared<AudioClip>(effect.name, effect.frames());
        bank.clips[effect.name] = clip;
        effects.emplace_back(effect, clip);
    }
    auto menu = std::make_shared<AudioClip>("menuMusic", MusicLoops::MENU_FRAMES);
    bank.game = std::make_shared<AudioClip>("gameMusic", MusicLoops::GAME_FRAMES);
    bank.clips["menuMusic"] = menu;
    bank.clips["gameMusic"] = bank.game;
    bank.work.emplace(std::move(effects), menu, bank.game);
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
    while (bank.StepOnce() && std::chrono::steady_clock::now() < end) {
    }
}

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) {
    Bank& bank = TheBank();
    auto it = bank.clips.find(name);
    return it == bank.clips.end() ? nullptr : it->second;
}

bool SoundBank::isReady() {
    Bank& bank = TheBank();
    return bank.game && bank.game->isReady();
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
