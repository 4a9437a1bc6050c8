#pragma once

class AnimationPlayer;

// The engine's animation phase: after routines, before drawing, every playing clip on an active
// object advances by the frame's scaled time; while any plays, the frame is redrawn.
class AnimationSystem {
public:
    static void AdvanceAll();

private:
    friend class AnimationPlayer;
    // The first player made hooks the phase into the engine.
    static void Register(AnimationPlayer& player);
    static void Unregister(AnimationPlayer& player);
};
