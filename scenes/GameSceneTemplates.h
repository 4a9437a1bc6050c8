#pragma once

#include "engine/objects/Template.h"

class SpriteManager;

// The object templates of the game scene's board, as a layout would hold them.
Template MonsterTemplate();
Template EffectHolderTemplate();
Template ConnectLineTemplate();
Template WaterCellTemplate();
Template FinishStarTemplate();
Template DirtTemplate();

// Loads the board atlases and fills the sprite tables by name; a missing sprite stays null.
void FillSpriteTables(SpriteManager& sprites);
