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
#include "tests/support/TempFolder.h"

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
    testsupport::TempFolder data("zelvi-frame-loop");
    AppOptions options;
    options.dataDir = data.File("data");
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
    PreferenceStore::Instance().ResetForTesting();
    Time::ResetForTesting();
}

// At its second frame an animating screen has the run ended from outside,
// by a signal or by the window's close button, and counts the frames that
// still run. It gives up with its own exit code only after many seconds:
// that is a guard against a run that never ends, and a busy machine may take
// a second or more to reach the second frame.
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
        co_await WaitRealSeconds(60.0f);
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
    testsupport::TempFolder data("zelvi-frame-loop-quit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore::Instance().ResetForTesting();
        Input::ResetForTesting();
        Time::UseVirtualClock(false);
        AppOptions options;
        options.dataDir = data.File(c.name);
        Application app(options);
        app.GetSceneManager().Register(
            "Ended", [](Scene& s) { s.GetRoot()->AddChild("S")->AddComponent<EndedFromOutside>(); });
        EndedFromOutside::trigger = c.trigger;
        EndedFromOutside::framesAfter = -1;
        EXPECT_EQ(app.Run("Ended"), 0) << "ended by the event, not by the screen giving up";
        EXPECT_EQ(EndedFromOutside::framesAfter, 1) << "the next frame is the last";
    }
    ::unsetenv("SDL_VIDEODRIVER");
    PreferenceStore::Instance().ResetForTesting();
    Time::ResetForTesting();
}

}  // namespace
}  // namespace engine
