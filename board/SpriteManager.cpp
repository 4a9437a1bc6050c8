/*
 * Maps a piece's kind and colour to a picture. The static GetSprite forwards to the manager
 * enabled last; GetSpriteWithID chooses the table for the kind, and Pick checks the colour against
 * that table's size.
 */
#include "SpriteManager.h"

#include <string>

#include "engine/core/Log.h"

Ref<SpriteManager> SpriteManager::_instance;

namespace {
const Sprite* Pick(const std::vector<const Sprite*>& table, int index, int id) {
    if (index >= 0 && std::size_t(index) < table.size()) return table[std::size_t(index)];
    Log::Warning("No picture for kind " + std::to_string(id) + " with colour " + std::to_string(index));
    return nullptr;
}
}

void SpriteManager::OnEnable() { _instance = this; }

void SpriteManager::OnDestroy() {
    // Another manager may have taken the slot since, so only the current holder clears it.
    if (_instance.get() == this) _instance = nullptr;
}

const Sprite* SpriteManager::GetSprite(int id, int color, bool selected) {
    SpriteManager* live = _instance;
    return live ? live->GetSpriteWithID(id, color, selected) : nullptr;
}

const Sprite* SpriteManager::GetSpriteWithID(int id, int color, bool selected) const {
    // These numbers must stay equal to the KIND_ constants of MonsterController. Only kind 1 has a
    // selected look; the unset kind, 0, gives no picture and logs no warning.
    switch (id) {
    case 1: return Pick(selected ? MonsterSelectedSprites : MonsterNormalSprites, color, id);
    case 2: return Pick(BombSprites, color, id);
    case 3: return Pick(HBlitzSprites, color, id);
    case 4: return Pick(VBlitzSprites, color, id);
    case 5: return Pick(MineralSprites, color, id);
    case 6: return Pick(ShovelSprites, color, id);
    case 7: return Pick(IceSprites, color, id);
    case 8: return EggSprite;
    default: return nullptr;
    }
}
