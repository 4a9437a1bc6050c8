#pragma once

#include <vector>

#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"

class Button;

// A group of level buttons on the map. Groups number their buttons in the order they start, each
// in list order, through one counter they share; buttons past the last level are hidden.
class LevelSelectSetup : public Component {
public:
    static constexpr int MAXLEVEL = 120;
    static int BtnCounter;

    std::vector<Button*> ButtonList;

    // A new visit of the map numbers its buttons from 1 again.
    static void ResetAllValue();

protected:
    void Start() override;

private:
    Routine StartLoad();
};
