#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/app/EngineTestScene.h"
#include "engine/app/ScreenshotQueue.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/ToastOverlay.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLoader.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/render/FontCollection.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

Application* liveApp = nullptr;

constexpr double FRAME_SECONDS = 1.0 / 60.0;
// What a window without a readable density and the headless surface report.
constexpr float DEFAULT_DPI = 160.0f;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Application::Application(AppOptions opts) : options(std::move(opts)) {
    liveApp = this;
}

Application::~Application() {
    ShutDown();
    if (liveApp == this) liveApp = nullptr;
}

Application* Application::Instance() {
    return liveApp;
}

void Application::SetPersistentBuilder(std::function<void(Element&)> builder) {
    persistentBuilder = std::move(builder);
}

void Application::Quit(int code) {
    quitRequested = true;
    exitCode = code;
}

void Application::RequestQuit(int code) {
    if (liveApp) liveApp->Quit(code);
}

bool Application::StartUp(const std::string& firstScene) {
    // The engine's own test scenes exist only when asked for.
    const char* testScenes = std::getenv("ZELVI_ENGINE_TEST_SCENES");
    if (options.sceneOverride == EngineTestScene::SCENE_NAME ||
        (testScenes && *testScenes && *testScenes != '0'))
        EngineTestScene::Register(scenes);
    std::string sceneName = options.sceneOverride.empty() ? firstScene : options.sceneOverride;
    if (!scenes.IsRegistered(sceneName)) {
        LogError("No scene \"" + sceneName + "\" to start with");
        return false;
    }

#if !ZELVI_SINGLE_THREADED
    // Fontconfig reads its configuration and finds the first texts' faces
    // while the store opens and the screen comes up: the chains with the
    // Simplified Chinese face, which every language but Japanese, Korean
    // and Traditional Chinese uses (those look theirs up when set).
    if (!fontsAhead.joinable()) fontsAhead = std::thread([] { FontCollection::FindChainsAhead(""); });
#endif
    if (options.headless) Time::UseVirtualClock(true);
    if (options.timeScale) Time::SetTimeScale(*options.timeScale);
    if (options.seed)
        Random::InitState(*options.seed);
    else
        Random::SeedFromSystem();

    Platform& platform = Platform::Current();
    platform.SetIdentity(options.identity);
    if (!options.dataDir.empty()) platform.SetDataFolderOverride(options.dataDir);
    storeFolder = platform.GetDataFolder();
    // Opening the store is mostly waiting for the disk (a fresh folder is
    // created and synced): it goes on while SDL starts and the screen is
    // made, none of which reads it. Its report still comes first.
    storeOpened = storeReported = false;
    const auto openStore = [this] {
        storeOpened = !storeFolder.empty() && PreferenceStore::Instance().Open(storeFolder);
    };
#if ZELVI_SINGLE_THREADED
    openStore();
    FinishOpeningStore();
#else
    storeOpening = std::thread(openStore);
#endif

    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        FinishOpeningStore();
        LogError(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    sdlStarted = true;
    int w = std::max(MIN_SIZE, options.width), h = std::max(MIN_SIZE, options.height);
    if (options.headless) {
        renderer = Renderer::CreateForSurface(w, h);
    } else {
        window =
            SDL_CreateWindow(options.identity.name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                             h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            FinishOpeningStore();
            LogError(std::string("Cannot open a window: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window, MIN_SIZE, MIN_SIZE);
        renderer = Renderer::CreateForWindow(window);
    }
    FinishOpeningStore();
    if (!renderer) {
        LogError("Cannot create a renderer");
        return false;
    }
    // Sound before any scene, so the first components find their output.
    std::string audio = options.audio;
    if (audio.empty())
        if (const char* fromEnv = std::getenv("ZELVI_AUDIO")) audio = fromEnv;
    Audio::Start(audio);
    // A finished decode wakes a loop that is waiting for input.
    static const Uint32 wakeEvent = SDL_RegisterEvents(1);
    AudioLoader::Instance().SetWakeCallback([] {
        if (wakeEvent == static_cast<Uint32>(-1)) return;
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    });

    // SDL turns text input on by default; only a focused input field wants it.
    SDL_StopTextInput();
    UpdateOutputSize();
    // Sharing a screenshot asks the platform for a capture of the screen.
    platform.SetScreenCapturer([this](const std::string& path) { return CaptureScreenshot(path); });

    // The persistent elements and the first scene are built in one step, so
    // the persistent ones (the application object) are created and started
    // first.
    {
        BuildScope scope;
        if (persistentBuilder) persistentBuilder(*scenes.GetPersistentRoot());
        toasts = std::make_unique<ToastOverlay>(*scenes.GetPersistentRoot());
        scenes.Load(sceneName);
        scenes.EndOfFrame();
    }
    scenes.Layout({static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
    lastFrameReal = Time::RealTimeNow();
    return true;
}

void Application::FinishOpeningStore() {
    if (storeOpening.joinable()) storeOpening.join();
    if (storeOpened || storeReported) return;
    storeReported = true;
    LogError("No preference store on disk" + (storeFolder.empty() ? std::string() : " in " + storeFolder) +
             "; settings last only for this run");
}

void Application::ShutDown() {
    if (storeOpening.joinable()) storeOpening.join();
    if (fontsAhead.joinable()) fontsAhead.join();
    Sprite::DropDecodedAhead();
    FinishScreenshots();
    Platform::Current().SetScreenCapturer({});
    // Components may hold textures of the renderer: they go first.
    toasts.reset();
    scenes.UnloadAll();
    AudioLoader::Instance().SetWakeCallback({});
    Audio::Stop();
    PreferenceStore& store = PreferenceStore::Instance();
    if (store.IsOpen()) {
        store.Flush();
        store.Close();
    }
    renderer.reset();
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (sdlStarted) {
        SDL_Quit();
        sdlStarted = false;
    }
}

void Application::UpdateOutputSize() {
    if (!renderer) return;
    if (window) {
        renderer->Resize(0, 0);  // a window renderer re-reads its size
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        outputWidth = renderer->GetOutputWidth();
        outputHeight = renderer->GetOutputHeight();
        if (ww > 0 && wh > 0)
            Input::SetWindowToOutputScale(
                {static_cast<float>(outputWidth) / ww, static_cast<float>(outputHeight) / wh});
    } else {
        outputWidth = renderer->GetOutputWidth();
        outputHeight = renderer->GetOutputHeight();
    }
    Input::SetOutputSize({static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
    Platform& platform = Platform::Current();
    platform.SetScreenWidth(static_cast<float>(outputWidth));
    platform.SetScreenHeight(static_cast<float>(outputHeight));
    float dpi = DEFAULT_DPI;
    if (window) {
        float ddpi = 0, hdpi = 0, vdpi = 0;
        int display = SDL_GetWindowDisplayIndex(window);
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) == 0 && ddpi > 0) dpi = ddpi;
    }
    platform.SetScreenDpi(dpi);
    SceneManager::MarkDirty();
}

void Application::Resize(int width, int height) {
    width = std::max(MIN_SIZE, width);
    height = std::max(MIN_SIZE, height);
    if (window) {
        SDL_SetWindowSize(window, width, height);
    } else if (renderer) {
        renderer->Resize(width, height);
    }
    UpdateOutputSize();
}

void Application::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Quit(0);
            break;
        case SDL_WINDOWEVENT:
            // Closing the one window ends the game, at the end of this frame,
            // whether or not SDL also turns it into a quit event.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                Quit(0);
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     event.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateOutputSize();
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                SceneManager::MarkDirty();
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Input::CancelPointers();  // a held button would keep frames coming
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            SceneManager::MarkDirty();
            break;
        default:
            Input::HandleEvent(event);
            break;
    }
}

void Application::Frame(bool wasIdle, const SDL_Event* first, const std::function<void()>& injectInput) {
    // The clock first, so input handlers see this frame's time.
    Time::BeginFrame(wasIdle);
    lastFrameReal = Time::RealTimeSinceStartup();
    Input::BeginFrame();
    // Handlers run game code (a button's onClick); a fault there is logged
    // and the frame goes on, like a fault in OnUpdate.
    auto guarded = [](const std::function<void()>& route) {
        try {
            route();
        } catch (const std::exception& e) {
            LogError(std::string("An input handler failed: ") + e.what());
        } catch (...) {
            LogError("An input handler failed");
        }
    };
    if (first) guarded([&] { HandleEvent(*first); });
    SDL_Event event;
    while (SDL_PollEvent(&event)) guarded([&] { HandleEvent(event); });
    if (injectInput) guarded(injectInput);

    // Sounds decoded since the last frame land before the updates.
    AudioLoader::Instance().Poll();
    scenes.Update();
    TaskScheduler::ResumeDue();
    if (toasts) toasts->Update();
    scenes.EndOfFrame();
    scenes.Layout({static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
    DrawIfDirty();
    Audio::EndFrame();

    PreferenceStore& store = PreferenceStore::Instance();
    if (store.HasPendingChanges()) store.Flush();
}

void Application::DrawIfDirty() {
    if (!renderer || !SceneManager::IsDirty()) return;
    // Left dirty: the next screenshot draws it.
    if (options.headless && options.drawOnlyForScreenshots) return;
    DrawNow();
}

void Application::DrawNow() {
    if (!renderer) return;
    SceneManager::ClearDirty();
    renderer->BeginFrame(Color::Black());
    scenes.Draw(*renderer);
    renderer->Present();
    if (++drawnFrames == 1) {
        secondsToFirstFrame = SteadySeconds() - runStartedAt;
        // For start-up measurements from outside (bench/engine_startup.sh).
        if (const char* report = std::getenv("ZELVI_REPORT_FIRST_FRAME"); report && *report == '1')
            std::fprintf(stderr, "first frame after %.1f ms\n", secondsToFirstFrame * 1000.0);
    }
    // A line per drawn frame, so a frame rate can be read from outside
    // while the game runs (bench/drag_cpu.sh counts them).
    static const bool reportFrames = [] {
        const char* report = std::getenv("ZELVI_REPORT_FRAMES");
        return report != nullptr && *report == '1';
    }();
    if (reportFrames) std::fputs("frame\n", stderr);
}

bool Application::PrepareCapture(const std::string& path) {
    if (!renderer) {
        LogError("No renderer to capture " + path + " with");
        return false;
    }
    std::filesystem::path file(path);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    DrawNow();
    return true;
}

bool Application::CaptureScreenshot(const std::string& path) {
    if (!PrepareCapture(path)) return false;
    return renderer->SaveScreenshot(path);
}

bool Application::CaptureScreenshotInBackground(const std::string& path) {
    if (!PrepareCapture(path)) return false;
    SDL_Surface* frame = renderer->CopyFrame();
    if (frame == nullptr) {
        LogError("Cannot read the frame for " + path + ": " + SDL_GetError());
        return false;
    }
    if (!screenshotQueue) screenshotQueue = std::make_unique<ScreenshotQueue>();
    screenshotQueue->Push(frame, path);
    for (const std::string& error : screenshotQueue->TakeErrors()) LogError(error);
    return true;
}

void Application::FinishScreenshots() {
    if (!screenshotQueue) return;
    screenshotQueue->Drain();
    for (const std::string& error : screenshotQueue->TakeErrors()) LogError(error);
}

int Application::GetFailedBackgroundScreenshots() const {
    return screenshotQueue ? screenshotQueue->GetFailed() : 0;
}

bool Application::NeedsFrameSoon() const {
    const bool drawsWhenDirty = !(options.headless && options.drawOnlyForScreenshots);
    return Time::IsFrameRequested() || scenes.HasPendingWork() ||
           (drawsWhenDirty && SceneManager::IsDirty()) || Input::IsPointerDown() ||
           !Platform::Current().GetPendingToasts().empty();
}

std::optional<double> Application::SecondsUntilNextWake() const {
    std::optional<double> wake = TaskScheduler::SecondsUntilNextWake();
    std::optional<double> toast = toasts ? toasts->SecondsUntilChange() : std::nullopt;
    if (toast && (!wake || *toast < *wake)) wake = toast;
    // One frame when the last sound ends, so the output can rest.
    std::optional<double> quiet = Audio::SecondsUntilQuiet();
    if (quiet && (!wake || *quiet < *wake)) wake = quiet;
    return wake;
}

void Application::RunOneFrame(double seconds, const std::function<void()>& injectInput) {
    if (Time::IsVirtualClock()) {
        // On the virtual clock a decode takes no time, as a wait does: the
        // frame finds every queued sound loaded, so runs are reproducible.
        if (AudioLoader::Instance().PendingCount() > 0) AudioLoader::Instance().WaitIdle(30.0);
        Time::AdvanceVirtual(seconds);
    } else if (seconds > 0) {
        double wait = lastFrameReal + seconds - Time::RealTimeNow();
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    Frame(false, nullptr, injectInput);
}

void Application::Settle(int maxFrames) {
    for (int i = 0; i < maxFrames && !quitRequested && scenes.HasPendingWork(); ++i) RunOneFrame(0.0);
}

int Application::RunHeadless() {
    // A headless run without a script ends when nothing more can happen, or
    // after the frame limit.
    const int frameLimit = std::max(1, options.headlessFrameLimit);
    for (int frame = 0; frame < frameLimit && !quitRequested; ++frame) {
        double step = FRAME_SECONDS;
        if (!NeedsFrameSoon()) {
            std::optional<double> wake = SecondsUntilNextWake();
            if (!wake) return exitCode;  // nothing can happen any more
            step = std::max(*wake, FRAME_SECONDS);
        }
        RunOneFrame(step);
    }
    if (!quitRequested) LogInfo("Headless run stopped after " + std::to_string(frameLimit) + " frames");
    return exitCode;
}

int Application::Run(const std::string& firstScene) {
    runStartedAt = SteadySeconds();
    std::string script;
    std::vector<ScriptCommand> commands;
    if (!options.scriptPath.empty()) {
        // A folder opens and reads as nothing, which would pass for an
        // empty script; a pipe (a script made on the fly) is read as a file.
        std::error_code folderCheck;
        std::ifstream in(options.scriptPath, std::ios::binary);
        if (!in || std::filesystem::is_directory(options.scriptPath, folderCheck)) {
            std::cerr << "Cannot read the script " << options.scriptPath << "\n";
            return 2;
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string error;
        if (!ParseScript(buffer.str(), commands, error)) {
            std::cerr << options.scriptPath << ":" << error << "\n";
            return 1;
        }
    }
    if (!StartUp(firstScene)) {
        ShutDown();
        return 2;
    }
    int code;
    if (!options.scriptPath.empty()) {
        ScriptRunner runner(*this, std::cout, std::cerr);
        code = runner.Run(commands, options.scriptPath);
    } else {
        code = options.headless ? RunHeadless() : RunInteractive();
    }
    ShutDown();
    ReportRunEnded(code);
    return code;
}

}  // namespace engine
