#include <gtest/gtest.h>

#include "engine/time/Time.h"

namespace engine {
namespace {

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::ResetForTesting(); }
    void TearDown() override { Time::SetTimeScale(1.0f); }
};

TEST_F(TimeTest, DeltasFollowTheVirtualClockAndTheScale) {
    Time::AdvanceVirtual(0.25);
    Time::BeginFrame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f) << "the first frame has no delta";
    EXPECT_NEAR(Time::GetTime(), 0.25, 1e-9) << "but the clocks count from start-up";
    Time::ResetForTesting();
    Time::BeginFrame();
    Time::AdvanceVirtual(0.05);
    Time::BeginFrame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    Time::SetTimeScale(0.5f);
    Time::AdvanceVirtual(0.04);
    Time::BeginFrame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.04f);
    EXPECT_NEAR(Time::GetTime(), 0.07, 1e-9);
    EXPECT_NEAR(Time::RealTimeSinceStartup(), 0.09, 1e-9);
    Time::SetTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(Time::GetTimeScale(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 3);
}

TEST_F(TimeTest, AfterASleepTheDeltaIsCappedButTheClocksAreNot) {
    Time::BeginFrame();
    Time::AdvanceVirtual(5.0);
    Time::BeginFrame(/*wasIdle=*/true);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MAX_DELTA_TIME);
    EXPECT_NEAR(Time::GetTime(), 5.0, 1e-9) << "timed waits still end when they should";
    Time::AdvanceVirtual(0.5);
    Time::BeginFrame(/*wasIdle=*/false);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
}

TEST_F(TimeTest, FrameRequestsLastUntilTheNextFrame) {
    EXPECT_FALSE(Time::IsFrameRequested());
    Time::RequestFrame();
    EXPECT_TRUE(Time::IsFrameRequested());
    Time::BeginFrame();
    EXPECT_FALSE(Time::IsFrameRequested());
}

TEST_F(TimeTest, TheRealClockAdvancesOnItsOwnAndContinuesFromTheVirtualOne) {
    Time::AdvanceVirtual(100.0);
    Time::UseVirtualClock(false);
    EXPECT_GE(Time::RealTimeNow(), 100.0);
    Time::AdvanceVirtual(50.0);  // ignored on the real clock
    EXPECT_LT(Time::RealTimeNow(), 149.0);
    Time::UseVirtualClock(true);
}

// A headless run switches to the virtual clock before its first frame: if it
// kept the real microseconds start-up took, every frame step after it would
// round differently from run to run, and a shot mid-motion would differ.
TEST_F(TimeTest, TheVirtualClockStartsAtZeroBeforeTheFirstFrameAndNeverGoesBackAfterIt) {
    Time::ResetForTesting();
    Time::UseVirtualClock(false);
    // The real clock has moved on from 0 by the time it is read.
    while (Time::RealTimeNow() == 0.0) {
    }
    Time::UseVirtualClock(true);
    EXPECT_EQ(Time::RealTimeNow(), 0.0);

    Time::UseVirtualClock(false);
    Time::BeginFrame();
    const double before = Time::RealTimeNow();
    Time::UseVirtualClock(true);
    EXPECT_GE(Time::RealTimeNow(), before) << "after a frame the reading goes on from the real one";
}

}  // namespace
}  // namespace engine
