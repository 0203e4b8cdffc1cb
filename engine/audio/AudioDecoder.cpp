/*
 * Decodes sound from a file or from memory into 16-bit samples through libsndfile, writes samples
 * back out, and lists which of four formats the library knows. Both decode functions check the
 * size first, open a handle and pass it to DecodeOpened, which looks for a cut data chunk, runs
 * ReadAll and closes the handle. A failure travels as a DecodeResult whose error is a phrase
 * without a subject, such as "is empty", for the caller to complete. The cancel flag is polled
 * between chunks, so another thread can stop a long decode.
 */
#include "engine/audio/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// Frames per read, and so the longest stretch decoded between two looks at the cancel flag.
constexpr sf_count_t CHUNK_FRAMES = 16384;

// A read cursor over bytes the caller owns; they must stay valid until the handle is closed, which
// happens before DecodeAudioMemory returns.
struct MemoryFile {
    std::string_view bytes;
    sf_count_t position = 0;
};

// The Mem functions are the callbacks libsndfile uses in place of file access; user is the
// MemoryFile given to sf_open_virtual.
sf_count_t MemLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    sf_count_t target = whence == SEEK_SET   ? offset
                        : whence == SEEK_CUR ? f->position + offset
                                             : size + offset;
    // A seek outside the data lands on its nearest end. Position thus stays within 0..size, and
    // MemRead relies on that for a remainder that is not negative.
    f->position = std::clamp<sf_count_t>(target, 0, size);
    return f->position;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t left = static_cast<sf_count_t>(f->bytes.size()) - f->position;
    // With 100 bytes left and 4096 asked for, 100 are copied; at the end the result is 0, which
    // tells libsndfile that the data is over.
    sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
    std::memcpy(ptr, f->bytes.data() + f->position, static_cast<std::size_t>(n));
    f->position += n;
    return n;
}
sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

DecodeResult Fail(std::string why) {
    DecodeResult r;
    r.error = std::move(why);
    return r;
}

DecodeResult ReadAll(SNDFILE* file, const SF_INFO& info, const DecodeLimits& limits,
                     const std::atomic<bool>* cancel) {
    // The rate is a divisor below and the channel count sizes the chunk, so neither may be zero.
    if (info.channels <= 0 || info.samplerate <= 0 || info.samplerate > 384000)
        return Fail("not a sound libsndfile can read");
    if (info.frames <= 0) return Fail("holds no sound");
    // Some formats (MP3 without a length tag) report an estimate or the
    // largest count; the limit then applies to what is really read.
    bool knownLength = info.frames != SF_COUNT_MAX;
    if (knownLength && static_cast<double>(info.frames) / info.samplerate > limits.maxSeconds)
        return Fail("is longer than " + std::to_string(static_cast<int>(limits.maxSeconds)) + " seconds");
    const int outChannels = std::min(info.channels, 2);
    PcmData pcm;
    pcm.channels = outChannels;
    pcm.sampleRate = info.samplerate;
    // The same limit in frames: 10 seconds at 44100 Hz allow 441000. It is checked in the loop
    // too, since a header's length may be unknown or too low.
    const sf_count_t maxFrames = static_cast<sf_count_t>(limits.maxSeconds * info.samplerate);
    // Comes after the duration check, so a huge length in a header is refused before memory is set
    // aside for it.
    if (knownLength) pcm.samples.reserve(static_cast<std::size_t>(info.frames) * outChannels);
    // Sized by the source's channels, not outChannels: libsndfile delivers whole frames with every
    // channel interleaved.
    std::vector<short> chunk(static_cast<std::size_t>(CHUNK_FRAMES) * info.channels);
    sf_count_t total = 0;
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return Fail("cancelled");
        sf_count_t got = sf_readf_short(file, chunk.data(), CHUNK_FRAMES);
        if (got <= 0) break;
        total += got;
        if (total > maxFrames)
            return Fail("is longer than " + std::to_string(static_cast<int>(limits.maxSeconds)) + " seconds");
        if (info.channels <= 2) {
            pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
        } else {
            // Channels beyond the first two are folded into left and right.
            for (sf_count_t i = 0; i < got; ++i) {
                long sum[2] = {0, 0};
                for (int c = 0; c < info.channels; ++c) sum[c % 2] += chunk[i * info.channels + c];
                // Even channels go left and odd ones right, and each side is averaged so that it
                // stays within 16 bits. With 5 channels the left is the sum of 0, 2 and 4 divided
                // by 3, the right that of 1 and 3 divided by 2.
                int perSide[2] = {(info.channels + 1) / 2, info.channels / 2};
                for (int s = 0; s < 2; ++s)
                    pcm.samples.push_back(static_cast<std::int16_t>(sum[s] / perSide[s]));
            }
        }
    }
    // A read returns 0 both at the end and on an error, so only this query tells them apart.
    if (sf_error(file) != SF_ERR_NO_ERROR) return Fail(std::string("is damaged: ") + sf_strerror(file));
    if (total == 0) return Fail("holds no sound");
    // A header that promises more than the data holds: the file was cut.
    if (knownLength && total < info.frames) return Fail("ends before its header says (truncated)");
    DecodeResult r;
    r.pcm = std::move(pcm);
    return r;
}

// libsndfile quietly shortens a WAV-like file whose data chunk is cut off;
// its log then reads "data : DECLARED (should be AVAILABLE)".
bool DataChunkCut(SNDFILE* file) {
    std::string log(4096, '\0');
    sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    std::istringstream lines(log.c_str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("data", 0) != 0) continue;
        long long declared = 0, available = 0;
        // Both numbers must parse: "data : 1000 (should be 600)" counts as cut, while a plain
        // "data : 1000" yields one number and is passed over.
        if (std::sscanf(line.c_str(), "data : %lld (should be %lld)", &declared, &available) == 2 &&
            available < declared)
            return true;
    }
    return false;
}

DecodeResult DecodeOpened(SNDFILE* file, const SF_INFO& info, const DecodeLimits& limits,
                          const std::atomic<bool>* cancel) {
    // With no handle to ask, sf_strerror(nullptr) gives the reason of the failed open.
    if (!file) return Fail(std::string("is not a sound libsndfile can read (") + sf_strerror(nullptr) + ")");
    // Must be asked separately: info.frames already holds the shortened length here, so ReadAll's
    // own comparison would find nothing missing.
    if (DataChunkCut(file)) {
        sf_close(file);
        return Fail("ends before its header says (truncated)");
    }
    DecodeResult r = ReadAll(file, info, limits, cancel);
    sf_close(file);
    return r;
}

}  // namespace

DecodeResult DecodeAudioFile(const std::string& path, const DecodeLimits& limits,
                             const std::atomic<bool>* cancel) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overloads report a failure as a value, so a bad path becomes a DecodeResult
    // instead of an exception.
    fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return Fail("does not exist");
    if (!fs::is_regular_file(status)) return Fail("is not a file");
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return Fail("cannot be read");
    if (size == 0) return Fail("is empty");
    if (size > limits.maxFileBytes)
        return Fail("is too large (" + std::to_string(size / (1024 * 1024)) + " MB, at most " +
                    std::to_string(limits.maxFileBytes / (1024 * 1024)) + " MB)");
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    return DecodeOpened(file, info, limits, cancel);
}

DecodeResult DecodeAudioMemory(std::string_view bytes, const DecodeLimits& limits,
                               const std::atomic<bool>* cancel) {
    if (bytes.empty()) return Fail("is empty");
    if (bytes.size() > limits.maxFileBytes) return Fail("is too large");
    // The fields are filled by position: length, seek, read, write, tell.
    SF_VIRTUAL_IO io{&MemLength, &MemSeek, &MemRead, &MemWrite, &MemTell};
    MemoryFile memory{bytes, 0};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    return DecodeOpened(file, info, limits, cancel);
}

bool WriteAudioFile(const std::string& path, const PcmData& pcm) {
    if (pcm.samples.empty() || pcm.channels <= 0 || pcm.sampleRate <= 0) return false;
    // The comparison is case-sensitive: "a.ogg" is written as Ogg Vorbis, while "a.OGG" and other
    // names become 16-bit WAV.
    const bool ogg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
    SF_INFO info{};
    info.samplerate = pcm.sampleRate;
    info.channels = pcm.channels;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const sf_count_t frames = pcm.GetFrames();
    const bool ok = sf_writef_short(file, pcm.samples.data(), frames) == frames;
    // Closing stands first so that the handle is released even after a short write. Its result
    // counts as well, because closing can still write data.
    return sf_close(file) == 0 && ok;
}

std::string DecodableFormats() {
    bool wav = false, ogg = false, flac = false, mp3 = false;
    int majors = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &majors, sizeof majors);
    for (int i = 0; i < majors; ++i) {
        SF_FORMAT_INFO f{};
        // The field works both ways: it passes the index in, and libsndfile replaces it with the
        // format's code.
        f.format = i;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &f, sizeof f);
        int major = f.format & SF_FORMAT_TYPEMASK;
        wav |= major == SF_FORMAT_WAV;
        flac |= major == SF_FORMAT_FLAC;
        ogg |= major == SF_FORMAT_OGG;
        mp3 |= major == SF_FORMAT_MPEG;
    }
    std::string out;
    // The order is fixed here, not by the library; with only WAV and FLAC present the result is
    // "wav flac".
    for (auto [ok, name] : {std::pair{wav, "wav"}, {ogg, "ogg"}, {flac, "flac"}, {mp3, "mp3"}})
        if (ok) out += (out.empty() ? "" : " ") + std::string(name);
    return out;
}

}  // namespace engine
