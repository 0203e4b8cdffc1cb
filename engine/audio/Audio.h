#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend;

// The program's sound output, chosen once at start-up:
//   "openal" (the default): the speaker through OpenAL Soft. With no audio
//            device the run goes on silent, after one log line.
//   "record": nothing is heard; every start of a voice is written down
//            (scripts check them with `expect-sounds`).
//   "none":   silent.
// Before Start() and after Stop() the output is silent, so code that plays
// sounds needs no set-up in tests.
class Audio {
public:
    // Opens the output; false for an unknown choice (the output is then
    // silent). Stops a previous output first.
    static bool Start(const std::string& choice);
    static void Stop();
    // Tests: use this backend from now on (nullptr: silent).
    static void UseBackend(std::shared_ptr<AudioBackend> backend);

    static std::shared_ptr<AudioBackend> GetBackend();
    // The recording output, or nullptr when another one is in use.
    static RecordingAudioBackend* GetRecording();

    // --- for the frame loop ---
    // After a frame: lets the output rest while nothing plays.
    static void EndFrame();
    // Real seconds until the playing sounds end, when the loop should run a
    // frame so the output can rest; nullopt when nothing needs that.
    static std::optional<double> SecondsUntilQuiet();
};

}  // namespace engine
