/*
 * Exercises the general helpers: shuffles and list cuts, integer lists, text and UTF-8 handling,
 * Base64, checksums, byte order, links and files. The random helpers draw from one global
 * generator, so tests that need a fixed or a varied sequence set its seed first. The Base64 tests
 * move from strings to bytes and then to files in a temporary folder. Broken input is a theme
 * throughout: it gives an empty or default result, replacement characters, or a false return.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/FakePlatform.h"
#include "engine/random/Random.h"
#include "engine/render/Utf8.h"
#include "game/text/QuorvelLanguage.h"
#include "game/tools/QuorvelTools.h"
#include "tests/support/TempFolder.h"

namespace zelvi {
namespace {

// The shuffle moves every element, and two elements can only do that by changing places. The
// result must therefore be the same for every seed.
TEST(QuorvelToolsShuffle, TwoElementsAlwaysSwap) {
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        std::vector<int> list{1, 2};
        QuorvelTools::Shuffle(list);
        EXPECT_EQ(list, (std::vector<int>{2, 1}));
    }
}

// Of the six orders of three elements only two leave none in its place: {2, 3, 1} and {3, 1, 2}.
// The set collects each order seen, and 200 seeds give both of them ample chance to appear.
TEST(QuorvelToolsShuffle, ThreeElementsGiveOnlyTheTwoCycles) {
    std::set<std::vector<int>> seen;
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        std::vector<int> list{1, 2, 3};
        QuorvelTools::Shuffle(list);
        seen.insert(list);
    }
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{2, 3, 1}, {3, 1, 2}}));
}

TEST(QuorvelToolsShuffle, NoElementKeepsItsPlaceAndTheTailIsUntouched) {
    engine::Random::InitState(3);
    for (int round = 0; round < 100; ++round) {
        // Each value equals its index, so list[i] != i below means that the element has moved. The
        // size 7 limits the shuffle to indexes 0 to 6.
        std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QuorvelTools::Shuffle(list, 7);
        for (int i = 0; i < 7; ++i) EXPECT_NE(list[i], i);
        EXPECT_EQ(std::vector<int>(list.begin() + 7, list.end()), (std::vector<int>{7, 8, 9}));
        std::multiset<int> values(list.begin(), list.end());
        EXPECT_EQ(values.size(), 10u);
        EXPECT_EQ(*values.begin(), 0);
    }
    std::vector<int> empty;
    QuorvelTools::Shuffle(empty);
    // A single element has nowhere to go. It is the exception to the rule that nothing keeps its
    // place.
    std::vector<int> one{5};
    QuorvelTools::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    std::vector<int> shortList{1, 2};
    QuorvelTools::Shuffle(shortList, 10);  // a size beyond the list is the list
    EXPECT_EQ(shortList, (std::vector<int>{2, 1}));
}

TEST(QuorvelToolsShuffle, ShuffleIntervalTouchesOnlyTheIntervalAndIgnoresBadBounds) {
    engine::Random::InitState(11);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> list{0, 1, 2, 3, 4, 5};
        // Both bounds belong to the interval: 1 and 4 shuffle the indexes 1 to 4, and the first
        // and the last element of the six stay.
        QuorvelTools::ShuffleInterval(list, 1, 4);
        EXPECT_EQ(list[0], 0);
        EXPECT_EQ(list[5], 5);
        EXPECT_EQ(std::multiset<int>(list.begin() + 1, list.begin() + 5), (std::multiset<int>{1, 2, 3, 4}));
    }
    const std::vector<int> original{0, 1, 2, 3};
    // The cases are a negative start, an interval of one element, reversed bounds, and an end at
    // index 4 where the last index is 3. Bad bounds are not trimmed to fit: the list stays as it
    // was.
    for (auto [first, last] : {std::pair{-1, 2}, std::pair{2, 2}, std::pair{3, 1}, std::pair{1, 4}}) {
        std::vector<int> list = original;
        QuorvelTools::ShuffleInterval(list, first, last);
        EXPECT_EQ(list, original) << first << ".." << last;
    }
}

TEST(QuorvelToolsLists, SubArrayAndIn) {
    const std::vector<int> data{1, 2, 3, 4, 5};
    // The arguments are a start index and a count, so 1 and 3 give the elements at 1, 2 and 3. A
    // count that is too long is cut at the end of the list, while a start outside the list gives
    // nothing.
    EXPECT_EQ(QuorvelTools::SubArray(data, 1, 3), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(QuorvelTools::SubArray(data, 3, 10), (std::vector<int>{4, 5}));
    EXPECT_TRUE(QuorvelTools::SubArray(data, 7, 2).empty());
    EXPECT_TRUE(QuorvelTools::SubArray(data, -2, 1).empty());
    // Start plus count would overflow an int here, so the range has to be limited without that
    // sum.
    EXPECT_EQ(QuorvelTools::SubArray(data, INT_MAX, INT_MAX).size(), 0u);
    EXPECT_TRUE(QuorvelTools::In(3, data));
    EXPECT_FALSE(QuorvelTools::In(9, data));
}

TEST(QuorvelToolsIntegerList, ImplodeAndExplode) {
    EXPECT_EQ(QuorvelTools::ImplodeIntegerList(",", {3, 4}), "3,4");
    EXPECT_EQ(QuorvelTools::ImplodeIntegerList(", ", {-1}), "-1");
    EXPECT_EQ(QuorvelTools::ImplodeIntegerList(",", {}), "");

    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    // Reading is all or nothing: one bad item, an empty one included, makes the whole result
    // empty, so "1,x,3" does not give {1, 3}. Spaces around a number and a plus sign are accepted,
    // but a space between digits is not. The limits of int still fit, and 2147483648, one more
    // than the largest, does not.
    const Case cases[] = {
        {"", {}},
        {"3,4", {3, 4}},
        {" 3 , -4,+5 ", {3, -4, 5}},
        {"2147483647,-2147483648", {INT_MAX, INT_MIN}},
        {"1,x,3", {}},
        {"1,,3", {}},
        {"1,", {}},
        {",", {}},
        {"2147483648", {}},
        {"99999999999999999999999", {}},
        {"1.5", {}},
        {"--1", {}},
        {"+", {}},
        {"1 2", {}},
        {"\xff\xfe", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuorvelTools::ExplodeIntegerList(",", c.text), c.expected) << c.text;
    // Each character of the first argument separates on its own, so ",;" splits at a comma as well
    // as at a semicolon.
    EXPECT_EQ(QuorvelTools::ExplodeIntegerList(",;", "1;2,3"), (std::vector<int>{1, 2, 3}));
    // Without separators the whole text is one item.
    EXPECT_EQ(QuorvelTools::ExplodeIntegerList("", "12"), (std::vector<int>{12}));
}

TEST(QuorvelToolsIntegerList, ExplodeSurvivesHugeHostileInput) {
    std::string many;
    for (int i = 0; i < 100000; ++i) many += std::to_string(i % 10) + ",";
    // The last number follows the last comma. Without it the text would end in an empty item and
    // the whole list would be refused. 100000 numbers and this one make 100001.
    many += "7";
    EXPECT_EQ(QuorvelTools::ExplodeIntegerList(",", many).size(), 100001u);
    EXPECT_TRUE(QuorvelTools::ExplodeIntegerList(",", std::string(200000, ',')).empty());
    EXPECT_TRUE(QuorvelTools::ExplodeIntegerList(",", std::string(200000, '9')).empty());
}

// "。" is three bytes in UTF-8; the text below has six characters.
TEST(QuorvelToolsChineseOrJapanese, ClosingMarkJoinsTheFullLine) {
    // The line is full after three characters, but a closing mark must not begin the next one. It
    // is added to the full line and the break follows it. The remaining two characters do not fill
    // a line and get no break.
    EXPECT_EQ(QuorvelTools::FormatChineseOrJapaneseText("一二三。五六", 3), "一二三。\n五六");
    // A full line gets its break even at the end of the text, so the result ends with a line feed.
    EXPECT_EQ(QuorvelTools::FormatChineseOrJapaneseText("一二三四五六", 3), "一二三\n四五六\n");
    // Several closing marks in a row all stay on the full line, which grows from three to five
    // characters here.
    EXPECT_EQ(QuorvelTools::FormatChineseOrJapaneseText("一二三、」五六七", 3), "一二三、」\n五六七\n");
    EXPECT_EQ(QuorvelTools::FormatChineseOrJapaneseText("一二", 3), "一二");
    // A width of zero or less means no cutting, and the text comes back unchanged.
    EXPECT_EQ(QuorvelTools::FormatChineseOrJapaneseText("一二三", 0), "一二三");
    EXPECT_EQ(QuorvelTools::FormatChineseOrJapaneseText("一二三", -4), "一二三");
    EXPECT_EQ(QuorvelTools::FormatChineseOrJapaneseText("", 3), "");
    EXPECT_EQ(QuorvelTools::FormatChineseOrJapaneseText("ab", 1), "a\nb\n");
}

TEST(QuorvelToolsSignedAngle, SignFollowsTheTurn) {
    // The turn from the x axis to the y axis counts as positive, and the same turn backwards as
    // negative.
    EXPECT_NEAR(QuorvelTools::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-3);
    EXPECT_NEAR(QuorvelTools::SignedAngle({0, 1}, {1, 0}), -90.0f, 1e-3);
    // A vector without length has no direction, so the angle is defined as 0.
    EXPECT_EQ(QuorvelTools::SignedAngle({0, 0}, {1, 0}), 0.0f);
    // Opposite vectors could be 180 or -180 degrees apart. The positive value is the one expected.
    EXPECT_NEAR(QuorvelTools::SignedAngle({1, 0}, {-1, 0}), 180.0f, 1e-3);
    EXPECT_NEAR(QuorvelTools::SignedAngle({2, 2}, {3, 3}), 0.0f, 1e-2);
    EXPECT_NEAR(QuorvelTools::SignedAngle({1, 0}, {1, -1}), -45.0f, 1e-3);
}

TEST(QuorvelToolsBytes, ByteOrder) {
    // The four bytes change places: 01 02 03 04 becomes 04 03 02 01. For -1 all bytes are FF, so
    // the swap changes nothing.
    EXPECT_EQ(QuorvelTools::ToBigEndian(0x01020304), 0x04030201);
    EXPECT_EQ(QuorvelTools::ToBigEndian(-1), -1);
    EXPECT_EQ(QuorvelTools::ToBigEndian(static_cast<std::int32_t>(0x800000FF)),
              static_cast<std::int32_t>(0xFF000080));
    std::vector<std::uint8_t> bytes{0x00, 0x00, 0x01, 0x02};
    // The most significant byte comes first, so 00 00 01 02 is 1 * 256 + 2 = 258.
    EXPECT_EQ(QuorvelTools::ToIntFromBigEndian(bytes), 0x0102);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x02, 0x01, 0x00, 0x00}));  // reversed in place
    // The sign is kept: FF FF FF FE is -2 in two's complement.
    std::vector<std::uint8_t> negative{0xFF, 0xFF, 0xFF, 0xFE};
    EXPECT_EQ(QuorvelTools::ToIntFromBigEndian(negative), -2);
    // Fewer than four bytes give 0, which a caller cannot tell from a stored 0.
    std::vector<std::uint8_t> tooShort{1, 2};
    EXPECT_EQ(QuorvelTools::ToIntFromBigEndian(tooShort), 0);
}

TEST(QuorvelToolsBase64, KnownVectors) {
    // The texts from "f" to "foobar" go through the three possible endings: one byte left over
    // gives two padding signs, two give one, and a full group of three gives none.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"Ça va? 中文", "w4dhIHZhPyDkuK3mlofwn46J"},
    };
    for (auto [plain, encoded] : vectors) {
        std::string text = plain;
        // The encoded text of the last row also covers four more bytes, an emoji, which are added
        // here. That makes 18 bytes and so 24 characters without padding.
        if (text.rfind("Ça", 0) == 0) text += "\xf0\x9f\x8e\x89";
        EXPECT_EQ(QuorvelTools::ToBase64(text), encoded) << plain;
        EXPECT_EQ(QuorvelTools::FromBase64(encoded), text) << encoded;
    }
    // Line breaks inside the encoded text are skipped, as wrapped Base64 needs.
    EXPECT_EQ(QuorvelTools::FromBase64("Zm9v\r\nYmFy"), "foobar");
}

TEST(QuorvelToolsBase64, InvalidInputGivesEmptyText) {
    // The cases cover a wrong length, padding that is missing, misplaced or followed by more text,
    // and foreign characters. In "Zh==" the h stands for 33, binary 100001, and its low four bits
    // belong to no byte. They must be zero, as in "Zg==", where g is 32.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!", "Zm9=v", "====", "Zh==", "Zm9=", "Zg==Zg==", "*"}) {
        EXPECT_EQ(QuorvelTools::FromBase64(bad), "") << bad;
    }
    // 100001 is 4 * 25000 + 1, so one character is left over.
    std::string hostile(100001, 'A');
    EXPECT_EQ(QuorvelTools::FromBase64(hostile), "");  // not a multiple of four
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    EXPECT_EQ(QuorvelTools::FromBase64(binary), "");
}

TEST(QuorvelToolsBase64, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(QuorvelTools::FromBase64("/w=="), "\xEF\xBF\xBD");  // the byte FF
    // The text functions work on valid UTF-8 in both directions. The byte FF is first replaced by
    // U+FFFD, whose bytes EF BF BD encode to "77+9". Raw bytes need the byte functions, which
    // change nothing.
    EXPECT_EQ(QuorvelTools::ToBase64("\xff"), "77+9");
}

TEST(QuorvelToolsBase64, BytesRoundTripExactly) {
    std::vector<std::uint8_t> bytes;
    // 37 is odd, so its multiples pass through all 256 byte values before they repeat. 1000 bytes
    // leave one over after 333 groups of three, so padding is covered too.
    for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 37));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(QuorvelTools::Base64ToBytes(QuorvelTools::BytesToBase64(bytes), back));
    EXPECT_EQ(back, bytes);
}

TEST(QuorvelToolsCrc32, MatchesZlib) {
    using Bytes = std::array<std::uint8_t, 4>;
    EXPECT_EQ(QuorvelTools::Crc32(std::string_view("")), (Bytes{0, 0, 0, 0}));
    // The checksum comes out with its most significant byte first: CBF43926, the well-known CRC-32
    // check value for these nine digits, becomes CB F4 39 26.
    EXPECT_EQ(QuorvelTools::Crc32(std::string_view("123456789")), (Bytes{0xCB, 0xF4, 0x39, 0x26}));
    EXPECT_EQ(QuorvelTools::Crc32(std::string_view("The quick brown fox jumps over the lazy dog")),
              (Bytes{0x41, 0x4F, 0xA3, 0x39}));
    EXPECT_EQ(QuorvelTools::Crc32(std::string_view("a")), (Bytes{0xE8, 0xB7, 0xBE, 0x43}));
}

TEST(QuorvelToolsText, Utf16LengthCountsCodeUnits) {
    struct Case {
        const char* text;
        int units;
    };
    // An emoji outside the basic plane takes two units, a surrogate pair. Broken bytes count as
    // the replacement characters they turn into: a cut-off sequence as one, but C0 AF as two and
    // ED A0 80 as three, because their first bytes cannot begin a sequence with what follows. The
    // literal before "b" is split because b is a hexadecimal digit and would be read as part of
    // the escape.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"Українська", 10},
        {"中文", 2},
        {"\xf0\x9f\x8e\x89", 2},  // one emoji outside the basic plane
        {"a\xf0\x9f\x98\x80"
         "b",
         4},
        {"\xff", 1},      // invalid byte
        {"\xe4\xb8", 1},  // truncated sequence: one replacement for the whole of it
        {"a\xe2\x82"
         "z",
         3},
        {"\xc0\xaf", 2},      // overlong
        {"\xed\xa0\x80", 3},  // encoded surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(QuorvelTools::GetUtf16Length(c.text), c.units) << c.text;
}

// The game reads broken text exactly as the engine draws it: one U+FFFD for
// each maximal invalid sequence.
TEST(QuorvelToolsText, BrokenTextReadsAsTheEngineDrawsIt) {
    struct Case {
        const char* text;
        const char* sanitized;
        std::vector<char32_t> decoded;
    };
    const Case cases[] = {
        {"a\xe2\x82"
         "z",
         "a\xef\xbf\xbd"
         "z",
         {'a', 0xFFFD, 'z'}},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd", {0xFFFD, 0xFFFD}},
        {"\xf0\x9f\x98", "\xef\xbf\xbd", {0xFFFD}},
        {"ok\xff", "ok\xef\xbf\xbd", {'o', 'k', 0xFFFD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuorvelTools::SanitizeUtf8(c.text), c.sanitized);
        // Compares the two implementations directly, since game and engine each have their own
        // function and must agree.
        EXPECT_EQ(QuorvelTools::SanitizeUtf8(c.text), engine::SanitizeUtf8(c.text));
        EXPECT_EQ(QuorvelTools::DecodeUtf8(c.text), c.decoded);
        // Decoding has already put in the replacement characters, so encoding gives the sanitized
        // text and not the original bytes.
        EXPECT_EQ(QuorvelTools::EncodeUtf8(c.decoded), c.sanitized);
        // Code points and UTF-16 units are equal in number here only because every character in
        // these cases lies in the basic plane, U+FFFD included.
        EXPECT_EQ(QuorvelTools::GetUtf16Length(c.text), static_cast<int>(c.decoded.size()));
    }
}

TEST(QuorvelToolsText, TruncateKeepsWholeCharacters) {
    EXPECT_EQ(QuorvelTools::TruncateToUtf16Length("abcdef", 3), "abc");
    // The emoji needs two units and only one is left after "ab", so it is dropped whole instead of
    // leaving half of a surrogate pair.
    EXPECT_EQ(QuorvelTools::TruncateToUtf16Length("ab\xf0\x9f\x8e\x89", 3), "ab");
    EXPECT_EQ(QuorvelTools::TruncateToUtf16Length("ab\xf0\x9f\x8e\x89", 4), "ab\xf0\x9f\x8e\x89");
    EXPECT_EQ(QuorvelTools::TruncateToUtf16Length("Ёж", 1), "Ё");
    EXPECT_EQ(QuorvelTools::TruncateToUtf16Length("abc", 0), "");
    // A negative limit is treated like 0.
    EXPECT_EQ(QuorvelTools::TruncateToUtf16Length("abc", -1), "");
}

TEST(QuorvelToolsText, TruncateNeverCutsInsideWhatReadsAsOneCharacter) {
    // Display cuts of player names: a cut that lands inside a sequence backs
    // off to where the sequence begins.
    struct Case {
        const char* text;
        int units;
        const char* expected;
    };
    // In the first text the three letters and the space take 4 units and each half of the flag
    // takes 2. A limit of 6 would fall between the halves, so the cut goes back to 4, while a
    // limit of 8 keeps the flag. The family occupies units 2 to 9 after the "a", so a limit of 6
    // leaves only the "a". If the first cluster does not fit, the result is empty.
    const Case cases[] = {
        // Flags: pairs of regional indicators (2 units each).
        {"Zo\xc3\xab \xf0\x9f\x87\xba\xf0\x9f\x87\xa6!", 6, "Zo\xc3\xab "},
        {"Zo\xc3\xab \xf0\x9f\x87\xba\xf0\x9f\x87\xa6!", 8, "Zo\xc3\xab \xf0\x9f\x87\xba\xf0\x9f\x87\xa6"},
        // Two flags in a row: the cut falls between them, not inside the second.
        {"\xf0\x9f\x87\xba\xf0\x9f\x87\xa6\xf0\x9f\x87\xab\xf0\x9f\x87\xb7", 6,
         "\xf0\x9f\x87\xba\xf0\x9f\x87\xa6"},
        // A family: woman ZWJ woman ZWJ girl (8 units), cut anywhere inside.
        {"a\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", 6, "a"},
        {"a\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", 9,
         "a\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"},
        // A thumb with a skin tone; a heart with its emoji selector.
        {"ok\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", 4, "ok"},
        {"ok\xe2\x9d\xa4\xef\xb8\x8f", 3, "ok"},
        // e with a combining acute accent; Thai letter with its tone mark.
        {"cafe\xcc\x81", 4, "caf"},
        {"\xe0\xb8\x81\xe0\xb9\x88\xe0\xb8\xb2", 1, ""},
        {"\xe0\xb8\x81\xe0\xb9\x88\xe0\xb8\xb2", 2, "\xe0\xb8\x81\xe0\xb9\x88"},
        // Hindi: the conjunct "ksha" (ka virama ssa) is not split after the virama.
        {"\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7", 2, ""},
        {"\xe0\xa4\x85\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7", 3, "\xe0\xa4\x85"},
        // Ordinary text is cut at the limit itself.
        {"Maximiliana", 5, "Maxim"},
        {"\xd0\x81\xd0\xb6\xd0\xb8\xd0\xba", 3, "\xd0\x81\xd0\xb6\xd0\xb8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string cut = QuorvelTools::TruncateToUtf16Length(c.text, c.units);
        EXPECT_EQ(cut, c.expected) << c.text << " cut to " << c.units;
        // Backing off may only shorten the text, so the limit holds in every case.
        EXPECT_LE(QuorvelTools::GetUtf16Length(cut), c.units) << c.text;
    }
}

TEST(QuorvelToolsText, TrimRemovesUnicodeWhiteSpaceOnly) {
    // Only the ends are trimmed, and the space between the letters stays.
    EXPECT_EQ(QuorvelTools::TrimWhiteSpace("  a b \t\r\n"), "a b");
    // The ideographic space, the no-break space and the em space count as white space too.
    EXPECT_EQ(QuorvelTools::TrimWhiteSpace("\u3000\u00a0名前\u2003"), "名前");
    EXPECT_EQ(QuorvelTools::TrimWhiteSpace("\u200bx\u200b"),
              "\u200bx\u200b");  // zero width space is not white
    EXPECT_EQ(QuorvelTools::TrimWhiteSpace(" \u2028 "), "");
    EXPECT_EQ(QuorvelTools::TrimWhiteSpace(""), "");
    EXPECT_EQ(QuorvelTools::TrimWhiteSpace("x"), "x");
}

TEST(QuorvelToolsStrings, PrefixSuffixAndFileName) {
    EXPECT_EQ(QuorvelTools::RemovePrefix("Stock/12", "Stock/"), "12");
    // Without a match the text comes back unchanged, so a caller cannot tell from the result
    // whether the prefix was there.
    EXPECT_EQ(QuorvelTools::RemovePrefix("User/12", "Stock/"), "User/12");
    EXPECT_EQ(QuorvelTools::RemovePrefix("abc", ""), "abc");
    EXPECT_EQ(QuorvelTools::RemoveSuffix("photo.png", ".png"), "photo");
    // The suffix is longer than the text, so the lengths have to be compared before the ends are.
    EXPECT_EQ(QuorvelTools::RemoveSuffix("png", "photo.png"), "png");
    EXPECT_EQ(QuorvelTools::RemovePrefixAndSuffix("[x]", "[", "]"), "x");
    EXPECT_EQ(QuorvelTools::GetFileNameFromPath("/a/b/c.ogg"), "c.ogg");
    // A backslash separates folders as well, whatever system the game runs on.
    EXPECT_EQ(QuorvelTools::GetFileNameFromPath("C:\\music\\d.wav"), "d.wav");
    EXPECT_EQ(QuorvelTools::GetFileNameFromPath("plain"), "plain");
    // Nothing follows the last separator, so there is no file name.
    EXPECT_EQ(QuorvelTools::GetFileNameFromPath("dir/"), "");
}

TEST(QuorvelToolsUrl, EscapeEncodesUtf8BytesAndSpaces) {
    // A space becomes %20 and not a plus sign, and a real plus sign becomes %2B, so the two cannot
    // be confused when the link is read.
    EXPECT_EQ(QuorvelTools::EscapeURL("a b+c"), "a%20b%2Bc");
    // Each byte of a UTF-8 character is escaped on its own: é is C3 A9 and becomes %C3%A9.
    EXPECT_EQ(QuorvelTools::EscapeURL("Zelvi: ¿qué?"), "Zelvi%3A%20%C2%BFqu%C3%A9%3F");
    EXPECT_EQ(QuorvelTools::EscapeURL("&=?#"), "%26%3D%3F%23");
    // Letters, digits and the four signs - _ . ~ have no special meaning in a link and stay as
    // they are.
    EXPECT_EQ(QuorvelTools::EscapeURL("A-z_0.9~"), "A-z_0.9~");
}

TEST(QuorvelToolsDevice, EmailLinkEscapesSubjectAndBodyButNotTheAddress) {
    struct Case {
        const char *email, *subject, *body, *link;
    };
    const Case cases[] = {
        // An empty body still ends the link with "&body=".
        {"me+x@zelvi.invalid", "Hi there", "", "mailto:me+x@zelvi.invalid?subject=Hi%20there&body="},
        // The address goes in as given, even with characters a link escapes.
        {"a b&c@zelvi.invalid", "", "", "mailto:a b&c@zelvi.invalid?subject=&body="},
        {"x@y.invalid", "Über Zelvi?", "1+1=2 & more",
         "mailto:x@y.invalid?subject=%C3%9Cber%20Zelvi%3F&body=1%2B1%3D2%20%26%20more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Each case gets its own fake platform, so the list of opened links starts empty and must
        // hold exactly one entry afterwards.
        engine::ScopedFakePlatform fake;
        QuorvelTools::RequestSendEmail(c.email, c.subject, c.body);
        ASSERT_EQ(fake->openedURLs.size(), 1u);
        EXPECT_EQ(fake->openedURLs[0], c.link);
    }
}

// Files in a private folder, removed afterwards.
class Base64Files : public ::testing::Test {
protected:
    // With an empty folder the paths below would be relative to the working directory, so the test
    // stops before it writes anything.
    void SetUp() override { ASSERT_FALSE(folder.empty()); }
    std::string Path(const char* name) const { return (folder / name).string(); }
    static void Write(const std::string& path, const std::string& bytes) {
        // Binary mode keeps line feeds from being translated on Windows. The stream is a temporary
        // object, so the file is closed by the end of the statement and can be read straight away.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Has to stand before folder, because members are initialised in the order of their
    // declaration and folder copies its path.
    testsupport::TempFolder temp{"zelvi-base64"};
    std::filesystem::path folder = temp.path;
};

TEST_F(Base64Files, FilesRoundTripThroughBase64) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    struct Case {
        std::string bytes, base64;
    };
    // The first text contains a zero byte, so its length of 4 is given explicitly, as the string
    // would otherwise end before it starts. With "foobar" it has 10 bytes, which make 16
    // characters of Base64.
    const Case cases[] = {
        {std::string("\x00\x01\xfe\xff", 4) + "foobar", "AAH+/2Zvb2Jhcg=="},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"", ""},
        {everyByte, QuorvelTools::BytesToBase64(
                        std::span(reinterpret_cast<const std::uint8_t*>(everyByte.data()), 256))},
    };
    // Every case writes to the same two paths, so a save must also replace a longer file with a
    // shorter or empty one. With wrapped.bin this leaves the three files that are counted at the
    // end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base64);
        Write(Path("in.bin"), c.bytes);
        EXPECT_EQ(QuorvelTools::FileToBase64(Path("in.bin")), c.base64);
        ASSERT_TRUE(QuorvelTools::SaveFileFromBase64String(c.base64, Path("out.bin")));
        EXPECT_EQ(Read(Path("out.bin")), c.bytes);
    }
    // Base64 broken over lines (as mail and exports wrap it) reads the same.
    ASSERT_TRUE(QuorvelTools::SaveFileFromBase64String("Zm9v\r\nYmFy\n", Path("wrapped.bin")));
    EXPECT_EQ(Read(Path("wrapped.bin")), "foobar");
    // Only the file itself is left behind: no temporary files.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{}), 3);
}

TEST_F(Base64Files, AnUnreadableFileGivesTheEmptyText) {
    // An empty file encodes to the empty text as well, so the result alone does not tell a caller
    // whether the file could be read.
    EXPECT_EQ(QuorvelTools::FileToBase64(""), "");
    EXPECT_EQ(QuorvelTools::FileToBase64(Path("missing.bin")), "");
    // A folder is no file to read.
    EXPECT_EQ(QuorvelTools::FileToBase64(folder.string()), "");
}

TEST_F(Base64Files, AFailedSaveLeavesTheOldFileUntouched) {
    const std::string target = Path("keep.bin");
    Write(target, "old content");
    // Together with keep.bin this makes the two entries counted at the end. A failed save must not
    // add a third.
    Write(Path("plain"), "not a folder");
    struct Case {
        const char* data;
        std::string path;
    };
    // The first four cases fail because of the data, although the path is good. The others have
    // good data and fail because of the path. The data must therefore be checked, and the new file
    // must be complete, before the old one is touched.
    const Case cases[] = {
        {"not base64!", target},
        {"Zm9", target},   // cut short
        {"Zm=v", target},  // padding inside
        {"Zh==", target},  // padding bits not zero
        {"Zm9v", ""},
        {"Zm9v", Path("missing/dir/file")},
        // A "folder" that is a plain file takes no file, whoever runs the test.
        {"Zm9v", Path("plain") + "/file"},
        // A folder cannot be replaced by a file.
        {"Zm9v", folder.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " -> " + c.path);
        EXPECT_FALSE(QuorvelTools::SaveFileFromBase64String(c.data, c.path));
        // Checked after each case, so a failure points to the save that damaged the file.
        EXPECT_EQ(Read(target), "old content");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{}), 2);
    // A good save replaces it whole.
    ASSERT_TRUE(QuorvelTools::SaveFileFromBase64String("bmV3", target));
    // "new" is shorter than "old content". Writing over the start of the old file would leave "new
    // content".
    EXPECT_EQ(Read(target), "new");
}

TEST(ToolsRandom, ExtractRandomRemovesTheReturnedElement) {
    std::vector<int> one{42};
    // Returns the element and removes it from the caller's list, so repeated calls draw without
    // putting anything back.
    EXPECT_EQ(Tools::ExtractRandom(one), 42);
    EXPECT_TRUE(one.empty());
    EXPECT_EQ(Tools::ExtractRandom(one), 0);  // nothing left: a default value
    engine::Random::InitState(8);
    std::vector<int> list{1, 2, 3, 4, 5};
    // Holds everything drawn. If it equals the starting list, each element came out exactly once,
    // in whatever order.
    std::multiset<int> drawn;
    while (!list.empty()) drawn.insert(Tools::ExtractRandom(list));
    EXPECT_EQ(drawn, (std::multiset<int>{1, 2, 3, 4, 5}));
}

TEST(ToolsRandom, SortWithSeedIsReproducibleAndLeavesTheGeneratorAlone) {
    engine::Random::InitState(77);
    // Taken from the tool as text, so that the same seed can be used for both sorts below.
    const std::string seed = Tools::GetNewRandomState();
    const std::string before = engine::Random::GetState();
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    Tools::SortWithSeed(a, seed);
    // Moves the generator on between the two sorts. Equal results then show that the order depends
    // on the seed and not on the state of the generator.
    engine::Random::Range(0, 100);
    const std::string middle = engine::Random::GetState();
    Tools::SortWithSeed(b, seed);
    EXPECT_EQ(a, b);
    // Without this check a sort that does nothing would pass the comparison above.
    EXPECT_NE(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The sort works from the seed and must leave the generator where it was. Otherwise every sort
    // with a seed would change the random numbers drawn after it.
    EXPECT_EQ(engine::Random::GetState(), middle);
    EXPECT_NE(before, seed);
    std::vector<int> c{1, 2, 3, 4, 5, 6, 7, 8}, d = c;
    // Text that is not a generator state is still accepted as a seed, and the same text gives the
    // same order each time.
    Tools::SortWithSeed(c, "not a state");
    Tools::SortWithSeed(d, "not a state");
    EXPECT_EQ(c, d);
}

}  // namespace
}  // namespace zelvi
