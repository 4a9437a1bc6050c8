/*
 * Moves its object in a straight line to a destination, one step per frame, in world or local
 * space. The public calls lead to one coroutine, Tween, with a flag choosing the space. moveTo and
 * moveToLocal first stop what this component is running; tweenTo and tweenToLocal only hand back
 * the routine for the caller to run.
 */
#include "MovingQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/objects/Transform.h"
#include "engine/routines/Waits.h"

void MovingQueue::moveTo(Vector3 destination, float duration, Vector3 manipulate, Routine nextAction) {
    StopAllCoroutines();
    StartCoroutine(tweenTo(destination, duration, manipulate, std::move(nextAction)));
}

void MovingQueue::moveToLocal(Vector3 destination, float duration, Vector3 manipulate, Routine nextAction) {
    StopAllCoroutines();
    StartCoroutine(tweenToLocal(destination, duration, manipulate, std::move(nextAction)));
}

Routine MovingQueue::tweenTo(Vector3 destination, float duration, Vector3 manipulate, Routine nextAction) {
    return Tween(destination, duration, manipulate, std::move(nextAction), false);
}

Routine MovingQueue::tweenToLocal(Vector3 destination, float duration, Vector3 manipulate, Routine nextAction) {
    return Tween(destination, duration, manipulate, std::move(nextAction), true);
}

Vector3 MovingQueue::Where(bool local) const { return local ? transform().localPosition() : transform().position(); }

void MovingQueue::Place(Vector3 at, bool local) {
    if (local) transform().SetLocalPosition(at);
    else transform().SetPosition(at);
}

// The end test looks at the time before this step adds to it, so a move whose last step lands on
// the destination ends one frame later.
Routine MovingQueue::Tween(Vector3 destination, float duration, Vector3 manipulate, Routine nextAction, bool local) {
    float elapsed = 0;
    // Fixed for the whole move: each step is worked out from the start point, so neither rounding
    // nor the bend piles up.
    const Vector3 initial = Where(local);
    for (;;) {
        // A duration of zero or less ends here on the first pass, so the division by duration
        // below is not reached.
        if (Vector3::Distance(Where(local), destination) < SNAP_DISTANCE || elapsed >= duration) {
            // Lands exactly, dropping any bend the last step left.
            Place(destination, local);
            if (nextAction) StartCoroutine(std::move(nextAction));
            co_return;
        }
        float dt = Time::deltaTime();
        elapsed += dt;
        TimeMoved += dt;
        float f = std::clamp(elapsed / duration, 0.0f, 1.0f);
        Vector3 straight = initial + (destination - initial) * f;
        // A triangle wave over the move: 0 at the start, duration / 2 half-way, 0 at the end.
        float half = duration * 0.5f;
        // p is in seconds and is capped at 1 below, so short moves bend less: over 0.6 s it peaks
        // near 0.3 of manipulate, and from 2 s on near the whole of it.
        float p = half - std::fabs(std::fmod(elapsed, 2 * half) - half);
        Place(straight + manipulate * std::clamp(p, 0.0f, 1.0f), local);
        co_await WaitForNextFrame{};
    }
}
