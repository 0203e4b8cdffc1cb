/*
 * Checks sound from clip to output at several levels: voices and buffers on a recording backend,
 * the AudioSource component above it, the loader's worker thread, tone synthesis, the OpenAL
 * backend and the choice of output. The recording tests read time from a variable they move
 * themselves, so ends and offsets come out the same in each run. Loader tests hand work to another
 * thread and see results only once the main thread polls or waits. The fixtures install the output
 * and log hooks in SetUp and take them away in TearDown, because both are shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/ToneSynth.h"
#include "engine/platform/Log.h"
#include "engine/scene/Element.h"
#include "tests/engine/audio/AudioTestFiles.h"

namespace engine {
namespace {

using testing_audio::TempFolder;

// Each sample has the same value, as these tests need a length and not a wave. At the default rate
// Tone(2.0) holds 2000 samples; the low rate keeps the data small.
PcmData Tone(double seconds, int rate = 1000) {
    PcmData pcm;
    pcm.sampleRate = rate;
    pcm.samples.assign(static_cast<std::size_t>(seconds * rate), 1000);
    return pcm;
}

// A recording output on a clock the test moves.
struct RecordingFixture : ::testing::Test {
    // Starts away from zero, so that a recorded time of 10.0 shows the clock was really read.
    double now = 10.0;
    // The clock function reads the member anew at each call, so adding to it is all a test does to
    // let time pass.
    std::shared_ptr<RecordingAudioBackend> rec =
        std::make_shared<RecordingAudioBackend>([this] { return now; });
    // From here on, clips and sources made without naming an output use this one, so it has to be
    // in place before a test creates any.
    void SetUp() override { Audio::UseBackend(rec); }
    void TearDown() override { Audio::Stop(); }
};

using RecordingBackendTest = RecordingFixture;

TEST_F(RecordingBackendTest, AVoicePlaysForItsClipsLengthAtItsPitch) {
    auto clip = AudioClip::Create(Tone(2.0), "two");
    ASSERT_TRUE(clip);
    std::uint32_t voice = rec->CreateVoice();
    // The values are buffer, pitch, volume, start offset and loop, in that order.
    rec->Play(voice, VoiceStart{clip->GetBuffer(), 2.0f, 0.5f, 0.5f, false});
    // (2 s - 0.5 s start) at double speed: 0.75 s.
    EXPECT_TRUE(rec->IsPlaying(voice));
    now += 0.5;
    // 0.5 s of clock at double speed moves 1.0 s through the clip, from 0.5 to 1.5. The 0.5 s of
    // clip that remains takes 0.25 s to play.
    EXPECT_FLOAT_EQ(rec->GetOffset(voice), 1.5f);
    ASSERT_TRUE(rec->SecondsUntilQuiet());
    EXPECT_NEAR(*rec->SecondsUntilQuiet(), 0.25, 1e-9);
    // 0.8 s have now passed since Play, just beyond the 0.75 s the voice lasts.
    now += 0.3;
    EXPECT_FALSE(rec->IsPlaying(voice));
    EXPECT_FALSE(rec->IsAnyPlaying());
    EXPECT_FALSE(rec->SecondsUntilQuiet());

    ASSERT_EQ(rec->GetPlays().size(), 1u);
    RecordedPlay p = rec->GetPlays()[0];
    EXPECT_EQ(p.clip, "two");
    // The record keeps the clock as it was at Play, not as it is now, after 0.8 s more.
    EXPECT_DOUBLE_EQ(p.time, 10.0);
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
    EXPECT_FLOAT_EQ(p.pitch, 2.0f);
    EXPECT_FLOAT_EQ(p.offset, 0.5f);
}

TEST_F(RecordingBackendTest, ALoopingVoiceNeverEndsAndStopEndsIt) {
    auto clip = AudioClip::Create(Tone(1.0), "loop");
    std::uint32_t voice = rec->CreateVoice();
    rec->Play(voice, VoiceStart{clip->GetBuffer(), 1.0f, 1.0f, 0.0f, true});
    now += 100.25;
    EXPECT_TRUE(rec->IsPlaying(voice));
    // 100.25 s in a clip of 1 s is 100 full passes and 0.25 s into the next.
    EXPECT_NEAR(rec->GetOffset(voice), 0.25, 1e-4);
    EXPECT_FALSE(rec->SecondsUntilQuiet()) << "a loop never falls quiet by itself";
    rec->Stop(voice);
    EXPECT_FALSE(rec->IsPlaying(voice));
}

TEST_F(RecordingBackendTest, AnUnknownBufferPlaysNothing) {
    std::uint32_t voice = rec->CreateVoice();
    // No buffer was created under this number. The refused play must not show up among the
    // recorded ones either.
    rec->Play(voice, VoiceStart{12345});
    EXPECT_FALSE(rec->IsPlaying(voice));
    EXPECT_TRUE(rec->GetPlays().empty());
}

TEST_F(RecordingBackendTest, ABufferLivesAsLongAsItsClipAndTheVoicePlayingIt) {
    Element element("Speaker");
    auto* source = element.AddComponent<AudioSource>();
    {
        auto clip = AudioClip::Create(Tone(1.0), "short");
        source->SetClip(clip);
        source->Play();
        // Takes the clip from the source while the sound still runs; only the local variable and
        // the playing voice hold it now.
        source->SetClip(nullptr);
        EXPECT_EQ(rec->GetBufferCount(), 1u);
    }
    EXPECT_EQ(rec->GetBufferCount(), 1u) << "the source still plays it";
    source->SetClip(AudioClip::Create(Tone(1.0), "next"));
    // The new sound takes the voice over from the first, whose last holder is then gone. Had the
    // old buffer stayed, the count would be 2.
    source->Play();
    EXPECT_EQ(rec->GetBufferCount(), 1u) << "the first clip went once nothing held it";
}

using AudioSourceTest = RecordingFixture;

TEST_F(AudioSourceTest, PlaysItsClipWithItsSettingsAndFollowsVolumeChanges) {
    Element element("Speaker");
    auto* source = element.AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create(Tone(1.0), "beep"));
    source->SetPitch(1.5f);
    source->SetVolume(1.7f);  // kept within 0..1
    EXPECT_FLOAT_EQ(source->GetVolume(), 1.0f);
    source->SetTime(0.25f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(rec->GetPlays().size(), 1u);
    EXPECT_FLOAT_EQ(rec->GetPlays()[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(rec->GetPlays()[0].offset, 0.25f);
    EXPECT_FLOAT_EQ(rec->GetPlays()[0].volume, 1.0f);
    source->SetVolume(0.25f);
    // A volume change has to reach the voice that is already sounding, not just the next Play.
    EXPECT_FLOAT_EQ(rec->GetVolume(rec->GetPlays()[0].voice), 0.25f);
    // The start position applies once.
    source->Play();
    EXPECT_FLOAT_EQ(rec->GetPlays()[1].offset, 0.0f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipOrWithAClipOfAnotherOutputNothingPlays) {
    Element element("Speaker");
    auto* source = element.AddComponent<AudioSource>();
    // No clip has been set yet; the call must simply do nothing.
    source->Play();
    auto other = std::make_shared<RecordingAudioBackend>([this] { return now; });
    // The third argument ties the clip to the other output. Its buffer belongs there, so the
    // source, whose voice is on the fixture's output, must refuse it, and neither output may
    // record a play.
    source->SetClip(AudioClip::Create(Tone(1.0), "elsewhere", other));
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(rec->GetPlays().empty());
    EXPECT_TRUE(other->GetPlays().empty());
}

TEST_F(AudioSourceTest, TheVoiceGoesWithTheElement) {
    {
        Element element("Speaker");
        element.AddComponent<AudioSource>();
        element.AddComponent<AudioSource>();
        // Each source takes a voice of its own as soon as it is added, before anything plays.
        EXPECT_EQ(rec->GetVoiceCount(), 2u);
    }
    EXPECT_EQ(rec->GetVoiceCount(), 0u);
}

// Loads through the worker thread.
struct AudioLoaderTest : RecordingFixture {
    // Filled by the log callback with lines of level Error only, so notes and warnings don't upset
    // the counts.
    std::vector<std::string> errors;
    LogCallback previous;
    void SetUp() override {
        // The output goes in before the log hook, and TearDown undoes both in reverse order.
        RecordingFixture::SetUp();
        SetLogToStderr(false);
        previous = SetLogCallback([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        // The callback installed in SetUp writes to a member of this fixture, so it has to be gone
        // before the fixture is destroyed.
        SetLogCallback(previous);
        SetLogToStderr(true);
        RecordingFixture::TearDown();
    }
};

TEST_F(AudioLoaderTest, GoodAndBadFilesLandOnTheMainThreadInPoll) {
    TempFolder dir("zelvi-loader");
    std::string good = dir.File("good.ogg");
    ASSERT_TRUE(testing_audio::WriteTone(good, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1.0));
    testing_audio::WriteBytes(dir.File("empty.wav"), "");
    std::string huge = dir.File("huge.wav");
    // Four bytes of content, then stretched to 1 GiB without using disk space. The expected
    // message is about size, so the load is refused for that and not for its contents.
    testing_audio::WriteBytes(huge, "RIFF");
    ASSERT_EQ(truncate(huge.c_str(), 1ll << 30), 0);

    AudioLoader& loader = AudioLoader::Instance();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> landed;
    // Runs once for each request that lands, failed ones included, and proves that it is called on
    // the test's own thread.
    auto note = [&](AudioLoadRequest& r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        landed.push_back(r.GetSource());
    };
    auto a = loader.LoadFile(good, "good", note);
    auto b = loader.LoadFile(dir.File("empty.wav"), "", note);
    auto c = loader.LoadFile(huge, "", note);
    auto d = loader.LoadFile(dir.File("missing.flac"), "", note);
    // The calls return at once; nothing has landed before a Poll.
    for (auto* r : {&a, &b, &c, &d}) EXPECT_FALSE((*r)->IsDone());
    // The worker may already have finished some of these, yet they count as pending until the main
    // thread takes them in.
    EXPECT_EQ(loader.PendingCount(), 4u);

    // Waiting also lands the finished requests, on the calling thread, which is why the callbacks
    // have run when it returns. The 30 s are an upper limit, not a delay.
    ASSERT_TRUE(loader.WaitIdle(30.0));
    EXPECT_EQ(loader.PendingCount(), 0u);
    EXPECT_EQ(landed.size(), 4u);
    ASSERT_TRUE(a->IsDone());
    ASSERT_TRUE(a->GetClip());
    EXPECT_EQ(a->GetClip()->GetName(), "good");
    EXPECT_NEAR(a->GetClip()->GetLength(), 1.0, 0.05);
    for (auto* r : {&b, &c, &d}) {
        EXPECT_TRUE((*r)->IsDone());
        EXPECT_FALSE((*r)->GetClip());
        EXPECT_FALSE((*r)->GetError().empty());
    }
    // One log line per failed file, naming it.
    ASSERT_EQ(errors.size(), 3u);
    // The lines come in the order the loads were asked for: the empty file, the huge one, the
    // missing one.
    EXPECT_NE(errors[0].find("empty.wav"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("too large"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("does not exist"), std::string::npos) << errors[2];
}

TEST_F(AudioLoaderTest, ACancelledLoadGivesNoClipAndNoLogLine) {
    TempFolder dir("zelvi-loader");
    std::string good = dir.File("good.wav");
    ASSERT_TRUE(testing_audio::WriteTone(good, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0));
    auto r = AudioLoader::Instance().LoadFile(good);
    r->Cancel();
    ASSERT_TRUE(AudioLoader::Instance().WaitIdle(30.0));
    // Cancelling doesn't leave a request hanging: it still becomes done, only without a clip, so
    // code that waits for it can move on.
    EXPECT_TRUE(r->IsDone());
    // Whether the worker got to it first or not, a load nobody wants is
    // never reported as a failure.
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioLoaderTest, ShutdownDropsQueuedLoadsAndLoadingAgainWorks) {
    TempFolder dir("zelvi-loader");
    std::string good = dir.File("good.wav");
    ASSERT_TRUE(testing_audio::WriteTone(good, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.2));
    // The returned requests are dropped at once and twenty are queued, so that work is very likely
    // still waiting when Shutdown comes.
    for (int i = 0; i < 20; ++i) AudioLoader::Instance().LoadFile(good);
    AudioLoader::Instance().Shutdown();
    EXPECT_EQ(AudioLoader::Instance().PendingCount(), 0u);
    // No call restarts the loader by hand; the next load after a Shutdown has to bring the worker
    // back by itself.
    auto again = AudioLoader::Instance().LoadFile(good);
    ASSERT_TRUE(AudioLoader::Instance().WaitIdle(30.0));
    EXPECT_TRUE(again->GetClip());
}

// Sounds the program makes itself are made on the worker; a frame that
// needs one now waits for that one only.
TEST_F(AudioLoaderTest, AMadeSoundIsMadeOnTheWorkerAndCanBeWaitedFor) {
    AudioLoader& loader = AudioLoader::Instance();
    const std::thread::id mainThread = std::this_thread::get_id();
    // Written on the worker and read on the main thread, hence atomic. The wait below ends before
    // this variable does, which the capture by reference relies on.
    std::atomic<bool> madeOnWorker{false};
    auto made = loader.LoadMade(
        [&] {
            madeOnWorker = std::this_thread::get_id() != mainThread;
            return Tone(0.5, 8000);
        },
        "made");
    // A maker that returns no samples counts as a failed load: the request lands without a clip
    // and one error line carries its name.
    auto nothing = loader.LoadMade([] { return PcmData{}; }, "nothing");
    EXPECT_FALSE(made->IsDone());
    ASSERT_TRUE(loader.WaitFor(*made, 30.0));
    ASSERT_TRUE(made->GetClip());
    EXPECT_EQ(made->GetClip()->GetName(), "made");
    EXPECT_NEAR(made->GetClip()->GetLength(), 0.5, 1e-3);
    EXPECT_TRUE(madeOnWorker);
    ASSERT_TRUE(loader.WaitFor(*nothing, 30.0));
    EXPECT_FALSE(nothing->GetClip());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nothing"), std::string::npos) << errors[0];

    // A load that Shutdown dropped is not waited for: it will never land.
    std::vector<AudioLoadRequestPtr> queued;
    for (int i = 0; i < 20; ++i) queued.push_back(loader.LoadMade([] { return Tone(0.2, 8000); }, "queued"));
    loader.Shutdown();
    // Must return false at once instead of using up the 30 s. The last request is the one least
    // likely to have been started before the Shutdown.
    EXPECT_FALSE(loader.WaitFor(*queued.back(), 30.0));
    EXPECT_FALSE(queued.back()->GetClip());
}

TEST(ToneSynthTest, MakesAQuietClickFreeSoundOfTheRecipesLength) {
    ToneRecipe recipe;
    recipe.notes = {ToneNote{0.0, 0.15, 660}, ToneNote{0.1, 0.3, 880, 990, 0.8}};
    recipe.peak = 0.3;
    PcmData pcm = SynthesizeTones(recipe);
    EXPECT_EQ(pcm.channels, 1);
    // The length is the latest end of a note, not the sum of their durations: the first ends at
    // 0.15 s, the second at 0.1 + 0.3 = 0.4 s, which gives 17640 frames at 44100 Hz.
    EXPECT_EQ(pcm.GetFrames(), static_cast<std::int64_t>(std::ceil(0.4 * 44100)));
    int loudest = 0;
    for (std::int16_t s : pcm.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    // The peak applies to the finished mix: 0.3 of full scale is about 9830, whatever the gains of
    // the single notes.
    EXPECT_NEAR(loudest, 0.3 * 32767, 2);
    // Starts and ends at silence: no click.
    EXPECT_LT(std::abs(pcm.samples.front()), 200);
    EXPECT_LT(std::abs(pcm.samples.back()), 50);
    EXPECT_TRUE(SynthesizeTones(ToneRecipe{}).samples.empty());
}

// The synthesis steps its glide and fall by a constant factor per sample; the
// sound must be the one the closed formulas describe (a geometric glide, an
// exponential fall, a tone with its octave), to the last bit but rounding.
TEST(ToneSynthTest, SamplesFollowTheGlideAndFallFormulas) {
    ToneRecipe recipe;
    recipe.notes = {ToneNote{0.0, 0.25, 440, 660, 0.5}, ToneNote{0.05, 0.2, 990}};
    // Without its octave the second note is a plain sine, so the test covers notes with and
    // without the overtone.
    recipe.notes[1].octave = 0;
    recipe.peak = 0.5;
    const PcmData pcm = SynthesizeTones(recipe);
    const double rate = recipe.sampleRate;
    std::vector<double> mix(pcm.samples.size(), 0.0);
    for (const ToneNote& n : recipe.notes) {
        const std::size_t first = static_cast<std::size_t>(n.start * rate);
        const std::size_t count = static_cast<std::size_t>(n.duration * rate);
        // A note without an end frequency keeps its pitch: start and end are then equal, and the
        // glide's factor is 1 throughout.
        const double end = n.endFrequency > 0 ? n.endFrequency : n.frequency;
        double phase = 0;
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double along = t / n.duration;
            // The phase is summed sample by sample because the frequency changes along the way.
            // The glide is geometric: halfway from 440 to 660 Hz it stands at 440 * sqrt(1.5),
            // about 539 Hz, not at 550.
            phase += 2.0 * std::acos(-1.0) * n.frequency * std::pow(end / n.frequency, along) / rate;
            // Rises in a straight line from 0 to 1 over the attack time; an attack of zero starts
            // at full level and avoids a division by zero.
            const double attack = n.attack > 0 ? std::min(1.0, t / n.attack) : 1.0;
            // The exponential alone would end at e^-6, about 0.0025, and not at zero. The second
            // factor stays at 1 until the last twentieth of the note and then runs down to 0; at
            // 0.975 of the way it is 0.5.
            const double decay = std::exp(-6.0 * along) * std::min(1.0, (1.0 - along) * 20.0);
            mix[first + i] += n.gain * attack * decay * (std::sin(phase) + n.octave * std::sin(2.0 * phase));
        }
    }
    double loudest = 0;
    for (double v : mix) loudest = std::max(loudest, std::abs(v));
    ASSERT_GT(loudest, 0.0);
    // Brings the loudest sample to the recipe's peak, here 0.5 * 32767 = 16383.5. The check above
    // keeps the divisor from being zero.
    const double scale = recipe.peak * 32767.0 / loudest;
    int worst = 0;
    for (std::size_t i = 0; i < mix.size(); ++i)
        worst = std::max(worst, std::abs(pcm.samples[i] - static_cast<int>(std::lround(mix[i] * scale))));
    // One step of a 16-bit sample is all that rounding may account for; a drift in the stepped
    // factors would grow past it.
    EXPECT_LE(worst, 1);
}

// OpenAL Soft's null output (ALSOFT_DRIVERS=null in the test environment).
TEST(OpenAlBackendTest, PlaysStopsAndReportsOnTheNullDevice) {
    std::string error;
    std::unique_ptr<OpenAlAudioBackend> al = OpenAlAudioBackend::Open(error);
    if (!al) GTEST_SKIP() << "no OpenAL device here: " << error;
    std::uint32_t buffer = al->CreateBuffer(Tone(2.0, 22050), "tone");
    ASSERT_NE(buffer, 0u);
    std::uint32_t voice = al->CreateVoice();
    ASSERT_NE(voice, 0u);
    std::uint32_t dropped = al->CreateBuffer(Tone(0.5, 22050), "dropped");
    ASSERT_NE(dropped, 0u);
    // Destroyed while the context does not exist yet, so a buffer created early must also be
    // forgotten early and not turn up at the first Play.
    al->DestroyBuffer(dropped);
    // Nothing has played: OpenAL's context (its voices and mixing) waits.
    EXPECT_FALSE(al->HasContext());
    EXPECT_FALSE(al->IsPlaying(voice));
    EXPECT_FALSE(al->IsAnyPlaying());
    EXPECT_FALSE(al->SecondsUntilQuiet());
    // Asks for rest before there is a context; the Play that follows has to make sound all the
    // same.
    al->SetIdle(true);
    al->Play(voice, VoiceStart{buffer, 1.0f, 0.5f, 0.5f, false});
    EXPECT_TRUE(al->HasContext());
    // No effects: the context's voices carry no send state.
    EXPECT_EQ(al->GetAuxiliarySendCount(), 0);
    EXPECT_TRUE(al->IsPlaying(voice));
    // A dropped buffer plays nothing; buffers and voices made after the
    // first sound go straight to OpenAL.
    std::uint32_t second = al->CreateVoice();
    ASSERT_NE(second, 0u);
    al->Play(second, VoiceStart{dropped});
    EXPECT_FALSE(al->IsPlaying(second));
    std::uint32_t late = al->CreateBuffer(Tone(1.0, 22050), "late");
    ASSERT_NE(late, 0u);
    al->Play(second, VoiceStart{late});
    EXPECT_TRUE(al->IsPlaying(second));
    // The voice goes before its buffer, since OpenAL does not delete a buffer that is still
    // attached to a source.
    al->DestroyVoice(second);
    al->DestroyBuffer(late);
    EXPECT_TRUE(al->IsAnyPlaying());
    std::optional<double> quiet = al->SecondsUntilQuiet();
    ASSERT_TRUE(quiet);
    // This device runs in real time, so only bounds can be checked: 2.0 s less the 0.5 s start
    // leaves at most 1.5 s, and the lower bound allows for up to a second spent since Play.
    EXPECT_LE(*quiet, 1.5 + 1e-3);
    EXPECT_GT(*quiet, 0.5);
    al->SetLoop(voice, true);
    EXPECT_FALSE(al->SecondsUntilQuiet());
    al->Stop(voice);
    EXPECT_FALSE(al->IsPlaying(voice));
    // Resting and playing again.
    al->SetIdle(true);
    // Nothing calls SetIdle(false); Play itself has to end the rest.
    al->Play(voice, VoiceStart{buffer});
    EXPECT_TRUE(al->IsPlaying(voice));
    // A pitch OpenAL refuses is played at the nearest it takes.
    al->Play(voice, VoiceStart{buffer, 0.0f});
    EXPECT_TRUE(al->IsPlaying(voice));
    // Zero is the handle for "no buffer", the value the checks above rule out for good data.
    EXPECT_EQ(al->CreateBuffer(PcmData{}, "empty"), 0u);
    al->DestroyVoice(voice);
    al->DestroyBuffer(buffer);
}

TEST(AudioTest, AnUnknownOutputIsSilentAndSaysSo) {
    std::vector<std::string> lines;
    SetLogToStderr(false);
    LogCallback previous = SetLogCallback([&](LogLevel, const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(Audio::Start("speakers"));
    // A failed start still leaves an output in place, so callers can use the backend without
    // checking whether there is one.
    EXPECT_EQ(Audio::GetBackend()->GetName(), "silent");
    // Counted before the next Start, as this callback collects lines of any level.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Audio::Start("record"));
    EXPECT_NE(Audio::GetRecording(), nullptr);
    Audio::Stop();
    EXPECT_EQ(Audio::GetRecording(), nullptr);
    // The callback refers to the local list above, so it must be replaced before the test returns.
    SetLogCallback(previous);
    SetLogToStderr(true);
}

}  // namespace
}  // namespace engine
