#pragma once

#include <optional>
#include <string>

class MapController;

// The fingerprints a replay carries, each 16 hex digits: the level data it was recorded on, and
// the board it ended with.
class ReplayHashes {
public:
    // Of the level's map text and its two settings rows; nothing when the level lacks one of them.
    static std::optional<std::string> LevelData(int level);
    // Of the kind and colour in every cell, rows from the top.
    static std::string Board(const MapController& map);
};
