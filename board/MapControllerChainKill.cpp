/*
 * Carries out kills on the live board by handing KillRules an adapter, LiveBoard, through which
 * the rules read and change pieces and report what fired, chipped or died. A single kill enters
 * through KillMonsterAt; a drawn chain goes through BeginChainKill and then repeated
 * KillNextMember calls. Each call builds a fresh LiveBoard, so whatever must last between steps
 * lives in the ChainKill, the pieces and MonsterArray.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "board/KillRules.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "play/GameStat.h"
#include "play/HUDController.h"

static_assert(KillReach::ROWS == MapController::MAP_HEIGHT && KillReach::COLS == MapController::MAP_WIDTH,
              "a kill reaches cells of this board");

namespace {

// A one-shot effect at a world position; the holder puts itself back when its animation ends.
void PlayEffect(Vector3 worldPosition, const std::string& state) {
    // A missing pool or holder costs only the picture; the kill itself goes on.
    if (!ObjectPool::Instance) return;
    GameObject* holder = ObjectPool::Instance->GetEffectHolder();
    if (!holder) return;
    holder->transform().SetPosition(worldPosition);
    holder->SetActive(true);
    if (auto* animator = holder->GetComponent<Animator>()) animator->Play(state);
}

// The game's own board under the kill rules: its pieces are seen and heard as they fire, chip
// and die, and a dead piece scores, flies to its objective and leaves its cell.
class LiveBoard {
public:
    using Piece = MonsterController*;
    explicit LiveBoard(MapController& m) : map(m) {}

    // Indexes unchecked, so the rules may ask only for cells on the board; the size check at the
    // top keeps their limits equal to the grid's.
    Piece At(int row, int col) const { return map.MonsterArray[std::size_t(row)][std::size_t(col)]; }
    static int Kind(Piece piece) { return piece->ObjectID(); }
    static int Colour(Piece piece) { return piece->ObjectColor(); }
    static int Points(Piece piece) { return piece->PointSeed; }
    static bool Marked(Piece piece) { return piece->MarkedToKill; }
    static void SetColour(Piece piece, int colour) { piece->SetObjectColor(colour); }
    static void SetPoints(Piece piece, int points) { piece->PointSeed = points; }
    // The mark stays on the piece until InitObject resets it or FillObjects clears it on the
    // pieces that survived.
    static void Mark(Piece piece) { piece->MarkedToKill = true; }

    static void Fired(Piece piece, int, int) {
        const Vector3 worldPosition = piece->transform().position();
        switch (piece->ObjectID()) {
        case MonsterController::KIND_BOMB:
            PlayEffect(worldPosition, "BombBlast");
            GameSounds::Play("sfxBomb");
            break;
        case MonsterController::KIND_H_BLITZ:
            // Only the height is taken from the piece, so the effect plays at x = 0 whichever
            // column fired; the vertical blitz does the same with x.
            PlayEffect({0, worldPosition.y, 0}, "BlitzHExecute");
            GameSounds::Play("sfxBlitz");
            break;
        case MonsterController::KIND_V_BLITZ:
            PlayEffect({worldPosition.x, 0, 0}, "BlitzVExecute");
            GameSounds::Play("sfxBlitz");
            break;
        default: break;
        }
    }
    // The block shows its hits left.
    static void Chipped(Piece piece, int hitsLeft) {
        // InitObject with KEEP redraws from the stored colour, so the new count must already be
        // there. It also resets the points and clears the kill mark.
        if (hitsLeft >= 0) piece->InitObject(MonsterController::KEEP, MonsterController::KEEP);
    }
    static void ChipHeard() { GameSounds::Play("sfxIce"); }

    void Died(Piece victim, int row, int col) {
        if (GameStat::Instance) GameStat::Instance->AddResource(GameStat::MonsterType::SCORE, victim->PointSeed);
        if (HUDController::Instance) HUDController::Instance->RefreshObjective();
        // Bombs, blitzes and shovels give -1 and so are never collected; a monster of colour 2
        // gives resource 2, which flies off only if the level still needs it.
        const int objective = MonsterController::CollectedResource(victim->ObjectID(), victim->ObjectColor());
        const bool collected = objective >= 0 && GameStat::Instance && GameStat::Instance->DoNeedResource(objective);
        // The cell is read again after the score and HUD calls, and an empty one ends the work
        // here.
        Piece still = At(row, col);
        if (!still) return;
        Vector3 collectPos = HUDController::DEFAULT_COLLECT_POSITION;
        if (collected && map.hudController) collectPos = map.hudController->GetObjectiveCollectPos(objective);
        still->OnKilled(collected, collectPos);
        // A null cell is what the fall and the refill take as a gap, so a collected piece gives up
        // its place while it is still flying.
        map.MonsterArray[std::size_t(row)][std::size_t(col)] = nullptr;
    }

private:
    MapController& map;
};

}  // namespace

// The cell must be on the board but may be empty. A forcePointSeed of -1 keeps the piece's own
// points; any other value is written before the kill, because Died scores PointSeed.
void MapController::KillMonsterAt(int row, int col, int forcePointSeed) {
    MonsterController* victim = MonsterArray[std::size_t(row)][std::size_t(col)];
    if (!victim) return;
    if (forcePointSeed != -1) victim->PointSeed = forcePointSeed;
    LiveBoard board(*this);
    KillRules::Kill(board, row, col);
}

// The caller keeps the returned state and passes it to KillNextMember for each step.
KillRules::ChainKill MapController::BeginChainKill(std::vector<KillReach::Cell> members) {
    LiveBoard board(*this);
    return KillRules::ChainKill(board, std::move(members));
}

bool MapController::KillNextMember(KillRules::ChainKill& chain) {
    LiveBoard board(*this);
    if (chain.Next(board)) return true;
    // Runs on every call that finds the chain finished, so callers should stop at the first false.
    if (chainKilled) chainKilled();
    return false;
}
