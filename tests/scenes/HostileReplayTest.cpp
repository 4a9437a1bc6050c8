#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ads/BuildSettings.h"
#include "board/MapController.h"
#include "play/GameStat.h"
#include "play/ReplayHashes.h"
#include "play/ReplayPlayer.h"
#include "play/ReplayRecorder.h"
#include "progress/ReplayFile.h"
#include "scenes/GameSceneBoard.h"
#include "support/GamePlaythrough.h"

namespace {
class HostileReplay : public GamePlaythrough {
public:
    // A replay of the level with no touches yet, as a crafted file would claim.
    static Replay Claim(int level, const char* outcome, int endFrame) {
        Replay replay;
        replay.gameVersion = BuildSettings::GAME_VERSION;
        replay.level = level;
        replay.seed = 7;
        replay.levelHash = ReplayHashes::LevelData(level).value_or("");
        replay.outcome = outcome;
        replay.endFrame = endFrame;
        return replay;
    }
};

// A touch at a cell's place in board space: where the board stands does not matter to a crafted file.
Replay::Touch On(int frame, char phase, int row, int col) {
    Vector3 at = MapController::CellCentre(row, col);
    return {frame, phase, at.x, at.y};
}

struct Crafted {
    const char* name;
    std::function<Replay()> make;
    const char* refusal;  // where the file is refused, with this reason; empty: it plays
    int maxFrames;        // it plays out within this many frames of the scene
};

Replay ThousandTouches(int spacing) {
    Replay replay = HostileReplay::Claim(1, "won", 1000 * spacing);
    for (int i = 0; i < 1000; ++i) replay.touches.push_back(On(i * spacing, i % 2 ? 'e' : 'b', 7, i % 6));
    return replay;
}

class CraftedReplay : public HostileReplay, public testing::WithParamInterface<Crafted> {};

// What the recorder never writes is refused with its reason, by the reader or for the level; what
// plays, plays in frames bounded by its touches, never a frame of it held up.
TEST_P(CraftedReplay, IsRefusedOrPlaysInBoundedFrames) {
    const Crafted& test = GetParam();
    const std::string text = ReplayFile::Write(test.make());
    std::string error;
    auto read = ReplayFile::Read(text, error);
    if (read && !ReplayPlayer::Fits(*read, error)) read.reset();
    if (*test.refusal) {
        EXPECT_FALSE(read);
        EXPECT_NE(error.find(test.refusal), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(read) << error;
    ASSERT_TRUE(ReplayPlayer::Queue(*read, error)) << error;
    SceneManager::LoadScene(GAME_SCENE);
    Frames(2);
    auto* player = InScene<ReplayPlayer>();
    ASSERT_TRUE(player);
    int frames = 2;
    while (!player->finished() && frames < test.maxFrames) Frames(1), ++frames;
    EXPECT_TRUE(player->finished()) << player->Result();
    ASSERT_TRUE(GameStat::Instance);
    EXPECT_GE(GameStat::Instance->GetLimitCount(), 0) << player->Result();
    EXPECT_FALSE(ReplayPlayer::PlayedAsRecorded()) << player->Result();
}

INSTANTIATE_TEST_SUITE_P(
    Files, CraftedReplay,
    testing::Values(
        Crafted{"ThousandTouchesInFrameZero", [] { return ThousandTouches(0); }, "a second touch in frame 0", 0},
        Crafted{"ThousandTouchesOneAFrame", [] { return ThousandTouches(1); }, "", 4000},
        Crafted{"EndsADayLater", [] { return HostileReplay::Claim(1, "won", 5'184'000); }, "the end frame is not a number", 0},
        Crafted{"WonAnHourAfterItsLastTouch", [] { return HostileReplay::Claim(1, "won", 216'000); },
                "long after its last touch", 0},
        Crafted{"PastTheClock", [] { return HostileReplay::Claim(7, "left", 100'000); }, "level 7's clock allows", 0},
        Crafted{"LeftAnHourLater",
                [] {
                    Replay replay = HostileReplay::Claim(1, "left", 216'000);
                    replay.touches = {On(10, 'b', 7, 0), On(11, 'e', 7, 0)};
                    replay.score = 1;
                    return replay;
                },
                "", 1500},
        Crafted{"AWinThatNeverComes",
                [] {
                    Replay replay = HostileReplay::Claim(1, "won", 20);
                    replay.touches = {On(10, 'b', 7, 0), On(11, 'e', 7, 0)};
                    return replay;
                },
                "", 1500}),
    [](const auto& param) { return std::string(param.param.name); });
}  // namespace

namespace {
// A replay watched right after another is still a replay: it records no attempt of its own.
TEST_F(HostileReplay, OneReplayAfterAnotherRecordsNothing) {
    Replay replay = HostileReplay::Claim(1, "left", 30);
    replay.touches = {On(10, 'b', 7, 0), On(11, 'e', 7, 0)};
    for (int watch = 0; watch < 2; ++watch) {
        std::string error;
        ASSERT_TRUE(ReplayPlayer::Queue(replay, error)) << error;
        SceneManager::LoadScene(GAME_SCENE);
        Frames(2);
        EXPECT_FALSE(InScene<ReplayRecorder>()->recording()) << "watch " << watch;
        EXPECT_TRUE(ReplayPlayer::IsWatching());
        for (int i = 0; i < 2000 && !InScene<ReplayPlayer>()->finished(); ++i) Frames(1);
    }
}
}  // namespace
