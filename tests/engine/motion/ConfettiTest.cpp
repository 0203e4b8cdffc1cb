/*
 * Checks confetti as a function of seed and time: Launch takes the colours and the seed, SetTime
 * moves the burst to a moment, and GetPieces gives the pieces at that moment. Two bursts share one
 * canvas so that they can be compared. Some tests set the time by hand, others let a Tweener do it
 * while frames run on a virtual clock. SetUp runs one frame before a burst is launched, so that
 * the elements have been laid out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/motion/Confetti.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/StretchedCanvas.h"

namespace engine {
namespace {

const std::vector<Color> PAPERS = {{1, 0, 0, 1}, {0, 0.6f, 1, 1}, {1, 0.8f, 0, 1}};

class ConfettiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::ResetForTesting();
        Element* canvas = zelvi::testing::AddStretchedCanvas(scenes);
        a = AddBurst(*canvas, "A");
        b = AddBurst(*canvas, "B");
        Frame();
    }
    // The time scale is global, and one test here sets it to 6.
    void TearDown() override { Time::SetTimeScale(1); }
    static Confetti* AddBurst(Element& parent, const char* name) {
        Element* e = parent.AddChild(name);
        e->GetRectTransform().SetStretch();
        return e->AddComponent<Confetti>();
    }
    void Frame(double dt = 1.0 / 60.0) {
        // The clock moves first, so the frame that follows already sees the new time.
        Time::AdvanceVirtual(dt);
        scenes.RunFrame({1080, 1920});
    }
    // Plays a burst through a tween, as the game does.
    static Tween Drive(Confetti* burst) {
        // The ease has to be linear so that p times DURATION is the scaled time passed: at p 0.5
        // the burst stands at half its duration.
        return {.duration = Confetti::DURATION,
                .ease = Ease::Linear,
                .apply = [burst](float p) { burst->SetTime(p * Confetti::DURATION); },
                .onEnd = [burst] { burst->Stop(); }};
    }

    SceneManager scenes;
    Confetti* a = nullptr;
    Confetti* b = nullptr;
};

TEST_F(ConfettiTest, OneSeedThrowsTheSamePiecesAndAnotherSeedOthers) {
    a->Launch(PAPERS, 42);
    b->Launch(PAPERS, 42);
    for (float t : {0.2f, 0.9f, 1.7f, 2.6f}) {
        SCOPED_TRACE(t);
        a->SetTime(t);
        b->SetTime(t);
        EXPECT_FALSE(a->GetPieces().empty());
        EXPECT_EQ(a->GetPieces(), b->GetPieces());
    }
    b->Launch(PAPERS, 43);
    // Both bursts are set to the same moment again, so the seed is the only difference left.
    a->SetTime(0.9f);
    b->SetTime(0.9f);
    EXPECT_NE(a->GetPieces(), b->GetPieces());
}

TEST_F(ConfettiTest, TheBurstKeepsToItsBudgetFillsTheScreenAndLeavesNothingAtTheEnd) {
    a->Launch(PAPERS, 7);
    std::size_t most = 0;
    bool left = false, right = false, high = false;
    for (float t = 0; t < Confetti::DURATION; t += 0.05f) {
        a->SetTime(t);
        const std::vector<Confetti::Piece> pieces = a->GetPieces();
        EXPECT_LE(pieces.size(), static_cast<std::size_t>(Confetti::MAX_PIECES));
        most = std::max(most, pieces.size());
        for (const Confetti::Piece& p : pieces) {
            // Taken over the whole burst, some piece has to come left of x 324, some right of x
            // 756 and some above y 768.
            left |= p.rect.x < 1080 * 0.3f;
            right |= p.rect.x > 1080 * 0.7f;
            high |= p.rect.y < 1920 * 0.4f;
            EXPECT_TRUE(p.color == PAPERS[0] || p.color == PAPERS[1] || p.color == PAPERS[2]);
        }
    }
    // Keeps a nearly empty burst from passing: at one sampled moment more than three quarters of
    // the budget has to be in the air.
    EXPECT_GT(most, static_cast<std::size_t>(Confetti::MAX_PIECES) * 3 / 4);
    EXPECT_TRUE(left && right && high) << "both cannons, and up into the top half";
    // Reaching the duration ends the burst by itself; Stop is not called here.
    a->SetTime(Confetti::DURATION);
    EXPECT_FALSE(a->IsRunning());
    EXPECT_TRUE(a->GetPieces().empty());
    // Time going on after the end brings nothing back.
    a->SetTime(1.0f);
    EXPECT_TRUE(a->GetPieces().empty());
}

TEST_F(ConfettiTest, ThePiecesDependOnTheScaledTimeAloneNotOnTheFrames) {
    // The same 1.2 scaled seconds: 72 frames at time scale 1, 12 at 6.
    Tweener* slow = a->GetElement()->AddComponent<Tweener>();
    Tweener* fast = b->GetElement()->AddComponent<Tweener>();
    a->Launch(PAPERS, 5);
    slow->Play(Drive(a));
    for (int i = 0; i < 72; ++i) Frame();
    // Kept as a copy before the time scale changes, because the first tween is still running and
    // moves its burst on during the next twelve frames.
    const std::vector<Confetti::Piece> atOne = a->GetPieces();
    b->Launch(PAPERS, 5);
    Time::SetTimeScale(6);
    fast->Play(Drive(b));
    for (int i = 0; i < 12; ++i) Frame();
    ASSERT_FALSE(atOne.empty());
    ASSERT_EQ(atOne.size(), b->GetPieces().size());
    for (std::size_t i = 0; i < atOne.size(); ++i) {
        // Half a pixel of slack takes up the rounding between 72 small steps of time and 12 large
        // ones.
        EXPECT_NEAR(atOne[i].rect.x, b->GetPieces()[i].rect.x, 0.5f);
        EXPECT_NEAR(atOne[i].rect.y, b->GetPieces()[i].rect.y, 0.5f);
    }
}

TEST_F(ConfettiTest, AfterItsDurationTheBurstIsGoneAndTheScreenIsDrawnNoMore) {
    Tweener* tweener = a->GetElement()->AddComponent<Tweener>();
    a->Launch(PAPERS, 9);
    tweener->Play(Drive(a));
    int frames = 0;
    // The cap of 1000 frames lets a tween that never ends fail the test instead of hanging it.
    while (tweener->IsPlaying() && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, Confetti::DURATION * 60, 2);
    EXPECT_FALSE(a->IsRunning());
    EXPECT_TRUE(a->GetPieces().empty());
    // This frame lets the end of the burst settle. Only then is the flag cleared, so that the next
    // frame shows whether something still asks to be drawn.
    Frame();
    SceneManager::ClearDirty();
    Frame();
    EXPECT_FALSE(SceneManager::IsDirty());
    EXPECT_FALSE(TaskScheduler::SecondsUntilNextWake().has_value());
}

TEST_F(ConfettiTest, FinishingTheTweenEndsTheBurstAtOnce) {
    Tweener* tweener = a->GetElement()->AddComponent<Tweener>();
    a->Launch(PAPERS, 9);
    tweener->Play(Drive(a));
    // Half a second, well within the burst, so there are pieces for the finish to remove.
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_FALSE(a->GetPieces().empty());
    // Finishing runs the tween's onEnd, which in Drive stops the burst.
    tweener->FinishAll();
    EXPECT_FALSE(a->IsRunning());
    EXPECT_TRUE(a->GetPieces().empty());
}

}  // namespace
}  // namespace engine
