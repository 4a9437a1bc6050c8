/*
 * Checks to within a few frames when the hint appears, what it shows and what takes it away.
 * OpenAndStart runs level 2 past its opening and fetches the two controllers; from there a test
 * counts frames, stopping just short of the wait to see nothing and stepping just past it to see
 * the hint. Settings a test depends on are changed before OpenAndStart, so they hold from the
 * scene's first frame.
 */
#include <vector>

#include <gtest/gtest.h>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/automation/Console.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "menus/GameSettings.h"
#include "play/GameSceneController.h"
#include "play/GameplayController.h"
#include "play/HintController.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"
#include "support/GamePlaythrough.h"

namespace {
// The sum is cut to whole seconds before it is turned into frames at 60 a second.
constexpr int OPENING_FRAMES = int(GameSceneController::OPENING_WAIT + GameSceneController::BANNER_WAIT) * 60;
// Here the cast comes after the multiplication, so part of a second counts too; a wait of 8
// seconds is 480 frames.
constexpr int HINT_FRAMES = int(HintController::HINT_WAIT * 60);

class HintTest : public GamePlaythrough {
protected:
    // Level 2 (level 1 has its guide), through the opening.
    void OpenAndStart() {
        Open(2, 4);
        Frames(OPENING_FRAMES + 2);
        hint = InScene<HintController>();
        play = InScene<GameplayController>();
        // A failed ASSERT leaves only this helper, not the test that called it, so both pointers
        // are assigned before it.
        ASSERT_TRUE(play->isStarted);
    }
    bool AllAtRest() const {
        // Empty cells are null and are skipped. The scale must be exactly 1, so a piece left
        // slightly enlarged counts as not at rest.
        for (const auto& row : InScene<MapController>()->MonsterArray)
            for (MonsterController* piece : row)
                if (piece && piece->transform().localScale().x != 1) return false;
        return true;
    }

    // Both belong to the loaded scene and are null until OpenAndStart has run.
    HintController* hint = nullptr;
    GameplayController* play = nullptr;
};

TEST_F(HintTest, ComesAfterEightSecondsOfWaitingAndGoesAtATouch) {
    OpenAndStart();
    // Taken before the wait, so that a draw made while choosing the chain or while pulsing would
    // show in the count.
    const Random::Position before = Random::position();
    // With a wait of 480 frames this looks at frame 470 and then at 482, so the hint has to begin
    // between the two.
    Frames(HINT_FRAMES - 10);
    EXPECT_FALSE(hint->showing());
    Frames(12);
    ASSERT_TRUE(hint->showing());

    // The best chain's pieces, drawable in that order, pulse gently.
    std::vector<MonsterController*> pieces = hint->pieces();
    ASSERT_GE(pieces.size(), 3u);
    // Each piece may be at most one row and one column from the one before, so diagonal steps are
    // allowed.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->ObjectColor(), pieces[0]->ObjectColor());
        EXPECT_LE(std::abs(pieces[i]->_positionX - pieces[i - 1]->_positionX), 1);
        EXPECT_LE(std::abs(pieces[i]->_positionY - pieces[i - 1]->_positionY), 1);
    }
    Frames(30);  // half a beat: the largest
    const float grown = pieces[0]->transform().localScale().x;
    EXPECT_GT(grown, 1.1f);
    // The small margin is for float rounding at the peak of the beat.
    EXPECT_LE(grown, 1 + HintController::PULSE_GROWTH + 1e-4f);
    EXPECT_EQ(Random::position().draws, before.draws) << "the hint draws no random number";

    // A touch anywhere, on the board or not, puts every piece back at once.
    Input::Queue({Input::Event::Kind::PointerDown, {240, 780}});
    // The queued press is handled in this one frame, and the pieces must be back by its end.
    Frames(1);
    EXPECT_FALSE(hint->showing());
    EXPECT_TRUE(AllAtRest());
    Input::Queue({Input::Event::Kind::PointerUp, {240, 780}});
    Frames(HINT_FRAMES - 10);
    EXPECT_FALSE(hint->showing()) << "the wait starts again after the touch";
    Frames(12);
    EXPECT_TRUE(hint->showing());
}

TEST_F(HintTest, NeverWhilePausedOrBusyWithAChain) {
    OpenAndStart();
    auto* scene = InScene<GameSceneController>();
    scene->PauseGame();
    Frames(1);
    ASSERT_TRUE(play->isPaused);
    // Twice the wait passes while paused, so paused time must not count towards the hint.
    Frames(HINT_FRAMES * 2);
    EXPECT_FALSE(hint->showing());
    scene->UnPauseGame();
    Frames(1);
    Frames(HINT_FRAMES - 10);
    EXPECT_FALSE(hint->showing()) << "a pause starts the wait again";
    Frames(12);
    ASSERT_TRUE(hint->showing());

    // Drawing the hinted chain: the pieces stop pulsing, and none does while the board settles.
    std::string drag = "drag";
    // The list is read before the drag, which ends the hint. _positionX goes first because drag
    // expects the row first.
    for (MonsterController* piece : hint->pieces())
        drag += " " + std::to_string(piece->_positionX) + "," + std::to_string(piece->_positionY);
    Console::Execute(drag);
    EXPECT_TRUE(play->IsOnProcess());
    // The limit of 600 frames keeps a board that never settles from hanging the test.
    for (int i = 0; i < 600 && play->IsOnProcess(); ++i) {
        Frames(1);
        ASSERT_FALSE(hint->showing());
    }
}

TEST_F(HintTest, TheSwitchTurnsItOff) {
    EXPECT_TRUE(HintController::Enabled()) << "a store without the switch means on";
    // Asked before SetEnabled below, so that a stored key could only have come from the question
    // itself.
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::HINT_ENABLED)) << "and asking does not store it";
    HintController::SetEnabled(false);
    OpenAndStart();
    Frames(HINT_FRAMES * 2);
    EXPECT_FALSE(hint->showing());
    EXPECT_TRUE(AllAtRest());
}

TEST_F(HintTest, WithReducedMotionTheHintedPiecesStandStillEnlarged) {
    GameSettings::SetReducedMotion(true);
    OpenAndStart();
    Frames(HINT_FRAMES + 2);
    ASSERT_TRUE(hint->showing());
    MonsterController* piece = hint->pieces().front();
    const float shown = piece->transform().localScale().x;
    EXPECT_GT(shown, 1.01f);
    // Half a beat is 30 frames, so these samples span a whole beat and a pulse could not slip
    // between them.
    for (int frame = 0; frame < 60; frame += 5) {
        Frames(5);
        ASSERT_FLOAT_EQ(piece->transform().localScale().x, shown) << "no beat, frame " << frame;
    }
}
}  // namespace
