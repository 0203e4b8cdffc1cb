/*
 * Checks a line-based exchange format of key:value text, along with base64 file fields, binary
 * reads and the small holders for file data, pairs and triplets. The operations are static, so the
 * tests call them through a derived class without making an object. Text readers share one int
 * cursor passed by reference: a read moves it past the line it took, even when the key or value
 * does not fit. Successive reads must therefore follow the order of the lines in the text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Log.h"
#include "game/exchange/FileOpenHelper.h"
#include "game/exchange/Pair.h"
#include "game/exchange/QuorvelDataImporterExporter.h"
#include "tests/support/TempFolder.h"

namespace zelvi {
namespace {

// The operations are meant for derived importers; this one opens them up.
class Exchange : public QuorvelDataImporterExporter {
public:
    using QuorvelDataImporterExporter::CreatePair;
    using QuorvelDataImporterExporter::HexStringFromBytes;
    using QuorvelDataImporterExporter::KeyValueToString;
    using QuorvelDataImporterExporter::KeyValueToStringFile;
    using QuorvelDataImporterExporter::ReadBytesFromBinary;
    using QuorvelDataImporterExporter::ReadIntBigEndianFromBinary;
    using QuorvelDataImporterExporter::ReadNextFieldFromData;
    using QuorvelDataImporterExporter::ReadNextLineFromData;
    using QuorvelDataImporterExporter::ReadNextPairFromData;
    using QuorvelDataImporterExporter::ReadNextValueFromData;
    using QuorvelDataImporterExporter::ReadPairFromString;
    using QuorvelDataImporterExporter::ReadStringFromBinary;
};

// Writing is split in two: CreatePair ends its line with a newline, while KeyValueToString leaves
// it off, so a caller of the latter must add the line end itself.
TEST(DataImporterExporter, WritesKeysAndEncodedValues) {
    EXPECT_EQ(Exchange::CreatePair("app", "zelvi"), "app:zelvi\n");
    EXPECT_EQ(Exchange::KeyValueToString("name", std::string("Ana")), "name:Ana");
    // A bare literal converts to bool more readily than to std::string, so without a fitting
    // overload this would print name:true.
    EXPECT_EQ(Exchange::KeyValueToString("name", "Ana"), "name:Ana");
    EXPECT_EQ(Exchange::KeyValueToString("rounds", -3), "rounds:-3");
    EXPECT_EQ(Exchange::KeyValueToString("on", true), "on:true");
    EXPECT_EQ(Exchange::KeyValueToString("on", false), "on:false");
    // Each channel is scaled to 0..255 and written as two upper-case hex digits: 191 is BF, 38 is
    // 26, 60 is 3C, and the alpha of 1 becomes FF.
    EXPECT_EQ(Exchange::KeyValueToString("colour", engine::Color{191 / 255.0f, 38 / 255.0f, 60 / 255.0f, 1}),
              "colour:BF263CFF");
    EXPECT_EQ(Exchange::KeyValueToStringFile("file", ""), "file:");
}

// Only the first colon of a line separates key from value, so the colons after https and before
// 8080 stay in the value.
TEST(DataImporterExporter, ValueWithColonsReadsBackWhole) {
    const std::string data =
        Exchange::CreatePair("url", "https://x.invalid:8080/a") + Exchange::CreatePair("k", "");
    int from = 0;
    std::string key, value;
    ASSERT_TRUE(Exchange::ReadNextPairFromData(data, from, key, value));
    EXPECT_EQ(key, "url");
    EXPECT_EQ(value, "https://x.invalid:8080/a");
    ASSERT_TRUE(Exchange::ReadNextPairFromData(data, from, key, value));
    EXPECT_EQ(key, "k");
    EXPECT_EQ(value, "");
    // The newline of the last line is consumed too, which leaves the cursor exactly at the size of
    // the data.
    EXPECT_EQ(from, static_cast<int>(data.size()));
}

TEST(DataImporterExporter, FieldsReadInOrderWithTrimmingAndDefaults) {
    const std::string data =
        "   flag:true \r\nname:  Ana Lu \r\nrounds:x\nrounds:12\ncolour:bf263c80\nother:1\nno pair";
    int from = 0;
    bool flag = false;
    ASSERT_TRUE(Exchange::ReadNextFieldFromData(data, "flag", from, flag, false));
    EXPECT_TRUE(flag);
    std::string name;
    ASSERT_TRUE(Exchange::ReadNextFieldFromData(data, "name", from, name, std::string("none")));
    EXPECT_EQ(name, "Ana Lu");

    int rounds = 0;
    const int before = from;
    // The text is x where an int is expected: the result is false and the default 7 is stored. The
    // cursor still moves on, so the next call with the same key reaches rounds:12.
    EXPECT_FALSE(Exchange::ReadNextFieldFromData(data, "rounds", from, rounds, 7));
    EXPECT_EQ(rounds, 7);
    EXPECT_GT(from, before);  // the bad line is consumed
    ASSERT_TRUE(Exchange::ReadNextFieldFromData(data, "rounds", from, rounds, 7));
    EXPECT_EQ(rounds, 12);

    engine::Color color;
    ASSERT_TRUE(Exchange::ReadNextFieldFromData(data, "colour", from, color, engine::Color{}));
    // Lower-case digits are accepted. The text ends in 80, yet the colour read is opaque: the
    // alpha written by an export does not come back from this read.
    EXPECT_EQ(color, (engine::Color{191 / 255.0f, 38 / 255.0f, 60 / 255.0f, 1}));

    // A key that does not match: default, and the line is gone.
    bool other = true;
    EXPECT_FALSE(Exchange::ReadNextFieldFromData(data, "flag", from, other, true));
    EXPECT_TRUE(other);
    std::string value = "x";
    // The last line has no colon and no newline. It is still taken as a line, and the earlier x in
    // value is replaced by the empty string.
    EXPECT_FALSE(Exchange::ReadNextValueFromData(data, "no pair", from, value));
    EXPECT_EQ(value, "");

    // Past the end: "" and false, the cursor stays.
    const int end = from;
    EXPECT_EQ(Exchange::ReadNextLineFromData(data, from), "");
    EXPECT_FALSE(Exchange::ReadNextFieldFromData(data, "name", from, name, std::string("d")));
    EXPECT_EQ(name, "d");
    EXPECT_EQ(from, end);
}

TEST(DataImporterExporter, BoolIsTrueOnlyForExactlyTrue) {
    for (auto [line, expected] :
         {std::pair{"b:true", true}, std::pair{"b:True", false}, std::pair{"b:1", false},
          std::pair{"b:yes", false}, std::pair{"b:", false}}) {
        int from = 0;
        // Starting from the opposite of the expected result makes a read that never touches the
        // variable fail.
        bool value = !expected;
        // Unlike an int, a bool has no unreadable text: 1, yes and an empty value give false with
        // a successful return, and the default of true is not used.
        EXPECT_TRUE(Exchange::ReadNextFieldFromData(line, "b", from, value, true));
        EXPECT_EQ(value, expected) << line;
    }
}

TEST(DataImporterExporter, CursorOutsideTheDataIsSafe) {
    // A negative cursor reads from the start: line a ends at offset 1, so the cursor becomes 2.
    // One beyond the end gives an empty line and is left at 1000, not pulled back to the size.
    int from = -5;
    EXPECT_EQ(Exchange::ReadNextLineFromData("a\nb", from), "a");
    EXPECT_EQ(from, 2);
    from = 1000;
    EXPECT_EQ(Exchange::ReadNextLineFromData("a\nb", from), "");
    EXPECT_EQ(from, 1000);
    std::string key = "k", value = "v";
    // Both outputs are emptied on failure, so a caller cannot go on with the key and value of an
    // earlier line.
    EXPECT_FALSE(Exchange::ReadPairFromString("no colon", key, value));
    EXPECT_EQ(key, "");
    EXPECT_EQ(value, "");
}

TEST(DataImporterExporter, BinaryReads) {
    EXPECT_EQ(Exchange::HexStringFromBytes({0x00, 0xAB, 0x7F}), "00ab7f");
    // The explicit length of 12 keeps the zero bytes, at which a plain literal would end: 4 for
    // the first int, 3 for abc, 4 for the second int and 1 for z. The literal is split before abc
    // because a and b would otherwise be read as further hex digits of the escape.
    std::istringstream in(
        std::string("\x00\x00\x01\x02"
                    "abc"
                    "\xff\xff\xff\xfe"
                    "z",
                    12));
    EXPECT_EQ(Exchange::ReadIntBigEndianFromBinary(in), 0x0102);
    EXPECT_EQ(Exchange::ReadStringFromBinary(in, 3), "abc");
    // The four bytes ff ff ff fe are taken as a signed 32-bit number, which gives -2.
    EXPECT_EQ(Exchange::ReadIntBigEndianFromBinary(in), -2);
    // Bytes the reader cannot deliver stay 0.
    EXPECT_EQ(Exchange::ReadBytesFromBinary(in, 4), (std::vector<std::uint8_t>{'z', 0, 0, 0}));
    EXPECT_TRUE(Exchange::ReadBytesFromBinary(in, -1).empty());
}

TEST(DataImporterExporter, HostileByteCountIsCapped) {
    engine::SetLogToStderr(false);
    std::istringstream in("abc");
    auto bytes = Exchange::ReadBytesFromBinary(in, 2147483647);
    engine::SetLogToStderr(true);
    // The vector has the size of the cap, not of the three bytes delivered; the rest of it is
    // zero. A caller cannot tell from the size how much was really read.
    EXPECT_EQ(bytes.size(), static_cast<size_t>(QuorvelDataImporterExporter::MAX_BINARY_READ));
    EXPECT_EQ(bytes[0], 'a');
    EXPECT_EQ(bytes[3], 0);
}

TEST(DataImporterExporter, FileFieldHoldsTheFileInBase64) {
    testsupport::TempFolder folder("zelvi-exchange");
    const auto file = folder.path / "file.txt";
    // The temporary stream is destroyed at the end of this statement, so the six bytes are in the
    // file before it is read back.
    std::ofstream(file, std::ios::binary) << "foobar";
    EXPECT_EQ(Exchange::KeyValueToStringFile("f", file.string()), "f:Zm9vYmFy");
    std::filesystem::remove(file);
    // A file that is gone gives the same result as an empty name: the key with an empty value.
    EXPECT_EQ(Exchange::KeyValueToStringFile("f", file.string()), "f:");
}

TEST(FileOpenHelperFileData, TextFormAndExtensions) {
    // The text form is extension, star, path. A given extension wins over the one in the path, so
    // this is png although the path ends in .jpeg, and it is stored in lower case.
    auto upper = FileOpenHelperFileData::CreateFromString("PNG*/sdcard/Pictures/a.jpeg");
    EXPECT_EQ(upper.GetOriginalExtension(), "png");
    EXPECT_EQ(upper.GetPath(), "/sdcard/Pictures/a.jpeg");
    EXPECT_EQ(upper.ToString(), "png*/sdcard/Pictures/a.jpeg");

    // With nothing before the star the extension comes from the path, after its last dot: gz, not
    // tar.GZ. The path itself keeps its case.
    auto fromPath = FileOpenHelperFileData::CreateFromString("*/data/backup.tar.GZ");
    EXPECT_EQ(fromPath.GetOriginalExtension(), "gz");
    EXPECT_EQ(fromPath.GetPath(), "/data/backup.tar.GZ");

    // Exactly one star is required; none or two give empty data rather than a partial result.
    for (const char* bad : {"no star", "a*b*c", ""}) {
        auto data = FileOpenHelperFileData::CreateFromString(bad);
        EXPECT_EQ(data.GetPath(), "") << bad;
        EXPECT_EQ(data.GetOriginalExtension(), "") << bad;
    }
    // A dot in a folder name does not count, and a name that ends in a dot has no extension.
    EXPECT_EQ(FileOpenHelperFileData::GetExtension("/a.b/file"), "");
    EXPECT_EQ(FileOpenHelperFileData::GetExtension("name."), "");
    EXPECT_EQ(FileOpenHelperFileData("p", "TXT").GetOriginalExtension(), "txt");
}

TEST(PairAndTriplet, HoldWhatTheyAreGiven) {
    Pair<std::string, int> pair;
    EXPECT_EQ(pair.GetFirst(), "");
    EXPECT_EQ(pair.GetSecond(), 0);
    pair.SetSecond(4);
    EXPECT_EQ(pair.GetSecond(), 4);
    Triplet<int, std::string, float> triplet(1, "two", 3.5f);
    EXPECT_EQ(triplet.GetFirst(), 1);
    EXPECT_EQ(triplet.GetSecond(), "two");
    EXPECT_EQ(triplet.GetThird(), 3.5f);
    triplet.SetThird(-1);
    EXPECT_EQ(triplet.GetThird(), -1.0f);
}

}  // namespace
}  // namespace zelvi
