/*
 * Holds the one shared sound backend behind a mutex and swaps it as a whole. Start stops the old
 * output, picks a backend by name and installs it through UseBackend. A null pointer stands for
 * silence, which GetBackend turns into a silent backend, so its callers need no null check. They
 * receive their own shared_ptr, so a backend replaced in the meantime lives until they let go of
 * it.
 */
#include "engine/audio/Audio.h"

#include <mutex>

#include "engine/audio/AudioLoader.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// The loader's worker reads the backend when it starts a job.
std::mutex backendMutex;
std::shared_ptr<AudioBackend> current;

std::shared_ptr<AudioBackend> Silent() {
    // Made on first use and then shared, so its voice ids go on counting from one silent period to
    // the next.
    static auto silent = std::make_shared<SilentAudioBackend>();
    return silent;
}

}  // namespace

bool Audio::Start(const std::string& choice) {
    Stop();
    std::shared_ptr<AudioBackend> chosen;
    bool known = true;
    if (choice.empty() || choice == "openal") {
        std::string error;
        chosen = OpenAlAudioBackend::Open(error);
        // A failed open leaves chosen null and known true: a missing device is no error to the
        // caller, unlike an unknown name.
        if (!chosen) LogInfo("Sound is off for this run: " + error);
    } else if (choice == "record") {
        chosen = std::make_shared<RecordingAudioBackend>();
    } else if (choice != "none") {
        LogError("Unknown audio output \"" + choice + "\"; sound is off for this run");
        known = false;
    }
    UseBackend(chosen);
    return known;
}

void Audio::Stop() {
    // Loads in flight hold the backend; they are dropped first.
    AudioLoader::Instance().Shutdown();
    UseBackend(nullptr);
}

void Audio::UseBackend(std::shared_ptr<AudioBackend> backend) {
    std::lock_guard lock(backendMutex);
    current = std::move(backend);
}

std::shared_ptr<AudioBackend> Audio::GetBackend() {
    std::lock_guard lock(backendMutex);
    return current ? current : Silent();
}

RecordingAudioBackend* Audio::GetRecording() {
    std::lock_guard lock(backendMutex);
    // While the output is silent current may be null; dynamic_cast passes null through, so no
    // separate test is needed.
    return dynamic_cast<RecordingAudioBackend*>(current.get());
}

void Audio::EndFrame() {
    std::shared_ptr<AudioBackend> backend = GetBackend();
    if (!backend->IsAnyPlaying()) backend->SetIdle(true);
}

std::optional<double> Audio::SecondsUntilQuiet() {
    std::optional<double> left = GetBackend()->SecondsUntilQuiet();
    // A little after the end, so the frame finds the voices stopped.
    if (left) *left += 0.05;
    return left;
}

}  // namespace engine
