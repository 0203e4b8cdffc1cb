/*
 * Checks the easing curves in two ways: rules that hold for each row of a shared table, and single
 * values that give a curve its character. A new curve has to be added to the table to be held to
 * the rules.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/motion/Ease.h"

namespace engine {
namespace {

struct EaseRow {
    const char* name;
    Ease ease;
    // True for a curve that passes 1 before it settles; the rise test then demands a fall instead
    // of forbidding one.
    bool overshoots;
};

constexpr EaseRow EASES[] = {{"Linear", Ease::Linear, false},
                             {"OutCubic", Ease::OutCubic, false},
                             {"OutBack", Ease::OutBack, true},
                             {"InOutSine", Ease::InOutSine, false}};

TEST(EaseTest, EveryCurveStartsAtZeroEndsExactlyAtOneAndClampsOutsideItsSpan) {
    for (const EaseRow& row : EASES) {
        SCOPED_TRACE(row.name);
        // Compared exactly, without tolerance, so that a motion rests on its ends and not beside
        // them.
        EXPECT_EQ(Eased(row.ease, 0.0f), 0.0f);
        EXPECT_EQ(Eased(row.ease, 1.0f), 1.0f);
        EXPECT_EQ(Eased(row.ease, -0.5f), 0.0f);
        EXPECT_EQ(Eased(row.ease, 7.0f), 1.0f);
    }
}

TEST(EaseTest, CurvesRiseWithoutGoingBackAndOnlyThePopOvershoots) {
    for (const EaseRow& row : EASES) {
        SCOPED_TRACE(row.name);
        float previous = 0, peak = 0;
        bool fell = false;
        for (int i = 1; i <= 100; ++i) {
            const float v = Eased(row.ease, i / 100.0f);
            peak = std::max(peak, v);
            if (!row.overshoots) {
                EXPECT_GE(v, previous) << "at " << i;
                EXPECT_LE(v, 1.0f);
            } else if (v < previous) {
                fell = true;
            }
            previous = v;
        }
        if (row.overshoots) {
            // A little beyond the end, then back onto it.
            EXPECT_GT(peak, 1.05f);
            EXPECT_LT(peak, 1.2f);
            EXPECT_TRUE(fell);
        }
    }
}

TEST(EaseTest, TheArrivalCurveCoversMostOfTheWayEarly) {
    // The usual cubic ease-out gives 1 - 0.5 * 0.5 * 0.5 = 0.875 at half time.
    EXPECT_GT(Eased(Ease::OutCubic, 0.5f), 0.8f);
    EXPECT_FLOAT_EQ(Eased(Ease::Linear, 0.25f), 0.25f);
    EXPECT_NEAR(Eased(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
}

}  // namespace
}  // namespace engine
