/*
 * Tries the file helpers on a real folder: atomic writes, reads of a whole file and the claiming
 * of unused names. Each test works in a folder of its own under the system's temporary directory
 * and checks both the returned result and what is left on disk. Failures are brought about by
 * paths that cannot hold a file and, unless the tests run as root, by taking away the right to
 * write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs that go on at the same time out of each
        // other's folders.
        folder =
            fs::temp_directory_path() / ("zelvi-files-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        // A test may leave the folder read-only, and its entries could not be deleted then. The
        // calls with an error code keep a failed cleanup from throwing.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<std::uint8_t> Bytes(const std::string& text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    // Root may write anywhere: a read-only folder proves nothing then.
    static bool CanBeDeniedWrites() { return ::geteuid() != 0; }
    fs::path folder;
};

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    const fs::path file = folder / "data.bin";
    ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes(std::string("old content, quite long", 23))));
    // The length is given because the literal alone would end at the zero byte after "new". The
    // text is also shorter than the old one, so a leftover tail would show.
    ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes(std::string("new\0x", 5))));
    EXPECT_EQ(Read(file), std::string("new\0x", 5));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(ReadWholeFile(file.string(), back));
    EXPECT_EQ(back, Bytes(std::string("new\0x", 5)));
    // Exactly one entry: the file itself, with no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileUntouched) {
    const fs::path file = folder / "keep.txt";
    ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes("precious")));
    EXPECT_FALSE(WriteFileAtomically((folder / "missing" / "x.txt").string(), Bytes("y")));
    EXPECT_FALSE(WriteFileAtomically("", Bytes("y")));
    // A "folder" that is a plain file takes no file, whoever runs the test.
    EXPECT_FALSE(WriteFileAtomically((file / "inside").string(), Bytes("y")));
    if (CanBeDeniedWrites()) {
        // Without the write right no entry can be added to or replaced in the folder, while the
        // old file can still be read.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(WriteFileAtomically(file.string(), Bytes("overwritten")));
        fs::permissions(folder, fs::perms::owner_all);
    }
    EXPECT_EQ(Read(file), "precious");
}

TEST_F(FilesTest, ReadingAMissingFileFails) {
    // Starts out filled, so the test shows that a failed read empties the vector and leaves no old
    // bytes for the caller to take as content.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(ReadWholeFile((folder / "absent").string(), bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FilesTest, ClaimedNamesNeverRepeatAndNeverTakeAnExistingFile) {
    std::ofstream(folder / "screenshot.png") << "earlier";
    std::ofstream(folder / "screenshot-3.png") << "earlier too";
    std::set<std::string> claimed;
    // The loop makes no files itself, so four different names show that a claim alone is enough to
    // take a name. Numbering starts at 2 and skips the 3 that exists: 2, 4, 5, 6.
    for (int i = 0; i < 4; ++i) claimed.insert(ClaimUnusedFileName(folder.string(), "screenshot.png"));
    const std::set<std::string> expected{
        (folder / "screenshot-2.png").string(), (folder / "screenshot-4.png").string(),
        (folder / "screenshot-5.png").string(), (folder / "screenshot-6.png").string()};
    EXPECT_EQ(claimed, expected);
    EXPECT_EQ(Read(folder / "screenshot.png"), "earlier");
    EXPECT_EQ(Read(folder / "screenshot-3.png"), "earlier too");
    // A name without an extension gets its number at the end.
    std::ofstream(folder / "notes") << "x";
    EXPECT_EQ(ClaimUnusedFileName(folder.string(), "notes"), (folder / "notes-2").string());
}

TEST_F(FilesTest, NoNameIsClaimedWhereNoFileCanBeMade) {
    EXPECT_EQ(ClaimUnusedFileName((folder / "absent").string(), "a.png"), "");
    EXPECT_EQ(ClaimUnusedFileName("", "a.png"), "");
    // A plain file where the folder should be, which fails for root as well.
    std::ofstream(folder / "plain") << "x";
    EXPECT_EQ(ClaimUnusedFileName((folder / "plain").string(), "a.png"), "");
    if (CanBeDeniedWrites()) {
        // The rights are not given back here; TearDown does that before it deletes the folder.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(ClaimUnusedFileName(folder.string(), "a.png"), "");
    }
}

}  // namespace
}  // namespace engine
