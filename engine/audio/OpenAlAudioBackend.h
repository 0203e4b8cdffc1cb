#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The speaker: OpenAL Soft, one source per voice, one buffer per clip. No
// positional sound: every source plays relative to the listener, centred.
class OpenAlAudioBackend : public AudioBackend {
public:
    // Opens the default output device; nullptr with the reason in error when
    // there is none (no sound card, no sound server, ALSOFT_DRIVERS naming
    // nothing usable).
    static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error);
    ~OpenAlAudioBackend() override;

    std::string GetName() const override { return "openal"; }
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
    void SetIdle(bool idle) override;

    // The device's name as OpenAL reports it.
    const std::string& GetDeviceName() const { return deviceName; }

private:
    struct Device;
    explicit OpenAlAudioBackend(std::unique_ptr<Device> device);
    struct VoiceInfo {
        double bufferSeconds = 0;
        float pitch = 1;
    };

    std::unique_ptr<Device> device;
    std::string deviceName;
    // OpenAL's error state is per context, not per thread: buffer uploads
    // from the loader and calls from the main thread take turns.
    std::mutex alMutex;
    std::map<std::uint32_t, double> bufferSeconds;
    std::map<std::uint32_t, VoiceInfo> voices;
    bool idle = false;
};

}  // namespace engine
