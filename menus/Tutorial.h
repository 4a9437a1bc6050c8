#pragma once

#include <vector>

#include "engine/objects/Component.h"

class Image;
struct Sprite;

// The tutorial's pages, one picture at a time. The page stays where it was when the tutorial is
// closed and opened again.
class Tutorial : public Component {
public:
    std::vector<const Sprite*> sprites;
    Image* image = nullptr;
    int i = 0;

    void Next();
    void Back();
    void SetImage();
    void Close();
};
