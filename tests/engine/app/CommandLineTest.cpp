#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"

namespace engine {
namespace {

bool Parse(std::vector<std::string> args, AppOptions& options, std::string& error) {
    args.insert(args.begin(), "zelvi");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--script", "a.zscript", "--data-dir", "/tmp/d", "--seed",
                       "18446744073709551615", "--size", "320", "480", "--scene", "EngineTest"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "a.zscript");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.sceneOverride, "EngineTest");
}

TEST(CommandLineTest, DefaultsWithoutOptions) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.seed.has_value()) << "no seed: the generator is seeded from the system";
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
}

struct BadCase {
    std::vector<std::string> args;
    const char* messagePart;
};

class BadCommandLines : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, AreRefusedWithAMessage) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(Parse(GetParam().args, o, error));
    EXPECT_NE(error.find(GetParam().messagePart), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLines,
                         ::testing::Values(BadCase{{"--frobnicate"}, "unknown option"},
                                           BadCase{{"--script"}, "--script needs a value"},
                                           BadCase{{"--seed", "-1"}, "--seed needs a whole number"},
                                           BadCase{{"--seed", "12x"}, "--seed needs"},
                                           BadCase{{"--seed", "99999999999999999999"}, "--seed needs"},
                                           BadCase{{"--size", "100"}, "--size needs 2 values"},
                                           BadCase{{"--size", "0", "100"}, "--size needs two whole numbers"},
                                           BadCase{{"--size", "wide", "100"}, "--size needs"},
                                           BadCase{{"--data-dir", ""}, "--data-dir needs a folder"}));

}  // namespace
}  // namespace engine
