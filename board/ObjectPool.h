#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Template.h"

class GameObject;
class Transform;

// Hands out and takes back pieces, effect holders and connecting lines, so play makes no new
// objects once warm. A pooled object is recognised by its name, which is its template's.
class ObjectPool : public Component {
public:
    // Where an idle effect holder waits, far off the board.
    static inline const Vector3 PARKING_POSITION{9999, 9999, 0};

    std::vector<Ref<GameObject>> AnimEffectList;
    std::vector<Ref<GameObject>> MonsterPoolList;
    std::vector<Ref<GameObject>> ConnectLinePoolList;
    Template AnimEffectPrefab;
    Template MonsterPrefab;
    Template ConnectLinePrefab;
    Template DirtPrefab;  // never pooled
    Transform* Holder = nullptr;

    static Ref<ObjectPool> Instance;

    // An active object, reused when the list has one, else made new (no parent).
    GameObject* GetMonster();
    GameObject* GetEffectHolder();
    GameObject* GetConnectLine();
    // Takes back anything the pool made; destroys anything else.
    void ReturnObjectToPool(GameObject* obj);
    void InitPool() {}

protected:
    void Awake() override;

private:
    GameObject* Take(std::vector<Ref<GameObject>>& list, const Template& prototype, bool isMonster);
};
