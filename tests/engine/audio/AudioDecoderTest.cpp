/*
 * Writes short tones and damaged files into a temporary folder, decodes them from a path or from
 * memory, and checks that the result holds either samples or an error text. WriteTone makes the
 * input through libsndfile format codes, and the broken files are cut from good ones so that only
 * the damage differs. The limits and the cancel flag are tried on bytes that have already decoded
 * well.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/AudioDecoder.h"
#include "tests/engine/audio/AudioTestFiles.h"

namespace engine {
namespace {

using testing_audio::TempFolder;
using testing_audio::WriteTone;

// The name is looked up in the text from DecodableFormats, the extension completes the file name,
// and the format is libsndfile's container code combined with its sample coding.
struct FormatCase {
    const char* name;
    const char* extension;
    int format;
};

TEST(AudioDecoderTest, ReadsEachFormatTheInstalledLibraryOffers) {
    TempFolder dir("zelvi-decode");
    const FormatCase cases[] = {
        {"wav", "wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"ogg", "ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {"flac", "flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {"mp3", "mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
    };
    const std::string offered = DecodableFormats();
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.File(std::string("tone.") + c.extension);
        // A format that is not offered is passed over here, but the comparison of the whole list
        // after the loop still fails for it.
        if (offered.find(c.name) == std::string::npos) continue;
        ASSERT_TRUE(WriteTone(path, c.format, 0.5, 2, 44100)) << "this libsndfile reads but cannot write it";
        DecodeResult r = DecodeAudioFile(path);
        ASSERT_TRUE(r.pcm) << r.error;
        EXPECT_EQ(r.pcm->channels, 2);
        EXPECT_EQ(r.pcm->sampleRate, 44100);
        // Lossy coders pad to their frame size; the length stays close.
        EXPECT_NEAR(r.pcm->GetSeconds(), 0.5, 0.06);
        // The tone is there, not silence.
        int loudest = 0;
        for (std::int16_t s : r.pcm->samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        // 5000 is about 15% of the 16-bit full scale of 32767, far above what coding noise leaves
        // in a silent file.
        EXPECT_GT(loudest, 5000);
    }
    // Debian's libsndfile reads all four; the README says so.
    EXPECT_EQ(offered, "wav ogg flac mp3");
}

TEST(AudioDecoderTest, MoreThanTwoChannelsAreFoldedToStereo) {
    TempFolder dir("zelvi-decode");
    std::string path = dir.File("four.wav");
    ASSERT_TRUE(WriteTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.1, 4));
    DecodeResult r = DecodeAudioFile(path);
    ASSERT_TRUE(r.pcm) << r.error;
    EXPECT_EQ(r.pcm->channels, 2);
    // A frame holds one sample for each channel, so folding four channels to two keeps the count:
    // 0.1 s at 44100 Hz is 4410 frames.
    EXPECT_EQ(r.pcm->GetFrames(), 4410);
}

TEST(AudioDecoderTest, BadFilesGiveNoClipAndSayWhy) {
    TempFolder dir("zelvi-decode");
    // A whole wav and ogg, then cut copies of them.
    std::string wav = dir.File("whole.wav"), ogg = dir.File("whole.ogg");
    ASSERT_TRUE(WriteTone(wav, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0));
    ASSERT_TRUE(WriteTone(ogg, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1.0));
    std::string wavBytes = testing_audio::ReadBytes(wav), oggBytes = testing_audio::ReadBytes(ogg);
    // Half the bytes keep the header, which still announces the length of the whole sound.
    testing_audio::WriteBytes(dir.File("cut.wav"), wavBytes.substr(0, wavBytes.size() / 2));
    testing_audio::WriteBytes(dir.File("cut.ogg"), oggBytes.substr(0, oggBytes.size() / 2));
    testing_audio::WriteBytes(dir.File("header-only.wav"), wavBytes.substr(0, 44));
    testing_audio::WriteBytes(dir.File("empty.wav"), "");
    testing_audio::WriteBytes(dir.File("text.ogg"), "this is not a sound at all, only some words\n");
    std::string garbage(20000, '\0');
    // A fixed pattern, the same in each run, with values from 0 to 250: byte 0 is 0, byte 1 is
    // 7919 % 251 = 138, byte 2 is 25.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919) % 251);
    testing_audio::WriteBytes(dir.File("noise.mp3"), garbage);
    // 1 GB that takes no disk: a sparse file.
    std::string huge = dir.File("huge.wav");
    testing_audio::WriteBytes(huge, wavBytes.substr(0, 44));
    ASSERT_EQ(truncate(huge.c_str(), 1ll << 30), 0);
    std::filesystem::create_directory(dir.File("folder.wav"));

    // The reason is a part of the expected message, not the whole of it, so the wording around it
    // may change.
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {
        {"missing.wav", "does not exist"},
        {"folder.wav", "is not a file"},
        {"empty.wav", "is empty"},
        {"cut.wav", "truncated"},
        {"cut.ogg", ""},
        {"header-only.wav", ""},
        {"text.ogg", "not a sound"},
        {"noise.mp3", ""},
        {"huge.wav", "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DecodeResult r = DecodeAudioFile(dir.File(c.file));
        EXPECT_FALSE(r.pcm);
        EXPECT_FALSE(r.error.empty());
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

TEST(AudioDecoderTest, DecodesFromMemoryAndHonoursTheLengthLimit) {
    TempFolder dir("zelvi-decode");
    std::string wav = dir.File("two.wav");
    ASSERT_TRUE(WriteTone(wav, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.0, 1, 8000));
    std::string bytes = testing_audio::ReadBytes(wav);
    DecodeResult whole = DecodeAudioMemory(bytes);
    ASSERT_TRUE(whole.pcm) << whole.error;
    // 2.0 s at 8000 Hz is 16000 frames.
    EXPECT_EQ(whole.pcm->GetFrames(), 16000);

    DecodeLimits shortOnly;
    // Half a second less than the sound lasts; the same bytes decoded under the default limits
    // just before, so only the length can be the cause.
    shortOnly.maxSeconds = 1.5;
    DecodeResult tooLong = DecodeAudioMemory(bytes, shortOnly);
    EXPECT_FALSE(tooLong.pcm);
    EXPECT_NE(tooLong.error.find("longer than"), std::string::npos) << tooLong.error;

    // Set before the call, so the outcome doesn't depend on timing; the default limits rule out a
    // refusal for length.
    std::atomic<bool> cancel{true};
    DecodeResult cancelled = DecodeAudioMemory(bytes, {}, &cancel);
    EXPECT_FALSE(cancelled.pcm);
    EXPECT_EQ(cancelled.error, "cancelled");
}

}  // namespace
}  // namespace engine
