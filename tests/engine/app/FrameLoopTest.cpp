#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Counts the frames it sees and ends the run from a task on the real clock.
class SleepyScreen : public Component {
public:
    static inline int updates = 0;
    void OnStart() override { StartTask(QuitLater()); }
    void OnUpdate() override { ++updates; }
    Task QuitLater() {
        co_await WaitRealSeconds(0.3f);
        Application::RequestQuit(5);
    }
};

// The real-time loop on SDL's window-less video driver: a screen that only
// waits must not make the loop run frame after frame.
TEST(FrameLoopTest, AWaitingScreenSleepsUntilItsTaskIsDue) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    PreferenceStore::Instance().ResetForTesting();
    Input::ResetForTesting();
    Time::UseVirtualClock(false);
    std::filesystem::path data = std::filesystem::temp_directory_path() / "zelvi_frame_loop_test";
    std::filesystem::remove_all(data);
    AppOptions options;
    options.dataDir = data.string();
    Application app(options);
    app.GetSceneManager().Register(
        "Wait", [](Scene& s) { s.GetRoot()->AddChild("S")->AddComponent<SleepyScreen>(); });
    SleepyScreen::updates = 0;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app.Run("Wait"), 5);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_GE(seconds, 0.3) << "the real-clock wait was honoured";
    // Start-up takes a frame or two; a loop paced at 60 a second would have
    // run about 18 frames in 0.3 s, a spinning one thousands.
    EXPECT_LE(SleepyScreen::updates, 6);
    EXPECT_GE(SleepyScreen::updates, 1);
    EXPECT_GE(app.GetDrawnFrameCount(), 1);
    std::filesystem::remove_all(data);
    PreferenceStore::Instance().ResetForTesting();
    Time::ResetForTesting();
}

// At its second frame an animating screen has the run ended from outside,
// by a signal or by the window's close button, and counts the frames that
// still run; it gives up with its own exit code after a second.
class EndedFromOutside : public Component {
public:
    static inline std::function<void()> trigger;
    static inline int framesAfter = -1;
    void OnStart() override { StartTask(GiveUp()); }
    void OnUpdate() override {
        // An animating screen: frames keep coming at the paced rate.
        Time::RequestFrame();
        if (framesAfter >= 0) {
            ++framesAfter;
        } else if (++frames == 2) {
            framesAfter = 0;
            trigger();
        }
    }
    Task GiveUp() {
        co_await WaitRealSeconds(1.0f);
        Application::RequestQuit(9);
    }
    int frames = 0;
};

TEST(FrameLoopTest, SigtermAndClosingTheWindowEndTheRunAtTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void()> trigger;
    };
    const Case cases[] = {
        {"SIGTERM", [] { ::kill(::getpid(), SIGTERM); }},
        {"window closed",
         [] {
             SDL_Event close{};
             close.type = SDL_WINDOWEVENT;
             close.window.event = SDL_WINDOWEVENT_CLOSE;
             SDL_PushEvent(&close);
         }},
    };
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::filesystem::path data = std::filesystem::temp_directory_path() / "zelvi_frame_loop_quit_test";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore::Instance().ResetForTesting();
        Input::ResetForTesting();
        Time::UseVirtualClock(false);
        std::filesystem::remove_all(data);
        AppOptions options;
        options.dataDir = data.string();
        Application app(options);
        app.GetSceneManager().Register(
            "Ended", [](Scene& s) { s.GetRoot()->AddChild("S")->AddComponent<EndedFromOutside>(); });
        EndedFromOutside::trigger = c.trigger;
        EndedFromOutside::framesAfter = -1;
        EXPECT_EQ(app.Run("Ended"), 0) << "ended by the event, not by the screen giving up";
        EXPECT_EQ(EndedFromOutside::framesAfter, 1) << "the next frame is the last";
    }
    ::unsetenv("SDL_VIDEODRIVER");
    std::filesystem::remove_all(data);
    PreferenceStore::Instance().ResetForTesting();
    Time::ResetForTesting();
}

}  // namespace
}  // namespace engine
