/*
 * Keeps idle objects in three lists, one per template, and reuses them in the order they came
 * back: Take removes from the front, ReturnObjectToPool adds at the back. Idle objects are
 * inactive and sit under Holder until Take activates them again. Callers must return an object
 * only once per use, since the lists are not searched for duplicates.
 */
#include "ObjectPool.h"

#include "MonsterController.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/SpriteRenderer.h"

Ref<ObjectPool> ObjectPool::Instance;

// The last pool to wake becomes the shared one.
void ObjectPool::Awake() { Instance = this; }

GameObject* ObjectPool::Take(std::vector<Ref<GameObject>>& list, const Template& prototype, bool isMonster) {
    // An entry reads as null only if something destroyed an idle object behind the pool's back.
    std::erase_if(list, [](const Ref<GameObject>& o) { return !o; });
    if (list.empty()) return Instantiate(prototype);
    GameObject* object = list.front();
    if (isMonster) {
        // Undo a spin the piece may have had on its last flight.
        auto* piece = object->GetComponent<MonsterController>();
        if (piece && piece->mainSprite) piece->mainSprite->transform().SetEulerAngles(Vector3::zero());
    }
    list.erase(list.begin());
    object->SetActive(true);
    return object;
}

GameObject* ObjectPool::GetMonster() { return Take(MonsterPoolList, MonsterPrefab, true); }
GameObject* ObjectPool::GetEffectHolder() { return Take(AnimEffectList, AnimEffectPrefab, false); }
GameObject* ObjectPool::GetConnectLine() { return Take(ConnectLinePoolList, ConnectLinePrefab, false); }

void ObjectPool::ReturnObjectToPool(GameObject* obj) {
    if (!obj) return;
    const std::string& name = obj->name();
    if (name == AnimEffectPrefab.name) {
        obj->transform().SetPosition(PARKING_POSITION);
        AnimEffectList.emplace_back(obj);
        obj->SetActive(false);
        obj->transform().SetParent(Holder, false);
    } else if (name == MonsterPrefab.name || name == ConnectLinePrefab.name) {
        (name == MonsterPrefab.name ? MonsterPoolList : ConnectLinePoolList).emplace_back(obj);
        obj->SetActive(false);
        obj->transform().SetParent(Holder, true);
    } else {
        // The name is the only link to a list, so a pooled object renamed while in use is
        // destroyed here instead of kept.
        Destroy(obj);
    }
}
