#include "GameSceneLayout.h"

#include <array>
#include <functional>
#include <string>

#include "EffectClips.h"
#include "engine/animation/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/GameSceneController.h"
#include "play/HUDController.h"
#include "play/ObjectiveBanner.h"
#include "play/ObjectiveCell.h"
#include "play/ObjectiveController.h"

namespace {
// Canvases stand this far in front of the camera: the backdrop behind the board, the HUD in
// front of it (pieces flying to their objective pass over it), banners and popups over both.
constexpr float BACKDROP_PLANE = 19;
constexpr float HUD_PLANE = 5;
constexpr float BANNER_PLANE = 3;
constexpr float POPUP_PLANE = 1;

const Color WHITE = Color::white();
const Color INK{0.29f, 0.14f, 0.45f, 1};  // text on the popups' cream
const Color WARNING{0.80f, 0.16f, 0.24f, 1};
const Color DIM{0.05f, 0.02f, 0.12f, 0.62f};
const Color HEART{0.95f, 0.32f, 0.42f, 1};

const char* const OBJECTIVE_SPRITES[] = {"objective_blue",  "objective_green",   "objective_purple",
                                         "objective_red",   "objective_yellow",  "objective_score",
                                         "objective_crystal", "objective_egg",   "objective_candy"};

GameObject* Widget(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    object->AddComponent<RectTransform>()->Place(anchor, position, size);
    return object;
}

// Centred in its parent.
GameObject* Centred(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    return Widget(parent, name, {0.5f, 0.5f}, position, size);
}

Image* AddImage(GameObject* object, const char* sprite, bool raycast = false) {
    auto* image = object->AddComponent<Image>();
    if (sprite) image->SetSprite(SpriteAtlas::Find(sprite));
    image->preserveAspect = true;
    image->raycastTarget = raycast;
    return image;
}

Text* AddLabel(GameObject* object, const std::string& content, int size, Color colour,
               TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* text = object->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(alignment);
    text->raycastTarget = false;
    return text;
}

GameObject* MakeCanvas(const char* name, float plane, int order) {
    GameObject* object = GameObject::Create(name);
    auto* canvas = object->AddComponent<::Canvas>();
    canvas->planeDistance = plane;
    canvas->sortingOrder = order;
    return object;
}

// The object waits folded away in the entrance's first pose until the game plays it.
void AddEntrance(GameObject* object, const char* clip) { EffectClips::AddEntrance(*object->AddComponent<Animation>(), clip); }

Button* AddButton(GameObject* object, const char* sprite, const std::string& operation, std::function<void()> call) {
    auto* image = AddImage(object, sprite, true);
    image->preserveAspect = false;
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick.AddListener(operation, std::move(call));
    return button;
}

// A wide button with a text label.
Button* WideButton(GameObject* parent, const std::string& name, const char* sprite, const std::string& label,
                   Vector2 position, Vector2 size, const std::string& operation, std::function<void()> call) {
    GameObject* object = Centred(parent, name, position, size);
    Button* button = AddButton(object, sprite, operation, std::move(call));
    AddLabel(Centred(object, "Label", {0, 2}, {size.x - 16, size.y - 8}), label, int(size.y * 0.42f), WHITE);
    return button;
}

// A round button with an icon.
Button* RoundButton(GameObject* parent, const std::string& name, const char* icon, Vector2 position, float size,
                    const std::string& operation, std::function<void()> call) {
    GameObject* object = Centred(parent, name, position, {size, size});
    Button* button = AddButton(object, "button_round", operation, std::move(call));
    AddImage(Centred(object, "Icon", {0, 0}, {size * 0.6f, size * 0.6f}), icon);
    return button;
}

struct CellStyle {
    Vector2 size;
    float picture;
    int fontSize;
    Color ink;
};

const CellStyle HUD_CELL{{72, 80}, 44, 20, WHITE};
const CellStyle PANEL_CELL{{84, 96}, 54, 22, INK};

// An objective cell: its picture above its number; the passed or failed mark sits on the
// picture's lower right so it reads with or without the number.
void BuildCell(GameObject& root, const CellStyle& style, float width) {
    root.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {width, style.size.y});
    auto* cell = root.AddComponent<ObjectiveCell>();
    const float top = style.size.y / 2;
    GameObject* picture = Centred(&root, "Image", {0, top - style.picture / 2}, {style.picture, style.picture});
    cell->image = AddImage(picture, nullptr);
    const float numberHeight = float(style.fontSize) * 1.3f;
    GameObject* number = Centred(&root, "Info", {0, -top + numberHeight / 2}, {width, numberHeight});
    cell->info = AddLabel(number, "", style.fontSize, style.ink);
    const float mark = style.picture * 0.6f;
    GameObject* icon = Centred(&root, "InfoIcon", {style.picture / 2 - mark / 4, top - style.picture + mark / 4}, {mark, mark});
    cell->infoIcon = AddImage(icon, "mark_passed");
    icon->SetActive(false);
    for (const char* name : OBJECTIVE_SPRITES) cell->ObjectSprites.push_back(SpriteAtlas::Find(name));
    cell->SpritePassed = SpriteAtlas::Find("mark_passed");
    cell->SpriteFailed = SpriteAtlas::Find("mark_failed");
}

Template CellTemplate(const CellStyle& style) {
    return {"ObjectiveCell", [style](GameObject& root) { BuildCell(root, style, style.size.x); }};
}

// A row of objective cells in `parent`, with its fixed score and egg cells in the row's middle.
ObjectiveController* ObjectiveRow(GameObject* parent, const std::string& name, Vector2 position, float width,
                                  const CellStyle& style) {
    GameObject* row = Centred(parent, name, position, {width, style.size.y});
    auto* controller = row->AddComponent<ObjectiveController>();
    controller->ObjectiveCellParent = row;
    controller->HUDObjectiveCellPrefab = CellTemplate(style);
    controller->startRegion = -width / 2;
    controller->endRegion = width / 2;

    GameObject* score = GameObject::Create("ScoreObjective", &row->transform());
    BuildCell(*score, style, style.size.x * 2.6f);
    controller->ScoreObjective = score->GetComponent<ObjectiveCell>();
    score->SetActive(false);
    GameObject* egg = GameObject::Create("EggObjective", &row->transform());
    BuildCell(*egg, style, style.size.x);
    controller->EggObjective = egg->GetComponent<ObjectiveCell>();
    egg->SetActive(false);
    return controller;
}

void BuildHUD(HUDController& hud, GameSceneController& scene) {
    GameObject* canvas = MakeCanvas("HUDCanvas", HUD_PLANE, 0);
    GameObject* bar = Widget(canvas, "HUDBar", {0.5f, 1}, {0, -76}, {480, 152});
    AddImage(bar, "hud_bar")->preserveAspect = false;

    RoundButton(bar, "PauseButton", "icon_pause", {-200, 42}, 54, "PauseGame", [&scene] { scene.PauseGame(); });

    AddLabel(Centred(bar, "LevelCaption", {-66, 42}, {110, 34}), "LEVEL", 20, WHITE, TextAnchor::MiddleRight);
    hud.LevelDisplay = AddLabel(Centred(bar, "LevelDisplay", {35, 43}, {80, 40}), "", 30, WHITE, TextAnchor::MiddleLeft);

    for (int i = 0; i < 3; ++i) {
        GameObject* slot = Centred(bar, "StarSlot" + std::to_string(i + 1), {128 + 36 * float(i), 42}, {32, 32});
        AddImage(slot, "hud_star_off");
        GameObject* star = Centred(slot, "Star", {0, 0}, {32, 32});
        AddImage(star, "hud_star_on");
        star->SetActive(false);
        hud.Stars.push_back(star);
    }

    GameObject* limit = Centred(bar, "Limit", {-172, -28}, {112, 84});
    hud.LimitLabel = AddImage(Centred(limit, "LimitLabel", {0, 20}, {36, 36}), "icon_moves");
    hud.LimitLabelSprites = {SpriteAtlas::Find("icon_moves"), SpriteAtlas::Find("icon_time")};
    hud.LimitCounter = AddLabel(Centred(limit, "LimitCounter", {0, -20}, {112, 40}), "", 32, WHITE);

    hud.objectiveController = ObjectiveRow(bar, "Objectives", {56, -30}, 340, HUD_CELL);
}

void BuildBanners(GameSceneController& scene) {
    GameObject* canvas = MakeCanvas("BannerCanvas", BANNER_PLANE, 0);

    GameObject* banner = Centred(canvas, "ObjectiveBanner", {0, 40}, {440, 300});
    AddEntrance(banner, "Appear");
    auto* objective = banner->AddComponent<ObjectiveBanner>();
    AddImage(Centred(banner, "Panel", {0, -40}, {380, 220}), "popup_panel")->preserveAspect = false;
    AddImage(Centred(banner, "Ribbon", {0, 90}, {440, 120}), "banner_ribbon");
    objective->ObjectiveText = AddLabel(Centred(banner, "ObjectiveText", {0, 98}, {336, 60}), "", 18, WHITE);
    objective->objectiveController = ObjectiveRow(banner, "Objectives", {0, -52}, 300, PANEL_CELL);
    scene.objectiveBanner = objective;

    GameObject* victory = Centred(canvas, "VictoryBanner", {0, 40}, {440, 120});
    AddEntrance(victory, "Appear");
    AddImage(Centred(victory, "Ribbon", {0, 0}, {440, 120}), "banner_ribbon");
    AddLabel(Centred(victory, "Text", {0, 6}, {300, 60}), "LEVEL COMPLETE!", 28, WHITE);
    victory->SetActive(false);
    scene.VictoryBanner = victory;
}

GameObject* Popup(GameObject* canvas, const char* name, Vector2 size, const std::string& title, Text** titleText = nullptr,
                  bool ownDim = false) {
    GameObject* popup = Centred(canvas, name, {0, 0}, size);
    if (ownDim) Centred(popup, "Dim", {0, 0}, {480, 800})->AddComponent<Image>()->SetColor(DIM);
    AddImage(Centred(popup, "Panel", {0, 0}, size), "popup_panel", true)->preserveAspect = false;
    Text* text = AddLabel(Centred(popup, "Title", {0, size.y / 2 - 62}, {size.x - 80, 56}), title, 32, INK);
    if (titleText) *titleText = text;
    // Each time it is shown, the popup scales up into place.
    popup->AddComponent<Animation>()->AddClip(EffectClips::Get("CanvasScaleUp"));
    popup->SetActive(false);
    return popup;
}

void BuildPopups(GameSceneController& scene) {
    GameObject* canvas = MakeCanvas("PopupCanvas", POPUP_PLANE, 10);
    GameObject* black = Widget(canvas, "BlackScreen", {0.5f, 0.5f}, {0, 0}, {480, 800});
    auto* dim = black->AddComponent<Image>();
    dim->SetColor(DIM);
    black->SetActive(false);
    scene.BlackScreen = black;

    GameObject* win = Popup(canvas, "WinPopup", {400, 500}, "WELL DONE!");
    const std::array<Vector2, 3> starAt{Vector2{-108, 96}, Vector2{0, 116}, Vector2{108, 96}};
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 104.0f : 88.0f;
        GameObject* slot = Centred(win, "StarSlot" + std::to_string(i + 1), starAt[std::size_t(i)], {size, size});
        AddImage(slot, "star_big_off");
        GameObject* star = Centred(slot, "Star", {0, 0}, {size, size});
        AddImage(star, "star_big_on");
        AddEntrance(star, "LevelStarAppear");
        scene.VictoryStars.push_back(star);
    }
    AddLabel(Centred(win, "ScoreCaption", {0, 14}, {260, 30}), "SCORE", 20, INK);
    scene.VictoryScoreText = AddLabel(Centred(win, "VictoryScoreText", {0, -28}, {300, 56}), "0", 44, INK);
    RoundButton(win, "HomeButton", "icon_home", {-128, -156}, 68, "GotoHome", [&scene] { scene.GotoHome(); });
    WideButton(win, "NextButton", "button_green", "NEXT", {0, -156}, {156, 66}, "NextLevel", [&scene] { scene.NextLevel(); });
    RoundButton(win, "RestartButton", "icon_restart", {128, -156}, 68, "RestartGame", [&scene] { scene.RestartGame(); });
    scene.WinPopup = win;

    GameObject* lose = Popup(canvas, "LosePopup", {400, 500}, "", &scene.FailureText);
    scene.FailureText->SetColor(WARNING);
    AddLabel(Centred(lose, "Caption", {0, 118}, {300, 30}), "Your goals", 20, INK);
    scene.FailureCellController = ObjectiveRow(lose, "Objectives", {0, 40}, 300, PANEL_CELL);
    AddLabel(Centred(lose, "Hint", {0, -54}, {300, 56}), "So close! Give it another go.", 20, INK);
    RoundButton(lose, "HomeButton", "icon_home", {-104, -156}, 68, "GotoHome", [&scene] { scene.GotoHome(); });
    WideButton(lose, "RetryButton", "button_green", "RETRY", {44, -156}, {180, 66}, "RestartGame", [&scene] { scene.RestartGame(); });
    scene.LosePopup = lose;

    GameObject* pause = Popup(canvas, "PausePopup", {360, 440}, "PAUSED");
    WideButton(pause, "ResumeButton", "button_green", "RESUME", {0, 70}, {220, 70}, "UnPauseGame", [&scene] { scene.UnPauseGame(); });
    WideButton(pause, "RestartButton", "button_blue", "RESTART", {0, -16}, {220, 70}, "RestartGame", [&scene] { scene.RestartGame(); });
    WideButton(pause, "HomeButton", "button_red", "MAP", {0, -102}, {220, 70}, "GotoHome", [&scene] { scene.GotoHome(); });
    scene.PausePopup = pause;

    // The rating popup comes over the victory popup: a dimming layer of its own sets it apart.
    GameObject* rate = Popup(canvas, "RatePopup", {360, 420}, "ENJOYING IT?", nullptr, true);
    AddImage(Centred(rate, "Heart", {0, 74}, {72, 72}), "icon_rate")->SetColor(HEART);
    AddLabel(Centred(rate, "Text", {0, 4}, {270, 60}), "Give Chainlings a rating in the store!", 20, INK);
    WideButton(rate, "RateButton", "button_green", "RATE", {0, -70}, {200, 64}, "RateAction", [&scene] { scene.RateAction(); });
    WideButton(rate, "LaterButton", "button_blue", "LATER", {0, -146}, {200, 64}, "HideRatePopup", [&scene] { scene.HideRatePopup(); });
    scene.RatePopup = rate;
}
}

void GameSceneLayout::Build(GameObject& game) {
    SpriteAtlas::Load("ui");
    GameObject* backdrop = MakeCanvas("BackdropCanvas", BACKDROP_PLANE, 0);
    AddImage(Widget(backdrop, "Backdrop", {0.5f, 0.5f}, {0, 0}, {480, 800}), "game_bg")->preserveAspect = false;

    auto* scene = game.GetComponent<GameSceneController>();
    auto* hud = game.GetComponent<HUDController>();
    if (!scene || !hud) return;
    BuildHUD(*hud, *scene);
    BuildBanners(*scene);
    BuildPopups(*scene);
}
