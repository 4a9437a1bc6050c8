#include "LevelSelectLayout.h"

#include <array>
#include <string>
#include <vector>

#include "EffectClips.h"
#include "LevelSelectPageDots.h"
#include "LayoutWidgets.h"
#include "board/MovingQueue.h"
#include "engine/core/Catalogue.h"
#include "engine/animation/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/LevelSelectPageControl.h"
#include "menus/LevelSelectScene.h"
#include "menus/LevelSelectSetup.h"
#include "menus/SelectLevel.h"
#include "menus/WatchBestAttempt.h"
#include "play/GameStat.h"

namespace {
using W = LayoutWidgets;

// The map is drawn at a scale where the camera's whole travel (minCam..maxCam, 102 units) is
// 60 canvas pixels: the view follows the marker with a short pan, and every page stays on screen.
constexpr float CAMERA_SIZE = 680;
constexpr float UNITS_PER_PIXEL = 2 * CAMERA_SIZE / 800;
// The backdrop drifts half as fast as the map as the camera rises.
constexpr float MIN_BG = 0;
constexpr float MAX_BG = -(101.0f - -1.0f) / 2;

constexpr int PAGES = 5;
constexpr int ROWS = 5;
constexpr std::array<int, ROWS> ROW_SIZES{5, 5, 4, 5, 5};
constexpr int PER_PAGE = 24;
constexpr float PAGE_WIDTH = 480;
constexpr float VIEW_HEIGHT = 900;
// How tall the map can be seen and dragged: a page with its mirror images above and below.
constexpr float REACH_HEIGHT = 3 * VIEW_HEIGHT;
constexpr float COLUMN_STEP = 88;
constexpr float ROW_STEP = 116;
// The middle row's marker puts the camera halfway up its travel; rows below keep it at the
// bottom, rows above at the top.
constexpr float MIDDLE_ROW_Y = 29;
// Each row bows upwards by this much in its middle, so that the road swings.
constexpr float ROW_BOW = 10;
constexpr float BUTTON_SIZE = 68;
constexpr float MARKER_SIZE = 48;
constexpr float MARKER_LIFT = 50;  // the pin's picture above the marker's point

const Color NUMBER{0.42f, 0.17f, 0.02f, 1};  // dark on the gold face
const Color FAR_BACKGROUND{0.29f, 0.49f, 0.28f, 1};

// Each page is a chapter of its own, with its own scenery and road (tools/map_chapters.py draws them
// through the buttons as this layout places them).
const std::array<const char*, PAGES> CHAPTERS{"map_chapter_1", "map_chapter_2", "map_chapter_3", "map_chapter_4",
                                              "map_chapter_5"};

// Where the k-th button of page p stands on its page: row by row, each row the other way round,
// up the first, third and fifth pages and down the second and fourth, so that a page's last
// level and the next page's first stand either side of the seam, at one height.
Vector2 ButtonSpot(int page, int k) {
    int row = 0;
    while (k >= ROW_SIZES[std::size_t(row)]) k -= ROW_SIZES[std::size_t(row++)];
    const int count = ROW_SIZES[std::size_t(row)];
    const int slot = row % 2 == 0 ? k : count - 1 - k;
    const float x = (float(slot) - float(count - 1) / 2) * COLUMN_STEP;
    const float rise = page % 2 == 0 ? float(row) : float(ROWS - 1 - row);
    const float edge = float(ROW_SIZES[0] - 1) / 2 * COLUMN_STEP;
    const float bow = ROW_BOW * (1 - (x / edge) * (x / edge));
    return {x, MIDDLE_ROW_Y + (rise - float(ROWS - 1) / 2) * ROW_STEP + bow};
}

Button* BuildLevelButton(GameObject* page, int level, Vector2 spot) {
    GameObject* object = W::Centred(page, "Level" + std::to_string(level), spot, {BUTTON_SIZE, BUTTON_SIZE});
    W::AddImage(object, "map_button_locked", true)->preserveAspect = false;
    auto* button = object->AddComponent<Button>();
    auto* select = object->AddComponent<SelectLevel>();
    button->onClick.AddListener("Select", [select] { select->Select(); });

    // Only an unlocked level shows its face and stars; the padlocked face below shows otherwise.
    GameObject* container = W::Centred(object, "StarContainer", {0, 0}, {BUTTON_SIZE, BUTTON_SIZE});
    Image* face = W::AddImage(W::Centred(container, "Face", {0, 0}, {BUTTON_SIZE, BUTTON_SIZE}), "map_button_unlocked");
    face->preserveAspect = false;
    button->targetGraphic = face;
    // Every button shows its number, a locked one faintly.
    select->MapName = W::AddLabel(W::Centred(object, "Number", {0, 3}, {BUTTON_SIZE, 40}), "", 30, NUMBER);
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = W::Centred(container, "StarSlot" + std::to_string(i + 1), {float(i - 1) * 20, -29}, {20, 20});
        W::AddImage(slot, "hud_star_off");
        GameObject* star = W::Centred(slot, "Star", {0, 0}, {20, 20});
        W::AddImage(star, "hud_star_on");
        select->Stars[std::size_t(i)] = star;
    }
    select->StarContainer = container;
    return button;
}

GameObject* BuildMarker(GameObject* pages) {
    GameObject* marker = W::Widget(pages, "MovingIcon", {0, 0.5f}, {0, 0}, {1, 1});
    marker->AddComponent<MovingQueue>();
    W::AddImage(W::Centred(marker, "Picture", {0, MARKER_LIFT}, {MARKER_SIZE, MARKER_SIZE}), "map_marker");
    return marker;
}

ScrollRect* BuildMap(LevelSelectScene& scene) {
    GameObject* canvasObject = GameObject::Create("MapCanvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->worldSpace = true;
    canvasObject->transform().SetLocalScale({UNITS_PER_PIXEL, UNITS_PER_PIXEL, 1});

    GameObject* view = W::Centred(canvasObject, "ScrollView", {0, 0}, {PAGE_WIDTH, REACH_HEIGHT});
    auto* scroll = view->AddComponent<ScrollRect>();
    // A screen taller or wider than the page shows the scenery around it: the chapters beside it
    // and their mirror images above and below.
    scroll->clipsContent = false;
    GameObject* pages = W::Widget(view, "Pages", {0, 0.5f}, {0, 0}, {PAGE_WIDTH * PAGES, REACH_HEIGHT});
    auto* pagesRect = pages->GetComponent<RectTransform>();
    pagesRect->SetPivot({0, 0.5f});
    pagesRect->SetAnchoredPosition({0, 0});
    scroll->content = pagesRect;
    // A clear sheet under the buttons, so that a drag may start anywhere on the map.
    auto* sheet = pages->AddComponent<Image>();
    sheet->SetColor({1, 1, 1, 0});

    auto* control = view->AddComponent<LevelSelectPageControl>();
    control->ScrollMap = scroll;
    scroll->onValueChanged.AddListener("DragSaver", [control](Vector2 pos) { control->DragSaver(pos); });
    scroll->onBeginDrag.AddListener("StartDrag", [control] { control->StartDrag(); });
    scroll->onEndDrag.AddListener("FinishDrag", [control] { control->FinishDrag(); });
    scene.pageControl = control;
    // Half the marker's picture and a frame's step of its slide.
    scene.pageLookAhead = (MARKER_SIZE / 2 + 6) * UNITS_PER_PIXEL;

    // The chapters' pictures under the buttons.
    GameObject* scenery = W::Centred(pages, "Scenery", {0, 0}, {PAGE_WIDTH * PAGES, VIEW_HEIGHT});
    int level = 0;
    for (int p = 0; p < PAGES; ++p) {
        const float middle = PAGE_WIDTH * (float(p) + 0.5f);
        const std::string chapter = "Chapter" + std::to_string(p + 1);
        const float x = middle - PAGE_WIDTH * PAGES / 2;
        W::AddImage(W::Centred(scenery, chapter, {x, 0}, {PAGE_WIDTH, VIEW_HEIGHT}), CHAPTERS[std::size_t(p)])
            ->preserveAspect = false;
        for (float side : {1.0f, -1.0f}) {
            GameObject* mirror = W::Centred(scenery, chapter + (side > 0 ? "Above" : "Below"), {x, side * VIEW_HEIGHT},
                                            {PAGE_WIDTH, VIEW_HEIGHT});
            mirror->transform().SetLocalScale({1, -1, 1});
            W::AddImage(mirror, CHAPTERS[std::size_t(p)])->preserveAspect = false;
        }
        GameObject* page = W::Widget(pages, "Page" + std::to_string(p + 1), {0, 0.5f}, {middle, 0}, {PAGE_WIDTH, VIEW_HEIGHT});
        auto* setup = page->AddComponent<LevelSelectSetup>();
        for (int k = 0; k < PER_PAGE; ++k) setup->ButtonList.push_back(BuildLevelButton(page, ++level, ButtonSpot(p, k)));
    }
    scene.MovingIcon = BuildMarker(pages);
    return scroll;
}

void BuildBackground(LevelSelectScene& scene) {
    GameObject* container = GameObject::Create("BackgroundContainer");
    auto* canvas = container->AddComponent<Canvas>();
    canvas->worldSpace = true;
    container->transform().SetLocalPosition({0, LevelSelectScene::minCam, 5});
    container->transform().SetLocalScale({UNITS_PER_PIXEL, UNITS_PER_PIXEL, 1});
    // The chapters cover the view; this only fills what a view past their edges would show.
    Image* far = W::AddImage(W::Centred(container, "MapBackground", {0, 800}, {480 * 9, 2400 * 2}), "fill_white");
    far->preserveAspect = false;
    far->SetColor(FAR_BACKGROUND);
    scene.BackgroundContainer = container;
    scene.minBg = MIN_BG;
    scene.maxBg = MAX_BG;
}

void BuildHeader(LevelSelectScene& scene, ScrollRect* scroll) {
    GameObject* canvas = W::Canvas("HeaderCanvas", W::MENU_PLANE);
    GameObject* bar = W::TopBar(canvas, "HeaderBar", 90, true);
    W::RoundButton(bar, "HomeButton", "icon_home", {-194, 2}, 62, "GoToHomeScene", [&scene] { scene.GoToHomeScene(); });
    Text* title = W::AddLabel(W::Centred(bar, "Title", {-4, 2}, {236, 50}), Catalogue::Text("LEVELS"), 30, W::WHITE);
    title->SetWrap(false);
    title->SetBestFit(true);
    W::AddImage(W::Centred(bar, "StarIcon", {132, 2}, {36, 36}), "hud_star_on");
    scene.StarCounterDisplay =
        W::AddLabel(W::Centred(bar, "StarCounterDisplay", {192, 2}, {76, 44}), "0", 28, W::WHITE, TextAnchor::MiddleLeft);
    GameObject* finished = W::Centred(bar, "FinishedBadge", {0, -70}, {340, 42});
    W::AddImage(W::Centred(finished, "Backing", {0, 0}, {340, 42}), "map_dots_backing")->preserveAspect = false;
    scene.FinishedText = W::AddLabel(W::Centred(finished, "Text", {0, 1}, {320, 36}), "", 22, W::WHITE);
    scene.FinishedText->SetWrap(false);
    scene.FinishedText->SetBestFit(true);
    finished->SetActive(false);
    scene.FinishedBadge = finished;

    GameObject* dotsRow = W::Widget(canvas, "PageDots", {0.5f, 0}, {0, 72}, {152, 30});
    // A dark backing, so that the dots read over every chapter.
    W::AddImage(W::Centred(dotsRow, "Backing", {0, 0}, {152, 30}), "map_dots_backing")->preserveAspect = false;
    auto* dots = dotsRow->AddComponent<LevelSelectPageDots>();
    dots->scroll = scroll;
    dots->caption = title;
    dots->levelsPerPage = PER_PAGE;
    for (int p = 0; p < PAGES; ++p) {
        GameObject* dot = W::Centred(dotsRow, "Dot" + std::to_string(p + 1), {(float(p) - 2) * 26, 0}, {14, 14});
        Image* image = W::AddImage(dot, "fill_white");
        image->preserveAspect = false;
        dots->dots.push_back(image);
    }
}

// Beside the play button: watch the level's best attempt, when there is one.
void BuildWatchOffer(GameObject* popup) {
    auto* offer = popup->AddComponent<WatchBestAttempt>();
    GameObject* watch = W::Centred(popup, "WatchBest", {152, -172}, {80, 100});
    W::RoundButton(watch, "WatchButton", "icon_watch", {0, 8}, 62, "Watch", [offer] { offer->Watch(); });
    W::AddLabel(W::Centred(watch, "Caption", {0, -38}, {90, 24}), Catalogue::Text("BEST"), 18, W::INK);
    offer->watchButton = watch;
    watch->SetActive(false);
}

void BuildPlayDialog(LevelSelectScene& scene) {
    GameObject* menu = W::Canvas("ConfirmPlayMenu", W::POPUP_PLANE, 10);
    W::DimLayer(menu);
    GameObject* popup = W::Panel(menu, "ConfirmPlayPopup", {400, 520}, "", &scene.LevelText);
    EffectClips::AddEntrance(*popup->AddComponent<Animation>(), "CanvasScaleUp");
    W::RoundButton(popup, "CloseButton", "icon_close", {168, 228}, 58, "ClosePlayDialog",
                   [&scene] { scene.ClosePlayDialog(); });

    const std::array<Vector2, 3> starAt{Vector2{-96, 118}, Vector2{0, 132}, Vector2{96, 118}};
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 92.0f : 78.0f;
        GameObject* slot = W::Centred(popup, "StarSlot" + std::to_string(i + 1), starAt[std::size_t(i)], {size, size});
        W::AddImage(slot, "star_big_off");
        GameObject* star = W::Centred(slot, "Star", {0, 0}, {size, size});
        W::AddImage(star, "star_big_on");
        scene.HighestStars[std::size_t(i)] = star;
    }
    scene.HighScoreText = W::AddLabel(W::Centred(popup, "HighScoreText", {0, 50}, {300, 32}), "", 22, W::INK);
    W::AddLabel(W::Centred(popup, "GoalsCaption", {0, 8}, {300, 30}), Catalogue::Text("Your goals"), 20, W::INK);
    scene.taskObjectiveController = W::ObjectiveRow(popup, "Objectives", {0, -56}, 320);
    W::WideButton(popup, "PlayButton", "button_green", Catalogue::Text("PLAY"), {0, -176}, {220, 78}, "PlayGame",
                  [&scene] { scene.PlayGame(); });
    BuildWatchOffer(popup);

    scene.ConfirmPlayMenu = menu;
    scene.ConfirmPlayPopup = popup;
    menu->SetActive(false);
}

void Build() {
    SpriteAtlas::Load("ui");
    SpriteAtlas::Load("map");
    // The scene component comes first, so that it starts before the button groups it resets.
    GameObject* camera = W::Camera(CAMERA_SIZE);
    camera->transform().SetLocalPosition({0, LevelSelectScene::minCam, -10});
    auto* scene = camera->AddComponent<LevelSelectScene>();
    GameObject::Create("LevelData")->AddComponent<GameStat>();

    BuildBackground(*scene);
    ScrollRect* scroll = BuildMap(*scene);
    BuildHeader(*scene, scroll);
    BuildPlayDialog(*scene);
}
}

void RegisterLevelSelectScene() {
    SceneManager::RegisterScene(LevelSelectScene::SCENE_NAME, [](Scene&) { Build(); });
}
