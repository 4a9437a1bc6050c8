/*
 * Lays out the sprites of four atlases in one grid of square cells, each picture with its name
 * beneath. Both registered scenes share one builder, which gathers the sprites first because their
 * number decides the cell size, and everything else is measured from that. The two scenes differ
 * only in whether clips are attached to the pictures.
 */
#include "Showcase.h"

#include "ShowcaseClipPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
constexpr float WIDTH = 480;
constexpr float HEIGHT = 800;
constexpr float TITLE_HEIGHT = 30;
const char* const ATLASES[] = {"board", "fx", "ui", "ads"};

Text* AddText(GameObject& object, const std::string& content, int size, TextAnchor alignment) {
    auto* text = object.AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetColor(Color::white());
    text->raycastTarget = false;
    return text;
}

// The most columns-by-rows grid of square cells that holds `count` in the area.
int BestColumns(int count, float width, float height) {
    // Tries every column count and keeps the largest cell; on a tie the fewer columns win. Ten
    // sprites in 480 by 770 give cells of 154 with two columns, 160 with three and 120 with four,
    // so three is chosen.
    int best = 1;
    float bestCell = 0;
    for (int cols = 1; cols <= count; ++cols) {
        int rows = (count + cols - 1) / cols;
        float cell = std::min(width / float(cols), height / float(rows));
        if (cell > bestCell) {
            bestCell = cell;
            best = cols;
        }
    }
    return best;
}

void Build(bool playing) {
    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();

    std::vector<const Sprite*> sprites;
    // An atlas that fails to load is passed over, and the rest still show.
    for (const char* atlas : ATLASES)
        if (SpriteAtlas::Load(atlas))
            for (const Sprite* s : SpriteAtlas::SpritesOf(atlas)) sprites.push_back(s);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();

    GameObject* title = GameObject::Create("Title", &canvas->transform());
    title->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -TITLE_HEIGHT / 2}, {WIDTH, TITLE_HEIGHT});
    AddText(*title, sprites.empty() ? "No atlases loaded" : std::to_string(sprites.size()) + " sprites", 16,
            TextAnchor::MiddleCenter);
    // With no sprites the row count below would be 0, and the area's height would be divided by
    // it.
    if (sprites.empty()) return;

    float areaHeight = HEIGHT - TITLE_HEIGHT;
    int count = int(sprites.size());
    int cols = BestColumns(count, WIDTH, areaHeight);
    // Must round rows up just as BestColumns does, or the last row could run off the screen.
    float cell = std::min(WIDTH / float(cols), areaHeight / float((count + cols - 1) / cols));
    // A cell of 60 gives 8.4, so size 8; a cell of 160 gives 22.4, held to 14.
    int labelSize = std::clamp(int(std::lround(cell * 0.14f)), 7, 14);
    float labelHeight = float(labelSize) * 1.3f;

    for (int i = 0; i < count; ++i) {
        const Sprite* s = sprites[std::size_t(i)];
        // With three columns of 160, sprite 7 is in column 1 of row 2: left 160, top 30 + 320 =
        // 350.
        float left = cell * float(i % cols), top = TITLE_HEIGHT + cell * float(i / cols);
        GameObject* item = GameObject::Create(s->name, &canvas->transform());
        auto* rt = item->AddComponent<RectTransform>();
        rt->SetAnchor({0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({cell, cell});
        // `top` counts downwards from the canvas's upper edge, while y grows upwards, hence the
        // minus.
        rt->SetAnchoredPosition({left, -top});

        GameObject* picture = GameObject::Create("Picture", &item->transform());
        // Centred in what the label leaves free, with a small margin so that neighbours don't
        // touch.
        picture->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -(cell - labelHeight) / 2},
                                                      {cell - 4, cell - labelHeight - 2});
        auto* image = picture->AddComponent<Image>();
        image->SetSprite(s);
        image->preserveAspect = true;
        if (playing) ShowcaseClipPlayer::AttachFor(*picture, s->name);

        GameObject* label = GameObject::Create("Label", &item->transform());
        label->AddComponent<RectTransform>()->Place({0.5f, 0}, {0, labelHeight / 2}, {cell, labelHeight});
        Text* name = AddText(*label, s->name, labelSize, TextAnchor::MiddleCenter);
        name->SetWrap(false);
        name->SetBestFit(true);
    }
}
}

void RegisterShowcaseScene() {
    SceneManager::RegisterScene(SHOWCASE_SCENE, [](Scene&) { Build(true); });
    SceneManager::RegisterScene(SHOWCASE_STILL_SCENE, [](Scene&) { Build(false); });
}
