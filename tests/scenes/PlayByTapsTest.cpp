/*
 * Plays whole levels with taps alone and then reads the recorded attempt to prove that no drag
 * slipped in. One test body serves all the levels, and the case table supplies the level, the seed
 * and the pause between chains.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "menus/GameSettings.h"
#include "play/GameSceneController.h"
#include "play/ReplayRecorder.h"
#include "support/GamePlaythrough.h"

namespace {
struct TapCase {
    int level;
    std::uint32_t seed;
    // Zero except on the time level, where it lets the clock run between chains.
    int idleFrames;
    const char* what;
};

class PlayByTaps : public GamePlaythrough, public testing::WithParamInterface<TapCase> {};

// With tap to link on, the best-chain player wins by pressing and letting go of each piece through
// the pointer, never moving a pressed finger.
TEST_P(PlayByTaps, TheBestChainPlayerWinsWithoutADrag) {
    const TapCase& test = GetParam();
    GameSettings::SetTapToLink(true);
    // The setting makes the game link by taps, while byTaps makes the playthrough send them; both
    // are in place before the level opens.
    byTaps = true;
    Open(test.level, test.seed);
    ASSERT_TRUE(PlayToTheEnd(test.idleFrames)) << test.what;
    EXPECT_TRUE(InScene<GameSceneController>()->WinPopup->activeSelf()) << test.what;
    const Replay& attempt = InScene<ReplayRecorder>()->attempt();
    EXPECT_EQ(attempt.outcome, "won");
    const auto moves = std::count_if(attempt.touches.begin(), attempt.touches.end(), [](const Replay::Touch& t) { return t.phase == 'm'; });
    EXPECT_EQ(moves, 0) << "a pressed finger moved";
    const auto presses = std::count_if(attempt.touches.begin(), attempt.touches.end(), [](const Replay::Touch& t) { return t.phase == 'b'; });
    EXPECT_GE(presses, 4 * 3) << "at least three chains of three, each released by a last tap";
}

// The name is built from the level alone, so no two cases may share a level.
INSTANTIATE_TEST_SUITE_P(Levels, PlayByTaps,
                         testing::Values(TapCase{1, 3, 0, "moves, three colours"}, TapCase{5, 4, 0, "minerals and shovels"},
                                         TapCase{7, 6, 120, "a time level"}, TapCase{12, 7, 0, "ice, minerals and eggs"}),
                         [](const auto& param) { return "Level" + std::to_string(param.param.level); });
}  // namespace
