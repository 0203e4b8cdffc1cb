/*
 * Makes files for audio tests: a real encoded tone written through libsndfile, and byte strings
 * moved to and from disk unchanged. The helpers are inline, so several test sources can include
 * them, and they share no state.
 */
#pragma once

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace engine::testing_audio {

using TempFolder = testsupport::TempFolder;

// Writes seconds of a quiet 440 Hz tone with libsndfile in the given
// format (SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
// ...). False when this libsndfile cannot write it.
inline bool WriteTone(const std::string& path, int format, double seconds, int channels = 1,
                      int rate = 44100) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    const sf_count_t frames = static_cast<sf_count_t>(seconds * rate);
    // Blocks of 4096 frames keep memory small whatever the length: one second at 44100 Hz takes
    // ten full blocks and a last one of 3140 frames.
    std::vector<float> block(4096 * channels);
    for (sf_count_t done = 0; done < frames;) {
        sf_count_t n = std::min<sf_count_t>(4096, frames - done);
        // The phase comes from the absolute frame done + i, so the sine runs on unbroken from
        // block to block.
        for (sf_count_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                block[i * channels + c] =
                    0.3f * static_cast<float>(std::sin(2 * 3.14159265 * 440 * (done + i) / rate));
        sf_writef_float(f, block.data(), n);
        done += n;
    }
    sf_close(f);
    return true;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    // Binary mode keeps line endings and zero bytes as they are.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace engine::testing_audio
