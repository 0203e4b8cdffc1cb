#include "engine/audio/AudioBackend.h"

#include <atomic>

namespace engine {

std::uint32_t SilentAudioBackend::CreateBuffer(const PcmData& pcm, const std::string&) {
    if (pcm.samples.empty()) return 0;
    // Buffers may come from the loader's thread.
    static std::atomic<std::uint32_t> ids{1};
    return ids++;
}

std::uint32_t SilentAudioBackend::CreateVoice() {
    return nextId++;
}

}  // namespace engine
