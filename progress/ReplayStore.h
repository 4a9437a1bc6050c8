#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Replay.h"

// The Replays folder of the data directory: the last attempts, and the best attempt of each level
// (won before failed, then the higher score; an attempt that was left is never the best). Files
// are written by a thread of their own, so saving never holds up a frame, and go through a
// temporary file, so a crash leaves the old file or the new one. The folder never holds the prefs
// file.
class ReplayStore {
public:
    static constexpr int KEEP_ATTEMPTS = 20;
    static constexpr const char* FOLDER = "Replays";

    // Queues the attempt to be written and returns at once; logs what earlier saves could not write.
    static void Save(const Replay& replay);
    // Blocks until every queued attempt is on disk, and logs what could not be written (at exit).
    // Returns how many writes failed in the run so far, those logged before included.
    static std::size_t WaitForWrites();

    // The best attempt of the level, or nothing (with the reason in `error`) when there is none or
    // its file cannot be read.
    static std::optional<Replay> LoadBest(int level, std::string& error);
    // A replay file anywhere, read and checked as the game wrote it.
    static std::optional<Replay> Load(const std::string& path, std::string& error);

    static std::string Directory();
    static std::string BestPath(int level);
    // Whether `a` is a better attempt of its level than `b`.
    static bool IsBetter(const Replay& a, const Replay& b);
};
