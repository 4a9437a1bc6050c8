/*
 * Builds the board's objects from code: each template pairs a name with a function that dresses an
 * empty root with renderers, components and children. Sprites named in a template are looked up
 * when that function runs, not when the template is made. Monsters and effect holders start
 * without a picture, while water, dirt, lines and stars get theirs at once. FillSpriteTables loads
 * the two atlases and then fills the SpriteManager's tables, indexed by colour or by ice number.
 * The sorting orders below fix what covers what across the templates.
 */
#include "GameSceneTemplates.h"

#include "EffectClips.h"
#include <string>

#include "board/AnimationEffectController.h"
#include "board/MonsterController.h"
#include "board/MovingQueue.h"
#include "board/SpriteManager.h"
#include "board/WaterCell.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {
// The order is the index into every table built by byColour: 0 is blue, 3 is red, 4 is yellow.
// Moving a name here shifts all those tables together.
const char* const COLOUR_NAMES[] = {"blue", "green", "purple", "red", "yellow"};

// Drawn in front of the pieces they belong to.
constexpr int PIECE_ORDER = 10;
// One above PIECE_ORDER, so dirt covers the piece in its cell.
constexpr int OVERLAY_ORDER = 11;
// Well above pieces and overlays, shared by effect holders and finish stars.
constexpr int EFFECT_ORDER = 20;

SpriteRenderer* AddSprite(GameObject& object, const char* spriteName, int order) {
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->SetSprite(SpriteAtlas::Find(spriteName));
    renderer->SetSortingOrder(order);
    return renderer;
}

GameObject& Child(GameObject& parent, const char* name) { return *GameObject::Create(name, &parent.transform()); }
}

// The picture and its Animation sit on a child while MovingQueue sits on the root, so clips and
// movement are attached to different objects. The renderer gets no sprite here.
Template MonsterTemplate() {
    return {"Monster", [](GameObject& root) {
                auto* piece = root.AddComponent<MonsterController>();
                root.AddComponent<MovingQueue>();
                GameObject& picture = Child(root, "Sprite");
                piece->mainSprite = picture.AddComponent<SpriteRenderer>();
                piece->mainSprite->SetSortingOrder(PIECE_ORDER);
                piece->mainSpriteAnimation = picture.AddComponent<Animation>();
                EffectClips::AddPieceClips(*piece->mainSpriteAnimation);
                // The cell label is for debugging: kept up to date, never drawn.
                GameObject& label = Child(root, "DebugText");
                // A negative z is nearer the camera, which LayoutWidgets::Camera places at z -10.
                label.transform().SetLocalPosition({0, 0, -0.2f});
                piece->DebugText = label.AddComponent<TextMesh>();
                piece->DebugText->SetCharacterSize(0.2f);
                label.SetActive(false);
            }};
}

Template EffectHolderTemplate() {
    return {"AnimEffect", [](GameObject& root) {
                auto* renderer = root.AddComponent<SpriteRenderer>();
                renderer->SetSortingOrder(EFFECT_ORDER);
                EffectClips::AddEffectHolderStates(*root.AddComponent<Animator>());
                root.AddComponent<AnimationEffectController>();
            }};
}

Template ConnectLineTemplate() {
    // This comes to 9: the line passes behind the pieces at 10 but over the water at 0 and its
    // banks at 1.
    return {"ConnectLine", [](GameObject& root) { AddSprite(root, "connect_line", PIECE_ORDER - 1); }};
}

Template WaterCellTemplate() {
    return {"WaterCell", [](GameObject& root) {
                AddSprite(root, "water", 0);
                auto* cell = root.AddComponent<WaterCell>();
                // Each bank is drawn over the whole cell at its centre.
                auto border = [&](const char* name, const char* spriteName) {
                    GameObject& edge = Child(root, name);
                    // Nudged towards the camera as well as given order 1, so the bank lies over
                    // the water sprite, which has order 0.
                    edge.transform().SetLocalPosition({0, 0, -0.01f});
                    AddSprite(edge, spriteName, 1);
                    return &edge;
                };
                // Each bank is kept as an object of its own, so the cell can address one side
                // without touching the other three.
                cell->TopBorder = border("TopBorder", "water_border_top");
                cell->LeftBorder = border("LeftBorder", "water_border_left");
                cell->RightBorder = border("RightBorder", "water_border_right");
                cell->BottomBorder = border("BottomBorder", "water_border_bottom");
            }};
}

Template FinishStarTemplate() {
    return {"FinishStar", [](GameObject& root) {
                AddSprite(root, "finish_star", EFFECT_ORDER);
                root.AddComponent<MovingQueue>();
                root.AddComponent<Animator>()->AddClip(EffectClips::Get("FinishStarBlast"));
                // Its blast ends by handing the star to the pool, which removes it.
                root.AddComponent<AnimationEffectController>();
            }};
}

Template DirtTemplate() {
    return {"Dirt", [](GameObject& root) {
                // Nearer the camera than a water bank at -0.01. This is only the starting
                // position: code that later sets the whole position must supply its own z.
                root.transform().SetLocalPosition({0, 0, -0.05f});
                AddSprite(root, "dirt", OVERLAY_ORDER);
            }};
}

void FillSpriteTables(SpriteManager& sprites) {
    SpriteAtlas::Load("board");
    SpriteAtlas::Load("fx");
    // Joins prefix, colour and suffix: "monster_" with "_selected" gives "monster_blue_selected"
    // first and "monster_yellow_selected" last. A failed lookup still takes its slot, so later
    // colours keep their index.
    auto byColour = [](const std::string& prefix, const std::string& suffix) {
        std::vector<const Sprite*> table;
        for (const char* colour : COLOUR_NAMES) table.push_back(SpriteAtlas::Find(prefix + colour + suffix));
        return table;
    };
    sprites.MonsterNormalSprites = byColour("monster_", "");
    sprites.MonsterSelectedSprites = byColour("monster_", "_selected");
    sprites.HBlitzSprites = byColour("blitz_h_", "");
    sprites.VBlitzSprites = byColour("blitz_v_", "");
    sprites.BombSprites = byColour("bomb_", "");
    sprites.ShovelSprites = byColour("shovel_", "");
    sprites.MineralSprites = byColour("mineral_", "");
    // The other tables are replaced by assignment, but this one is appended to, so it is emptied
    // first to keep a second call from doubling it.
    sprites.IceSprites.clear();
    // Four entries, "ice_0" to "ice_3", where the index equals the number in the name.
    for (int hits = 0; hits <= 3; ++hits) sprites.IceSprites.push_back(SpriteAtlas::Find("ice_" + std::to_string(hits)));
    sprites.EggSprite = SpriteAtlas::Find("egg");
}
