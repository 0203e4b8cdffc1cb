#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int KEYS_PER_OPERATION = 200;

std::string Key(int i) {
    return "players/" + std::to_string(i) + "/name";
}

// The child: operation n rewrites every key with n and the counter "op"
// with n, and commits them as one flush. It runs until killed. After its
// first commit it writes a byte to `ready`, so that the kill can be timed
// from there: however slowly a busy machine starts the child, every round
// kills a writer that is in the middle of its operations.
[[noreturn]] void RunWriter(const std::string& dir, int ready) {
    PreferenceStore store;
    if (!store.Open(dir)) _exit(3);
    bool told = false;
    int op = store.GetInt("op", 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        ++op;
        for (int i = 0; i < KEYS_PER_OPERATION; ++i) {
            // Odd operations write strings, even ones integers, and every
            // third drops the last key, so a torn commit shows as a mix.
            if (op % 3 == 0 && i == KEYS_PER_OPERATION - 1) {
                store.DeleteKey(Key(i));
            } else if (op % 2 != 0) {
                store.SetString(Key(i), "op" + std::to_string(op));
            } else {
                store.SetInt(Key(i), op);
            }
        }
        store.SetInt("op", op);
        if (!store.Flush()) _exit(4);
        if (!told) {
            told = true;
            const char byte = 1;
            if (write(ready, &byte, 1) != 1) _exit(5);
        }
    }
    _exit(0);
}

void ExpectWholeOperation(const PreferenceStore& store, int op) {
    for (int i = 0; i < KEYS_PER_OPERATION; ++i) {
        const std::string key = Key(i);
        if (op == 0) {
            ASSERT_FALSE(store.HasKey(key)) << key;
        } else if (op % 3 == 0 && i == KEYS_PER_OPERATION - 1) {
            ASSERT_FALSE(store.HasKey(key)) << "op " << op << " " << key;
        } else if (op % 2 != 0) {
            ASSERT_EQ(store.GetString(key, "?"), "op" + std::to_string(op)) << key;
        } else {
            ASSERT_EQ(store.GetInt(key, -1), op) << key;
        }
    }
}

TEST(PreferenceStoreCrash, EveryMultiKeyOperationIsWhollyPresentOrWhollyAbsentAfterAKill) {
    std::string pattern = (fs::temp_directory_path() / "zelvi-crash-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 40000);

    int lastSeen = 0;
    constexpr int ROUNDS = 60;
    for (int round = 0; round < ROUNDS; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            RunWriter(dir, ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        // Returns at the child's first commit, or at once if it ended early
        // (then the status check below says how).
        (void)!read(ready[0], &byte, 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own with " << WEXITSTATUS(status);

        std::vector<std::string> errors;
        auto old = SetLogCallback([&](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
        PreferenceStore store;
        const bool opened = store.Open(dir);
        SetLogCallback(old);
        ASSERT_TRUE(opened);
        ASSERT_TRUE(errors.empty()) << "round " << round << ": " << errors.front();
        const int op = store.GetInt("op", 0);
        ASSERT_GE(op, lastSeen) << "a committed operation was lost in round " << round;
        ExpectWholeOperation(store, op);
        if (HasFatalFailure()) {
            ADD_FAILURE() << "torn operation " << op << " in round " << round;
            return;
        }
        lastSeen = op;
        store.Close();
    }
    // Every round committed at least its first operation before the kill.
    EXPECT_GE(lastSeen, ROUNDS);
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace engine
