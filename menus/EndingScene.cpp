/*
 * Sums up the saved progress for the closing screen and tells whether that screen is still due.
 * The static methods read stars and flags from PlayerPrefs and work without an instance. Start
 * marks the ending as seen, then fills whichever labels the layout has bound; Update leaves for
 * the map on Escape, through the loading scene.
 */
#include "menus/EndingScene.h"

#include <algorithm>

#include "engine/core/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "menus/FakeLoadingController.h"
#include "menus/LevelSelectScene.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

namespace {
// HasKey first: reading a missing key would store its default.
int StoredInt(const std::string& key) { return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key, 0) : 0; }
bool StoredBool(const std::string& key) { return PlayerPrefs::HasKey(key) && PlayerPrefs::GetBool(key, false); }
}

bool EndingScene::Due() { return !StoredBool(ProgressKeys::ENDING_SEEN); }

int EndingScene::TotalStars() {
    int total = 0;
    // Levels count from 1, and one without stored stars adds 0. The clamp keeps an odd stored
    // value from bending the sum: a 7 counts as 3 and a -1 as 0, so the total stays within 0 to
    // 360.
    for (int level = 1; level <= LAST_LEVEL; ++level) total += std::clamp(StoredInt(ProgressKeys::LevelStar(level)), 0, 3);
    return total;
}

std::vector<int> EndingScene::LevelsShortOfThreeStars() {
    std::vector<int> levels;
    for (int level = 1; level <= LAST_LEVEL; ++level)
        if (StoredInt(ProgressKeys::LevelStar(level)) < 3) levels.push_back(level);
    return levels;
}

std::string EndingScene::ListOf(const std::vector<int>& levels) {
    std::string list;
    const std::size_t shown = std::min(levels.size(), std::size_t(MOST_LISTED));
    for (std::size_t i = 0; i < shown; ++i) list += (i ? ", " : "") + std::to_string(levels[i]);
    // With 15 levels, 12 are listed and `more` is 3, so the English text ends in "and 3 more". The
    // list built so far becomes argument {0}.
    if (levels.size() > shown) {
        const long more = long(levels.size() - shown);
        list = Catalogue::Format(Catalogue::Text("{0} and {1} more", "{0} and {1} more", more), {list, std::to_string(more)});
    }
    return list;
}

std::string EndingScene::FinishedLine() {
    // The flag read is the unlock of level 121, one past the last, which is no level of its own in
    // the counts above.
    if (!StoredBool(ProgressKeys::LevelUnlocked(LAST_LEVEL + 1))) return "";
    return Catalogue::Format(Catalogue::Text("ALL {0} LEVELS LINKED!"), {std::to_string(LAST_LEVEL)});
}

void EndingScene::Start() {
    // Saved and flushed before the labels are filled, so Due answers false from here on even if
    // the game is closed on this screen.
    PlayerPrefs::SetBool(ProgressKeys::ENDING_SEEN, true);
    PlayerPrefs::Flush();
    const int stars = TotalStars();
    const std::vector<int> left = LevelsShortOfThreeStars();
    Log::Info("The ending: " + std::to_string(stars) + " stars, " + std::to_string(left.size()) +
              " levels short of three");
    if (StarsText)
        StarsText->SetText(Catalogue::Format(Catalogue::Text("{0} of {1} stars"), {std::to_string(stars), std::to_string(3 * LAST_LEVEL)}));
    if (ShortText)
        ShortText->SetText(left.empty() ? Catalogue::Text("Three stars on every level. Nothing is left to win!")
                                        : Catalogue::Format(Catalogue::Text("{0} level still wants three stars:",
                                                                            "{0} levels still want three stars:", long(left.size())),
                                                            {std::to_string(left.size())}));
    // With no level left the list is an empty string, which clears the label.
    if (ShortList) ShortList->SetText(ListOf(left));
}

void EndingScene::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) BackToMap();
}

void EndingScene::BackToMap() { FakeLoadingController::AsyncLoadScene(LevelSelectScene::SCENE_NAME); }
