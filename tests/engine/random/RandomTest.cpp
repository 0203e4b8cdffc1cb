/*
 * Checks the random generator through its static functions, which all work on one state shared by
 * the whole process. Tests whose result depends on the sequence call InitState first, so their
 * draws repeat from run to run whatever ran before. The statistical checks then collect many draws
 * and compare counts or the mean with a tolerance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/random/Random.h"

namespace engine {
namespace {

std::vector<int> Draw(int count, int lo, int hi) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Range(lo, hi));
    return values;
}

TEST(Random, RangeStaysInTheHalfOpenInterval) {
    Random::InitState(1);
    struct Case {
        int lo, hi;
    };
    // The wide cases have more values than an int can count: from -1 to INT_MAX the width is 2^31,
    // so computing hi - lo in int would overflow.
    for (Case c : {Case{0, 1}, Case{0, 2}, Case{-5, 5}, Case{10, 13}, Case{INT_MIN, INT_MAX},
                   Case{-1, INT_MAX}, Case{INT_MIN, INT_MIN + 2}}) {
        for (int v : Draw(2000, c.lo, c.hi)) {
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
        }
    }
}

TEST(Random, EmptyRangeAnswersTheMinimum) {
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, -10), 4);
}

TEST(Random, RangeReachesEveryValueAboutEqually) {
    Random::InitState(99);
    std::map<int, int> counts;
    constexpr int DRAWS = 60000;
    for (int v : Draw(DRAWS, 0, 6)) ++counts[v];
    // The loop below visits just the values that were drawn, so a value that never came up would
    // go unnoticed without this size check.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [value, count] : counts) {
        EXPECT_NEAR(count, DRAWS / 6, 500) << value;  // > 5 standard deviations
    }
}

TEST(Random, ValueIsInUnitInterval) {
    Random::InitState(7);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
    }
    // The mean of 20000 uniform draws has a standard deviation of about 0.002, so the tolerance is
    // roughly ten of them.
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
}

TEST(Random, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    Random::InitState(42);
    auto first = Draw(50, 0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Draw(50, 0, 1000000), first);
    Random::InitState(43);
    EXPECT_NE(Draw(50, 0, 1000000), first);
}

TEST(Random, StateRoundTripsThroughItsString) {
    Random::InitState(5);
    // Moves the generator off its freshly seeded state, so restoring the seed alone would not
    // pass.
    Random::Range(0, 10);
    const std::string state = Random::GetState();
    auto expected = Draw(20, 0, 100);
    Random::Range(0, 10);
    ASSERT_TRUE(Random::SetState(state));
    EXPECT_EQ(Random::GetState(), state);
    EXPECT_EQ(Draw(20, 0, 100), expected);
}

TEST(Random, SetStateRejectsStringsItDidNotProduce) {
    Random::InitState(5);
    const std::string good = Random::GetState();
    std::string wrongDigit = good;
    wrongDigit.back() = 'g';
    // An all-zero state is a fixed point of xoshiro: it would produce zeros forever, so it is
    // refused although its format is right.
    const std::string zero = "xoshiro256ss:" + std::string(64, '0');
    // The prefix is 13 characters long, so the last entry keeps valid digits behind a foreign
    // name.
    for (const std::string& bad : {std::string(""), std::string("garbage"), good.substr(0, good.size() - 1),
                                   good + "0", wrongDigit, zero, "other:" + good.substr(13)}) {
        EXPECT_FALSE(Random::SetState(bad)) << bad;
        EXPECT_EQ(Random::GetState(), good) << "state changed by " << bad;
    }
}

}  // namespace
}  // namespace engine
