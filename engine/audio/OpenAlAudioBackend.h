#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The speaker: OpenAL Soft, one source per voice, one buffer per clip. No
// positional sound: every source plays relative to the listener, centred.
//
// The device is opened at once, but its context (where OpenAL keeps its
// voices and mixes: several megabytes, and a mixing thread) only when the
// first sound plays. Until then buffers keep their samples here and voices
// are numbers; the first Play uploads and creates them all, so a run or a
// screen that plays nothing costs neither the memory nor the mixing.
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
    // Whether the context exists (a sound has played), for tests.
    bool HasContext();
    // Effect sends per voice of the context (-1 without one), for tests.
    int GetAuxiliarySendCount();

private:
    struct Device;
    explicit OpenAlAudioBackend(std::unique_ptr<Device> device);
    struct BufferInfo {
        unsigned al = 0;  // 0 until uploaded
        double seconds = 0;
        PcmData waiting;  // the samples until the context exists
    };
    struct VoiceInfo {
        unsigned al = 0;  // 0 until the context exists
        double bufferSeconds = 0;
        float pitch = 1;
    };
    // With alMutex held: makes the context and moves every buffer and voice
    // into it. False when the device refuses one (sound is then off).
    bool EnsureContext();
    bool Upload(BufferInfo& buffer);
    // With alMutex held: OpenAL's source of a voice, 0 when it has none.
    unsigned Source(std::uint32_t voice) const;

    std::unique_ptr<Device> device;
    std::string deviceName;
    // OpenAL's error state is per context, not per thread: buffer uploads
    // from the loader and calls from the main thread take turns.
    std::mutex alMutex;
    // Our own ids, so that buffers and voices can exist before OpenAL's.
    std::map<std::uint32_t, BufferInfo> buffers;
    std::map<std::uint32_t, VoiceInfo> voices;
    std::uint32_t nextId = 1;
    bool contextFailed = false;
    bool idle = false;
};

}  // namespace engine
