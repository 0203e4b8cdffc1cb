// Decoding in the browser build, where libsndfile is not bundled: WAV files
// of 8- or 16-bit integer PCM only (what the game's own sounds are). Other
// formats give no clip and say so.
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

DecodeResult Fail(std::string why) {
    DecodeResult r;
    r.error = std::move(why);
    return r;
}

// Puts a little-endian value together byte by byte, so neither alignment nor the host's byte order
// matters. The top byte is made unsigned first, because 128 or more shifted left by 24 would reach
// an int's sign bit.
std::uint32_t Read32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Walks the chunks behind the 12-byte RIFF header up to the sample data, then converts that to
// interleaved 16-bit samples. The format chunk has to come before the data, because the walk ends
// at the data.
DecodeResult DecodeWav(std::string_view bytes, const DecodeLimits& limits, const std::atomic<bool>* cancel) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail("is not a sound the browser build can read (WAV only)");
    int channels = 0, rate = 0, bits = 0;
    const unsigned char* samples = nullptr;
    std::size_t sampleBytes = 0;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint32_t length = Read32(data + at + 4);
        const unsigned char* body = data + at + 8;
        // Cannot wrap below zero: the loop condition leaves at least 8 bytes from at onwards.
        const std::size_t available = size - at - 8;
        if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16 && available >= 16) {
            // Tag 1 is plain integer PCM; float and compressed files carry other tags.
            if (Read16(body) != 1) return Fail("is a WAV file of a kind the browser build cannot read");
            channels = Read16(body + 2);
            rate = static_cast<int>(Read32(body + 4));
            bits = Read16(body + 14);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            if (length > available) return Fail("ends before its sound does");
            samples = body;
            sampleBytes = length;
            break;
        }
        // Chunks are padded to an even size and length leaves the pad byte out: a 5-byte chunk
        // moves at by 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(length) + (length & 1);
    }
    // Also catches a file without a format chunk, where all three are still 0, and a rate too
    // large for an int, which has turned negative. Past this line frameBytes cannot be 0.
    if (channels <= 0 || rate <= 0 || rate > 384000 || (bits != 8 && bits != 16))
        return Fail("is a WAV file of a kind the browser build cannot read");
    if (samples == nullptr) return Fail("holds no sound");
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    // Drops an incomplete last frame: 1003 bytes of 16-bit stereo give 250 frames and leave 3
    // bytes unused.
    const std::size_t frames = sampleBytes / frameBytes;
    if (frames == 0) return Fail("holds no sound");
    if (static_cast<double>(frames) / rate > limits.maxSeconds)
        return Fail("is longer than " + std::to_string(static_cast<int>(limits.maxSeconds)) + " seconds");
    PcmData pcm;
    // Channels after the second are left out, not mixed in. With six 16-bit channels the loop
    // still steps 12 bytes per frame but reads only the first 4.
    pcm.channels = std::min(channels, 2);
    pcm.sampleRate = rate;
    pcm.samples.reserve(frames * pcm.channels);
    for (std::size_t f = 0; f < frames; ++f) {
        // Looks at the flag on the first frame and then once every 65536 frames, which keeps the
        // atomic load out of the inner work.
        if (cancel != nullptr && (f & 0xFFFF) == 0 && cancel->load()) return Fail("cancelled");
        const unsigned char* frame = samples + f * frameBytes;
        for (int c = 0; c < pcm.channels; ++c) {
            const unsigned char* s = frame + c * (bits / 8);
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes
            // 0 and 255 becomes 32512.
            pcm.samples.push_back(bits == 8 ? static_cast<std::int16_t>((s[0] - 128) << 8)
                                            : static_cast<std::int16_t>(Read16(s)));
        }
    }
    DecodeResult r;
    r.pcm = std::move(pcm);
    return r;
}

}  // namespace

DecodeResult DecodeAudioFile(const std::string& path, const DecodeLimits& limits,
                             const std::atomic<bool>* cancel) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("does not exist");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which ends here too. The size limit is tested before the buffer
    // is allocated.
    if (size <= 0) return Fail("is empty");
    if (static_cast<std::uint64_t>(size) > limits.maxFileBytes) return Fail("is too large");
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), size);
    return DecodeWav(bytes, limits, cancel);
}

DecodeResult DecodeAudioMemory(std::string_view bytes, const DecodeLimits& limits,
                               const std::atomic<bool>* cancel) {
    if (bytes.empty()) return Fail("is empty");
    if (bytes.size() > limits.maxFileBytes) return Fail("is too large");
    return DecodeWav(bytes, limits, cancel);
}

// Always a 16-bit WAV file here: there is no Ogg encoder in the browser build.
bool WriteAudioFile(const std::string& path, const PcmData& pcm) {
    if (pcm.samples.empty() || pcm.channels <= 0 || pcm.sampleRate <= 0) return false;
    const auto put32 = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto put16 = [](std::string& out, std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size counts what follows its own field: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header, 36 in all, plus the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(pcm.channels));
    put32(out, static_cast<std::uint32_t>(pcm.sampleRate));
    put32(out, static_cast<std::uint32_t>(pcm.sampleRate * pcm.channels * 2));
    put16(out, static_cast<std::uint16_t>(pcm.channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t sample : pcm.samples) put16(out, static_cast<std::uint16_t>(sample));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // If the file could not be opened, the write fails as well, so this one test covers both.
    return static_cast<bool>(file);
}

std::string DecodableFormats() {
    return "wav";
}

}  // namespace engine
