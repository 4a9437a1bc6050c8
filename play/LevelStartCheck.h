#pragma once

#include <string>

// Whether a level can be played: it needs its row in both settings tables and a map with at
// least one cell a piece can stand on. A level without them is refused, never played on an empty
// board.
class LevelStartCheck {
public:
    // Empty when the level can be started; otherwise the reason, in words for the log.
    static std::string WhyNot(int level);
};
