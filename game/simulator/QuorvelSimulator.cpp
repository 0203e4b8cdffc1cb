/*
 * Works through a queue of capture runs one at a time, driven by screen changes. When a start
 * screen comes up with no run in progress, OnSceneLoaded starts the next run as a task. The task
 * sets language, seed and output size, loads the start scene, awaits the script for the run's type
 * and loads the start scene again, which brings on the next run. CurrentSimulation marks a run in
 * progress. StopRun records a failure, after which the rest of the queue is dropped. The report is
 * shared by the whole process, and FinishCapture turns it into the exit code.
 */
#include "game/simulator/QuorvelSimulator.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/app/ScriptTargets.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/audio/QuorvelAudioManager.h"
#include "game/core/QuorvelApp.h"
#include "game/text/QuorvelLanguageTools.h"

namespace zelvi {

QuorvelSimulator* QuorvelSimulator::_instance = nullptr;
bool QuorvelSimulator::captureSwitch = false;
bool QuorvelSimulator::isFirstVideoSimulation = true;

namespace {

// One report for the process, made on first use. It does not belong to a simulator object, so the
// counts outlive one that is destroyed.
QuorvelSimulator::CaptureReport& Report() {
    static QuorvelSimulator::CaptureReport report;
    return report;
}

// Whether `piece` names exactly one folder or file inside its parent.
std::string CheckPathPiece(const std::string& what, const std::string& piece, bool mayBeEmpty) {
    // The result is the complaint itself; an empty string means the piece can be used.
    if (piece.empty()) return mayBeEmpty ? std::string() : what + " is empty";
    if (piece == "." || piece == "..") return what + " \"" + piece + "\" names no folder of its own";
    for (char c : piece) {
        // Both kinds of slash are refused on every platform, so a piece such as "a/b" cannot add a
        // level to the tree.
        if (c == '/' || c == '\\') return what + " \"" + piece + "\" holds a path separator";
        if (c == '\0') return what + " holds a NUL character";
    }
    return "";
}

}  // namespace

QuorvelSimulator::QuorvelSimulator() = default;

QuorvelSimulator::~QuorvelSimulator() {
    // Both pointers are cleared only if they point here, so a duplicate that goes away leaves the
    // surviving simulator registered.
    if (_instance == this) _instance = nullptr;
    if (SimulatorLink::Current() == this) SimulatorLink::SetCurrent(nullptr);
}

bool QuorvelSimulator::IsAvailable() {
    return captureSwitch;
}

// Turn this on before OnCreate runs: the link to the application object is made there, and
// switching on later does not add it.
void QuorvelSimulator::SetCaptureSwitch(bool on) {
    captureSwitch = on;
}

QuorvelSimulator* QuorvelSimulator::Instance() {
    return _instance;
}

const QuorvelSimulator::CaptureReport& QuorvelSimulator::GetReport() {
    return Report();
}

void QuorvelSimulator::ResetReport() {
    // Assigned in place, so a reference obtained from GetReport stays valid and shows the cleared
    // values.
    Report() = CaptureReport{};
}

void QuorvelSimulator::OnCreate() {
    if (_instance != nullptr && _instance != this) {
        // OnSceneLoaded tests this flag, so a duplicate starts no run even if a screen is still
        // handed to it.
        destroyedAsDuplicate = true;
        if (GetElement() != nullptr) GetElement()->Destroy();
        return;
    }
    _instance = this;
    if (GetElement() != nullptr) GetElement()->DontDestroyOnLoad();
    // Only a capture links itself to the application object; otherwise no
    // screen is ever handed over and nothing of this class runs.
    if (IsAvailable()) SimulatorLink::SetCurrent(this);
}

// ---- state ----

bool QuorvelSimulator::IsRunningSimulation() const {
    return IsAvailable() && CurrentSimulation.has_value();
}

bool QuorvelSimulator::IsVideoMode() const {
    return CurrentSimulation && CurrentSimulation->IsTypeVideos();
}

bool QuorvelSimulator::IsScreenshotMode() const {
    return CurrentSimulation && CurrentSimulation->IsTypeScreenshots();
}

// Replaces the queue instead of adding to it. Forgetting the current run lets the next start
// screen begin the new list.
void QuorvelSimulator::SetSimulations(std::vector<SimulationInfo> list) {
    pendingSimulations = std::move(list);
    CurrentSimulation.reset();
}

// Video runs carry an empty resolution label; their output size is set in RunCurrentSimulation
// instead.
void QuorvelSimulator::QueueVideoSimulations(const std::vector<QuorvelLanguage>& languages) {
    std::vector<SimulationInfo> list;
    list.reserve(languages.size());
    for (QuorvelLanguage language : languages) list.emplace_back(SimulationInfo::_Type::Videos, "", language);
    SetSimulations(std::move(list));
}

void QuorvelSimulator::SetResolutionSize(const std::string& label, int width, int height) {
    // The label must match the run's ResolutionName character for character, as ApplyResolution
    // looks it up by that text. Naming a label again replaces its size.
    resolutionSizes[label] = {width, height};
}

// ---- the run sequence ----

void QuorvelSimulator::OnSceneLoaded(InterfaceScene* screen) {
    if (!IsAvailable() || destroyedAsDuplicate) return;
    sceneInterface = screen;
    // Releases WaitForNextScene. This stands before the checks below because scripts wait for
    // screens while a run is in progress, when the next line returns early.
    waitingForSceneLoad = false;
    // A start screen that appears during a run belongs to that run and must not start another.
    if (CurrentSimulation || screen == nullptr || !screen->IsInterfaceStart()) return;
    if (HasPendingSimulations()) {
        // The test for started runs keeps a start screen that comes up before any run has begun
        // from ending the program over an empty queue.
        RunNextPendingSimulation();
    } else if (quitWhenDone && Report().runsStarted > 0) {
        FinishCapture();
    }
}

void QuorvelSimulator::RunNextPendingSimulation() {
    if (!IsAvailable() || pendingSimulations.empty()) return;
    // Set before the task starts, so that a start screen loaded from here on finds a run in
    // progress.
    CurrentSimulation = pendingSimulations.front();
    pendingSimulations.erase(pendingSimulations.begin());
    runStopped = false;
    ++Report().runsStarted;
    StartTask(RunCurrentSimulation());
}

engine::Task QuorvelSimulator::RunCurrentSimulation() {
    co_await engine::NextFrame();
    // SetSimulations may have cleared the run during the frame just waited; the task then ends
    // without touching anything.
    if (!CurrentSimulation) co_return;
    // A copy, because CurrentSimulation is cleared before the closing log line, which still
    // describes the run.
    const SimulationInfo run = *CurrentSimulation;
    engine::LogInfo("Capture run " + DescribeCurrentRun() + " begins");
    // Language, seed and size are all set before the start scene is loaded, so the run's first
    // screen already comes up with them.
    if (QuorvelApp* app = QuorvelApp::Instance()) app->SetLanguage(run.Language);
    // The same seed for every run: what a run shows depends only on its
    // language, never on the runs before it.
    if (runSeed) engine::Random::InitState(*runSeed);
    ResetSimulator();
    ApplyResolution(run);

    // The flag is static, so the resize and the five-second pause happen once per process, however
    // many video runs follow.
    if (run.IsTypeVideos() && isFirstVideoSimulation) {
        isFirstVideoSimulation = false;
        // Full screen in the video size; the desktop stand-in is a window
        // (or surface) of that size.
        if (engine::Application* application = engine::Application::Instance())
            application->Resize(RESOLUTION_VIDEO_WIDTH, RESOLUTION_VIDEO_HEIGHT);
        co_await engine::WaitSeconds(5.0f);
    }

    // OnSceneLoaded only notes this screen, as CurrentSimulation is still set.
    QuorvelApp::LoadAppScene(QuorvelApp::START_SCENE_NAME);

    switch (run.Type) {
        case SimulationInfo::_Type::Screenshots:
            co_await DoScreenshotsSimulation();
            break;
        case SimulationInfo::_Type::Videos:
            co_await DoVideoSimulation();
            break;
        case SimulationInfo::_Type::Custom1:
            co_await DoCustom1Simulation();
            break;
        case SimulationInfo::_Type::Custom2:
            co_await DoCustom2Simulation();
            break;
        default:
            // A type with no script is skipped: it counts as started but not as finished, and the
            // start screen moves on to the next run.
            CurrentSimulation.reset();
            QuorvelApp::LoadAppScene(QuorvelApp::START_SCENE_NAME);
            co_return;
    }

    // Must come before the start scene is loaded below. With a run still marked as in progress,
    // OnSceneLoaded would return early and the queue would stand still.
    CurrentSimulation.reset();
    if (runStopped) {
        // The capture cannot go on from a screen its script does not know:
        // the rest of the queue is dropped and the failure reported.
        pendingSimulations.clear();
        // No start scene is loaded on this path, so OnSceneLoaded will not finish the capture; it
        // is done here.
        if (quitWhenDone) FinishCapture();
        co_return;
    }
    ++Report().runsFinished;
    engine::LogInfo("Capture run " + DescribeRun(run) + " done");
    // The start screen starts again and, through OnSceneLoaded, the next run.
    QuorvelApp::LoadAppScene(QuorvelApp::START_SCENE_NAME);
}

void QuorvelSimulator::ApplyResolution(const SimulationInfo& run) {
    engine::Application* application = engine::Application::Instance();
    if (application == nullptr) return;
    // A window forgets a frame once it is shown; the shots need it kept.
    if (engine::Renderer* renderer = application->GetRenderer()) renderer->SetKeepLastFrame(true);
    auto size = resolutionSizes.find(run.ResolutionName);
    // A label without a registered size, such as the empty one of a video run, leaves the output
    // as it is.
    if (size == resolutionSizes.end()) return;
    application->Resize(size->second.first, size->second.second);
    // A size that did not take is logged, but the run continues and the report's failure is left
    // alone.
    if (application->GetOutputWidth() != size->second.first ||
        application->GetOutputHeight() != size->second.second)
        engine::LogError("Capture run " + DescribeCurrentRun() + ": the output is " +
                         std::to_string(application->GetOutputWidth()) + " x " +
                         std::to_string(application->GetOutputHeight()) + ", not " +
                         std::to_string(size->second.first) + " x " + std::to_string(size->second.second));
}

void QuorvelSimulator::FinishCapture() {
    const CaptureReport& report = Report();
    // The exit code tells the caller the outcome: 1 once any run was stopped, 0 otherwise.
    if (!report.failure.empty()) {
        engine::Application::RequestQuit(1);
    } else {
        engine::Application* application = engine::Application::Instance();
        engine::LogInfo("Capture done: " + std::to_string(report.runsFinished) + " runs, " +
                        std::to_string(report.screenshotsWritten) + " screenshots, " +
                        std::to_string(application ? application->GetDrawnFrameCount() : 0) +
                        " frames drawn");
        engine::Application::RequestQuit(0);
    }
}

// Only marks the run as stopped; it does not end the script. The caller has to return by itself,
// and RunCurrentSimulation acts on the mark once the script is over. The first reason in a run
// wins, and the report keeps the first failure of the whole capture.
void QuorvelSimulator::StopRun(const std::string& reason) {
    if (runStopped) return;
    runStopped = true;
    const std::string message = "run " + DescribeCurrentRun() + " stopped: " + reason;
    if (Report().failure.empty()) Report().failure = message;
    engine::LogError("Capture " + message);
}

std::string QuorvelSimulator::DescribeCurrentScreen() const {
    engine::SceneManager* scenes = engine::SceneManager::Instance();
    const std::string name = scenes != nullptr ? scenes->GetActiveSceneName() : std::string();
    if (GetSceneInterface() == nullptr)
        return "no screen" + (name.empty() ? "" : " (scene \"" + name + "\")");
    return "the screen of scene \"" + name + "\"";
}

std::string QuorvelSimulator::DescribeCurrentRun() const {
    return CurrentSimulation ? DescribeRun(*CurrentSimulation) : std::string("(none)");
}

// Gives texts such as "es 9:16", or "es (no resolution)" for a video run.
std::string QuorvelSimulator::DescribeRun(const SimulationInfo& run) {
    return QuorvelLanguageTools::LanguageToString(run.Language, "en") + " " +
           (run.ResolutionName.empty() ? "(no resolution)" : run.ResolutionName);
}

void QuorvelSimulator::ResetSimulator() {
    // Numbering starts over at 0.png in each run.
    screenshotCounter = 0;
    // Video runs keep their music; every other run starts in silence.
    if (!IsVideoMode()) {
        if (QuorvelAudioManager* audio = QuorvelAudioManager::Instance()) audio->StopBackgroundMusic();
    }
}

engine::Task QuorvelSimulator::DoScreenshotsSimulation() {
    co_await engine::NextFrame();
}

engine::Task QuorvelSimulator::DoVideoSimulation() {
    co_await engine::NextFrame();
}

engine::Task QuorvelSimulator::DoCustom1Simulation() {
    co_await engine::NextFrame();
}

engine::Task QuorvelSimulator::DoCustom2Simulation() {
    co_await engine::NextFrame();
}

// ---- waits and shots ----

engine::Task QuorvelSimulator::WaitForNextScene() {
    // Only a screen that starts after this point counts. A script must begin waiting before the
    // screen arrives, or it waits for the one after.
    waitingForSceneLoad = true;
    // Real time, so the limit does not hang on how fast the game's own clock runs. It is checked
    // once per poll and can be overrun by about one poll.
    const double limit = engine::Time::RealTimeSinceStartup() + SCENE_WAIT_LIMIT_SECONDS;
    while (waitingForSceneLoad) {
        if (engine::Time::RealTimeSinceStartup() >= limit) {
            waitingForSceneLoad = false;
            StopRun("no new screen started within " +
                    std::to_string(static_cast<int>(SCENE_WAIT_LIMIT_SECONDS)) + " s (still on " +
                    DescribeCurrentScreen() + ")");
            co_return;
        }
        co_await engine::WaitRealSeconds(SCENE_POLL_SECONDS);
    }
}

std::string QuorvelSimulator::GetCurrentResolutionFolder() const {
    if (!CurrentSimulation) return "";
    std::string folder = CurrentSimulation->ResolutionName;
    // Windows does not allow a colon in file names: "9:19.5" becomes "9~19.5".
    for (char& c : folder)
        if (c == ':') c = '~';
    return folder;
}

std::string QuorvelSimulator::GetScreenshotFolder(std::string& problem) const {
    QuorvelApp* app = QuorvelApp::Instance();
    std::string version = app != nullptr ? app->GetVersion() : std::string();
    // The version can fall back on the platform's. The package name has no such fallback: without
    // the app object it stays empty, and MakeScreenshotFolder reports that as a problem.
    if (version.empty()) version = engine::Platform::Current().GetVersion();
    const std::string package = app != nullptr ? app->GetAndroidPackageName() : std::string();
    const std::string language = QuorvelLanguageTools::LanguageToString(
        CurrentSimulation ? CurrentSimulation->Language : QuorvelLanguage::English, "en");
    return MakeScreenshotFolder(outputFolder, version, package, language, GetCurrentResolutionFolder(),
                                problem);
}

std::string QuorvelSimulator::MakeScreenshotFolder(const std::string& outputFolder,
                                                   const std::string& version, const std::string& package,
                                                   const std::string& languageCode,
                                                   const std::string& resolutionFolder,
                                                   std::string& problem) {
    problem.clear();
    // Each of the four pieces must be a single folder name, while outputFolder is a path of its
    // own and may have several levels. Only the resolution may be empty, since video runs have
    // none.
    for (const std::string& found :
         {CheckPathPiece("the version", version, false), CheckPathPiece("the package name", package, false),
          CheckPathPiece("the language code", languageCode, false),
          CheckPathPiece("the resolution folder", resolutionFolder, true)}) {
        if (!found.empty()) {
            problem = found;
            return "";
        }
    }
    std::string folder = outputFolder;
    // An empty output folder gets no slash: with one, the path would start at the root of the file
    // system instead of the working folder.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // With "out", version "1.2", package "com.example.game", language "es" and resolution "9~16",
    // the part after SCREENSHOTS_FOLDER reads "/v1.2/com.example.game/es/9~16".
    return folder + QuorvelApp::SCREENSHOTS_FOLDER + "/v" + version + "/" + package + "/" + languageCode +
           "/" + resolutionFolder;
}

// The name is taken by value because the coroutine suspends, and a reference to a caller's
// temporary could be gone when it resumes.
engine::Task QuorvelSimulator::TakeScreenshot(std::string filename) {
    std::string problem;
    const std::string folder = GetScreenshotFolder(problem);
    if (problem.empty() && !filename.empty())
        problem = CheckPathPiece("the screenshot name", filename, false);
    if (!problem.empty()) {
        StopRun("no screenshot: " + problem);
        co_return;
    }
    std::error_code error;
    // A folder that already exists is no error, so later shots of the same run pass through here
    // as well.
    std::filesystem::create_directories(folder, error);
    if (error) {
        StopRun("cannot make the folder " + folder + ": " + error.message());
        co_return;
    }
    const std::string name = filename.empty() ? std::to_string(screenshotCounter) + ".png" : filename;
    co_await engine::WaitSeconds(0.01f);
    const std::string path = folder + "/" + name;
    // What is on screen at the moment of the shot, element by element, for
    // checks that want more than pixels (ZELVI_CAPTURE_DUMP=FILE appends).
    if (const char* dump = std::getenv("ZELVI_CAPTURE_DUMP"); dump != nullptr && *dump != '\0') {
        if (engine::SceneManager* scenes = engine::SceneManager::Instance()) {
            std::ofstream out(dump, std::ios::app);
            out << "== " << path << "\n" << engine::DumpTree(*scenes);
        }
    }
    bool written = false;
    // A writer that has been set takes the place of the application's own capture; with neither,
    // the shot counts as failed.
    if (screenshotWriter) {
        written = screenshotWriter(path);
    } else if (engine::Application* application = engine::Application::Instance()) {
        // Compressed on a worker thread; the program waits for the files
        // before it ends and reports any it could not write.
        written = application->CaptureScreenshotInBackground(path);
    }
    // Counts named shots too: after a first shot called "menu.png", an unnamed one becomes
    // "1.png".
    ++screenshotCounter;
    if (written) {
        ++Report().screenshotsWritten;
    } else {
        StopRun("cannot write the screenshot " + path);
    }
    co_await engine::WaitSeconds(0.01f);
}

}  // namespace zelvi
