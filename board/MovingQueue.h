#pragma once

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"

// The one tween of every scripted motion: a straight line to a destination over a duration, with
// an optional sideways bend that swells and fades, then an optional follow-up routine started on
// this component. A new move cancels the running one and any follow-up still running.
class MovingQueue : public Component {
public:
    // A move ends this close to its destination, even if time remains.
    static inline const float SNAP_DISTANCE = 0.05f;

    // Seconds of every step of every move; never reset.
    float TimeMoved = 0;

    void moveTo(Vector3 destination, float duration, Vector3 manipulate, Routine nextAction = {});
    void moveToLocal(Vector3 destination, float duration, Vector3 manipulate, Routine nextAction = {});
    Routine tweenTo(Vector3 destination, float duration, Vector3 manipulate, Routine nextAction);
    Routine tweenToLocal(Vector3 destination, float duration, Vector3 manipulate, Routine nextAction);

private:
    Routine Tween(Vector3 destination, float duration, Vector3 manipulate, Routine nextAction, bool local);
    Vector3 Where(bool local) const;
    void Place(Vector3 at, bool local);
};
