/*
 * Holds one piece's kind, colour and attached effects, and carries it from set-up to removal.
 * Pieces come from a pool, so InitObject gives an object its new identity each time it is used.
 * OnKilled then either returns it at once with a splash or sends it flying to its objective, where
 * OnFinishKilled counts it and returns it. MapController decides when these happen and keeps the
 * grid; this class handles the look, the motion and the resource bookkeeping.
 */
#include "MonsterController.h"

#include <cmath>

#include "audio/GameSounds.h"
#include "MapController.h"
#include "MovingQueue.h"
#include "ObjectPool.h"
#include "SpriteManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Waits.h"
#include "play/GameStat.h"
#include "play/HUDController.h"

namespace {
// The negative z of these three puts the effect in front of the picture, the opposite side from
// the selection glow.
const Vector3 BOMB_EFFECT_OFFSET{0.228f, 0.262f, -0.1f};
const Vector3 H_BLITZ_EFFECT_OFFSET{0, 0.044f, -0.1f};
const Vector3 V_BLITZ_EFFECT_OFFSET{0, 0, -0.1f};
// Behind the picture, so the selection glow shows around the mineral.
const Vector3 SELECTED_EFFECT_OFFSET{0, 0, 0.1f};

void PlayState(GameObject* holder, const char* state) {
    if (auto* animator = holder ? holder->GetComponent<Animator>() : nullptr) animator->Play(state);
}
}

// Can be null, so the code that moves a piece tests it first.
void MonsterController::Awake() { _movingQueue = GetComponent<MovingQueue>(); }

// Monster colours double as resource numbers. LiveBoard::Died, OnKilled and OnFinishKilled all ask
// here, so the resource that was needed, launched and landed is the same one.
int MonsterController::CollectedResource(int kind, int colour) {
    switch (kind) {
    case KIND_MONSTER: return colour;
    case KIND_MINERAL: return GameStat::MonsterType::CRYSTAL;
    case KIND_ICE: return GameStat::MonsterType::CANDY;
    case KIND_EGG: return GameStat::MonsterType::EGG;
    default: return -1;
    }
}

void MonsterController::ShowPicture() {
    if (mainSprite) mainSprite->SetSprite(SpriteManager::GetSprite(_mOID, _mOColor, _isSelected));
}

GameObject* MonsterController::AttachEffectHolder(Vector3 localPosition) {
    ObjectPool* pool = ObjectPool::Instance;
    GameObject* holder = pool ? pool->GetEffectHolder() : nullptr;
    if (!holder) return nullptr;
    // Hung on the picture where there is one, so the effect follows the picture's own animations.
    // Whether the holder is active is left to the caller.
    holder->transform().SetParent(mainSprite ? &mainSprite->transform() : &transform(), false);
    holder->transform().SetLocalPosition(localPosition);
    return holder;
}

// KEEP leaves that field alone: an egg is set up with a kind only, and a chipped ice block with
// neither, just to be redrawn. Bombs, blitzes and minerals get new effects on every call, which
// replace the stored pointers, so effectController should have been released by OnKilled before.
void MonsterController::InitObject(int oID, int oColor) {
    if (oID != KEEP) _mOID = oID;
    if (oColor != KEEP) _mOColor = oColor;
    _isSelected = false;
    ShowPicture();

    switch (_mOID) {
    case KIND_BOMB:
    case KIND_H_BLITZ:
    case KIND_V_BLITZ: {
        Vector3 offset = _mOID == KIND_BOMB ? BOMB_EFFECT_OFFSET : _mOID == KIND_H_BLITZ ? H_BLITZ_EFFECT_OFFSET : V_BLITZ_EFFECT_OFFSET;
        const char* state = _mOID == KIND_BOMB ? "BombBurn" : _mOID == KIND_H_BLITZ ? "BlitzH" : "BlitzV";
        effectController = AttachEffectHolder(offset);
        if (effectController) {
            effectController->SetActive(true);
            PlayState(effectController, state);
        }
        break;
    }
    case KIND_MINERAL: {
        ObjectPool* pool = ObjectPool::Instance;
        if (pool && pool->DirtPrefab) {
            // The overlay matches no pool template, so it is destroyed, not pooled, when the mineral dies.
            GameObject* dirt = Instantiate(pool->DirtPrefab, mainSprite ? &mainSprite->transform() : &transform());
            effectController = dirt;
        }
        selectedEffectController = AttachEffectHolder(SELECTED_EFFECT_OFFSET);
        if (selectedEffectController) {
            // Attached now but hidden until OnSelected turns it on.
            selectedEffectController->SetActive(false);
            PlayState(selectedEffectController, "Selected");
        }
        break;
    }
    default: break;
    }

    // A reused object still carries the values of its last use. Points forced by KillMonsterAt
    // have to be set after this.
    PointSeed = BASE_POINTS;
    MarkedToKill = false;
}

void MonsterController::OnSelected() {
    _isSelected = true;
    ShowPicture();
    // Only minerals have the glow; other kinds show selection through the sprite alone.
    if (_mOID == KIND_MINERAL && selectedEffectController) {
        selectedEffectController->SetActive(true);
        PlayState(selectedEffectController, "Selected");
    }
}

void MonsterController::OnDeselected() {
    _isSelected = false;
    ShowPicture();
    if (_mOID == KIND_MINERAL && selectedEffectController) selectedEffectController->SetActive(false);
}

void MonsterController::OnKilled(bool collect, Vector3 collectPos) {
    ObjectPool* pool = ObjectPool::Instance;
    // Released before the piece goes, because the effect is its child and would otherwise travel
    // with it to the pool or the objective.
    if (effectController) {
        if (pool) pool->ReturnObjectToPool(effectController);
        else Destroy(effectController);
        effectController = nullptr;
    }

    if (!collect) {
        // Read before the piece is handed back, so the splash appears where it died.
        Vector3 at = transform().position();
        if (pool) {
            pool->ReturnObjectToPool(&gameObject());
            if (GameObject* splash = pool->GetEffectHolder()) {
                splash->transform().SetPosition(at);
                splash->SetActive(true);
                PlayState(splash, "Splash");
            }
        }
        GameSounds::Play("sfxBlast");
        return;
    }

    Camera* camera = Camera::main();
    // Start and destination share this depth, so the flight stays in one plane at a fixed distance
    // from the camera.
    float z = (camera ? camera->transform().position().z : 0) + FLIGHT_DEPTH_FROM_CAMERA;
    Vector3 from = transform().position();
    transform().SetPosition({from.x, from.y, z});
    Vector3 destination{collectPos.x, collectPos.y, z};
    // Flight time is proportional to this, giving every piece the same speed: 3 units across and 4
    // up make 5 units of travel.
    float distance = std::hypot(destination.x - from.x, destination.y - from.y);
    if (_movingQueue) {
        const int resource = CollectedResource(_mOID, _mOColor);
        // Launch is paired with the Land in OnFinishKilled. It sits inside the queue test because
        // without a queue no arrival would follow to match it.
        if (GameStat* stat = GameStat::Instance; stat && resource >= 0) stat->Launch(resource);
        _movingQueue->moveTo(destination, FLIGHT_SECONDS_PER_UNIT * distance * MapController::FlightScale, Vector3::zero(), OnFinishKilled());
    }
    GameSounds::Play("sfxBlast");
    if (_mOID == KIND_MINERAL && mainSpriteAnimation) mainSpriteAnimation->Play("MonsterSpin");
}

Routine MonsterController::OnFinishKilled() {
    if (ObjectPool* pool = ObjectPool::Instance) pool->ReturnObjectToPool(&gameObject());
    // Worked out again from the kind and colour, so neither may change during the flight or on
    // return to the pool, or Land would name a different resource than Launch.
    int resource = CollectedResource(_mOID, _mOColor);
    if (resource >= 0) {
        if (GameStat* stat = GameStat::Instance) stat->Land(resource);
        if (_mOID == KIND_EGG) GameSounds::Play("sfxEggCollect");
    }
    // Comes after Land so that the display takes in the piece that has just arrived.
    if (HUDController* hud = HUDController::Instance) hud->RefreshObjective();
    co_await WaitForNextFrame{};
}

// Handed to moveToLocal by falls, refills and rerolls alike, so each ends with the same landing
// animation.
Routine MonsterController::OnFinishMoving() {
    if (mainSpriteAnimation) mainSpriteAnimation->Play("MonsterDoneMoving");
    co_await WaitForNextFrame{};
}
