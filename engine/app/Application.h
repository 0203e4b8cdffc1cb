#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Renderer;
class ScreenshotQueue;
class ScriptRunner;
class ToastOverlay;

// How to run: who the program is, and what its command line asks for
// (engine/app/CommandLine.h reads the options).
struct AppOptions {
    // The program's name (the window title), version and data folder.
    ProgramIdentity identity;
    bool headless = false;
    std::string scriptPath;  // --script FILE
    // --data-dir DIR, else the identity's data folder variable, else the
    // system's folder.
    std::string dataDir;
    std::optional<std::uint64_t> seed;  // --seed N, else seeded from the system
    // --time-scale S: the scaled clock's rate from the start (1 if not given).
    std::optional<float> timeScale;
    int width = 540;  // --size W H
    int height = 960;
    // --scene NAME: start on that scene instead. "EngineTest" (or the
    // variable ZELVI_ENGINE_TEST_SCENES=1) also registers the engine's own
    // test scenes, which a normal run does not have.
    std::string sceneOverride;
    // --audio openal|record|none, else ZELVI_AUDIO, else openal (see
    // engine/audio/Audio.h).
    std::string audio;
    // A headless run without a script stops after this many frames (ten
    // minutes of virtual time of animation): a run that never settles must
    // still end. Long scripted runs of the game itself may raise it.
    int headlessFrameLimit = 36000;
    // Headless runs draw only when a screenshot is taken: runs that exist
    // to write screenshots skip the frames nobody sees.
    bool drawOnlyForScreenshots = false;
};

// The program's frame loop:
//   events → input → OnUpdate of active components in hierarchy order →
//   due tasks → deferred destroys and scene loads → layout →
//   draw if anything changed → sleep until the next event or task deadline.
// Nothing spins: with nothing to do the loop blocks in SDL_WaitEvent.
//
// The game makes one Application, registers its scenes on GetSceneManager(),
// optionally a builder for elements that live under the persistent root from
// the first frame on (the application object), then calls Run().
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, nullptr when none.
    static Application* Instance();

    SceneManager& GetSceneManager() { return scenes; }
    const AppOptions& GetOptions() const { return options; }

    // Builds elements under the persistent root, in the same step as the
    // first scene (so they start first, before any screen component).
    void SetPersistentBuilder(std::function<void(Element& persistentRoot)> builder);

    // Opens the preference store, seeds the generator, opens the window or
    // the headless surface, loads firstScene (or the --scene override) and
    // runs frames until Quit() or the window closes, then flushes the store.
    // Runs the --script when one was given. A headless run without a script
    // ends by itself once nothing can happen any more (no task waits on
    // time), or after ten minutes of virtual time. Returns the exit code: 0, or 1
    // when a script line failed, 2 when start-up failed.
    int Run(const std::string& firstScene);

    // Ends the loop after this frame.
    void Quit(int exitCode = 0);
    // Quit() on the running application, if any.
    static void RequestQuit(int exitCode = 0);
    bool IsQuitting() const { return quitRequested; }
    int GetExitCode() const { return exitCode; }

    bool IsHeadless() const { return options.headless; }
    // Output size in pixels (the window's drawable or the surface).
    int GetOutputWidth() const { return outputWidth; }
    int GetOutputHeight() const { return outputHeight; }
    // Resizes the window or the surface (scripts, tests). Sizes below
    // MIN_SIZE are raised to it.
    void Resize(int width, int height);
    static constexpr int MIN_SIZE = 50;

    Renderer* GetRenderer() const { return renderer.get(); }
    // The desktop stand-in for the system's toasts (Platform::ShowToast);
    // nullptr before Run() has started.
    ToastOverlay* GetToastOverlay() const { return toasts.get(); }

    // --- one frame at a time (the script runner and tests) ---
    // Runs one frame; advances the virtual clock by seconds first when the
    // clock is virtual (on the real clock it waits that long, paced).
    // injectInput runs where the frame routes its input, after the pending
    // SDL events, so synthetic presses and keys count for this frame.
    // Draws when something is dirty.
    void RunOneFrame(double seconds = 1.0 / 60.0, const std::function<void()>& injectInput = {});
    // Runs frames that take no time while components wait to start or a
    // load or destroy is pending (at most maxFrames).
    void Settle(int maxFrames = 10);
    // Draws the current state now (a screenshot wants a fresh frame).
    void DrawNow();
    // Draws now and writes the frame as a PNG file, making its folder when
    // needed. False (and a log line) when it cannot be written.
    bool CaptureScreenshot(const std::string& path);
    // The same, with the PNG compressed on a worker thread: false (and a
    // log line) when the frame cannot be read. FinishScreenshots() waits
    // for the files; a file that cannot be written is logged and counted.
    bool CaptureScreenshotInBackground(const std::string& path);
    void FinishScreenshots();
    int GetFailedBackgroundScreenshots() const;
    // Frames drawn since start-up.
    std::int64_t GetDrawnFrameCount() const { return drawnFrames; }
    // Wall-clock seconds from the start of Run() to the end of the first
    // drawn frame; negative before that frame (benchmarks).
    double GetSecondsToFirstFrame() const { return secondsToFirstFrame; }

private:
    // Both captures: a renderer to read (else false and a log line), the
    // file's folder made, a fresh frame drawn.
    bool PrepareCapture(const std::string& path);
    // The platform's frame loop (FrameLoop.cpp; web/FrameLoop.cpp in the
    // browser, where the page's animation frames drive it).
    friend struct FrameLoop;
    // Tells the platform a run has ended with this exit code.
    static void ReportRunEnded(int exitCode);

    bool StartUp(const std::string& firstScene);
    void ShutDown();
    int RunInteractive();
    int RunHeadless();
    void Frame(bool wasIdle, const SDL_Event* first, const std::function<void()>& injectInput);
    bool NeedsFrameSoon() const;
    // Real seconds until a task or the toast overlay needs a frame.
    std::optional<double> SecondsUntilNextWake() const;
    void HandleEvent(const SDL_Event& event);
    void UpdateOutputSize();
    // Waits for the store to be open; reports once if it could not be.
    void FinishOpeningStore();
    void DrawIfDirty();

    AppOptions options;
    SceneManager scenes;
    std::function<void(Element&)> persistentBuilder;
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ToastOverlay> toasts;
    std::unique_ptr<ScreenshotQueue> screenshotQueue;
    int outputWidth = 0;
    int outputHeight = 0;
    bool quitRequested = false;
    int exitCode = 0;
    bool sdlStarted = false;
    // Looks the fonts up while the rest starts (joined at ShutDown).
    std::thread fontsAhead;
    // Opens the preference store while SDL starts (FinishOpeningStore).
    std::thread storeOpening;
    std::string storeFolder;
    bool storeOpened = false;
    bool storeReported = false;
    std::int64_t drawnFrames = 0;
    double lastFrameReal = 0;
    double runStartedAt = 0;  // steady clock, seconds
    double secondsToFirstFrame = -1;
};

}  // namespace engine
