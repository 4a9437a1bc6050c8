#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class GameplayController;
class MapController;
class MonsterController;

// The hint: when the level has waited HINT_WAIT seconds for a touch (running: started, not
// paused, not busy with a chain, not ended), the pieces of the best chain for the level's
// objectives pulse gently until the next touch. It only scales pieces while nobody touches
// them: it draws no random number and changes nothing the game decides.
class HintController : public Component {
public:
    static constexpr float HINT_WAIT = 8;
    static constexpr float PULSE_PERIOD = 1;  // seconds per beat
    static constexpr float PULSE_GROWTH = 0.15f;

    // The home menu's switch: on unless the store says off.
    static bool Enabled();
    static void SetEnabled(bool enabled);

    bool showing() const { return !pulsing.empty(); }
    // The pieces pulsing, in the order the finger would draw them.
    std::vector<MonsterController*> pieces() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show();
    void Hide();

    struct Pulse {
        Ref<MonsterController> piece;
        Vector3 scale;
    };
    GameplayController* gameplay = nullptr;
    MapController* map = nullptr;
    bool enabled = true;
    float waited = 0;
    float beat = 0;
    bool nothingToShow = false;  // waited out, but the board has no chain to hint
    std::vector<Pulse> pulsing;
    bool steady = false;  // reduced motion: no beat
};
