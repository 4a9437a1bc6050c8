#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temp directory with the prefs store pointed at it and nothing
// loaded yet: where every test that saves progress starts. The caller removes it when done.
std::filesystem::path UseFreshPrefsFolder(const std::string& tag);
