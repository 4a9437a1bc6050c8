/*
 * Makes the widgets that scene layouts are assembled from, each call creating objects and
 * returning the part a caller is likely to adjust. Nearly all of them pass through Widget, which
 * places a rectangle by anchor, centre offset and size; AddImage, AddLabel and AddButton then give
 * an object its content. Larger pieces such as panels and objective rows are combinations of
 * these. Children are added from back to front, since later siblings draw over earlier ones.
 */
#include "LayoutWidgets.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ReachScreenEdges.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/ObjectiveCell.h"
#include "play/ObjectiveController.h"

namespace {
// The position in this list is the index into a cell's ObjectSprites. The first five follow the
// same colour order as the board's sprite tables.
const char* const OBJECTIVE_SPRITES[] = {"objective_blue",    "objective_green", "objective_purple",
                                         "objective_red",     "objective_yellow", "objective_score",
                                         "objective_crystal", "objective_egg",   "objective_candy"};
// An objective cell: its picture above its number; the passed or failed mark sits on the
// picture's lower right so it reads with or without the number.
void BuildCell(GameObject& root, const LayoutWidgets::CellStyle& style, float width) {
    // Width is passed apart from the style because the score cell is wider than the rest. Heights
    // are measured from the centre: a PANEL_CELL has its top at 48, its picture from 48 down to
    // -6, and its number, 28.6 high, from -19.4 down to -48.
    root.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {width, style.size.y});
    auto* cell = root.AddComponent<ObjectiveCell>();
    const float top = style.size.y / 2;
    GameObject* picture = LayoutWidgets::Centred(&root, "Image", {0, top - style.picture / 2}, {style.picture, style.picture});
    // No sprite yet: which objective the cell shows is not known while it is being built.
    cell->image = LayoutWidgets::AddImage(picture, nullptr);
    const float numberHeight = float(style.fontSize) * 1.3f;
    GameObject* number = LayoutWidgets::Centred(&root, "Info", {0, -top + numberHeight / 2}, {width, numberHeight});
    cell->info = LayoutWidgets::AddLabel(number, "", style.fontSize, style.ink);
    // A quarter of the mark hangs out past the picture's right and lower edges. For a 54 picture
    // the mark is 32.4 wide and centred at x 18.9, so it ends at 35.1 where the picture ends at
    // 27.
    const float mark = style.picture * 0.6f;
    GameObject* icon =
        LayoutWidgets::Centred(&root, "InfoIcon", {style.picture / 2 - mark / 4, top - style.picture + mark / 4}, {mark, mark});
    cell->infoIcon = LayoutWidgets::AddImage(icon, "mark_passed");
    icon->SetActive(false);
    for (const char* name : OBJECTIVE_SPRITES) cell->ObjectSprites.push_back(SpriteAtlas::Find(name));
    cell->SpritePassed = SpriteAtlas::Find("mark_passed");
    cell->SpriteFailed = SpriteAtlas::Find("mark_failed");
}
}

// These copy WHITE and INK during static initialisation. That works because the header defines
// both inline, ahead of this point; static initialisers in other source files should not count on
// the styles being ready.
const LayoutWidgets::CellStyle LayoutWidgets::HUD_CELL{{72, 80}, 44, 20, LayoutWidgets::WHITE};
const LayoutWidgets::CellStyle LayoutWidgets::PANEL_CELL{{84, 96}, 54, 22, LayoutWidgets::INK};

GameObject* LayoutWidgets::Camera(float orthographicSize) {
    GameObject* object = GameObject::Create("MainCamera");
    // Standing at z -10 puts the board at z 0 ten units away. The backdrop plane at 19 therefore
    // falls behind the board, while the menu plane at 5 and the popup plane at 1 fall in front.
    object->transform().SetLocalPosition({0, 0, -10});
    // The leading :: is needed because inside this class the plain name means the function Camera.
    // Canvas below has the same clash.
    auto* camera = object->AddComponent<::Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = {0.16f, 0.09f, 0.27f, 1};
    return object;
}

GameObject* LayoutWidgets::Canvas(const std::string& name, float plane, int order) {
    GameObject* object = GameObject::Create(name);
    auto* canvas = object->AddComponent<::Canvas>();
    canvas->planeDistance = plane;
    canvas->sortingOrder = order;
    return object;
}

GameObject* LayoutWidgets::Backdrop(const char* sprite) {
    GameObject* canvas = Canvas("BackdropCanvas", BACKDROP_PLANE);
    GameObject* backdrop = Widget(canvas, "Backdrop", {0.5f, 0.5f}, {0, 0}, {480, 800});
    // Stretching to the rectangle is allowed because the rectangle itself keeps the picture's
    // shape: ScreenCover is given the aspect 480 / 800, or 0.6.
    AddImage(backdrop, sprite)->preserveAspect = false;
    backdrop->AddComponent<ScreenCover>()->aspect = 480.0f / 800.0f;
    return canvas;
}

GameObject* LayoutWidgets::TopBar(GameObject* canvas, const std::string& name, float height, bool raycast) {
    // The offset is to the bar's centre, so half the height below the top anchor makes the upper
    // edges meet: a bar of 100 covers 0 to 100 down.
    GameObject* bar = Widget(canvas, name, {0.5f, 1}, {0, -height / 2}, {480, height});
    // The picture is a separate child so that only it stretches to the screen's edges. The bar
    // keeps its own rectangle, and widgets placed in it do not shift.
    GameObject* picture = Widget(bar, "Picture", {0.5f, 0.5f}, {0, 0}, {480, height});
    AddImage(picture, "hud_bar", raycast)->preserveAspect = false;
    auto* reach = picture->AddComponent<ReachScreenEdges>();
    reach->left = reach->top = reach->right = true;
    return bar;
}

GameObject* LayoutWidgets::Widget(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                                Vector2 size) {
    // A null parent is allowed and makes an object without a parent.
    GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    object->AddComponent<RectTransform>()->Place(anchor, position, size);
    return object;
}

GameObject* LayoutWidgets::Centred(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    return Widget(parent, name, {0.5f, 0.5f}, position, size);
}

Image* LayoutWidgets::AddImage(GameObject* object, const char* sprite, bool raycast) {
    auto* image = object->AddComponent<Image>();
    // With a null sprite name the image is left without a picture for the caller to fill in later.
    if (sprite) image->SetSprite(SpriteAtlas::Find(sprite));
    // The default suits icons. Callers whose picture must fill its rectangle, such as buttons,
    // bars and panels, switch it off afterwards.
    image->preserveAspect = true;
    image->raycastTarget = raycast;
    return image;
}

Text* LayoutWidgets::AddLabel(GameObject* object, const std::string& content, int size, Color colour,
                            TextAnchor alignment) {
    auto* text = object->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(alignment);
    // Keeps the text from catching a press meant for the button or layer beneath it.
    text->raycastTarget = false;
    return text;
}

Button* LayoutWidgets::AddButton(GameObject* object, const char* sprite, const std::string& operation,
                               std::function<void()> call) {
    // The image must accept raycasts, as it is the surface that receives the button's presses.
    Image* image = AddImage(object, sprite, true);
    image->preserveAspect = false;
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick.AddListener(operation, std::move(call));
    return button;
}

Button* LayoutWidgets::WideButton(GameObject* parent, const std::string& name, const char* sprite,
                                const std::string& label, Vector2 position, Vector2 size, const std::string& operation,
                                std::function<void()> call) {
    GameObject* object = Centred(parent, name, position, size);
    Button* button = AddButton(object, sprite, operation, std::move(call));
    // The font follows the button's height and is cut to a whole number: a height of 94 gives 39.
    // The label is inset by 8 on each side and raised by 2.
    AddLabel(Centred(object, "Label", {0, 2}, {size.x - 16, size.y - 8}), label, int(size.y * 0.42f), WHITE);
    return button;
}

Button* LayoutWidgets::RoundButton(GameObject* parent, const std::string& name, const char* icon, Vector2 position,
                                 float size, const std::string& operation, std::function<void()> call) {
    GameObject* object = Centred(parent, name, position, {size, size});
    Button* button = AddButton(object, "button_round", operation, std::move(call));
    // The icon takes no raycasts, so presses land on the round picture behind it. Its name
    // matters: the tutorial finds "Icon" by name to flip its back arrow.
    if (icon) AddImage(Centred(object, "Icon", {0, 0}, {size * 0.6f, size * 0.6f}), icon);
    return button;
}

GameObject* LayoutWidgets::DimLayer(GameObject* parent) {
    GameObject* layer = Widget(parent, "BlackScreen", {0.5f, 0.5f}, {0, 0}, {480, 800});
    // Image is added directly because AddImage would switch raycasts off by default, and this
    // layer has to stop presses. It needs no sprite, only the colour.
    layer->AddComponent<Image>()->SetColor(DIM);
    layer->AddComponent<ScreenCover>();
    return layer;
}

GameObject* LayoutWidgets::Panel(GameObject* parent, const std::string& name, Vector2 size, const std::string& title,
                               Text** titleText) {
    GameObject* panel = Centred(parent, name, {0, 0}, size);
    // The background is a child that accepts raycasts, so a press on bare panel does not fall
    // through to the dim layer. The outer object is what is returned, so widgets added later draw
    // over the background.
    AddImage(Centred(panel, "Panel", {0, 0}, size), "popup_panel", true)->preserveAspect = false;
    // The title keeps clear of a close button in the panel's top corner, however long its translation.
    Text* text = AddLabel(Centred(panel, "Title", {0, size.y / 2 - 62}, {size.x - 160, 56}), title, 34, INK);
    if (titleText) *titleText = text;
    return panel;
}

ObjectiveController* LayoutWidgets::ObjectiveRow(GameObject* parent, const std::string& name, Vector2 position,
                                                 float width, const CellStyle& style) {
    GameObject* row = Centred(parent, name, position, {width, style.size.y});
    auto* controller = row->AddComponent<ObjectiveController>();
    controller->ObjectiveCellParent = row;
    // The style is captured by value because it arrives as a reference and the template can run
    // after this call has ended.
    controller->HUDObjectiveCellPrefab = {"ObjectiveCell", [style](GameObject& root) { BuildCell(root, style, style.size.x); }};
    // Limits are measured from the row's centre, where its children are anchored: a width of 300
    // gives -150 to 150.
    controller->startRegion = -width / 2;
    controller->endRegion = width / 2;

    // Created without Centred because BuildCell adds the RectTransform itself; going through
    // Widget would add a second one.
    GameObject* score = GameObject::Create("ScoreObjective", &row->transform());
    // At 2.6 times the usual width, 218.4 for a PANEL_CELL, the number has room for more digits
    // than in an ordinary cell.
    BuildCell(*score, style, style.size.x * 2.6f);
    controller->ScoreObjective = score->GetComponent<ObjectiveCell>();
    score->SetActive(false);
    GameObject* egg = GameObject::Create("EggObjective", &row->transform());
    BuildCell(*egg, style, style.size.x);
    controller->EggObjective = egg->GetComponent<ObjectiveCell>();
    egg->SetActive(false);
    return controller;
}
