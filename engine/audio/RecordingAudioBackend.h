#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One start of a voice, as the recording backend saw it.
struct RecordedPlay {
    double time = 0;  // the recorder's clock when it started
    std::uint32_t voice = 0;
    std::string clip;  // the buffer's name
    float volume = 1;
    float pitch = 1;
    float offset = 0;
    bool loop = false;
};

// Plays nothing and writes down what would have played. A voice counts as
// playing until its clip would have ended at its pitch on the recorder's
// clock (the program's real clock, virtual in headless runs), so code that
// looks for a free voice behaves as it would with a speaker.
class RecordingAudioBackend : public AudioBackend {
public:
    using Clock = std::function<double()>;
    // Without a clock: the program's real clock (Time::RealTimeSinceStartup).
    explicit RecordingAudioBackend(Clock clock = {});

    std::string GetName() const override { return "record"; }
    std::uint32_t CreateBuffer(const PcmData& pcm, const std::string& name) override;
    void DestroyBuffer(std::uint32_t buffer) override;
    std::uint32_t CreateVoice() override;
    void DestroyVoice(std::uint32_t voice) override;
    void Play(std::uint32_t voice, const VoiceStart& start) override;
    void Stop(std::uint32_t voice) override;
    void SetVolume(std::uint32_t voice, float volume) override;
    void SetLoop(std::uint32_t voice, bool loop) override;
    bool IsPlaying(std::uint32_t voice) override;
    float GetOffset(std::uint32_t voice) override;
    bool IsAnyPlaying() override;
    std::optional<double> SecondsUntilQuiet() override;

    // Every start so far, oldest first.
    std::vector<RecordedPlay> GetPlays() const;
    // Forgets the starts so far (a script checks what came since).
    void ClearPlays();
    // The voice's current volume (after fades), -1 for an unknown voice.
    float GetVolume(std::uint32_t voice) const;
    // Buffers alive now.
    std::size_t GetBufferCount() const;
    std::size_t GetVoiceCount() const { return voices.size(); }

private:
    struct Buffer {
        std::string name;
        double seconds = 0;
    };
    struct Voice {
        bool started = false;
        double startTime = 0;
        double length = 0;
        VoiceStart start;
    };
    double Now() const;
    double RemainingSeconds(const Voice& v) const;  // < 0: stopped

    Clock clock;
    mutable std::mutex bufferMutex;
    std::map<std::uint32_t, Buffer> buffers;
    std::uint32_t nextBuffer = 1;
    std::map<std::uint32_t, Voice> voices;
    std::uint32_t nextVoice = 1;
    std::vector<RecordedPlay> plays;
};

}  // namespace engine
