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
// with n, and commits them as one flush. It runs until killed.
[[noreturn]] void RunWriter(const std::string& dir) {
    PreferenceStore store;
    if (!store.Open(dir)) _exit(3);
    int op = store.GetInt("op", 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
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
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunWriter(dir);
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
    // The kills must have landed while operations were being written.
    EXPECT_GT(lastSeen, ROUNDS);
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace engine
