#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct CheckpointDir : testsupport::TempFolder {
    CheckpointDir() : TempFolder("zelvi-checkpoint") {}
};

// One large rewrite, as a renumbering of many user cards makes.
void RewriteAll(PreferenceStore& store, int keys, int generation) {
    for (int i = 0; i < keys; ++i) {
        store.SetString("groups/" + std::to_string(i) + "/title",
                        "title " + std::to_string(i) + " of generation " + std::to_string(generation));
    }
    ASSERT_TRUE(store.Flush());
}

std::uintmax_t JournalSize(const fs::path& dir) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(dir / "prefs.sqlite-wal", ec);
    return ec ? 0 : size;
}

// Checkpoints happen off the frame; the journal must still be folded back
// into the file and cut down again, or it would keep the size of the largest
// burst of commits for as long as the game runs.
TEST(PreferenceStoreCheckpoint, JournalIsFoldedBackAfterABurstOfLargeCommits) {
    CheckpointDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    constexpr int KEYS = 60000;
    constexpr int COMMITS = 2;
    for (int generation = 1; generation <= COMMITS; ++generation) RewriteAll(store, KEYS, generation);
    const std::uintmax_t afterBurst = JournalSize(dir.path);
    constexpr std::uintmax_t LIMIT = 4u << 20;
    ASSERT_GT(afterBurst, LIMIT) << "the burst must outgrow the journal's limit to show anything";

    // The quiet frames after the burst: small commits, as a screen makes,
    // until the worker has folded the journal back. The worker's pace is the
    // machine's: the deadline only stops a worker that never does it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (int frame = 0; JournalSize(dir.path) > LIMIT && std::chrono::steady_clock::now() < deadline;
         ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        store.SetInt("frame", frame);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_LE(JournalSize(dir.path), LIMIT) << "the journal was never folded back into the file";

    store.Close();
    EXPECT_FALSE(fs::exists(dir.path / "prefs.sqlite-wal")) << "closing folds the journal into the file";
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(dir.path.string()));
    const std::string last = " of generation " + std::to_string(COMMITS);
    EXPECT_EQ(reopened.GetString("groups/0/title"), "title 0" + last);
    EXPECT_EQ(reopened.GetString("groups/59999/title"), "title 59999" + last);
}

}  // namespace
}  // namespace engine
