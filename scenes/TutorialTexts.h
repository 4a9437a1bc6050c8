#pragma once

#include <vector>

class GameObject;

namespace TutorialTexts {
// The words of each tutorial page, laid over its picture (a widget showing the 360 × 440 page
// art) as labels, so that they are read in the player's language: one group per page, the first
// active.
std::vector<GameObject*> Build(GameObject* page);
}
