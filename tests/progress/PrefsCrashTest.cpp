#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "PlayerPrefs.h"
#include "PrefsDirectory.h"
#include "PrefsFile.h"

namespace {
constexpr int KEYS = 200;
constexpr int ROUNDS = 300;
constexpr int MAX_DELAY_US = 3000;

class PrefsCrashTest : public PrefsDirectory {};

void WriteGeneration(int generation) {
    for (int k = 0; k < KEYS; ++k) PlayerPrefs::SetInt("LevelStar-" + std::to_string(k), generation);
    PlayerPrefs::SetInt("Generation", generation);
    PlayerPrefs::Flush();
}

// The generation the file holds, or -1 when it is not one whole table.
int GenerationInFile(const std::string& text) {
    Log::Clear();
    PrefsTable table = PrefsFile::Read(text);
    if (!Log::Lines().empty() || table.size() != KEYS + 1 || !table.contains("Generation")) return -1;
    const auto* generation = std::get_if<std::int32_t>(&table.at("Generation"));
    if (!generation) return -1;
    for (const auto& [key, value] : table)
        if (value != PrefsValue(*generation)) return -1;
    return *generation;
}

// A child process flushes new tables as fast as it can and is killed at a different moment each
// round; the file must then hold the last table seen or a newer one, whole.
TEST_F(PrefsCrashTest, AKillDuringAFlushLeavesTheOldOrTheNewTable) {
    WriteGeneration(0);
    int last = 0, kills = 0, losses = 0, advanced = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int generation = last + 1;; ++generation) WriteGeneration(generation);
        }
        usleep(useconds_t((round * 7919) % MAX_DELAY_US));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;

        int now = GenerationInFile(ReadFile());
        if (now < last) {
            ++losses;
            continue;
        }
        if (now > last) ++advanced;
        last = now;
    }
    std::printf("crash test: %d kills, %d losses, %d rounds saw a newer table, last generation %d\n", kills, losses,
                advanced, last);
    RecordProperty("kills", kills);
    RecordProperty("losses", losses);
    EXPECT_EQ(kills, ROUNDS);
    EXPECT_EQ(losses, 0);
    EXPECT_GT(advanced, 0) << "the children never finished a flush: the kills tested nothing";
}
}
