#pragma once

#include <vector>

#include "engine/objects/Component.h"

class GameObject;
class Image;
class Text;
struct Sprite;

// The tutorial's pages, one picture (and its words) at a time. The page stays where it was when the tutorial is
// closed and opened again. When the layout gives them, a count shows "2 / 3" and the back and next
// buttons show only where there is a page to go to.
class Tutorial : public Component {
public:
    std::vector<const Sprite*> sprites;
    Image* image = nullptr;
    int i = 0;
    Text* pageCount = nullptr;
    std::vector<GameObject*> pageWords;  // each page's labels, shown with its picture
    GameObject* backButton = nullptr;
    GameObject* nextButton = nullptr;

    void Next();
    void Back();
    void SetImage();
    void Close();

protected:
    void OnEnable() override;

private:
    void ShowPageControls();
};
