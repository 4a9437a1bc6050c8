/*
 * Registers the console command whose handler checks its arguments, then drives a BotPlayer over
 * the loaded game scene. A move count plays at most that many turns and answers with the moves and
 * frames; otherwise whole attempts are played, repeated under `win`, and the last one is reported.
 */
#include "BotCommand.h"

#include <string>

#include "BotPlayer.h"
#include "engine/automation/Console.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "scenes/GameSceneBoard.h"

namespace {
using Json = Console::Json;

bool InGame() {
    Scene* scene = SceneManager::activeScene();
    return scene && scene->name() == GAME_SCENE;
}

Json BotPlay(const Console::Args& args) {
    BotPlayer::Policy policy = BotPlayer::Policy::Greedy;
    int moves = -1;
    bool untilWin = false;
    // Words may come in any order and a later one overrides: `5 end` leaves moves at -1. A move
    // count outranks `win`, because its branch returns first.
    for (const std::string& arg : args) {
        if (BotPlayer::ParsePolicy(arg, policy)) continue;
        if (arg == "win") untilWin = true;
        else if (arg == "end") moves = -1;
        else if (!Console::ParseInt(arg, moves) || moves < 1)
            return Console::Error("usage: botplay [greedy|random|human] [MOVES|end|win]");
    }
    if (!InGame()) return Console::Error("the game scene is not loaded");

    // The bot's own choices are seeded apart from the game's generator, which it leaves alone.
    BotPlayer bot(policy, BotPlayer::DEFAULT_THINK_SECONDS, 1);
    if (moves > 0) {
        int played = 0;
        while (played < moves && bot.WaitForTurn(BotPlayer::MAX_FRAMES) && bot.PlayMove()) ++played;
        return {{"ok", true}, {"moves", played}, {"frames", bot.framesRun()}};
    }
    BotPlayer::Attempt attempt;
    int tries = 0;
    for (;;) {
        ++tries;
        attempt = bot.PlayToEnd();
        // An attempt that did not end stops the retries too.
        if (!untilWin || attempt.won || !attempt.ended || tries >= BOTPLAY_MAX_TRIES) break;
        // The player tries again, as the popup's restart does.
        SceneManager::LoadScene(GAME_SCENE);
        SceneManager::ApplyPendingLoad();
    }
    return {{"ok", true},    {"moves", attempt.moves}, {"ended", attempt.ended},
            {"won", attempt.won}, {"score", attempt.score}, {"tries", tries}};
}
}

void RegisterBotCommand() { Console::Register("botplay", BotPlay); }
