/*
 * Registers a callback that builds the loading screen: camera, backdrop, logo, a caption with
 * moving dots, and a controller on an object of its own.
 */
#include "FakeLoadingLayout.h"

#include "FakeLoadingDots.h"
#include "LayoutWidgets.h"
#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Text.h"
#include "menus/FakeLoadingController.h"

namespace {
using W = LayoutWidgets;
}

void RegisterFakeLoadingScene() {
    SceneManager::RegisterScene(FakeLoadingController::SCENE_NAME, [](Scene&) {
        SpriteAtlas::Load("ui");
        W::Camera();
        W::Backdrop("loading_bg");
        GameObject* canvas = W::Canvas("LoadingCanvas", W::MENU_PLANE);
        W::AddImage(W::Widget(canvas, "Logo", {0.5f, 1}, {0, -190}, {360, 144}), "logo");
        // Left-aligned from a fixed start, so the caption does not shift as the dots change.
        Text* label = W::AddLabel(W::Centred(canvas, "LoadingText", {22, 0}, {220, 60}), Catalogue::Text("LOADING") + ".", 34, W::WHITE,
                                  TextAnchor::MiddleLeft);
        // The component sits on the canvas, not on the label, so the label has to be handed over;
        // its Update returns at once while label is null.
        auto* dots = canvas->AddComponent<FakeLoadingDots>();
        dots->label = label;
        // Stored without the dot the label starts with, because Update appends the dots itself.
        dots->caption = Catalogue::Text("LOADING");
        GameObject::Create("LoadingController")->AddComponent<FakeLoadingController>();
    });
}
