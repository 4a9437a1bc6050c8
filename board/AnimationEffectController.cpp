#include "AnimationEffectController.h"

#include "ObjectPool.h"
#include "engine/objects/GameObject.h"

// Exposed by name, so the event reaches it from whichever clip player the object plays it on.
AnimationEffectController::AnimationEffectController() { ExposeOperation("StoreToObjectPool", [this] { StoreToObjectPool(); }); }

void AnimationEffectController::StoreToObjectPool() {
    if (ObjectPool* pool = ObjectPool::Instance) pool->ReturnObjectToPool(&gameObject());
}
