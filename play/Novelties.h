#pragma once

#include <array>
#include <string>
#include <vector>

// The things a player meets one by one across the levels, read from the level data itself: the
// first level whose map, limit or colours hold a thing is the level that brings it. Bombs and
// blitzes come with the refill on any level; they are met when one is first on the board.
class Novelties {
public:
    enum class Thing { Blocked, Water, Ice, Minerals, Eggs, Clock, FiveColours, Bomb, Blitz };
    // What a level's data can hold, in the order its cards show.
    static constexpr std::array<Thing, 7> ON_LEVELS{Thing::Blocked, Thing::Water, Thing::Ice,        Thing::Minerals,
                                                    Thing::Eggs,    Thing::Clock, Thing::FiveColours};
    static constexpr int LAST_LEVEL = 120;

    // What the level's own data holds, in the order the cards show it (never Bomb or Blitz).
    static std::vector<Thing> Of(int level);
    // What of it no level before holds.
    static std::vector<Thing> BroughtBy(int level);
    // The first level that holds the thing; 0 when none does (and for Bomb and Blitz).
    static int FirstLevelWith(Thing thing);
    // The part of the thing's prefs key after "CardSeen-": "Ice", "FiveColours".
    static const char* Name(Thing thing);
    // Forgets what was read, so that the next question reads the level data again (tests).
    static void Forget();
};
