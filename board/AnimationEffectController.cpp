#include "AnimationEffectController.h"

#include "ObjectPool.h"
#include "engine/animation/Animation.h"
#include "engine/objects/GameObject.h"

void AnimationEffectController::Awake() {
    if (auto* animation = GetComponent<Animation>()) animation->OnEvent("StoreToObjectPool", [this] { StoreToObjectPool(); });
}

void AnimationEffectController::StoreToObjectPool() {
    if (ObjectPool* pool = ObjectPool::Instance) pool->ReturnObjectToPool(&gameObject());
}
