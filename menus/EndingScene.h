#pragma once

#include <string>
#include <vector>

#include "engine/objects/Component.h"

class Text;

// The closing screen after the first win of the last level: every level linked, the stars won of
// all there are, the levels still short of three stars, and the way back to the map.
class EndingScene : public Component {
public:
    static inline const char* const SCENE_NAME = "Ending";
    static constexpr int LAST_LEVEL = 120;
    static constexpr int MOST_LISTED = 12;  // more levels than this short of three stars are counted

    // Filled by the layout.
    Text* StarsText = nullptr;
    Text* ShortText = nullptr;
    Text* ShortList = nullptr;

    // Whether the ending is still to come after a win of the last level.
    static bool Due();
    static int TotalStars();
    static std::vector<int> LevelsShortOfThreeStars();
    // "4, 9, 17", or the first MOST_LISTED and how many more.
    static std::string ListOf(const std::vector<int>& levels);
    // The map's line for a finished game; empty before the last level is won.
    static std::string FinishedLine();

    void BackToMap();

protected:
    void Start() override;
    void Update() override;
};
