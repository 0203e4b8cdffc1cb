/*
 * Uploads samples to a backend and ties the buffer's life to the clip: Create yields a clip only
 * for a nonzero buffer id, and the destructor returns that buffer to the same backend, which the
 * clip keeps alive by holding it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(const PcmData& pcm, std::string name) {
    return Create(pcm, std::move(name), Audio::GetBackend());
}

std::shared_ptr<AudioClip> AudioClip::Create(const PcmData& pcm, std::string name,
                                             std::shared_ptr<AudioBackend> backend) {
    if (!backend) return nullptr;
    std::uint32_t buffer = backend->CreateBuffer(pcm, name);
    if (buffer == 0) return nullptr;
    // The constructor is private, out of make_shared's reach, hence the plain new.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->backend = std::move(backend);
    clip->buffer = buffer;
    clip->name = std::move(name);
    clip->seconds = pcm.GetSeconds();
    clip->channels = pcm.channels;
    clip->sampleRate = pcm.sampleRate;
    clip->frames = pcm.GetFrames();
    return clip;
}

AudioClip::~AudioClip() {
    if (backend && buffer) backend->DestroyBuffer(buffer);
}

}  // namespace engine
