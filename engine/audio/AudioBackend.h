#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved signed 16-bit samples, one or two channels.
struct PcmData {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    std::int64_t GetFrames() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
    double GetSeconds() const { return sampleRate > 0 ? static_cast<double>(GetFrames()) / sampleRate : 0.0; }
};

// How a voice starts playing a buffer.
struct VoiceStart {
    std::uint32_t buffer = 0;
    float pitch = 1.0f;   // playback speed; 2 is an octave up
    float volume = 1.0f;  // 0..1
    float offset = 0.0f;  // start position in seconds of the clip
    bool loop = false;
};

// Where sound goes: voices (playback sources) and buffers (clip data on the
// output side). Buffers may be created and destroyed from any thread (the
// loader uploads decoded clips from its worker); everything about voices
// runs on the main thread. Id 0 is never a valid buffer or voice.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "openal", "record" or "silent", for log lines and tests.
    virtual std::string GetName() const = 0;

    // Copies the samples; 0 when the output refuses them. name labels the
    // clip in recordings.
    virtual std::uint32_t CreateBuffer(const PcmData& pcm, const std::string& name) = 0;
    virtual void DestroyBuffer(std::uint32_t buffer) = 0;

    virtual std::uint32_t CreateVoice() = 0;
    virtual void DestroyVoice(std::uint32_t voice) = 0;
    // Stops what the voice played and starts the buffer from start.offset.
    virtual void Play(std::uint32_t voice, const VoiceStart& start) = 0;
    virtual void Stop(std::uint32_t voice) = 0;
    virtual void SetVolume(std::uint32_t voice, float volume) = 0;
    virtual void SetLoop(std::uint32_t voice, bool loop) = 0;
    virtual bool IsPlaying(std::uint32_t voice) = 0;
    // Playback position in seconds of the clip (0 when stopped).
    virtual float GetOffset(std::uint32_t voice) = 0;

    // Whether any voice is playing now.
    virtual bool IsAnyPlaying() = 0;
    // Real seconds until every voice has played to its end; nullopt when
    // nothing plays or a looping voice plays (it never ends by itself).
    virtual std::optional<double> SecondsUntilQuiet() = 0;
    // Lets the output stop mixing while nothing plays; playing resumes it.
    virtual void SetIdle(bool idle) { (void)idle; }
};

// An output that plays nothing: buffers and voices exist, voices never play.
// Used when there is no audio device and by runs that ask for silence.
class SilentAudioBackend : public AudioBackend {
public:
    std::string GetName() const override { return "silent"; }
    std::uint32_t CreateBuffer(const PcmData& pcm, const std::string& name) override;
    void DestroyBuffer(std::uint32_t) override {}
    std::uint32_t CreateVoice() override;
    void DestroyVoice(std::uint32_t) override {}
    void Play(std::uint32_t, const VoiceStart&) override {}
    void Stop(std::uint32_t) override {}
    void SetVolume(std::uint32_t, float) override {}
    void SetLoop(std::uint32_t, bool) override {}
    bool IsPlaying(std::uint32_t) override { return false; }
    float GetOffset(std::uint32_t) override { return 0; }
    bool IsAnyPlaying() override { return false; }
    std::optional<double> SecondsUntilQuiet() override { return std::nullopt; }

private:
    std::uint32_t nextId = 1;
};

}  // namespace engine
