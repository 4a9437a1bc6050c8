#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "support/BoardSceneTest.h"

namespace {

int SoakCycles() {
    if (const char* count = std::getenv("CHAINLINGS_SOAK_CYCLES")) return std::atoi(count);
#if defined(__SANITIZE_ADDRESS__)
    return 10000;
#else
    return 400;
#endif
}

// Every cell code a map can hold, and the pieces only the refill makes.
std::string RandomCell() {
    const int roll = Random::Range(0, 100);
    if (roll < 6) return "##";
    if (roll < 12) return "~~";
    if (roll < 20) return "7" + std::to_string(Random::Range(1, 4));
    if (roll < 25) return "5" + std::to_string(Random::Range(0, 5));
    if (roll < 30) return "6" + std::to_string(Random::Range(0, 5));
    if (roll < 33) return "8" + std::to_string(Random::Range(0, 5));
    if (roll < 40) return std::to_string(Random::Range(2, 5)) + std::to_string(Random::Range(0, 5));
    if (roll < 45) return "..";
    return "1" + std::to_string(Random::Range(0, 5));
}

void CountPieces(const GameObject& object, int& count) {
    if (object.GetComponent<MonsterController>()) ++count;
    for (const auto& child : object.children()) CountPieces(*child, count);
}

class BoardSoak : public BoardSceneTest {
protected:
    int PieceObjects() {
        int count = 0;
        for (const auto& root : boardObject->scene()->roots()) CountPieces(*root, count);
        return count;
    }

    bool splashOnly = false;

    void RandomBoard() {
        std::vector<std::string> rows;
        for (int r = 0; r < 8; ++r) {
            std::string line;
            for (int c = 0; c < 6; ++c) line += (c ? " " : "") + RandomCell();
            rows.push_back(line);
        }
        SetBoard(rows);
        map->ColorNumber = Random::Range(3, 6);
        map->PrepareEgpool(Random::Range(0, 12));
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c)
                if (At(r, c) && At(r, c)->ObjectID() == MonsterController::KIND_EGG) ++map->currentEggCount;
        // Half the boards want nothing: every kill splashes and no piece is ever in flight.
        splashOnly = Random::Range(0, 2) == 0;
        std::vector<int> objectives(9);
        for (int& count : objectives) count = splashOnly ? 0 : Random::Range(0, 2);
        // A score out of reach keeps the level undecided, so every cycle hands the board back.
        objectives[5] = std::numeric_limits<int>::max();
        stat->SetLimit({GameStat::LIMIT_MOVES, 1000000, 0, 0, 0});
        stat->SetObjective(objectives);
    }

    // Kills a few pieces the way a released chain does: all marked first, then one by one.
    void KillSome() {
        std::vector<MonsterController*> chain;
        for (int i = Random::Range(1, 6); i > 0; --i) {
            MonsterController* piece = At(Random::Range(0, 8), Random::Range(0, 6));
            if (piece) chain.push_back(piece);
        }
        for (MonsterController* piece : chain) piece->MarkedToKill = true;
        for (MonsterController* piece : chain) map->KillMonsterAt(piece->_positionX, piece->_positionY, -1);
    }

    void Settle() {
        gameplay->SetIsOnProcess(true);
        gameplay->StartCoroutine(map->DropObjectsToBottom());
        int frames = 0;
        while (gameplay->IsOnProcess() && frames < 2000) Frames(1), ++frames;
        ASSERT_FALSE(gameplay->IsOnProcess()) << "the board never settled";
        // Lets every flight reach its objective and every effect end.
        Frames(6);
    }

    void ExpectSettled() {
        ExpectConsistent();
        std::set<GameObject*> onBoard;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c)
                if (MonsterController* piece = At(r, c)) {
                    onBoard.insert(&piece->gameObject());
                    ASSERT_EQ(piece->transform().localPosition(), MapController::CellCentre(r, c));
                }
        for (const auto& idle : pool->MonsterPoolList) {
            ASSERT_TRUE(idle) << "a pooled piece was destroyed";
            ASSERT_FALSE(idle->activeSelf());
            ASSERT_EQ(onBoard.count(idle.get()), 0u) << "a piece both idle and on the board";
        }
        ASSERT_EQ(int(onBoard.size() + pool->MonsterPoolList.size()), PieceObjects())
            << "a piece neither on the board nor idle";
    }
};

TEST_F(BoardSoak, SeededKillFallRefillCyclesKeepTheBoardWhole) {
    // Game time runs 30 times faster than frames: a cycle takes a handful of frames.
    Time::SetTimeScale(30);
    const int cycles = SoakCycles();
    int warmPieces = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        if (cycle % 50 == 0) RandomBoard();
        KillSome();
        Settle();
        ExpectSettled();
        // With nothing in flight the pool serves every refill from what the kills gave back.
        if (cycle % 50 == 0) warmPieces = PieceObjects();
        if (splashOnly) {
            ASSERT_EQ(PieceObjects(), warmPieces) << "the pool grew after warm-up, cycle " << cycle;
        }
        // Pieces are only made when the board and the flights need more than ever before: never
        // more than a board's worth on the board and another in the air.
        ASSERT_LE(PieceObjects(), 2 * MapController::MAP_WIDTH * MapController::MAP_HEIGHT) << "cycle " << cycle;
        if (HasFatalFailure()) {
            ADD_FAILURE() << "cycle " << cycle;
            return;
        }
    }
}

TEST_F(BoardSoak, ASeedReproducesTheGame) {
    Time::SetTimeScale(30);
    std::vector<std::string> first;
    int firstScore = 0;
    for (int run = 0; run < 2; ++run) {
        Random::InitState(7);
        RandomBoard();
        const int scoreBefore = Score();
        for (int cycle = 0; cycle < 30; ++cycle) {
            KillSome();
            Settle();
        }
        if (run == 0) {
            first = Board();
            firstScore = Score() - scoreBefore;
        } else {
            EXPECT_EQ(Board(), first);
            EXPECT_EQ(Score() - scoreBefore, firstScore);
        }
    }
}

}  // namespace
