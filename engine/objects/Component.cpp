/*
 * Connects a component's enabled flag and lifetime with the world's frame lists and the routine
 * scheduler: a change of the flag delivers the matching hook, and destruction takes the component
 * out of both.
 */
#include "engine/objects/Component.h"

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/routines/RoutineScheduler.h"

Component::~Component() {
    RoutineScheduler::StopAll(*this);
    World::Unregister(*this);
}

Transform& Component::transform() const { return owner->transform(); }

bool Component::isActiveAndEnabled() const { return enabledFlag && owner && owner->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (value == enabledFlag) return;
    enabledFlag = value;
    // Before Awake, or while the object is inactive, only the flag changes; World::Wake reads it
    // later and delivers OnEnable if it is set.
    if (!owner->activeInHierarchy() || !awoken) return;
    if (value && !enableDelivered) {
        enableDelivered = true;
        OnEnable();
    } else if (!value && enableDelivered) {
        enableDelivered = false;
        OnDisable();
    }
}

void Component::StartCoroutine(Routine routine) {
    if (!owner || !owner->activeInHierarchy()) {
        Log::Warning("A routine cannot start on \"" + (owner ? owner->name() : std::string("?")) +
                     "\": the object is inactive");
        return;
    }
    RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(*this); }
