/*
 * Checks how one running copy of the program passes files to another through a folder on disk.
 * HandOverToRunningCopy puts a copy of a file in that folder, WaitingHandovers lists the complete
 * ones in order, and the platform turns that list into a queue which the program takes from. The
 * fixture gives a test its own temporary folder, with the data path inside it, and one error
 * string for the calls to fill. The last test runs the full cycle on a fake platform: receive,
 * take, read, then report the file as done, which is what deletes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FakePlatform.h"
#include "engine/platform/Handover.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Handover : ::testing::Test {
    testsupport::TempFolder work{"zelvi-handover"};
    std::string data = work.File("data");
    std::string error;
};

TEST_F(Handover, FilesWaitWholeInTheOrderTheyWereHandedOverWithTheirExtension) {
    Write(work.File("b.zelvi"), "second group");
    Write(work.File("a.zelvi"), "first group");
    Write(work.File("song.mp3"), "tune");
    // b.zelvi goes in before a.zelvi, so a listing sorted by the original names would fail the
    // content checks below.
    ASSERT_TRUE(HandOverToRunningCopy(data, work.File("b.zelvi"), 1000, error)) << error;
    ASSERT_TRUE(HandOverToRunningCopy(data, work.File("a.zelvi"), 1000, error)) << error;
    ASSERT_TRUE(HandOverToRunningCopy(data, work.File("song.mp3"), 1000, error)) << error;
    const std::vector<std::string> waiting = WaitingHandovers(data);
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_EQ(Read(waiting[0]), "second group");
    EXPECT_EQ(Read(waiting[1]), "first group");
    EXPECT_EQ(Read(waiting[2]), "tune");
    EXPECT_EQ(fs::path(waiting[0]).extension(), ".zelvi");
    EXPECT_EQ(fs::path(waiting[2]).extension(), ".mp3");
    for (const std::string& file : waiting)
        EXPECT_EQ(fs::path(file).parent_path(), fs::path(HandoverFolder(data)));
}

TEST_F(Handover, CopiesBeingWrittenAndForeignFilesAreNotTaken) {
    Write(work.File("a.zelvi"), "group");
    ASSERT_TRUE(HandOverToRunningCopy(data, work.File("a.zelvi"), 1000, error)) << error;
    const std::string folder = HandoverFolder(data);
    // at(0) throws on an empty list, so a hand-over that did not arrive ends the test here.
    const std::string taken = WaitingHandovers(data).at(0);
    // A writer's temporary file is the final name with a suffix.
    Write(taken + ".Ab12Cd", "half");
    Write(folder + "/notes.txt", "someone's");
    Write(folder + "/12345-1.zelvi", "too short a stamp");
    // A directory, with a long zero-padded stamp unlike the name before it: entries that are not
    // plain files must be passed over as well.
    fs::create_directories(folder + "/00000000000000000001-1.zelvi");
    EXPECT_EQ(WaitingHandovers(data), std::vector<std::string>{taken});
}

TEST_F(Handover, AFileThatCannotBeReadOrIsTooLargeIsNotHandedOver) {
    // One byte over the limit of 1000 passed below, the smallest size that has to be refused.
    Write(work.File("big.zelvi"), std::string(1001, 'x'));
    fs::create_directories(work.File("folder.zelvi"));
    for (const char* name : {"missing.zelvi", "big.zelvi", "folder.zelvi"}) {
        SCOPED_TRACE(name);
        // Without this, a message left by an earlier name could hide a call that reports nothing.
        error.clear();
        EXPECT_FALSE(HandOverToRunningCopy(data, work.File(name), 1000, error));
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    EXPECT_TRUE(WaitingHandovers(data).empty());
}

TEST_F(Handover, ThePlatformQueuesEachWaitingFileOnceAndRemovesItWhenDone) {
    ScopedFakePlatform fake;
    fake->SetDataFolderOverride(data);
    fake->ReceiveFilesFromOtherCopies();
    EXPECT_FALSE(fake->HasHandedOverFiles()) << "no folder, nothing waits";

    Write(work.File("a.zelvi"), "group");
    ASSERT_TRUE(HandOverToRunningCopy(data, work.File("a.zelvi"), 1000, error)) << error;
    fake->ReceiveFilesFromOtherCopies();
    // The file still lies in the folder at the second call, as it would over two frames, and must
    // not be queued again.
    fake->ReceiveFilesFromOtherCopies();
    std::vector<std::string> taken = fake->TakeHandedOverFiles();
    ASSERT_EQ(taken.size(), 1u) << "a file waiting over several frames is taken once";
    EXPECT_EQ(Read(taken[0]), "group");

    // A file dropped on the window is not the platform's to remove.
    Write(work.File("dropped.zelvi"), "mine");
    fake->DoneWithHandedOverFile(work.File("dropped.zelvi"));
    EXPECT_TRUE(fs::exists(work.File("dropped.zelvi")));

    fake->DoneWithHandedOverFile(taken[0]);
    EXPECT_FALSE(fs::exists(taken[0]));
    // The source was copied, not moved, so the same file can be handed over again.
    ASSERT_TRUE(HandOverToRunningCopy(data, work.File("a.zelvi"), 1000, error)) << error;
    fake->ReceiveFilesFromOtherCopies();
    EXPECT_EQ(fake->TakeHandedOverFiles().size(), 1u) << "a later file is taken in its turn";
}

}  // namespace
}  // namespace engine
