#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A small file read and replaced as a whole. A replace writes the new content to a temporary file
// beside it, flushes it to the disk and renames it over the old file, so a crash or a full disk
// leaves either the old file or the new one, never a cut-off one.
class AtomicFile {
public:
    struct Text {
        enum class Outcome { Missing, Read, Unreadable };
        Outcome outcome = Outcome::Missing;
        std::string text;
        std::string error;  // why an existing file could not be read
    };
    // Missing only when nothing at all stands at the path; anything else that stops a whole read
    // (not a regular file, no permission, an I/O error, more than `maxBytes`) is Unreadable.
    static Text Read(const std::string& path, std::size_t maxBytes);

    struct Outcome {
        bool replaced = false;
        std::string error;    // why the file was not replaced; the old one is then untouched
        std::string warning;  // trouble that did not stop the replace
        std::string note;     // how it was done, where not the usual way
    };
    // Before the old file is replaced it is kept as `backup` (when that is not empty).
    static Outcome Replace(const std::string& path, std::string_view content, const std::string& backup);

    // The same for a file `name` of the open folder `directory`, never through a link: a link
    // there is Unreadable, and a replace puts a file in its place.
    static Text ReadIn(int directory, const std::string& name, std::size_t maxBytes);
    static Outcome ReplaceIn(int directory, const std::string& name, std::string_view content);

    static std::string TempPath(const std::string& path) { return path + ".tmp"; }
};
