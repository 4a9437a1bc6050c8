#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "play/ObjectiveController.h"

class GameObject;
class Image;
class Text;
struct Sprite;

// The head-up display of the game scene: level number, the limit left with its label, the stars
// reached and the objective row. The board reaches it through Instance, which may be null.
class HUDController : public Component {
public:
    // Where a collected piece flies when no objective cell shows its id.
    static inline const Vector3 DEFAULT_COLLECT_POSITION = ObjectiveController::DEFAULT_COLLECT_POSITION;

    Text* LevelDisplay = nullptr;
    std::vector<const Sprite*> LimitLabelSprites;  // indexed by limit type
    Image* LimitLabel = nullptr;
    Text* LimitCounter = nullptr;
    ObjectiveController* objectiveController = nullptr;
    int currentStarCount = 0;
    std::vector<GameObject*> Stars;  // inactive until reached

    static Ref<HUDController> Instance;

    void InitStatus();
    void InitLimit();
    void InitObjectives();
    void RefreshHUD();
    void RefreshObjective();
    void UpdateStarDisplay();
    Vector3 GetObjectiveCollectPos(int id) const;

    // Minutes and seconds, each at least two digits: 75 is "01:15".
    static std::string ConvertCountToTime(int count);

protected:
    void OnEnable() override;

private:
    int limitType = 0;
};
