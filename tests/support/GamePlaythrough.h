#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "progress/Replay.h"
#include "support/EngineTest.h"

class MapController;
class ReplayPlayer;

// The whole game scene in the test's process, played through the real input by a player that
// drags the chain search's best chain for the level. Progress and replays go to a fresh folder.
class GamePlaythrough : public EngineTest {
public:
    using Cell = std::pair<int, int>;
    // The best chain for the level's objectives; empty when the board has none.
    static std::vector<Cell> BestChain(const MapController& map);

protected:
    void SetUp() override;
    void TearDown() override;

    void Open(int level, std::uint32_t seed);
    // Plays chains until the level is decided, resting `idleFrames` of play after each (time
    // levels: the clock runs), then runs on until the ending popup shows; false when the level
    // never ended. `beforeEachChain`, when given, runs before each chain is looked for.
    bool PlayToTheEnd(int idleFrames, int maxChains = 200, const std::function<void()>& beforeEachChain = {});
    // How PlayToTheEnd builds each chain: one drag, or (tap to link) a tap on each piece and a
    // last tap on its end to release it.
    bool byTaps = false;
    // Twelve pieces of `colour` along the top two rows, then the drag that chains them all.
    static void DragTwelve(int colour);
    // Frames until the victory or failure popup shows, at most `limit`.
    int FramesUntilPopup(int limit = 60 * 200);
    // Plays the replay in a new game scene until it has played out.
    ReplayPlayer* Watch(const Replay& replay);

    template <class T>
    static T* InScene() {
        for (const auto& root : SceneManager::activeScene()->roots())
            if (auto* found = root->GetComponentInChildren<T>()) return found;
        return nullptr;
    }

    std::filesystem::path folder;
};
