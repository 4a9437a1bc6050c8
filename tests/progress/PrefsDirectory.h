#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

// A fresh data directory per test, with the store pointed at it and nothing loaded yet.
class PrefsDirectory : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string FilePath() const { return (dir / "PlayerPrefs.txt").string(); }
    void WriteFile(const std::string& content) const;
    std::string ReadFile() const;
    // Ends the run: the next use reads the file again.
    static void NewRun();
    static bool Logged(Log::Level level, const std::string& part);

    std::filesystem::path dir;
};
