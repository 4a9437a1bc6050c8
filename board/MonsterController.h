#pragma once

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

class Animation;
class GameObject;
class MovingQueue;
class SpriteRenderer;
class TextMesh;

// A piece in a board cell: its kind, colour, picture, attached effects and death.
class MonsterController : public Component {
public:
    static constexpr int KIND_UNSET = 0;
    static constexpr int KIND_MONSTER = 1;
    static constexpr int KIND_BOMB = 2;
    static constexpr int KIND_H_BLITZ = 3;
    static constexpr int KIND_V_BLITZ = 4;
    static constexpr int KIND_MINERAL = 5;
    static constexpr int KIND_SHOVEL = 6;
    static constexpr int KIND_ICE = 7;
    static constexpr int KIND_EGG = 8;
    // Passed to InitObject to keep the current kind or colour.
    static constexpr int KEEP = -1;
    static constexpr int BASE_POINTS = 100;
    // Seconds of flight per unit of distance to the objective.
    static constexpr float FLIGHT_SECONDS_PER_UNIT = 0.15f;
    // A flying piece travels this far beyond the camera, so it passes in front of the board.
    static constexpr float FLIGHT_DEPTH_FROM_CAMERA = 4;

    TextMesh* DebugText = nullptr;
    SpriteRenderer* mainSprite = nullptr;
    Animation* mainSpriteAnimation = nullptr;
    Ref<GameObject> effectController;
    Ref<GameObject> selectedEffectController;
    int _mOID = KIND_UNSET;
    int _mOColor = 0;
    bool _isSelectable = true;
    int _positionX = 0;  // row
    int _positionY = 0;  // column
    bool _isSelected = false;
    bool MarkedToKill = false;
    int PointSeed = 0;
    MovingQueue* _movingQueue = nullptr;

    int ObjectID() const { return _mOID; }
    void SetObjectID(int value) { _mOID = value; }
    int ObjectColor() const { return _mOColor; }
    void SetObjectColor(int value) { _mOColor = value; }
    bool IsSelectable() const { return _isSelectable; }
    void SetIsSelectable(bool value) { _isSelectable = value; }

    // Sets kind and colour (KEEP keeps either), shows the picture, attaches the kind's effects and
    // resets PointSeed, the selection and the kill mark. IsSelectable is the caller's business.
    void InitObject(int oID, int oColor);
    void OnSelected();
    void OnDeselected();
    // The piece's death: a flight to collectPos when collected, else a splash in place.
    void OnKilled(bool collect, Vector3 collectPos);
    // The landing after a fall.
    Routine OnFinishMoving();
    // The arrival of a collected piece at its objective.
    Routine OnFinishKilled();

    // The objective a collected piece of this kind counts for, or -1.
    static int CollectedResource(int kind, int colour);

protected:
    void Awake() override;

private:
    void ShowPicture();
    GameObject* AttachEffectHolder(Vector3 localPosition);
};
