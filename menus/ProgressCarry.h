#pragma once

#include <string>

#include "progress/PrefsFile.h"

// The settings screen's export and import of the progress. On the desktop the file lies beside the
// save, where a player can find it and put one from another device; a file dropped on the window
// is imported too. In a browser the export is a download and the import a file the player picks.
class ProgressCarry {
public:
    static constexpr const char* FILE_NAME = "chainlings-progress.txt";

    // What the screen says: a text, a path on a line of its own (may be empty), and whether it
    // asks before replacing the progress.
    struct Notice {
        std::string text;
        std::string path;
        bool question = false;
    };

    // The desktop's file: beside the save.
    static std::string FilePath();
    // Writes the export; says where it went, or that it could not be written.
    static Notice Export();
    // In a browser the picker opens and the file arrives later as a dropped file: no notice (false).
    // On the desktop the file beside the save is offered, or the notice says where to put one.
    static bool StartImport(Notice& notice);
    // A file to import: the question, or why it is refused. Only a question leaves it pending.
    static Notice Offer(const std::string& path);
    // Replaces the progress with the pending file's and applies its settings; false when nothing
    // was pending.
    static bool Confirm();
    static void Forget();
};
