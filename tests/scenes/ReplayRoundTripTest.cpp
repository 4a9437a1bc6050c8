#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "board/MapController.h"
#include "menus/GameSettings.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"
#include "play/ReplayHashes.h"
#include "play/ReplayPlayer.h"
#include "play/ReplayRecorder.h"
#include "progress/PlayerPrefs.h"
#include "progress/ReplayStore.h"
#include "support/GamePlaythrough.h"

namespace fs = std::filesystem;

namespace {
using ReplayRoundTrip = GamePlaythrough;

struct LevelCase {
    int level;
    std::uint32_t seed;
    int idleFrames;  // time levels: let the clock run between chains
    const char* what;
};

class ReplayOfALevel : public ReplayRoundTrip, public testing::WithParamInterface<LevelCase> {};

// An attempt played through the real input, replayed in a new scene from a different generator
// state, ends with the same outcome, score and board.
TEST_P(ReplayOfALevel, PlaysBackToTheSameBoard) {
    const LevelCase& test = GetParam();
    Open(test.level, test.seed);
    ASSERT_TRUE(PlayToTheEnd(test.idleFrames)) << test.what;
    auto* recorder = InScene<ReplayRecorder>();
    const Replay recorded = recorder->attempt();
    ASSERT_NE(recorded.outcome, "left");
    ASSERT_FALSE(recorded.touches.empty());

    // The file the game saved reads back as the attempt itself.
    ReplayStore::WaitForWrites();
    std::string error;
    auto saved = ReplayStore::Load((fs::path(ReplayStore::Directory()) / "attempt-000001.txt").string(), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(*saved, recorded);
    if (const char* out = std::getenv("CHAINLINGS_REPLAY_OUT"))
        fs::copy_file(fs::path(ReplayStore::Directory()) / "attempt-000001.txt",
                      fs::path(out) / ("level-" + std::to_string(test.level) + ".txt"), fs::copy_options::overwrite_existing);

    EXPECT_FALSE(InScene<ReplayPlayer>()->badge->activeSelf()) << "a game of one's own is no replay";
    ReplayPlayer* player = Watch(recorded);
    ASSERT_TRUE(player->finished()) << player->Result();
    EXPECT_TRUE(player->badge->activeSelf()) << "a replay says so";
    EXPECT_TRUE(ReplayPlayer::PlayedAsRecorded()) << test.what << ": " << player->Result();
    EXPECT_EQ(ReplayHashes::Board(*InScene<MapController>()), recorded.boardHash);
    EXPECT_EQ(GameStat::Instance->GetResource(GameStat::MonsterType::SCORE), recorded.score);
    // Watching saves nothing, and records no new attempt.
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelHighScore-" + std::to_string(test.level)) &&
                 recorded.outcome == "failed");
    EXPECT_FALSE(InScene<ReplayRecorder>()->recording());
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayOfALevel,
                         testing::Values(LevelCase{1, 3, 0, "moves, three colours"},
                                         LevelCase{2, 8, 540, "moves, the hint shown between chains"},
                                         LevelCase{5, 4, 0, "minerals and shovels"},
                                         LevelCase{6, 5, 0, "eggs"},
                                         LevelCase{7, 6, 120, "a time level"},
                                         LevelCase{12, 7, 0, "ice, minerals and eggs"}),
                         [](const auto& param) { return "Level" + std::to_string(param.param.level); });
struct SettingsCase {
    const char* name;
    int level;
    std::uint32_t seed;
    Replay::Settings recorded;
    int idleFrames;
    const char* outcome;
};

class ReplayWithSettings : public ReplayRoundTrip, public testing::WithParamInterface<SettingsCase> {};

// A replay plays with the settings it was recorded with, whatever the player's are when watching:
// taps that built chains build them again, and a clock that ran past the written seconds runs so
// again. Resting 4.5 s after each chain, level 7 is lost on the clock as written and won on the relaxed one.
TEST_P(ReplayWithSettings, PlaysAsRecordedWhateverThePlayersSettings) {
    const SettingsCase& test = GetParam();
    GameSettings::SetTapToLink(test.recorded.tapToLink);
    GameSettings::SetRelaxedClock(test.recorded.relaxedClock);
    byTaps = test.recorded.tapToLink;
    Open(test.level, test.seed);
    ASSERT_TRUE(PlayToTheEnd(test.idleFrames)) << test.name;
    const Replay recorded = InScene<ReplayRecorder>()->attempt();
    EXPECT_EQ(recorded.outcome, test.outcome) << test.name << ", ended at frame " << recorded.endFrame;
    EXPECT_EQ(recorded.settings, test.recorded);
    const int writtenFrames = ((*GlobalData::GetLimitRow(test.level))[1] + GameStat::SECONDS_BONUS) * GameStat::FRAMES_PER_SECOND;
    if (test.recorded.relaxedClock) {
        EXPECT_GT(recorded.endFrame, writtenFrames) << "the added seconds were played";
    }

    ReplayStore::WaitForWrites();
    std::string error;
    auto saved = ReplayStore::Load((fs::path(ReplayStore::Directory()) / "attempt-000001.txt").string(), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->settings, test.recorded);

    GameSettings::SetTapToLink(!test.recorded.tapToLink);
    GameSettings::SetRelaxedClock(!test.recorded.relaxedClock);
    ReplayPlayer* player = Watch(*saved);
    ASSERT_TRUE(player->finished()) << player->Result();
    EXPECT_TRUE(ReplayPlayer::PlayedAsRecorded()) << test.name << ": " << player->Result();
    EXPECT_EQ(ReplayHashes::Board(*InScene<MapController>()), recorded.boardHash);
    // Watching leaves the player's own settings as they were.
    EXPECT_EQ(GameSettings::TapToLink(), !test.recorded.tapToLink);
    EXPECT_EQ(GameSettings::RelaxedClock(), !test.recorded.relaxedClock);
}

INSTANTIATE_TEST_SUITE_P(Settings, ReplayWithSettings,
                         testing::Values(SettingsCase{"TapToLink", 3, 11, {true, false}, 0, "won"},
                                         SettingsCase{"RelaxedClock", 7, 6, {false, true}, 270, "won"},
                                         SettingsCase{"Both", 7, 6, {true, true}, 270, "won"},
                                         SettingsCase{"Neither", 7, 6, {false, false}, 270, "failed"}),
                         [](const auto& param) { return std::string(param.param.name); });
class ReplayAcrossMotion : public ReplayRoundTrip, public testing::WithParamInterface<LevelCase> {};

// Reduced motion changes how long pieces fly, never what the touches do: an attempt plays back
// the same with the other motion, also where the last egg is still flying when the board settles.
TEST_P(ReplayAcrossMotion, PlaysTheSameWithEitherMotion) {
    const LevelCase& test = GetParam();
    for (bool reduced : {true, false}) {
        GameSettings::SetReducedMotion(reduced);
        Open(test.level, test.seed);
        ASSERT_TRUE(PlayToTheEnd(test.idleFrames)) << test.what;
        const Replay recorded = InScene<ReplayRecorder>()->attempt();
        EXPECT_EQ(recorded.outcome, "won") << test.what;
        GameSettings::SetReducedMotion(!reduced);
        ReplayPlayer* player = Watch(recorded);
        EXPECT_TRUE(ReplayPlayer::PlayedAsRecorded()) << test.what << (reduced ? ", recorded with reduced motion: " : ": ")
                                                      << player->Result();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayAcrossMotion,
                         testing::Values(LevelCase{6, 5, 0, "eggs"}, LevelCase{7, 6, 120, "a time level"},
                                         LevelCase{12, 7, 0, "ice, minerals and eggs"}),
                         [](const auto& param) { return "Level" + std::to_string(param.param.level); });
}  // namespace
