#pragma once

#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

struct Sprite;

// The pictures of every piece kind, by colour (by hits left for ice).
class SpriteManager : public Component {
public:
    std::vector<const Sprite*> MonsterNormalSprites;
    std::vector<const Sprite*> MonsterSelectedSprites;
    std::vector<const Sprite*> HBlitzSprites;
    std::vector<const Sprite*> VBlitzSprites;
    std::vector<const Sprite*> BombSprites;
    std::vector<const Sprite*> ShovelSprites;
    std::vector<const Sprite*> MineralSprites;
    std::vector<const Sprite*> IceSprites;
    const Sprite* EggSprite = nullptr;

    static Ref<SpriteManager> _instance;

    // Asks the live SpriteManager; none without one.
    static const Sprite* GetSprite(int id, int color, bool selected);
    // None for an unknown kind or a colour outside its table.
    const Sprite* GetSpriteWithID(int id, int color, bool selected) const;

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
