/*
 * Finds the topmost collider under a point by gathering those of both scenes afresh on each call,
 * then keeping the best hit in one pass.
 */
#include "engine/physics/Physics2D.h"

#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) {
    std::vector<BoxCollider2D*> colliders;
    for (Scene* scene : {World::activeScene(), &World::keptObjects()}) {
        // With no active scene the kept objects are still searched.
        if (!scene) continue;
        for (const auto& root : scene->roots()) root->GetComponentsInChildren(colliders);
    }
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (BoxCollider2D* c : colliders) {
        if (!c->enabled() || !c->OverlapPoint(world)) continue;
        float z = c->transform().position().z;
        // The first hit wins whatever its z, so bestZ's starting 0 is never compared.
        if (!best || z < bestZ || (z == bestZ && c->creationOrder() > best->creationOrder())) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}
