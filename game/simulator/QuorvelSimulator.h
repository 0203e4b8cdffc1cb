#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Element.h"
#include "engine/tasks/Task.h"
#include "game/core/InterfaceScene.h"
#include "game/core/SimulatorLink.h"
#include "game/simulator/SimulationInfo.h"

namespace zelvi {

// The store-capture mode: queued runs that drive the game's own screens
// without a user and write screenshots, sorted by version, package, language
// and resolution. Runs start one after another whenever the start screen
// starts. The game's subclass writes the scripts.
//
// Nothing here runs unless capture was switched on for the process
// (SetCaptureSwitch, which only `zelvi --capture` calls): only then does the
// simulator link itself to the application object, and every entry point
// checks IsAvailable() again.
//
// One per process (Instance()); a later copy destroys itself at creation.
// It lives under the persistent root, so it survives every change of screen.
class QuorvelSimulator : public engine::Component, public SimulatorLink {
public:
    static constexpr int RESOLUTION_VIDEO_WIDTH = 1920;
    static constexpr int RESOLUTION_VIDEO_HEIGHT = 1080;
    // Real seconds between two looks of WaitForNextScene.
    static constexpr float SCENE_POLL_SECONDS = 0.05f;
    // Real seconds WaitForNextScene waits before the run gives up: a screen
    // that never comes must not hold the capture for ever.
    static constexpr float SCENE_WAIT_LIMIT_SECONDS = 20.0f;

    // What a capture did, kept after the simulator has gone (the command
    // line reports it when the program ends).
    struct CaptureReport {
        int runsStarted = 0;
        int runsFinished = 0;
        int screenshotsWritten = 0;
        // Why a run stopped; empty when none did.
        std::string failure;
    };

    QuorvelSimulator();
    ~QuorvelSimulator() override;
    QuorvelSimulator(const QuorvelSimulator&) = delete;
    QuorvelSimulator& operator=(const QuorvelSimulator&) = delete;

    // The switch that enables capture: off unless the process was started to
    // capture. IsAvailable() answers it.
    static bool IsAvailable();
    static void SetCaptureSwitch(bool on);
    static QuorvelSimulator* Instance();
    static const CaptureReport& GetReport();
    static void ResetReport();
    // True at process start; the first video run clears it.
    static bool isFirstVideoSimulation;

    void OnCreate() override;

    // SimulatorLink.
    bool IsRunningSimulation() const override;
    bool IsVideoMode() const override;
    bool IsScreenshotMode() const override;
    void OnSceneLoaded(InterfaceScene* screen) override;
    void QueueVideoSimulations(const std::vector<QuorvelLanguage>& languages) override;

    // The queue: SetSimulations replaces it and clears the run in progress.
    void SetSimulations(std::vector<SimulationInfo> list);
    bool HasPendingSimulations() const { return !pendingSimulations.empty(); }
    const std::vector<SimulationInfo>& GetPendingSimulations() const { return pendingSimulations; }
    const std::optional<SimulationInfo>& GetCurrentSimulation() const { return CurrentSimulation; }

    // Takes the first queued run as the current one and starts it.
    void RunNextPendingSimulation();

    // The most recently started screen (nullptr once it is gone).
    InterfaceScene* GetSceneInterface() const { return sceneInterface.Get(); }
    int GetScreenshotCounter() const { return screenshotCounter; }
    bool IsWaitingForSceneLoad() const { return waitingForSceneLoad; }

    // The last folder of a run's screenshots: the resolution label with
    // every ":" as "~" ("9:16" → "9~16"); empty without a run.
    std::string GetCurrentResolutionFolder() const;
    // screenshots/v<version>/<package>/<language code>/<resolution folder>,
    // under the output folder. Empty, with the reason in `problem`, when a
    // piece would name anything but one plain folder (empty, ".", "..", a
    // separator), so no shot can land outside the output folder. Only the
    // resolution piece may be empty (a run without a resolution label).
    std::string GetScreenshotFolder(std::string& problem) const;
    // The same from its pieces; outputFolder "" is the working folder.
    static std::string MakeScreenshotFolder(const std::string& outputFolder, const std::string& version,
                                            const std::string& package, const std::string& languageCode,
                                            const std::string& resolutionFolder, std::string& problem);

    // --- how a capture is set up (before the first run starts) ---
    // Folder under which "screenshots/..." is written; "" is the working folder.
    void SetOutputFolder(std::string folder) { outputFolder = std::move(folder); }
    const std::string& GetOutputFolder() const { return outputFolder; }
    // Output pixel size for a resolution label: a run resizes the window or
    // headless surface to it before it starts. Labels without a size leave
    // the output as it is.
    void SetResolutionSize(const std::string& label, int width, int height);
    // Quit the program once the queue is empty (0), or when a run stops (1).
    void SetQuitWhenDone(bool value) { quitWhenDone = value; }
    // Every run starts from this seed, so a language shows the same cards at
    // every resolution and a capture is the same every time.
    void SetRunSeed(std::optional<std::uint64_t> seed) { runSeed = seed; }
    // Writes the current frame as a PNG; by default the running
    // Application's screenshot. Tests put a recorder here.
    using ScreenshotWriter = std::function<bool(const std::string& path)>;
    void SetScreenshotWriter(ScreenshotWriter writer) { screenshotWriter = std::move(writer); }

    // Whether the run in progress has stopped on an unexpected screen.
    bool IsRunStopped() const { return runStopped; }

protected:
    // Overridable steps, in order. The scripts of the framework wait one
    // frame and end; a game overrides those it needs.
    virtual void ResetSimulator();
    virtual engine::Task DoScreenshotsSimulation();
    virtual engine::Task DoVideoSimulation();
    virtual engine::Task DoCustom1Simulation();
    virtual engine::Task DoCustom2Simulation();

    // The run: one frame, language and reset, the output size, the start
    // screen, the type's script, and the start screen again.
    engine::Task RunCurrentSimulation();
    // Until the next screen has started (polled in real time).
    engine::Task WaitForNextScene();
    // A PNG of the screen in the run's folder: `filename`, or the counter
    // followed by ".png". Every shot counts, named or not.
    engine::Task TakeScreenshot(std::string filename = "");

    // Ends the run in progress: the script finds something it cannot go on
    // from. The first reason given is the one reported.
    void StopRun(const std::string& reason);
    // The current screen as a Screen, else the run stops naming what was
    // expected and what was found.
    template <typename Screen>
    Screen* ExpectScreen(const char* expected) {
        if (runStopped) return nullptr;
        auto* screen = dynamic_cast<Screen*>(GetSceneInterface());
        if (screen == nullptr)
            StopRun(std::string("expected ") + expected + ", found " + DescribeCurrentScreen());
        return screen;
    }
    std::string DescribeCurrentScreen() const;
    // "en 9:16", for messages.
    std::string DescribeCurrentRun() const;
    static std::string DescribeRun(const SimulationInfo& run);

private:
    void ApplyResolution(const SimulationInfo& run);
    void FinishCapture();

    bool waitingForSceneLoad = false;
    int screenshotCounter = 0;
    engine::ComponentRef<InterfaceScene> sceneInterface;
    std::vector<SimulationInfo> pendingSimulations;
    std::optional<SimulationInfo> CurrentSimulation;

    std::string outputFolder;
    std::map<std::string, std::pair<int, int>> resolutionSizes;
    bool quitWhenDone = false;
    std::optional<std::uint64_t> runSeed;
    ScreenshotWriter screenshotWriter;
    bool runStopped = false;
    bool destroyedAsDuplicate = false;

    static QuorvelSimulator* _instance;
    static bool captureSwitch;
};

// Video capture records nothing in this system; the class stands where a
// recorder would be attached.
class QuorvelSimulatorVideoRecorderHelper {};

}  // namespace zelvi
