#include "audio/SoundBank.h"

#include <atomic>
#include <functional>
#include <map>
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
struct Bank {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::shared_ptr<AudioClip> menu;
    std::shared_ptr<AudioClip> game;
    std::thread worker;
    std::atomic<bool> stopping{false};

    // A run that ends while the music is being made waits only for the piece in hand.
    ~Bank() {
        stopping = true;
        if (worker.joinable()) worker.join();
    }
};

Bank& TheBank() {
    static Bank bank;
    return bank;
}

struct Job {
    // Copies of the effects, not pointers into their table: at exit the worker may outlive it.
    std::vector<std::pair<SoundEffects::Effect, std::shared_ptr<AudioClip>>> effects;
    std::shared_ptr<AudioClip> menu;
    std::shared_ptr<AudioClip> game;
};

// Effects first (a few milliseconds), then the menu loop the first menu needs, then the game loop.
void MakeAll(Job job, const std::atomic<bool>& stopping) {
    for (auto& [effect, clip] : job.effects) clip->Fill(effect.Make());
    if (!stopping) job.menu->Fill(MusicLoops::Menu());
    if (!stopping) job.game->Fill(MusicLoops::Game());
}
}

void SoundBank::Load() {
    Bank& bank = TheBank();
    if (!bank.clips.empty()) return;
    Job job;
    for (const auto& effect : SoundEffects::All()) {
        auto clip = std::make_shared<AudioClip>(effect.name, effect.frames());
        bank.clips[effect.name] = clip;
        job.effects.emplace_back(effect, clip);
    }
    bank.menu = job.menu = std::make_shared<AudioClip>("menuMusic", MusicLoops::MENU_FRAMES);
    bank.game = job.game = std::make_shared<AudioClip>("gameMusic", MusicLoops::GAME_FRAMES);
    bank.clips["menuMusic"] = bank.menu;
    bank.clips["gameMusic"] = bank.game;
    try {
        // A copy: when the thread cannot start, the job must still be whole for the fallback.
        bank.worker = std::thread(MakeAll, job, std::cref(bank.stopping));
    } catch (const std::system_error& e) {
        Log::Warning(std::string("No worker thread for the sounds, making them now: ") + e.what());
        MakeAll(std::move(job), bank.stopping);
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
