#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A sound ready to play: its samples live on the output side (one buffer of
// the backend), the clip keeps only their shape. Shared: a voice that plays
// it holds it too, so dropping a clip while it sounds is safe; the buffer
// goes when the last holder lets go.
class AudioClip {
public:
    // Uploads pcm to the current output (Audio::GetBackend()); nullptr when
    // it refuses them. Any thread.
    static std::shared_ptr<AudioClip> Create(const PcmData& pcm, std::string name);
    // The same on a given backend.
    static std::shared_ptr<AudioClip> Create(const PcmData& pcm, std::string name,
                                             std::shared_ptr<AudioBackend> backend);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& GetName() const { return name; }
    double GetLength() const { return seconds; }  // seconds at pitch 1
    int GetChannels() const { return channels; }
    int GetFrequency() const { return sampleRate; }
    std::int64_t GetSamples() const { return frames; }  // frames per channel
    std::uint32_t GetBuffer() const { return buffer; }
    const std::shared_ptr<AudioBackend>& GetBackend() const { return backend; }

private:
    AudioClip() = default;
    std::shared_ptr<AudioBackend> backend;
    std::uint32_t buffer = 0;
    std::string name;
    double seconds = 0;
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
