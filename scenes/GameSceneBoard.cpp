#include "GameSceneBoard.h"

#include "AudioManagerLayout.h"
#include "BoardBackdrop.h"
#include "GameSceneLayout.h"
#include "GameSceneTemplates.h"
#include "LayoutWidgets.h"
#include "ThirdPartyLibsLayout.h"
#include "ads/ThirdPartyLibs.h"
#include "audio/AudioManager.h"
#include "board/MapController.h"
#include "board/ObjectPool.h"
#include "board/SpriteManager.h"
#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "play/FinishStarRush.h"
#include "play/FirstLevelGuide.h"
#include "play/TeachingCards.h"
#include "play/GameplayController.h"
#include "play/HUDController.h"
#include "play/HintController.h"
#include "play/ReplayPlayer.h"
#include "play/ReplayRecorder.h"

namespace {
// The board is centred on the world origin: its top-left corner sits half its size up and left.
const float BOARD_LEFT = -MapController::GRID_SIZE * float(MapController::MAP_WIDTH) * 0.5f;
const float BOARD_TOP = MapController::GRID_SIZE * float(MapController::MAP_HEIGHT) * 0.5f;
// Finish stars fly in front of the pieces; only x and y of StarRoot must match BoardRoot.
constexpr float STAR_DEPTH = -1;
// The first-level guide's hand is in front of the stars too.
constexpr float GUIDE_DEPTH = -2;
constexpr int GUIDE_ORDER = 30;
constexpr float GUIDE_SCALE = 1.5f;
// Cell backdrops lie behind everything on the board, the connecting lines too.
constexpr float BACKDROP_DEPTH = GameplayController::LINE_DEPTH + 1;
const Color LIGHT_BACKGROUND{0.87f, 0.94f, 0.98f, 1};

// Below the board while a replay plays, so that nobody takes it for their own game.
GameObject* ReplayBadge() {
    GameObject* canvas = LayoutWidgets::Canvas("ReplayCanvas", LayoutWidgets::MENU_PLANE, 1);
    GameObject* badge = LayoutWidgets::Widget(canvas, "ReplayBadge", {0.5f, 0}, {0, 124}, {150, 38});
    LayoutWidgets::AddImage(badge, "button_blue")->preserveAspect = false;
    LayoutWidgets::AddLabel(LayoutWidgets::Centred(badge, "Caption", {0, 1}, {150, 34}), Catalogue::Text("REPLAY"), 22, LayoutWidgets::WHITE);
    badge->SetActive(false);
    return badge;
}
}

GameObject* BuildGameSceneBoard() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetLocalPosition({0, 0, -10});
    auto* view = camera->AddComponent<Camera>();
    view->orthographicSize = 5;
    view->backgroundColor = LIGHT_BACKGROUND;

    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->transform().SetLocalPosition({BOARD_LEFT, BOARD_TOP, BACKDROP_DEPTH});

    GameObject* game = GameObject::Create("GameController");
    GameObject* boardRoot = GameObject::Create("BoardRoot", &game->transform());
    boardRoot->transform().SetLocalPosition({BOARD_LEFT, BOARD_TOP, 0});
    GameObject* starRoot = GameObject::Create("StarRoot", &game->transform());
    starRoot->transform().SetLocalPosition({BOARD_LEFT, BOARD_TOP, STAR_DEPTH});
    GameObject* holder = GameObject::Create("PoolHolder", &game->transform());

    // Touches count only over the board's cells: the cell mapping truncates toward zero, so a
    // wider area would fold positions left of or above the board onto its first column or row.
    GameObject* touchArea = GameObject::Create("TouchArea", &boardRoot->transform());
    auto* touchCollider = touchArea->AddComponent<BoxCollider2D>();
    touchCollider->size = {MapController::GRID_SIZE * float(MapController::MAP_WIDTH),
                           MapController::GRID_SIZE * float(MapController::MAP_HEIGHT)};
    touchCollider->offset = {touchCollider->size.x * 0.5f, -touchCollider->size.y * 0.5f};

    game->AddComponent<GameStat>();
    auto* gameplay = game->AddComponent<GameplayController>();
    gameplay->TouchArea = touchCollider;
    gameplay->finishStarRush = game->AddComponent<FinishStarRush>();
    game->AddComponent<HUDController>();
    auto* sprites = game->AddComponent<SpriteManager>();
    FillSpriteTables(*sprites);

    auto* pool = game->AddComponent<ObjectPool>();
    pool->AnimEffectPrefab = EffectHolderTemplate();
    pool->MonsterPrefab = MonsterTemplate();
    pool->ConnectLinePrefab = ConnectLineTemplate();
    pool->DirtPrefab = DirtTemplate();
    pool->Holder = &holder->transform();

    auto* map = game->AddComponent<MapController>();
    map->WaterCellPrefab = WaterCellTemplate();
    map->MonsterPrefab = pool->MonsterPrefab;
    map->FinishStarPrefab = FinishStarTemplate();
    map->BoardRoot = &boardRoot->transform();
    map->StarRoot = &starRoot->transform();
    map->objectPool = pool;

    // The guide's hand, and the cards' hand that points at a piece: the same picture over the board.
    auto hand = [boardRoot](const char* name) {
        GameObject* object = GameObject::Create(name, &boardRoot->transform());
        object->transform().SetLocalPosition({0, 0, GUIDE_DEPTH});
        object->transform().SetLocalScale({GUIDE_SCALE, GUIDE_SCALE, 1});
        auto* picture = object->AddComponent<SpriteRenderer>();
        picture->SetSprite(SpriteAtlas::Find("guide_hand"));
        picture->SetSortingOrder(GUIDE_ORDER);
        object->SetActive(false);
        return object;
    };
    game->AddComponent<FirstLevelGuide>()->hand = hand("GuideHand");
    GameObject* pointer = hand("CardHand");
    auto* cards = game->AddComponent<TeachingCards>();
    cards->Pointer = pointer;
    gameplay->teachingCards = cards;
    game->AddComponent<HintController>();
    return game;
}

void RegisterGameScene() {
    SceneManager::RegisterScene(GAME_SCENE, [](Scene&) {
        // A run opened straight into the game scene has had no start-up scene to bring these.
        if (!AudioManager::instance) AddAudioManager();
        if (!ThirdPartyLibs::instance) AddThirdPartyLibs();
        GameObject* game = BuildGameSceneBoard();
        game->AddComponent<GameSceneController>();
        GameSceneLayout::Build(*game);
        // The player first: a queued replay tells the recorder there is nothing to record.
        game->AddComponent<ReplayPlayer>()->badge = ReplayBadge();
        game->AddComponent<ReplayRecorder>();
        auto* tiles = game->AddComponent<BoardBackdrop>();
        tiles->mapController = game->GetComponent<MapController>();
        tiles->backdrop = &game->scene()->FindRoot("Backdrop")->transform();
    });
}
