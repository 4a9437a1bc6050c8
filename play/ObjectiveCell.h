#pragma once

#include <vector>

#include "engine/objects/Component.h"

class Image;
class Text;
struct Sprite;

// One objective in a row: its picture, its number and, once final, a passed or failed mark.
// Every widget may be absent; the cell then skips what it would show there.
class ObjectiveCell : public Component {
public:
    Text* info = nullptr;
    Image* infoIcon = nullptr;
    Image* image = nullptr;
    std::vector<const Sprite*> ObjectSprites;  // indexed by objective id
    const Sprite* SpritePassed = nullptr;
    const Sprite* SpriteFailed = nullptr;
    int ObjectiveID = 0;
    bool Finalized = false;

    void InitCell(int num, int id);
    // With split, "num/maxnum".
    void SetNumber(int num, bool split, int maxnum);
    void SetFinalState(bool state, bool hidenumber);
};
