/*
 * Creates a uniquely named temp folder and makes it the PlayerPrefs data directory.
 */
#include "support/PrefsFolder.h"

#include <cstdlib>
#include <stdexcept>

#include "progress/PlayerPrefs.h"

std::filesystem::path UseFreshPrefsFolder(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("chainlings-" + tag + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, leaving the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder from " + pattern);
    PlayerPrefs::SetDataDirectory(pattern);
    PlayerPrefs::Unload();
    return pattern;
}
