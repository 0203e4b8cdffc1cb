#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Decoding of sound files with libsndfile: WAV (and the other PCM
// containers it reads), Ogg Vorbis, Ogg Opus, FLAC and MP3. The result is
// 16-bit PCM with one or two channels (more channels are mixed down to two).
//
// Anything that is not a whole, readable sound gives no clip and the reason:
// a missing or unreadable file, an empty one, one too large to be a sound
// the game would play (checked before reading, so a huge sparse file costs
// nothing), a format libsndfile does not know, a file whose data ends before
// its header says, or one without a single sample.
struct DecodeResult {
    std::optional<PcmData> pcm;
    std::string error;  // why there is no clip
};

struct DecodeLimits {
    // Files above this size are refused unread.
    std::uint64_t maxFileBytes = 128ull * 1024 * 1024;
    // Longer sounds are refused (ten minutes of music).
    double maxSeconds = 600;
};

// cancel, when given, is looked at between chunks; a set flag ends the
// decoding with the error "cancelled".
DecodeResult DecodeAudioFile(const std::string& path, const DecodeLimits& limits = {},
                             const std::atomic<bool>* cancel = nullptr);
// bytes must stay alive during the call (embedded resources always do).
DecodeResult DecodeAudioMemory(std::string_view bytes, const DecodeLimits& limits = {},
                               const std::atomic<bool>* cancel = nullptr);

// Writes pcm as a 16-bit WAV file (or Ogg Vorbis when path ends in ".ogg");
// false when it cannot be written.
bool WriteAudioFile(const std::string& path, const PcmData& pcm);

// Which of "wav", "ogg", "flac", "mp3" the libsndfile in use reads,
// space-separated, in that order.
std::string DecodableFormats();

}  // namespace engine
