#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "progress/PlayerPrefs.h"
#include "PrefsDirectory.h"
#include "progress/PrefsFile.h"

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

// A child process flushes new tables as fast as it can, telling the parent after each flush, and is
// killed at a different moment each round. The file must then hold the last table the child
// reported saved, or the one after it, whole.
TEST_F(PrefsCrashTest, AKillDuringAFlushLeavesTheOldOrTheNewTable) {
    WriteGeneration(0);
    int last = 0, kills = 0, losses = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(saved[0]);
            for (int generation = last + 1;; ++generation) {
                WriteGeneration(generation);
                if (write(saved[1], &generation, sizeof generation) != sizeof generation) _exit(1);
            }
        }
        close(saved[1]);
        // Kill only after one whole flush, somewhere in the ones after it.
        int confirmed = last;
        ASSERT_EQ(read(saved[0], &confirmed, sizeof confirmed), ssize_t(sizeof confirmed));
        usleep(useconds_t((round * 7919) % MAX_DELAY_US));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
        for (int g; read(saved[0], &g, sizeof g) == ssize_t(sizeof g);) confirmed = g;
        close(saved[0]);

        int now = GenerationInFile(ReadFile());
        if (now != confirmed && now != confirmed + 1) {
            ++losses;
            continue;
        }
        last = now;
    }
    std::printf("crash test: %d kills, %d losses, last generation %d\n", kills, losses, last);
    RecordProperty("kills", kills);
    RecordProperty("losses", losses);
    EXPECT_EQ(kills, ROUNDS);
    EXPECT_EQ(losses, 0);
}
}
