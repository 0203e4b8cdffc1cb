/*
 * Checks the parser that turns script text into a list of commands, without running any of them.
 * Each accepted line becomes one ScriptCommand, whose generic fields (target, text, number, dx and
 * dy, width) are filled according to the command's name. A refused script gives false and one
 * error that starts with the line number. The tests cover the forms a line may take, the exact
 * refusal texts, and the commands whose text may hold escaped line breaks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ScriptRunner.h"

namespace engine {
namespace {

TEST(ScriptParseTest, ReadsTargetsTextsAndNumbers) {
    std::vector<ScriptCommand> c;
    std::string error;
    ASSERT_TRUE(
        ParseScript("# a comment\n"
                    "\n"
                    "click text:PLAY AGAIN\n"
                    "  drag name:List 0 -300.5  \n"
                    "type name:InputField#2 Ann Lee #1\n"
                    "type \"text:Your name\" Bob\n"
                    "expect-text Canvas/Panel/Title\n"
                    "key back\r\n"
                    "wait 0.25\n"
                    "frames 3\n"
                    "size 50 50\n"
                    "dump\n"
                    "screenshot out/a b.png\n"
                    "drag \"text:Row 1\" 10 20\n",
                    c, error))
        << error;
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].line, 3);
    // A click has nothing after its target, so the rest of the line belongs to it, blanks
    // included. Commands with more arguments need quotes around such a target, as "text:Your name"
    // shows.
    EXPECT_EQ(c[0].target, "text:PLAY AGAIN");
    EXPECT_EQ(c[1].target, "name:List");
    EXPECT_FLOAT_EQ(c[1].dx, 0);
    EXPECT_FLOAT_EQ(c[1].dy, -300.5f);
    EXPECT_EQ(c[2].target, "name:InputField#2");
    // A # starts a comment only at the head of a line; here it is part of the typed text.
    EXPECT_EQ(c[2].text, "Ann Lee #1");
    EXPECT_EQ(c[3].target, "text:Your name");
    EXPECT_EQ(c[3].text, "Bob");
    EXPECT_EQ(c[4].name, "expect-text");
    EXPECT_EQ(c[4].target, "Canvas/Panel/Title");
    EXPECT_EQ(c[4].text, "") << "expecting an empty text";
    // The line ended in \r\n, and the \r must not become part of the key's name.
    EXPECT_EQ(c[5].text, "back");
    EXPECT_DOUBLE_EQ(c[6].number, 0.25);
    EXPECT_DOUBLE_EQ(c[7].number, 3);
    EXPECT_EQ(c[8].width, 50);
    EXPECT_EQ(c[9].name, "dump");
    EXPECT_EQ(c[10].text, "out/a b.png");
    EXPECT_EQ(c[11].target, "text:Row 1");
    EXPECT_FLOAT_EQ(c[11].dy, 20);
}

struct BadLine {
    const char* script;
    const char* error;
};

class BadScripts : public ::testing::TestWithParam<BadLine> {};

// The whole error is compared, so any change of wording in the parser has to be made here too.
TEST_P(BadScripts, NameTheLineAndTheReason) {
    std::vector<ScriptCommand> c;
    std::string error;
    EXPECT_FALSE(ParseScript(GetParam().script, c, error));
    EXPECT_EQ(error, GetParam().error);
}

// Pairs worth noting: "key 12" fails because one digit is allowed, not a number; "size 10 10 10"
// fails on a surplus word just as a missing one would. The unclosed quote in "type" leaves no
// usable target. A bare "expect-text" is refused, while one with a target and no text is valid and
// expects an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScripts,
    ::testing::Values(
        BadLine{"dump\nclack x\n", "2: unknown command \"clack\""},
        BadLine{"click\n", "1: click needs a TARGET"},
        BadLine{"drag name:A 10\n", "1: drag needs TARGET DX DY"},
        BadLine{"drag name:A ten 10\n", "1: drag needs TARGET DX DY"},
        BadLine{"key escape\n", "1: key needs back, enter, tab or a digit, not \"escape\""},
        BadLine{"key 12\n", "1: key needs back, enter, tab or a digit, not \"12\""},
        BadLine{"wait -1\n", "1: wait needs seconds (a number from 0 to 86400), not \"-1\""},
        BadLine{"wait soon\n", "1: wait needs seconds (a number from 0 to 86400), not \"soon\""},
        BadLine{"frames 2.5\n", "1: frames needs a whole number, not \"2.5\""},
        BadLine{"size 0 10\n", "1: size needs W H, two whole numbers from 1 to 16384"},
        BadLine{"size 10 10 10\n", "1: size needs W H, two whole numbers from 1 to 16384"},
        BadLine{"dump all\n", "1: dump takes nothing after it"},
        BadLine{"screenshot\n", "1: screenshot needs a FILE"},
        BadLine{"type \"text:open\n", "1: type needs TARGET TEXT"},
        BadLine{"expect-text\n", "1: expect-text needs TARGET TEXT"},
        BadLine{"tap 0.5\n", "1: tap needs FX FY, two fractions of the window from 0 to 1"},
        BadLine{"tap 0.5 1.5\n", "1: tap needs FX FY, two fractions of the window from 0 to 1"},
        BadLine{"tap -0.1 0.5\n", "1: tap needs FX FY, two fractions of the window from 0 to 1"},
        BadLine{"tap 0.1 0.2 0.3\n", "1: tap needs FX FY, two fractions of the window from 0 to 1"}));

// Fractions travel in dx and dy, the fields that drag uses for its distances. Both ends of the
// range, 0 and 1, are allowed.
TEST(ScriptParseTest, TapTakesTheWindowFractions) {
    std::vector<ScriptCommand> c;
    std::string error;
    ASSERT_TRUE(ParseScript("tap 0.25 1\ntap 0 0\n", c, error)) << error;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].name, "tap");
    EXPECT_FLOAT_EQ(c[0].dx, 0.25f);
    EXPECT_FLOAT_EQ(c[0].dy, 1.0f);
    EXPECT_FLOAT_EQ(c[1].dx, 0.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// In the C++ literals \\n is a backslash and an n in the script, which becomes a line break. A
// doubled backslash becomes a single one, so the script's \\n ends as a backslash and an n. An
// unknown pair such as \x stays unchanged.
TEST(ScriptParseTest, ClipboardDropAndExpectedTextsTakeLineBreaks) {
    std::vector<ScriptCommand> c;
    std::string error;
    ASSERT_TRUE(
        ParseScript("clipboard app:Zelvi\\nversion:1\\n\\\\n stays\n"
                    "drop \"files/a group.zelvi\"\n"
                    "expect-text name:Message Line one\\nLine two \\x\n"
                    "type name:Field a\\nb\n",
                    c, error))
        << error;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].text, "app:Zelvi\nversion:1\n\\n stays");
    EXPECT_EQ(c[1].text, "files/a group.zelvi");
    EXPECT_EQ(c[2].text, "Line one\nLine two \\x");
    // Typed text is typed as it stands.
    EXPECT_EQ(c[3].text, "a\\nb");
    EXPECT_FALSE(ParseScript("drop\n", c, error));
    EXPECT_EQ(error, "1: drop needs a FILE");
}

}  // namespace
}  // namespace engine
