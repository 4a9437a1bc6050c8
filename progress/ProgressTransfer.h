#pragma once

#include <string>
#include <string_view>

#include "PrefsFile.h"

// The saved progress carried to another device or build as one file: every key of the save
// (levels open, stars, high scores, settings). Its text is a first line
// "chainlings-progress VERSION SUM" and then the save's own line (PrefsFile), SUM being the
// FNV-1a hash of that line in 16 hex digits, so a damaged file is known as such.
class ProgressTransfer {
public:
    static constexpr int VERSION = 1;
    static constexpr const char* MAGIC = "chainlings-progress";

    // The progress in memory, as a file's text.
    static std::string Export();

    // What a file holds, checked: a damaged, foreign or too-new file is refused with a message the
    // player reads, and its table is empty.
    struct Contents {
        bool ok = false;
        std::string error;
        PrefsTable table;
    };
    static Contents Read(std::string_view text);

    // Levels open and stars in a table, to say what an import changes.
    struct Summary {
        int levelsOpen = 0;
        int stars = 0;
    };
    static Summary Summarise(const PrefsTable& table);
    // "Importing replaces ... with ...": what the player is asked before anything is replaced.
    static std::string Question(const PrefsTable& incoming);

    // Replaces the whole progress with TABLE and saves it at once.
    static void Import(const PrefsTable& table);
};

// Console: "progress export FILE", "progress import FILE" (the question only) and
// "progress import FILE yes" (replaces the progress).
void RegisterProgressTransferCommands();
