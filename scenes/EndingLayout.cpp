/*
 * Assembles the closing screen in code: a controller object first, then a canvas holding one panel
 * of pictures, labels and a button. Labels that depend on the player's results start empty and are
 * handed to the controller component, which also answers the button's click. Nothing is created
 * until the scene manager runs the registered callback.
 */
#include "EndingLayout.h"

#include "LayoutWidgets.h"
#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/EndingScene.h"

namespace {
using W = LayoutWidgets;

void Build() {
    SpriteAtlas::Load("ui");
    SpriteAtlas::Load("board");
    W::Camera();
    W::Backdrop("home_bg");
    GameObject* controller = GameObject::Create("EndingController");
    auto* ending = controller->AddComponent<EndingScene>();

    GameObject* canvas = W::Canvas("EndingCanvas", W::MENU_PLANE);
    GameObject* panel = W::Panel(canvas, "EndingPanel", {440, 600}, Catalogue::Text("ALL LINKED!"));
    const char* const MONSTERS[] = {"monster_blue", "monster_green", "monster_purple", "monster_red", "monster_yellow"};
    // Offsets count from the middle monster: i = 0 gives x = -140, i = 2 gives 0 and i = 4 gives
    // 140, which keeps the row centred. The bound must equal the length of MONSTERS.
    for (int i = 0; i < 5; ++i)
        W::AddImage(W::Centred(panel, "Monster" + std::to_string(i + 1), {float(i - 2) * 70, 160}, {60, 60}), MONSTERS[i]);
    W::AddLabel(W::Centred(panel, "Text", {0, 84}, {360, 64}), Catalogue::Text("You have linked every level of Chainlings."), 22,
                W::INK);
    W::AddImage(W::Centred(panel, "StarIcon", {-110, 22}, {56, 56}), "star_big_on");
    ending->StarsText = W::AddLabel(W::Centred(panel, "StarsText", {30, 22}, {230, 50}), "", 30, W::INK);
    ending->ShortText = W::AddLabel(W::Centred(panel, "ShortText", {0, -44}, {360, 56}), "", 20, W::INK);
    ending->ShortList = W::AddLabel(W::Centred(panel, "ShortList", {0, -126}, {360, 96}), "", 20, W::INK);
    W::WideButton(panel, "MapButton", "button_green", Catalogue::Text("MAP"), {0, -236}, {200, 70}, "BackToMap",
                  [ending] { ending->BackToMap(); });
}
}

void RegisterEndingScene() { SceneManager::RegisterScene(EndingScene::SCENE_NAME, [](Scene&) { Build(); }); }
