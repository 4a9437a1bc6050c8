#pragma once

#include <string>
#include <string_view>

// Replaces a file's content as a whole: the new content goes to a temporary file beside it, is
// flushed to the disk and then renamed over the old file, so a crash or a full disk leaves either
// the old file or the new one, never a cut-off one.
class AtomicFile {
public:
    // False, with the reason in `error`, when the file could not be replaced; the old file is then
    // untouched.
    static bool Replace(const std::string& path, std::string_view content, std::string& error);
};
