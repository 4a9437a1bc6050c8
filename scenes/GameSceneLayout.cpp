/*
 * Builds the game scene's interface over an already assembled board: the HUD, the banners, the
 * popups and the teaching card, each group on a canvas of its own. Widgets that change during play
 * are stored in fields of the HUD, scene or card components, and buttons call back into those
 * components. Much of it is created hidden or folded away, so building the screen shows little
 * beyond the HUD. The components must therefore be on the game object before the build starts.
 */
#include "GameSceneLayout.h"

#include <array>
#include <functional>
#include <string>

#include "EffectClips.h"
#include "LayoutWidgets.h"
#include "SettingsLayout.h"
#include "engine/animation/Animation.h"
#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/Text.h"
#include "menus/SettingsPopup.h"
#include "play/GameSceneController.h"
#include "play/HUDController.h"
#include "play/ObjectiveBanner.h"
#include "play/ObjectiveCell.h"
#include "play/ObjectiveController.h"
#include "play/TeachingCards.h"

namespace {
// Canvases stand this far in front of the camera: the backdrop behind the board, the HUD in
// front of it (pieces flying to their objective pass over it), banners and popups over both.
constexpr float HUD_PLANE = 5;
constexpr float BANNER_PLANE = 3;
constexpr float POPUP_PLANE = LayoutWidgets::POPUP_PLANE;

const Color WARNING{0.80f, 0.16f, 0.24f, 1};
const Color HEART{0.95f, 0.32f, 0.42f, 1};
const Color WHITE = LayoutWidgets::WHITE;
const Color INK = LayoutWidgets::INK;
const Color DIM = LayoutWidgets::DIM;

// The object waits folded away in the entrance's first pose until the game plays it.
void AddEntrance(GameObject* object, const char* clip) { EffectClips::AddEntrance(*object->AddComponent<Animation>(), clip); }

// Fills the HUD's fields with the widgets it updates; texts stay empty until then. The pause
// button goes to the scene controller, which its callback holds by reference and which must
// therefore live as long as the button.
void BuildHUD(HUDController& hud, GameSceneController& scene) {
    GameObject* canvas = LayoutWidgets::Canvas("HUDCanvas", HUD_PLANE, 0);
    GameObject* bar = LayoutWidgets::TopBar(canvas, "HUDBar", 152, false);

    LayoutWidgets::RoundButton(bar, "PauseButton", "icon_pause", {-200, 42}, 54, "PauseGame", [&scene] { scene.PauseGame(); });

    LayoutWidgets::AddLabel(LayoutWidgets::Centred(bar, "LevelCaption", {-66, 42}, {110, 34}), Catalogue::Text("LEVEL"), 20, WHITE, TextAnchor::MiddleRight);
    hud.LevelDisplay = LayoutWidgets::AddLabel(LayoutWidgets::Centred(bar, "LevelDisplay", {35, 43}, {80, 40}), "", 30, WHITE, TextAnchor::MiddleLeft);

    // The slots stand 36 apart, at x = 128, 164 and 200. The lit star is a child laid over the
    // unlit picture, so activating it is enough to light the slot, and hud.Stars runs from left to
    // right.
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = LayoutWidgets::Centred(bar, "StarSlot" + std::to_string(i + 1), {128 + 36 * float(i), 42}, {32, 32});
        LayoutWidgets::AddImage(slot, "hud_star_off");
        GameObject* star = LayoutWidgets::Centred(slot, "Star", {0, 0}, {32, 32});
        LayoutWidgets::AddImage(star, "hud_star_on");
        star->SetActive(false);
        hud.Stars.push_back(star);
    }

    GameObject* limit = LayoutWidgets::Centred(bar, "Limit", {-172, -28}, {112, 84});
    hud.LimitLabel = LayoutWidgets::AddImage(LayoutWidgets::Centred(limit, "LimitLabel", {0, 20}, {36, 36}), "icon_moves");
    // Index 0 is the moves icon, which the label also starts with, and index 1 is the time icon;
    // changing the order changes the picture each index stands for.
    hud.LimitLabelSprites = {SpriteAtlas::Find("icon_moves"), SpriteAtlas::Find("icon_time")};
    hud.LimitCounter = LayoutWidgets::AddLabel(LayoutWidgets::Centred(limit, "LimitCounter", {0, -20}, {112, 40}), "", 32, WHITE);

    hud.objectiveController = LayoutWidgets::ObjectiveRow(bar, "Objectives", {56, -30}, 340, LayoutWidgets::HUD_CELL);
}

// Both banners use the same entrance clip, but only the victory banner is also deactivated, so it
// has to be activated before its entrance can be seen.
void BuildBanners(GameSceneController& scene) {
    GameObject* canvas = LayoutWidgets::Canvas("BannerCanvas", BANNER_PLANE, 0);

    GameObject* banner = LayoutWidgets::Centred(canvas, "ObjectiveBanner", {0, 40}, {440, 300});
    AddEntrance(banner, "Appear");
    auto* objective = banner->AddComponent<ObjectiveBanner>();
    LayoutWidgets::AddImage(LayoutWidgets::Centred(banner, "Panel", {0, -40}, {380, 220}), "popup_panel")->preserveAspect = false;
    LayoutWidgets::AddImage(LayoutWidgets::Centred(banner, "Ribbon", {0, 90}, {440, 120}), "banner_ribbon");
    objective->ObjectiveText = LayoutWidgets::AddLabel(LayoutWidgets::Centred(banner, "ObjectiveText", {0, 98}, {336, 60}), "", 18, WHITE);
    // This row is separate from the HUD's and has its own controller, so the two have to be filled
    // separately.
    objective->objectiveController = LayoutWidgets::ObjectiveRow(banner, "Objectives", {0, -52}, 300, LayoutWidgets::PANEL_CELL);
    scene.objectiveBanner = objective;

    GameObject* victory = LayoutWidgets::Centred(canvas, "VictoryBanner", {0, 40}, {440, 120});
    AddEntrance(victory, "Appear");
    LayoutWidgets::AddImage(LayoutWidgets::Centred(victory, "Ribbon", {0, 0}, {440, 120}), "banner_ribbon");
    LayoutWidgets::AddLabel(LayoutWidgets::Centred(victory, "Text", {0, 6}, {300, 60}), Catalogue::Text("LEVEL COMPLETE!"), 28, WHITE);
    victory->SetActive(false);
    scene.VictoryBanner = victory;
}

// Makes the common frame of a popup, hidden, and leaves the contents to the caller. titleText,
// when given, receives the title label so that its text can be changed later; ownDim adds a
// dimming layer for a popup that opens over another.
GameObject* Popup(GameObject* canvas, const char* name, Vector2 size, const std::string& title, Text** titleText = nullptr,
                  bool ownDim = false) {
    GameObject* popup = LayoutWidgets::Centred(canvas, name, {0, 0}, size);
    if (ownDim) {
        // As a child of the popup, the layer appears and disappears with it and needs no handling
        // of its own.
        GameObject* dim = LayoutWidgets::Centred(popup, "Dim", {0, 0}, {480, 800});
        dim->AddComponent<Image>()->SetColor(DIM);
        dim->AddComponent<ScreenCover>();
    }
    LayoutWidgets::AddImage(LayoutWidgets::Centred(popup, "Panel", {0, 0}, size), "popup_panel", true)->preserveAspect = false;
    // The title hangs 62 below the top edge: a popup 500 high puts it at y = 188, and a width of
    // 400 leaves it 320 wide.
    Text* text = LayoutWidgets::AddLabel(LayoutWidgets::Centred(popup, "Title", {0, size.y / 2 - 62}, {size.x - 80, 56}), title, 32, INK);
    if (titleText) *titleText = text;
    // Each time it is shown, the popup scales up into place.
    popup->AddComponent<Animation>()->AddClip(EffectClips::Get("CanvasScaleUp"));
    popup->SetActive(false);
    return popup;
}

// Creates the shared dimming layer and the win, lose, pause and rating popups, and hands each to
// the scene controller. They all start inactive, so showing one means activating it, and the
// shared layer is activated separately.
void BuildPopups(GameSceneController& scene) {
    GameObject* canvas = LayoutWidgets::Canvas("PopupCanvas", POPUP_PLANE, 10);
    GameObject* black = LayoutWidgets::Widget(canvas, "BlackScreen", {0.5f, 0.5f}, {0, 0}, {480, 800});
    auto* dim = black->AddComponent<Image>();
    dim->SetColor(DIM);
    black->AddComponent<ScreenCover>();
    black->SetActive(false);
    scene.BlackScreen = black;

    GameObject* win = Popup(canvas, "WinPopup", {400, 500}, Catalogue::Text("WELL DONE!"));
    // The stars form a shallow arch: the middle one is 20 higher than its neighbours and, at 104
    // against 88, larger.
    const std::array<Vector2, 3> starAt{Vector2{-108, 96}, Vector2{0, 116}, Vector2{108, 96}};
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 104.0f : 88.0f;
        GameObject* slot = LayoutWidgets::Centred(win, "StarSlot" + std::to_string(i + 1), starAt[std::size_t(i)], {size, size});
        LayoutWidgets::AddImage(slot, "star_big_off");
        GameObject* star = LayoutWidgets::Centred(slot, "Star", {0, 0}, {size, size});
        LayoutWidgets::AddImage(star, "star_big_on");
        // Unlike the HUD's stars, these stay active and are hidden by the first pose of their
        // entrance, so playing the clip is what reveals them.
        AddEntrance(star, "LevelStarAppear");
        // Pushed from left to right, so index 0 is the left star and index 1 the large one in the
        // middle.
        scene.VictoryStars.push_back(star);
    }
    LayoutWidgets::AddLabel(LayoutWidgets::Centred(win, "ScoreCaption", {0, 14}, {260, 30}), Catalogue::Text("SCORE"), 20, INK);
    scene.VictoryScoreText = LayoutWidgets::AddLabel(LayoutWidgets::Centred(win, "VictoryScoreText", {0, -28}, {300, 56}), "0", 44, INK);
    LayoutWidgets::RoundButton(win, "HomeButton", "icon_home", {-128, -156}, 68, "GotoHome", [&scene] { scene.GotoHome(); });
    LayoutWidgets::WideButton(win, "NextButton", "button_green", Catalogue::Text("NEXT"), {0, -156}, {156, 66}, "NextLevel", [&scene] { scene.NextLevel(); });
    LayoutWidgets::RoundButton(win, "RestartButton", "icon_restart", {128, -156}, 68, "RestartGame", [&scene] { scene.RestartGame(); });
    scene.WinPopup = win;

    // The title is empty because the reason for losing is filled in later. Popup writes
    // FailureText during this call, which is why its colour can be set on the next line.
    GameObject* lose = Popup(canvas, "LosePopup", {400, 500}, "", &scene.FailureText);
    scene.FailureText->SetColor(WARNING);
    LayoutWidgets::AddLabel(LayoutWidgets::Centred(lose, "Caption", {0, 118}, {300, 30}), Catalogue::Text("Your goals"), 20, INK);
    scene.FailureCellController = LayoutWidgets::ObjectiveRow(lose, "Objectives", {0, 40}, 300, LayoutWidgets::PANEL_CELL);
    scene.FailureHint = LayoutWidgets::AddLabel(LayoutWidgets::Centred(lose, "Hint", {0, -54}, {300, 56}), "", 20, INK);
    LayoutWidgets::RoundButton(lose, "HomeButton", "icon_home", {-104, -156}, 68, "GotoHome", [&scene] { scene.GotoHome(); });
    LayoutWidgets::WideButton(lose, "RetryButton", "button_green", Catalogue::Text("RETRY"), {44, -156}, {180, 66}, "RestartGame", [&scene] { scene.RestartGame(); });
    scene.LosePopup = lose;

    GameObject* pause = Popup(canvas, "PausePopup", {360, 440}, Catalogue::Text("PAUSED"));
    // The help button exists only when the game object carries TeachingCards, which must have been
    // added before this build. The cards keep the button's object as PauseButton, so they can
    // reach it later.
    if (auto* cards = scene.GetComponent<TeachingCards>())
        cards->PauseButton = &LayoutWidgets::RoundButton(pause, "CardsButton", "icon_help", {124, 160}, 54, "ShowCardsAgain",
                                                         [cards] { cards->ShowAgain(); })
                                  ->gameObject();
    LayoutWidgets::WideButton(pause, "ResumeButton", "button_green", Catalogue::Text("RESUME"), {0, 70}, {220, 70}, "UnPauseGame", [&scene] { scene.UnPauseGame(); });
    LayoutWidgets::WideButton(pause, "RestartButton", "button_blue", Catalogue::Text("RESTART"), {0, -16}, {220, 70}, "RestartGame", [&scene] { scene.RestartGame(); });
    LayoutWidgets::WideButton(pause, "HomeButton", "button_red", Catalogue::Text("MAP"), {0, -102}, {220, 70}, "GotoHome", [&scene] { scene.GotoHome(); });
    // The settings popup is built apart from this canvas. The click handler keeps its own copy of
    // the reference and tests it, so a click does nothing once the popup is gone.
    Ref<SettingsPopup> settings = BuildSettingsPopup();
    LayoutWidgets::RoundButton(pause, "SettingsButton", "icon_settings", {-124, 160}, 54, "ShowSettings", [settings] {
        if (settings) settings->Open();
    });
    scene.PausePopup = pause;

    // The rating popup comes over the victory popup: a dimming layer of its own sets it apart.
    GameObject* rate = Popup(canvas, "RatePopup", {360, 420}, Catalogue::Text("ENJOYING IT?"), nullptr, true);
    LayoutWidgets::AddImage(LayoutWidgets::Centred(rate, "Heart", {0, 74}, {72, 72}), "icon_rate")->SetColor(HEART);
    LayoutWidgets::AddLabel(LayoutWidgets::Centred(rate, "Text", {0, 4}, {270, 60}), Catalogue::Text("Give Chainlings a rating in the store!"), 20, INK);
    // Both buttons only pass the choice on to the scene controller; neither hides the popup here.
    LayoutWidgets::WideButton(rate, "RateButton", "button_green", Catalogue::Text("RATE"), {0, -70}, {200, 64}, "RateAction", [&scene] { scene.RateAction(); });
    LayoutWidgets::WideButton(rate, "LaterButton", "button_blue", Catalogue::Text("LATER"), {0, -146}, {200, 64}, "HideRatePopup", [&scene] { scene.HideRatePopup(); });
    scene.RatePopup = rate;
}

// The card of a new thing: a tap anywhere takes it away.
void BuildCards(TeachingCards& cards) {
    // Stands on the same plane as the popups but on a canvas of its own, so it can be shown
    // without any of them.
    GameObject* canvas = LayoutWidgets::Canvas("CardCanvas", POPUP_PLANE, 11);
    GameObject* layer = LayoutWidgets::DimLayer(canvas);
    layer->SetName("Card");

    cards.Layer = layer;
    cards.LayerImage = layer->GetComponent<Image>();
    // The layer has to receive pointer hits itself, since the button that dismisses the card sits
    // on it and not on the panel.
    cards.LayerImage->raycastTarget = true;
    cards.dim = DIM;
    auto* button = layer->AddComponent<Button>();
    button->onClick.AddListener("DismissCard", [&cards] { cards.Dismiss(); });

    GameObject* panel = LayoutWidgets::Centred(layer, "Panel", {0, 0}, {380, 330});
    LayoutWidgets::AddImage(LayoutWidgets::Centred(panel, "Backing", {0, 0}, {380, 330}), "popup_panel")->preserveAspect = false;
    cards.TitleText = LayoutWidgets::AddLabel(LayoutWidgets::Centred(panel, "Title", {0, 104}, {300, 48}), "", 30, INK);
    GameObject* pictures = LayoutWidgets::Centred(panel, "Pictures", {0, 30}, {360, 72});
    // Tiles and Pictures are filled in step, so the same index gives a picture and the tile made
    // for it. All of them start at the centre of the row; their spacing is not decided here.
    for (int i = 0; i < TeachingCards::PICTURES; ++i) {
        GameObject* tile = LayoutWidgets::Centred(pictures, "Tile" + std::to_string(i + 1), {0, 0}, {64, 64});
        cards.Tiles.push_back(LayoutWidgets::AddImage(tile, "board_cell"));
        GameObject* picture = LayoutWidgets::Centred(pictures, "Picture" + std::to_string(i + 1), {0, 0}, {64, 64});
        // No sprite is given yet, because the pictures depend on the thing the card presents.
        cards.Pictures.push_back(LayoutWidgets::AddImage(picture, nullptr));
    }
    cards.RuleText = LayoutWidgets::AddLabel(LayoutWidgets::Centred(panel, "Rule", {0, -52}, {310, 84}), "", 21, INK);
    LayoutWidgets::AddLabel(LayoutWidgets::Centred(panel, "TapToGo", {0, -124}, {300, 28}), Catalogue::Text("Tap to play on"), 16, INK);
    cards.Panel = panel;
    panel->AddComponent<Animation>()->AddClip(EffectClips::Get("CanvasScaleUp"));
    // Hiding the layer hides the panel and everything else under it, so the whole card is switched
    // through this one object.
    layer->SetActive(false);
}
}

// Call it after the controllers have been added to `game`. Without a GameSceneController or a
// HUDController only the backdrop is made; without TeachingCards just the card and its button in
// the pause popup are left out.
void GameSceneLayout::Build(GameObject& game) {
    SpriteAtlas::Load("ui");
    LayoutWidgets::Backdrop("game_bg");

    auto* scene = game.GetComponent<GameSceneController>();
    auto* hud = game.GetComponent<HUDController>();
    if (!scene || !hud) return;
    BuildHUD(*hud, *scene);
    BuildBanners(*scene);
    BuildPopups(*scene);
    if (auto* cards = game.GetComponent<TeachingCards>()) BuildCards(*cards);
}
