/*
 * Feeds word lists to the command-line reader and checks the settings, handler calls, error texts
 * and help text that come out. Two helpers turn a list of strings into an argc/argv pair; one of
 * them first registers the engine's own options, whose handlers write into an AppOptions held by
 * the test. A handler reports success with an empty string and refusal with the error text itself.
 * The later tests register handlers of their own, to pin down how values, plain words, help and
 * repeated names are treated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"

namespace engine {
namespace {

// Takes the words by value, because the reader wants writable char pointers and these must point
// into strings that live until Parse returns. The program name goes in before the pointers are
// collected: inserting afterwards could move the strings and leave the pointers dangling. Parse
// skips that first word, so tests list only what follows it.
bool Parse(CommandLine& commandLine, std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "zelvi");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return commandLine.Parse(static_cast<int>(argv.size()), argv.data(), error);
}

// The options must outlive the call, since the handlers fill them in; the CommandLine itself is
// needed only while reading.
bool ParseEngineOptions(std::vector<std::string> args, AppOptions& options, std::string& error) {
    CommandLine commandLine;
    AddEngineOptions(commandLine, options);
    return Parse(commandLine, std::move(args), error);
}

TEST(CommandLineTest, ReadsEveryEngineOption) {
    AppOptions o;
    std::string error;
    // The seed is 2^64 - 1, the largest value 64 unsigned bits hold, so a detour through a signed
    // or floating type would show. --size is one option that takes two words.
    ASSERT_TRUE(ParseEngineOptions(
        {"--headless", "--script", "a.zscript", "--data-dir", "/tmp/d", "--seed", "18446744073709551615",
         "--size", "320", "480", "--scene", "EngineTest", "--audio", "record"},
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
    EXPECT_EQ(o.audio, "record");
}

TEST(CommandLineTest, DefaultsWithoutOptions) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseEngineOptions({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.seed.has_value()) << "no seed: the generator is seeded from the system";
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
}

// The message part is searched for, not compared whole, so a case can quote just the words that
// matter to it.
struct BadCase {
    std::vector<std::string> args;
    const char* messagePart;
};

class BadCommandLines : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, AreRefusedWithAMessage) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(ParseEngineOptions(GetParam().args, o, error));
    EXPECT_NE(error.find(GetParam().messagePart), std::string::npos) << error;
}

// Number cases cover a sign, trailing letters, and a seed above 2^64 - 1 that must not wrap round.
// "--size 100" fails on the count of values, while "--size 0 100" has enough of them and fails on
// the zero. An empty --data-dir is a value that is present but refused.
INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLines,
                         ::testing::Values(BadCase{{"--frobnicate"}, "unknown option"},
                                           BadCase{{"--script"}, "--script needs a value"},
                                           BadCase{{"--seed", "-1"}, "--seed needs a whole number"},
                                           BadCase{{"--seed", "12x"}, "--seed needs"},
                                           BadCase{{"--seed", "99999999999999999999"}, "--seed needs"},
                                           BadCase{{"--size", "100"}, "--size needs 2 values"},
                                           BadCase{{"--size", "0", "100"}, "--size needs two whole numbers"},
                                           BadCase{{"--size", "wide", "100"}, "--size needs"},
                                           BadCase{{"--data-dir", ""}, "--data-dir needs a folder"},
                                           BadCase{{"--headless", "--nope"}, "unknown option \"--nope\""},
                                           BadCase{{"--audio", "loud"},
                                                   "--audio needs openal, record or none"}));

TEST(CommandLineTest, AProgramOptionReadsItsValuesBesideTheEngines) {
    AppOptions o;
    CommandLine commandLine;
    AddEngineOptions(commandLine, o);
    std::vector<std::string> seen;
    // The handler sees exactly as many words as the option has value names, here two.
    commandLine.Add("--export-thing", {"A", "B"}, "export a thing", [&](const std::vector<std::string>& v) {
        seen = v;
        return std::string();
    });
    std::string error;
    // The first --headless fills the place of B; only the second is read as an option and sets the
    // flag.
    ASSERT_TRUE(Parse(commandLine, {"--export-thing", "one", "--headless", "--headless"}, error)) << error;
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "--headless"})) << "values are taken as they stand";
    EXPECT_TRUE(o.headless);
    // One word is left for two values, so the reading fails before the handler is called.
    EXPECT_FALSE(Parse(commandLine, {"--export-thing", "one"}, error));
    EXPECT_EQ(error, "--export-thing needs 2 values");
}

TEST(CommandLineTest, AHandlersRefusalIsTheError) {
    CommandLine commandLine;
    commandLine.Add("--level", {"N"}, "a level", [](const std::vector<std::string>& v) {
        return v[0] == "3" ? std::string() : "--level needs 3, not " + v[0];
    });
    std::string error;
    EXPECT_TRUE(Parse(commandLine, {"--level", "3"}, error));
    EXPECT_FALSE(Parse(commandLine, {"--level", "4"}, error));
    EXPECT_EQ(error, "--level needs 3, not 4");
}

TEST(CommandLineTest, HelpStopsTheReadingAndListsEveryOptionInOrder) {
    AppOptions o;
    // This name has to turn up in the help row of --data-dir, which the last check looks for.
    o.identity.dataFolderVariable = "PROGRAM_DATA";
    CommandLine commandLine;
    AddEngineOptions(commandLine, o);
    commandLine.Add("--extra", {"X"}, "an option of the program", [](const auto&) { return std::string(); });
    std::string error;
    // Help wins over what follows it, even an unknown option.
    ASSERT_TRUE(Parse(commandLine, {"--seed", "4", "--help", "--nope"}, error)) << error;
    EXPECT_TRUE(commandLine.HelpRequested());
    ASSERT_TRUE(Parse(commandLine, {"-h"}, error));
    EXPECT_TRUE(commandLine.HelpRequested());
    // The same object is parsed again without a help option: the flag describes the latest reading
    // and does not stick.
    ASSERT_TRUE(Parse(commandLine, {"--headless"}, error));
    EXPECT_FALSE(commandLine.HelpRequested());

    const std::string help = commandLine.Help("prog");
    // rfind with position 0 can match only at the start, so this asks whether the help begins with
    // the usage line.
    EXPECT_EQ(help.rfind("usage: prog [OPTION]...\n", 0), 0u) << help;
    std::size_t at = 0;
    // --help is expected last although --extra was added after the engine's options. Each search
    // starts where the previous row was found, so a row out of order is not found and fails.
    for (const char* row : {"  --headless ", "  --script FILE ", "  --data-dir DIR ", "  --seed N ",
                            "  --size W H ", "  --scene NAME ", "  --extra X ", "  --help "}) {
        SCOPED_TRACE(row);
        const std::size_t found = help.find(row, at);
        ASSERT_NE(found, std::string::npos) << help;
        at = found;
    }
    EXPECT_NE(help.find("(also PROGRAM_DATA)"), std::string::npos) << help;
}

TEST(CommandLineTest, AddingANameAgainReplacesTheOption) {
    CommandLine commandLine;
    int first = 0, second = 0;
    commandLine.Add("--x", {}, "first", [&](const auto&) {
        ++first;
        return std::string();
    });
    commandLine.Add("--y", {}, "y", [](const auto&) { return std::string(); });
    commandLine.Add("--x", {}, "second", [&](const auto&) {
        ++second;
        return std::string();
    });
    std::string error;
    ASSERT_TRUE(Parse(commandLine, {"--x"}, error));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    const std::string help = commandLine.Help("p");
    EXPECT_EQ(help.find("first"), std::string::npos);
    // Had the second --x been appended instead, it would stand after --y.
    EXPECT_LT(help.find("--x"), help.find("--y")) << "the replacement keeps the first one's place";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(CommandLineOperandTest, WordsThatAreNoOptionGoToTheOperandInOrder) {
    std::vector<std::string> files;
    bool headless = false;
    CommandLine commandLine;
    commandLine.Add("--headless", {}, "no window", [&](const auto&) {
        headless = true;
        return std::string();
    });
    commandLine.Add("--take", {"X"}, "takes a value", [](const auto&) { return std::string(); });
    std::string error;
    // Here b.zelvi directly follows --take and belongs to it; the other two file words stand free.
    // The strings must stay alive and unmoved, as argv is used for two readings.
    std::vector<std::string> words = {"prog", "a.zelvi", "--take", "b.zelvi", "--headless", "c d.zelvi"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // Without an operand a word is refused like an unknown option.
    EXPECT_FALSE(commandLine.Parse(static_cast<int>(argv.size()), argv.data(), error));
    EXPECT_EQ(error, "unknown option \"a.zelvi\" (--help lists them)");

    // The operand's handler is called once per free word, with that word as v[0], and can refuse
    // it just as an option's handler can.
    commandLine.SetOperand("FILE", "open a file", [&](const std::vector<std::string>& v) {
        if (v[0] == "bad") return std::string("bad is no file");
        files.push_back(v[0]);
        return std::string();
    });
    ASSERT_TRUE(commandLine.Parse(static_cast<int>(argv.size()), argv.data(), error)) << error;
    // The value of an option stays that option's.
    EXPECT_EQ(files, (std::vector<std::string>{"a.zelvi", "c d.zelvi"}));
    EXPECT_TRUE(headless);

    std::vector<std::string> bad = {"prog", "bad"};
    std::vector<char*> badArgv = {bad[0].data(), bad[1].data()};
    EXPECT_FALSE(commandLine.Parse(2, badArgv.data(), error));
    EXPECT_EQ(error, "bad is no file");

    const std::string help = commandLine.Help("prog");
    EXPECT_EQ(help.rfind("usage: prog [OPTION]... [FILE]\n", 0), 0u) << help;
    EXPECT_NE(help.find("  FILE "), std::string::npos) << help;
    EXPECT_GT(help.find("  FILE "), help.find("  --help ")) << help;
}

}  // namespace
}  // namespace engine
